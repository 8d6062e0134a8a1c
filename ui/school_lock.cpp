#include "ui/school_lock.h"

#include <QFile>

#include "ui/failure.h"

namespace ui {

SchoolLock::SchoolLock(const data::SchoolFolder& folder)
    : file_(std::make_unique<QLockFile>(QFile::decodeName(folder.PathOf(kLockFile).c_str()))) {
    // The program runs for hours: a lock is stale only when the run that took it is gone, never
    // for its age.
    file_->setStaleLockTime(0);
    held_ = file_->tryLock(0);
    if (held_) {
        // An ending through a failure skips the destructors; the lock goes with it all the same.
        QLockFile* lock = file_.get();
        SetBeforeEnding([lock] { lock->unlock(); });
        return;
    }
    if (file_->error() == QLockFile::LockFailedError) {
        qint64 process = 0;
        QString host;
        QString application;
        if (file_->getLockInfo(&process, &host, &application)) {
            problem_ =
                QStringLiteral("Расписание уже открыто в этой папке (процесс %1 на компьютере %2).")
                    .arg(process)
                    .arg(host);
        } else {
            problem_ = QStringLiteral("Расписание уже открыто в этой папке.");
        }
    } else {
        problem_ = QStringLiteral("Не удалось создать файл «%1» в папке школы: нет доступа.")
                       .arg(QString::fromLatin1(kLockFile));
    }
}

SchoolLock::~SchoolLock() {
    if (!held_) return;
    SetBeforeEnding(nullptr);
    file_->unlock();
}

}  // namespace ui
