// One program per school folder: a lock file in the folder, held from start-up to the end.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "data/school_files.h"
#include "data/school_folder.h"

namespace ui {

using data::kLockFile;

// The lock of a school folder, held while the object lives.
class SchoolLock {
  public:
    // Takes the lock of the folder. A lock left by a run that ended without releasing it (the
    // process is gone) is taken over. When another run holds it, `problem` says so in Russian
    // ("Расписание уже открыто в этой папке (процесс N на компьютере H).") and the lock is not
    // held; likewise when the lock file cannot be made.
    explicit SchoolLock(const data::SchoolFolder& folder);
    ~SchoolLock();
    SchoolLock(const SchoolLock&) = delete;
    SchoolLock& operator=(const SchoolLock&) = delete;

    [[nodiscard]] bool held() const { return held_; }
    const QString& problem() const { return problem_; }

  private:
    std::unique_ptr<QLockFile> file_;
    bool held_ = false;
    QString problem_;
};

}  // namespace ui
