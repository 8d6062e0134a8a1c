// One program per school folder: the lock refuses a second run naming the one that holds it,
// is taken over from a run that crashed, and goes with the program's end, a failure included.
// Whatever stands in the lock file's place never locks the school out: a file holding no lock
// is taken over, anything that is not a regular file is refused at once with what to do, a full
// or read-only disk is named. The other runs are real processes: this test program started
// again with an order; a run that does not answer within seconds is a failure, not a hang.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/temp_folder.h"
#include "ui/support/failure.h"
#include "ui/support/school_lock.h"

using testing_support::TempFolder;

namespace {

QString LockPath(const TempFolder& folder) {
    return QFile::decodeName(folder.PathOf(ui::kLockFile).c_str());
}

QString HeldBy(qint64 process, const QString& host = QSysInfo::machineHostName()) {
    return QStringLiteral("Расписание уже открыто в этой папке (процесс %1 на компьютере %2).")
        .arg(process)
        .arg(host);
}

// What a run wrote into its lock file: process, program, computer, one a line.
std::string LockOf(qint64 process, const QString& host = QSysInfo::machineHostName()) {
    return std::to_string(process) + "\nraspisanie\n" + host.toStdString() + "\n";
}

// The number of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Dates a file an hour back, as one left by a run long gone.
void AgeFile(const std::string& path) {
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

constexpr uid_t kOtherUser = 65534;

QString OtherUserName() {
    const passwd* entry = ::getpwuid(kOtherUser);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(kOtherUser);
}

// What a child run told: "held", or the problem that refused it.
struct Outcome {
    bool finished = false;
    QString told;
};

// Runs this program with "--try" on the folder (the removal of a stale file failing with
// `removalFails` when not 0); a run that takes more than five seconds is killed.
Outcome TryInChild(const TempFolder& folder, int removalFails = 0) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--try"), QString::fromStdString(folder.path()),
                 QString::number(removalFails)});
    if (!child.waitForStarted() || !child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished();
        return {false, QString()};
    }
    return {true, QString::fromUtf8(child.readAllStandardOutput()).trimmed()};
}

}  // namespace

class SchoolLockTest : public QObject {
    Q_OBJECT

  private slots:
    void secondRunInTheSameProcessIsRefused();
    void anotherProcessHoldsItUntilItCrashes();
    void failureEndingReleasesIt();
    void whatStandsInItsPlace_data();
    void whatStandsInItsPlace();
    void fileBeingWrittenIsWaitedFor();
    void diskThatCannotTakeIt_data();
    void diskThatCannotTakeIt();

  private:
    // Starts this program with an order on the folder and waits until it has the lock.
    void StartChild(QProcess& child, const char* order, const TempFolder& folder);
};

void SchoolLockTest::StartChild(QProcess& child, const char* order, const TempFolder& folder) {
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(order), QString::fromStdString(folder.path())});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(10000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("held"));
}

void SchoolLockTest::secondRunInTheSameProcessIsRefused() {
    TempFolder folder;
    {
        ui::SchoolLock first(folder.school());
        QVERIFY(first.held());
        QVERIFY(QFile::exists(LockPath(folder)));
        ui::SchoolLock second(folder.school());
        QVERIFY(!second.held());
        QCOMPARE(second.problem(), HeldBy(QCoreApplication::applicationPid()));
    }
    // Released with the end of the run that held it.
    QVERIFY(!QFile::exists(LockPath(folder)));
    ui::SchoolLock third(folder.school());
    QVERIFY(third.held());
}

void SchoolLockTest::anotherProcessHoldsItUntilItCrashes() {
    TempFolder folder;
    QProcess child;
    StartChild(child, "--hold", folder);
    {
        ui::SchoolLock mine(folder.school());
        QVERIFY(!mine.held());
        QCOMPARE(mine.problem(), HeldBy(child.processId()));
    }
    // A crash leaves the lock file behind; the next run takes it over.
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    QVERIFY(QFile::exists(LockPath(folder)));
    ui::SchoolLock mine(folder.school());
    QVERIFY2(mine.held(), qPrintable(mine.problem()));
}

void SchoolLockTest::failureEndingReleasesIt() {
    TempFolder folder;
    QProcess child;
    StartChild(child, "--fail", folder);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY(!QFile::exists(LockPath(folder)));
}

using Setup = std::function<void(const TempFolder& folder, const std::string& lock)>;
Q_DECLARE_METATYPE(Setup)

