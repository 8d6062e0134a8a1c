#include "ui/support/school_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>

#include "data/file_error.h"
#include "data/file_operations.h"
#include "ui/support/failure.h"

namespace ui {
namespace {

// A lock file is a few short lines; anything longer is not one.
constexpr ssize_t kMaxLockBytes = 4096;
// A run that has just made its lock file writes it at once: a file without a readable lock that
// is younger than this may be one being written, and is looked at again before it counts as
// stale.
constexpr std::chrono::milliseconds kBeingWritten{1000};
constexpr std::chrono::milliseconds kLookAgain{50};

QString LockName() { return QString::fromLatin1(kLockFile); }

QString Reason(int errorNumber) {
    return QString::fromStdString(data::FailureReason(data::FileError(
        kLockFile, data::FileOperation::Write, data::FailureOf(errorNumber), errorNumber)));
}

// What the user can do about a lock file that the program does not remove itself.
QString RemoveAdvice() {
    return QStringLiteral("удалите «%1», если программа нигде не открыта").arg(LockName());
}

// The lock a run writes: its process, program and computer, one a line.
struct LockInfo {
    qint64 process = 0;
    QString host;
};

std::optional<LockInfo> ParseLock(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 4) return std::nullopt;  // three lines, each ended
    bool number = false;
    LockInfo info{lines[0].toLongLong(&number), QString::fromUtf8(lines[2])};
    if (!number || info.process <= 0 || info.host.isEmpty()) return std::nullopt;
    return info;
}

QString HeldBy(const std::optional<LockInfo>& info) {
    if (!info) return QStringLiteral("Расписание уже открыто в этой папке.");
    return QStringLiteral("Расписание уже открыто в этой папке (процесс %1 на компьютере %2).")
        .arg(info->process)
        .arg(info->host);
}

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("папка");
    if (S_ISLNK(mode)) return QStringLiteral("символическая ссылка");
    if (S_ISFIFO(mode)) return QStringLiteral("именованный канал");
    if (S_ISSOCK(mode)) return QStringLiteral("сокет");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("устройство");
    return QStringLiteral("не обычный файл");
}

QString UserName(uid_t user) {
    if (const passwd* entry = ::getpwuid(user)) return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(user);
}

std::chrono::milliseconds Age(const struct stat& status) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto since = std::chrono::seconds(now.tv_sec - status.st_mtim.tv_sec) +
                       std::chrono::nanoseconds(now.tv_nsec - status.st_mtim.tv_nsec);
    // A clock set differently on a network disk may date the file in the future.
    return std::chrono::abs(std::chrono::duration_cast<std::chrono::milliseconds>(since));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

RemoveLockFile& LockFileRemoval() {
    static RemoveLockFile remove = [](const std::string& path) {
        return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    };
    return remove;
}

SchoolLock::SchoolLock(const data::SchoolFolder& folder)
    : root_(folder.Root().empty() ? std::string(".") : folder.Root().string()),
      path_(folder.PathOf(kLockFile)),
      file_(std::make_unique<QLockFile>(QFile::decodeName(path_.c_str()))) {
    // The program runs for hours: a lock is stale only when the run that took it is gone, never
    // for its age.
    file_->setStaleLockTime(0);
    taking_ = std::async(std::launch::async, [this] { Take(); });
}

void SchoolLock::Take() {
    // A stale file removed, or a file being written looked at again, gives another look; a
    // place that keeps changing under the program counts as taken by another run.
    const auto until = std::chrono::steady_clock::now() + 2 * kBeingWritten;
    while (!Attempt()) {
        if (std::chrono::steady_clock::now() > until) {
            problem_ = HeldBy(std::nullopt);
            return;
        }
        if (pause_) QThread::msleep(static_cast<unsigned long>(kLookAgain.count()));
        pause_ = false;
    }
}

void SchoolLock::Settle() const {
    if (!taking_.valid()) return;
    taking_.get();
    if (!held_) return;
    // An ending through a failure skips the destructors; the lock goes with it all the same.
    QLockFile* lock = file_.get();
    SetBeforeEnding([lock] { lock->unlock(); });
}

