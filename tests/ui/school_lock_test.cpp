// One program per school folder: the lock refuses a second run naming the one that holds it,
// is taken over from a run that crashed, and goes with the program's end, a failure included.
// The other runs are real processes: this test program started again with an order.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/temp_folder.h"
#include "ui/failure.h"
#include "ui/school_lock.h"

using testing_support::TempFolder;

namespace {

QString LockPath(const TempFolder& folder) {
    return QFile::decodeName(folder.PathOf(ui::kLockFile).c_str());
}

QString HeldBy(qint64 process) {
    return QStringLiteral("Расписание уже открыто в этой папке (процесс %1 на компьютере %2).")
        .arg(process)
        .arg(QSysInfo::machineHostName());
}

}  // namespace

class SchoolLockTest : public QObject {
    Q_OBJECT

  private slots:
    void secondRunInTheSameProcessIsRefused();
    void anotherProcessHoldsItUntilItCrashes();
    void failureEndingReleasesIt();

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

// The orders a child run takes: hold the lock until killed, or take it and end through a
// failure as the program does when a file cannot be read.
int RunChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    if (argc == 3 && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--fail") == 0))
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    SchoolLockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "school_lock_test.moc"