void SchoolLockTest::whatStandsInItsPlace_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("removalFails");
    // Empty when the lock is taken over; otherwise the problem told.
    QTest::addColumn<QString>("problem");
    const auto file = [](std::string bytes) {
        return Setup([bytes](const TempFolder&, const std::string& lock) {
            testing_support::WriteBytes(lock, bytes);
            AgeFile(lock);
        });
    };
    const auto otherUsers = [](std::string bytes) {
        return Setup([bytes](const TempFolder&, const std::string& lock) {
            testing_support::WriteBytes(lock, bytes);
            QVERIFY(::chown(lock.c_str(), kOtherUser, kOtherUser) == 0);
        });
    };
    const QString remove =
        QStringLiteral("удалите «.raspisanie.lock», если программа нигде не открыта.");
    const QString instead = QStringLiteral("На месте файла «.raspisanie.lock» в папке школы ");

    QTest::newRow("empty") << file("") << 0 << QString();
    QTest::newRow("garbage") << file("\x01\xff не замок\r\n\r\n") << 0 << QString();
    QTest::newRow("a number alone") << file("4242\n") << 0 << QString();
    QTest::newRow("a lock with a tail longer than any lock")
        << file(LockOf(4242) + std::string(8192, 'x')) << 0 << QString();
    QTest::newRow("a run of this user that is gone")
        << file(LockOf(EndedProcess())) << 0 << QString();
    QTest::newRow("a run of another user that is gone")
        << otherUsers(LockOf(EndedProcess())) << 0 << QString();
    const pid_t gone = EndedProcess();
    QTest::newRow("a run of another user that is gone, the file not removable")
        << otherUsers(LockOf(gone)) << EACCES
        << QStringLiteral(
               "Файл «.raspisanie.lock» в папке школы остался от программы "
               "пользователя «%1» (процесс %2), которая уже не работает, и удалить "
               "его не удаётся: нет доступа. Войдите как «%1» или администратор и ")
                   .arg(OtherUserName())
                   .arg(gone) +
               remove;
    QTest::newRow("garbage of another user, not removable")
        << otherUsers("garbage") << EACCES
        << QStringLiteral(
               "Файл «.raspisanie.lock» в папке школы остался от программы "
               "пользователя «%1», которая уже не работает, и удалить его не "
               "удаётся: нет доступа. Войдите как «%1» или администратор и ")
                   .arg(OtherUserName()) +
               remove;
    QTest::newRow("own garbage on a read-only disk")
        << file("garbage") << EROFS
        << QStringLiteral(
               "Файл «.raspisanie.lock» в папке школы остался от программы, которая "
               "уже не работает, и удалить его не удаётся: диск защищён от записи. "
               "Проверьте доступ к папке и ") +
               remove;
    QTest::newRow("a run on another computer")
        << file(LockOf(4242, QStringLiteral("другой-компьютер"))) << 0
        << HeldBy(4242, QStringLiteral("другой-компьютер"));
    QTest::newRow("a folder") << Setup([](const TempFolder&, const std::string& lock) {
        std::filesystem::create_directory(lock);
    }) << 0 << instead + QStringLiteral("находится папка: ") + remove;
    QTest::newRow("a link to a file outside")
        << Setup([](const TempFolder& folder, const std::string& lock) {
               std::filesystem::create_directory(folder.PathOf("outside"));
               testing_support::WriteBytes(folder.PathOf("outside/file"), "kept");
               std::filesystem::create_symlink(folder.PathOf("outside/file"), lock);
           })
        << 0 << instead + QStringLiteral("находится символическая ссылка: ") + remove;
    QTest::newRow("a named pipe") << Setup([](const TempFolder&, const std::string& lock) {
        QVERIFY(::mkfifo(lock.c_str(), 0644) == 0);
    }) << 0 << instead + QStringLiteral("находится именованный канал: ") + remove;
    QTest::newRow("a socket") << Setup([](const TempFolder&, const std::string& lock) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(lock.size() < sizeof(address.sun_path));
        std::strcpy(address.sun_path, lock.c_str());
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(server >= 0);
        QVERIFY(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        ::close(server);
    }) << 0 << instead + QStringLiteral("находится сокет: ") + remove;
    QTest::newRow("a device") << Setup([](const TempFolder&, const std::string& lock) {
        QVERIFY(::mknod(lock.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0);
    }) << 0 << instead + QStringLiteral("находится устройство: ") + remove;
}