bool SchoolLock::Attempt() {
    struct stat place {};
    if (::lstat(path_.c_str(), &place) != 0) return Create();
    if (!S_ISREG(place.st_mode)) {
        problem_ = QStringLiteral("На месте файла «%1» в папке школы находится %2: %3.")
                       .arg(LockName(), KindOf(place.st_mode), RemoveAdvice());
        return true;
    }
    // Opened without following a link and without waiting, in case the place changed since.
    const data::Descriptor fd(
        ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (fd.get() < 0) {
        const int failed = errno;
        if (failed == ENOENT || failed == ELOOP) return false;
        // Another user's file that this user may not read: whose it is tells whom to ask.
        const QString owner =
            place.st_uid == ::geteuid()
                ? QString()
                : QStringLiteral(" (его владелец — пользователь «%1»)").arg(UserName(place.st_uid));
        problem_ = QStringLiteral("Не удалось открыть файл «%1» в папке школы%2: %3; %4.")
                       .arg(LockName(), owner, Reason(failed), RemoveAdvice());
        return true;
    }
    if (::fstat(fd.get(), &opened) != 0 || !SameFile(place, opened)) return false;

    // A running program holds its lock file locked for as long as it runs.
    bool running = false;
    bool lockable = true;
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            running = true;
        } else {
            lockable = false;  // a file system without such locks: the process number tells
        }
    }
    QByteArray bytes(kMaxLockBytes + 1, '\0');
    const ssize_t read = ::read(fd.get(), bytes.data(), bytes.size());
    bytes.truncate(read < 0 ? 0 : static_cast<int>(read));
    const std::optional<LockInfo> info =
        bytes.size() > kMaxLockBytes ? std::nullopt : ParseLock(bytes);
    if (running) {
        problem_ = HeldBy(info);
        return true;
    }
    if (info) {
        // A run on another computer cannot be seen from here: its lock stands.
        if (info->host != QSysInfo::machineHostName()) {
            problem_ = HeldBy(info);
            return true;
        }
        if (!lockable && (::kill(static_cast<pid_t>(info->process), 0) == 0 || errno == EPERM)) {
            problem_ = HeldBy(info);
            return true;
        }
    } else if (Age(opened) < kBeingWritten) {
        // Looked at again after a pause, the file closed so that its writer can lock it.
        pause_ = true;
        return false;
    }

    // Stale: no run holds it. Removed only while it is still the file looked at.
    struct stat now {};
    if (::lstat(path_.c_str(), &now) != 0 || !SameFile(now, opened)) return false;
    const int failed = LockFileRemoval()(path_);
    if (failed == 0) return false;
    const QString process = info ? QStringLiteral(" (процесс %1)").arg(info->process) : QString();
    if (opened.st_uid != ::geteuid()) {
        const QString user = UserName(opened.st_uid);
        problem_ = QStringLiteral(
                       "Файл «%1» в папке школы остался от программы пользователя «%2»%3, "
                       "которая уже не работает, и удалить его не удаётся: %4. Войдите как "
                       "«%2» или администратор и %5.")
                       .arg(LockName(), user, process, Reason(failed), RemoveAdvice());
    } else {
        problem_ = QStringLiteral(
                       "Файл «%1» в папке школы остался от программы%2, которая уже не "
                       "работает, и удалить его не удаётся: %3. Проверьте доступ к папке и %4.")
                       .arg(LockName(), process, Reason(failed), RemoveAdvice());
    }
    return true;
}

bool SchoolLock::Create() {
    held_ = file_->tryLock(0);
    if (held_) return true;
    // Made by another run meanwhile: look at it again.
    if (file_->error() == QLockFile::LockFailedError) return false;
    // The lock names no system error; the folder's disk tells a full or read-only one.
    int reason = file_->error() == QLockFile::PermissionError ? EACCES : EIO;
    struct statvfs disk {};
    if (::statvfs(root_.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) {
            reason = EROFS;
        } else if (disk.f_bavail == 0 || disk.f_favail == 0) {
            reason = ENOSPC;
        }
    }
    problem_ = QStringLiteral("Не удалось создать файл «%1» в папке школы: %2.")
                   .arg(LockName(), Reason(reason));
    return true;
}

SchoolLock::~SchoolLock() {
    // A lock never asked about is waited for here; a failure while taking it is the asker's to
    // report.
    try {
        Settle();
    } catch (...) {
        return;
    }
    if (!held_) return;
    SetBeforeEnding(nullptr);
    file_->unlock();
}

}  // namespace ui
