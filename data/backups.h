// The copies the program keeps of the school's files before it changes them, in the folder
// "backup" of the school folder, and putting a copy back.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/school_folder.h"

namespace data {

inline constexpr const char* kBackupFolder = "backup";
// The newest copies kept of each file; older ones go after a save succeeds.
inline constexpr int kBackupsKept = 20;

// Whether the program keeps copies of the file: a class file, the registry, the bell file and
// the lesson file do; the colour file, which changes at every exit, does not.
[[nodiscard]] bool KeepsBackups(std::string_view fileName);

// One copy in the backup folder.
struct Backup {
    std::string name;      // its bare name in the backup folder: "5А.2026-12-22_10-15-03.txt"
    std::string fileName;  // the school file it is a copy of: "5А.txt"
    std::string stamp;     // when it was made, as in its name: "2026-12-22_10-15-03"
    int sequence = 1;      // 1, or the 2, 3, … of a second copy made in the same second
    // The class name for a class file, empty for the program's own files.
    std::string className;
};

// Copies the file's current bytes to "backup/<name>.<ГГГГ-ММ-ДД_ЧЧ-ММ-СС>.txt" (the folder made
// when first needed; a second copy in the same second gets "-2", "-3", …) and returns the copy's
// bare name; a file that does not exist yet gets no copy and "" is returned. The copy is written
// whole or not at all (temporary file and rename), so the file may then change in any way.
// Throws FileError naming the copy when it cannot be made; the school file is then untouched.
std::string BackUp(const SchoolFolder& folder, const std::string& fileName);

// Removes all but the newest kBackupsKept copies of the file. A copy that cannot be removed is
// left; nothing is thrown.
void PruneBackups(const SchoolFolder& folder, const std::string& fileName);

// Every copy in the backup folder, newest first; names that are not the program's copies are
// left out. No backup folder gives none.
std::vector<Backup> ListBackups(const SchoolFolder& folder);

// The bytes of a copy. Throws FileError.
std::string ReadBackup(const SchoolFolder& folder, const Backup& backup);

// Puts the copy back in place of its file: the current file is copied first (so a restore can
// be undone the same way), then replaced whole. For a class file whose name the registry no
// longer holds, the name is appended to the registry as the editor does. Throws FileError.
void Restore(const SchoolFolder& folder, const Backup& backup);

// What every writer of a school file does: copies the file when the writers make copies, runs
// `change`, and after it succeeds keeps the newest kBackupsKept copies of the file
// (PruneBackups); returns the copy's bare name, or "" when none was made. `change` replaces the
// file whole (ReplaceFile) or takes it away, never writes it in place: the copy is named as
// BackUp names it, but is a hard link to the file, which the replacing leaves to the copy alone;
// only a file behind a symbolic link, one with other hard links, or one on a file system without
// hard links gets its bytes written as BackUp writes them. The link is asked of the write-fault
// seam as the copy's Open step; its failure is a Write of the copy. The backup folder is read
// whole at the first save and again only after something other than the program's own links
// and removals changed it (watched with inotify), so a save does not read hundreds of names. When
// `change` throws and the file still holds the bytes copied, the copy is removed again, and so is
// the backup folder when it was made for it, so a failed save leaves the school folder as it was. A
// copy that cannot be made throws FileError naming the copy ("backup/<copy>"; the school file
// itself when it cannot be read), and `change` is not run. What stands in place of the file when it
// is not a regular file (a folder, a device) gets no copy: `change` then meets it as it would
// without copies. A removed class's file (SetClassFileAside) goes through here too.
std::string ChangeWithBackup(const SchoolFolder& folder, const std::string& fileName,
                             const std::function<void()>& change);

// Replaces the file whole with `bytes` (ReplaceFile) as ChangeWithBackup changes it. Once the
// file has as many copies as are kept, the oldest, which would be removed after this change, gives
// its node to the new bytes instead (ReplaceFileReusing): the file system then neither makes a
// node for the new file nor frees one for the copy removed, and the copies kept are the same.
// When the write fails, that copy is back as it was.
std::string ReplaceWithBackup(const SchoolFolder& folder, const std::string& fileName,
                              std::string_view bytes);

// Appends `bytes` to the file (creating it when it is missing) as ChangeWithBackup changes it.
// When the copy is a hard link, the file's bytes with `bytes` after them go in through a
// temporary file renamed over it (the seam's Open, Write, Sync and Rename steps of the file), so
// that the copy keeps the bytes it had, in the node of the oldest copy as ReplaceWithBackup
// does; otherwise they are appended in place (AppendToFile).
// Either way the file ends with exactly the bytes the append gives, and a failure is
// FileError(Append) with the file as it was.
std::string AppendWithBackup(const SchoolFolder& folder, const std::string& fileName,
                             std::string_view bytes);

// Whether the writers make copies at all; on in the program. Benchmarks turn it off to time the
// same save without copies.
void SetMakingBackups(bool on);

// The clock the copies' names are made from; tests set it. Empty means the system clock.
using BackupClock = std::function<std::chrono::system_clock::time_point()>;
void SetBackupClock(BackupClock clock);

}  // namespace data