void SchoolLockTest::whatStandsInItsPlace() {
    QFETCH(Setup, setup);
    QFETCH(int, removalFails);
    QFETCH(QString, problem);
    TempFolder folder;
    const std::string lock = folder.PathOf(ui::kLockFile);
    setup(folder, lock);
    struct stat before {};
    QVERIFY(::lstat(lock.c_str(), &before) == 0);

    const Outcome outcome = TryInChild(folder, removalFails);
    QVERIFY2(outcome.finished, "the run did not end within five seconds");
    if (problem.isEmpty()) {
        QCOMPARE(outcome.told, QStringLiteral("held"));
        // The run's own lock replaced the stale one and went with it.
        QVERIFY(!testing_support::Exists(lock));
        return;
    }
    QCOMPARE(outcome.told, problem);
    // Refused: what stood there is left as it was.
    struct stat after {};
    QVERIFY(::lstat(lock.c_str(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (testing_support::Exists(folder.PathOf("outside/file")))
        QCOMPARE(folder.Read("outside/file"), std::string("kept"));
}

void SchoolLockTest::fileBeingWrittenIsWaitedFor() {
    // A run that has just made its lock file and not yet written it: the file is empty for a
    // moment, and is not taken for a stale one.
    TempFolder folder;
    const std::string lock = folder.PathOf(ui::kLockFile);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--try"), QString::fromStdString(folder.path()), QStringLiteral("0")});
    QVERIFY(child.waitForStarted());
    QThread::msleep(200);
    // The child's look holds the file for a moment; the writer's lock waits for it.
    QDeadlineTimer deadline(2000);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !deadline.hasExpired()) QThread::msleep(5);
    QVERIFY(!deadline.hasExpired());
    const std::string mine = LockOf(QCoreApplication::applicationPid());
    QVERIFY(::write(fd, mine.data(), mine.size()) == static_cast<ssize_t>(mine.size()));
    const bool finished = child.waitForFinished(5000);
    if (!finished) child.kill();
    ::close(fd);
    QVERIFY(finished);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             HeldBy(QCoreApplication::applicationPid()));
    QCOMPARE(testing_support::ReadBytes(lock), mine);
}

void SchoolLockTest::diskThatCannotTakeIt_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full") << QStringLiteral("size=64k") << true
                          << QStringLiteral("на диске нет места");
    QTest::newRow("read-only") << QStringLiteral("size=64k,ro") << false
                               << QStringLiteral("диск защищён от записи");
}

void SchoolLockTest::diskThatCannotTakeIt() {
    QFETCH(QString, options);
    QFETCH(bool, fill);
    QFETCH(QString, reason);
    TempFolder outer;
    const std::string disk = outer.PathOf("disk");
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, options.toLatin1().constData()) != 0)
        QSKIP("a small file system cannot be mounted here");
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    if (fill) {
        const int fd = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    ui::SchoolLock lock{data::SchoolFolder(disk)};
    QVERIFY(!lock.held());
    QCOMPARE(lock.problem(),
             QStringLiteral("Не удалось создать файл «.raspisanie.lock» в папке школы: %1.")
                 .arg(reason));
    QVERIFY(!testing_support::Exists(disk + "/" + ui::kLockFile));
}

// The orders a child run takes: hold the lock until killed, or take it and end through a
// failure as the program does when a file cannot be read.
int RunChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (std::strcmp(argv[1], "--try") == 0) {
        // Takes the lock and lets it go, telling "held" or the problem.
        if (const int fails = std::atoi(argv[3]))
            ui::LockFileRemoval() = [fails](const std::string&) { return fails; };
        const ui::SchoolLock lock{data::SchoolFolder{std::string(argv[2])}};
        std::fputs(
            lock.held() ? "held\n" : (lock.problem() + QLatin1Char('\n')).toUtf8().constData(),
            stdout);
        return 0;
    }
    const data::SchoolFolder folder{std::string(argv[2])};
    ui::SchoolLock lock(folder);
    if (!lock.held()) return 2;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    if (std::strcmp(argv[1], "--fail") == 0) {
        ui::Seams().showMessage = [](QWidget*, const QString&) {};
        ui::FailFatal(nullptr, QStringLiteral("Не удалось открыть файл."));
        return 3;  // not reached: the failure ends the program
    }
    for (;;) QThread::sleep(1);
}

int main(int argc, char** argv) {
    if ((argc == 3 &&
         (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--fail") == 0)) ||
        (argc == 4 && std::strcmp(argv[1], "--try") == 0))
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    SchoolLockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "school_lock_test.moc"
