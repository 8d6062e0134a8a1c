// One program per school folder: a lock file in the folder, held from start-up to the end.
#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "data/school_files.h"
#include "data/school_folder.h"

namespace ui {

using data::kLockFile;

// The lock of a school folder, held while the object lives.
class SchoolLock {
  public:
    // Takes the lock of the folder; never waits on what stands in the lock file's place.
    // - No lock file: one is made. When it cannot be, `problem` gives the reason («на диске нет
    //   места», «диск защищён от записи», «нет доступа»).
    // - A lock file that no running program holds (left by a run that crashed, of this user or
    //   another, or holding no readable lock: empty, garbage) is removed and a new one made. If
    //   it cannot be removed, `problem` says whose run left it and how to remove it.
    // - A lock held by a run on this computer, or naming another computer: `problem` is
    //   «Расписание уже открыто в этой папке (процесс N на компьютере H).».
    // - Anything but a regular file in its place (a folder, a link, a named pipe, a socket, a
    //   device) is left alone and `problem` names it and says to remove it.
    // The lock is taken on a thread of its own, so that the start-up goes on meanwhile (making
    // the lock file waits for the disk); `held` and `problem` wait for the outcome.
    explicit SchoolLock(const data::SchoolFolder& folder);
    ~SchoolLock();
    SchoolLock(const SchoolLock&) = delete;
    SchoolLock& operator=(const SchoolLock&) = delete;

    [[nodiscard]] bool held() const {
        Settle();
        return held_;
    }
    const QString& problem() const {
        Settle();
        return problem_;
    }

  private:
    // Takes the lock: looks at the lock file's place until it is settled.
    void Take();
    // Waits for the lock to be taken, once; a lock held from then on goes with an ending
    // through a failure too.
    void Settle() const;
    // One look at the lock file's place and what follows from it; false when it is to be
    // looked at again (a stale file was removed, or the place changed meanwhile).
    bool Attempt();
    bool Create();

    std::string root_;
    std::string path_;
    std::unique_ptr<QLockFile> file_;
    bool held_ = false;
    bool pause_ = false;  // the last look found a file that may be being written
    QString problem_;
    mutable std::future<void> taking_;
};

// Seam for tests: removes a stale lock file, returning 0 or the errno of the failure (a user
// other than root may not remove another user's file).
using RemoveLockFile = std::function<int(const std::string& path)>;
RemoveLockFile& LockFileRemoval();

}  // namespace ui
