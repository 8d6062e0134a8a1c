// The copies the program keeps of the school's files before it changes them, in the folder
// "backup" of the school folder. A school file that gets copies (KeepsBackups) is changed only
// through the three writes here, each of which copies the file first.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/file_error.h"
#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// The newest copies kept of each file; older ones go after a save succeeds.
inline constexpr int kBackupsKept = 20;
// The longest bare name of a school file whose copies' names all fit in a file name of the file
// system (255 bytes): a copy's name adds "." and the stamp, and "-" with up to six digits.
inline constexpr size_t kLongestCopiedName = 255 - 27;

// One copy in the backup folder.
struct Backup {
    std::string name;      // its bare name in the backup folder: "5А.2026-12-22_10-15-03.txt"
    std::string fileName;  // the school file it is a copy of: "5А.txt"
    std::string stamp;     // when it was made, as in its name: "2026-12-22_10-15-03"
    int sequence = 1;      // 1, or the 2, 3, … of a second copy made in the same second
    // The class name for a class file, empty for the program's own files.
    std::string className;
};

// Whether the text has the shape of a copy's time stamp: "ГГГГ-ММ-ДД_ЧЧ-ММ-СС", digits where
// the letters stand.
[[nodiscard]] bool IsCopyStamp(std::string_view text);

// A file of the backup folder, a copy above all, as the user finds it in the school folder and
// the file functions take it: "backup/5А.2026-12-22_10-15-03.txt". Every path of a copy is made
// here.
std::string CopyPath(std::string_view name);

// How much of a time stamp is shown.
enum class StampShown { ToTheSecond, ToTheMinute };

// A copy's or a change's time stamp, "2026-12-22_10-15-03", as the program shows it in every
// window, question and history entry: "22.12.2026 10:15:03", or to the minute
// "22.12.2026 10:15". A text of another shape is shown as it is.
std::string ShownStamp(std::string_view stamp, StampShown shown = StampShown::ToTheSecond);

// The copy a name in the backup folder stands for: "<name>.<stamp>.txt" or
// "<name>.<stamp>-<2, 3, …>.txt" of a file that gets copies; nothing for any other name.
[[nodiscard]] std::optional<Backup> CopyNamed(std::string_view name);

// Every copy in the backup folder, newest first; names that are not the program's copies are
// left out. No backup folder gives none.
std::vector<Backup> ListBackups(const SchoolFolder& folder);

// The bytes of a copy. Throws FileError.
std::string ReadBackup(const SchoolFolder& folder, const Backup& backup);

// Removes all but the newest kBackupsKept copies of the file. A copy that cannot be removed is
// left; nothing is thrown.
void PruneBackups(const SchoolFolder& folder, const std::string& fileName);

// The three writes of a file that gets copies. Each first copies the file's current bytes to
// "backup/<name>.<ГГГГ-ММ-ДД_ЧЧ-ММ-СС>.txt" (the folder made when first needed; a second copy in
// the same second gets "-2", "-3", …), then changes the file, and after that succeeds keeps the
// newest kBackupsKept copies of it, the one just made always among them; each returns the
// copy's bare name, or "" when none was made.
// A file that does not exist yet gets no copy. Each of these is a change of its own, the backup
// folder read for it, so the copy's name and the copies kept follow whatever it holds then; a
// change of several files hands its FileChanges to the forms below instead.
//
// The copy is the file's bytes as they were, read and written to the copy's name through the
// same replace as every file (ReplaceFile: temporary file, flushed, renamed), so a program
// stopped at any step leaves the copy whole or not there; a file reached through a symbolic link
// is copied with the bytes of the file it points to. A copy that cannot be made throws FileError
// naming the copy ("backup/<copy>"; the school file itself when it cannot be read) and the file
// is not touched. When the change fails and the file still holds the bytes copied, the copy is
// removed again, and so is the backup folder when it was made for it, so a failed save leaves
// the school folder as it was. What stands in place of the file when it is not a regular file
// (a folder, a device) gets no copy: the change then meets it as it would without copies.

// Replaces the file whole with `bytes` (ReplaceFile). A file that already holds exactly those
// bytes is written without a copy, and "" is returned. Throws FileError.
std::string ReplaceWithBackup(const SchoolFolder& folder, const std::string& fileName,
                              std::string_view bytes);

// Appends `bytes` to the file, creating it when it is missing. A file that was there goes in
// whole with `bytes` after the bytes copied, through a temporary file renamed over it (the
// seam's Open, Write, Sync and Rename steps of the file), so that no other name of it (a copy an
// earlier version of the program made as a hard link) changes with it; a missing one is made by
// AppendToFile. Either way the file ends with exactly the bytes the append gives, and a failure
// is FileError(Append) with the file as it was.
std::string AppendWithBackup(const SchoolFolder& folder, const std::string& fileName,
                             std::string_view bytes);

// Takes the file away (RemoveFile): a link in its place goes itself, its copy holding the bytes
// of the file it pointed to. Throws FileError (Rename).
std::string RemoveWithBackup(const SchoolFolder& folder, const std::string& fileName);

// A file a write with a copy changed, and its copy.
struct ChangedFile {
    std::string fileName;
    std::string copyName;  // the copy's bare name in the backup folder; "" when the write made it

    bool operator==(const ChangedFile&) const = default;
};

// One change of the school as its writes go through, handed to each of them: the files it
// changed, each once (a file written again keeps its first copy, the bytes from before the
// change), in the order of their first writes, and the backup folder's names as the change found
// them at its first copy, with the copies it made and took away since, so that a change of
// several files lists the folder once. With copies turned off nothing is noted.
class FileChanges {
  public:
    explicit FileChanges(SchoolFolder folder) : folder_(std::move(folder)) {}
    FileChanges(const FileChanges&) = delete;
    FileChanges& operator=(const FileChanges&) = delete;

    const SchoolFolder& folder() const { return folder_; }
    const std::vector<ChangedFile>& files() const { return files_; }
    // Whether a write of the change took old copies away to keep the newest kBackupsKept: the
    // history may then hold changes none of whose copies is left.
    bool tookCopiesAway() const { return tookCopiesAway_; }

    // For the writes with copies: a file changed, old copies taken away, and the folder's names.
    void Note(const ChangedFile& file);
    void NoteCopiesTakenAway() { tookCopiesAway_ = true; }
    struct Listing {
        bool read = false;               // whether the folder was listed for the change yet
        std::vector<std::string> names;  // its regular files' names ending in ".txt"
    };
    Listing& listing() { return listing_; }

  private:
    SchoolFolder folder_;
    std::vector<ChangedFile> files_;
    bool tookCopiesAway_ = false;
    Listing listing_;
};

// The three writes above as part of a change: the same, the file noted in `change`.
std::string ReplaceWithBackup(FileChanges& change, const std::string& fileName,
                              std::string_view bytes);
std::string AppendWithBackup(FileChanges& change, const std::string& fileName,
                             std::string_view bytes);
std::string RemoveWithBackup(FileChanges& change, const std::string& fileName);

// One file's part of a change: its new bytes, bytes appended to it, or its taking away.
struct FileWrite {
    enum class How { Replace, Append, Remove };
    How how = How::Replace;
    std::string fileName;
    std::string bytes;  // the file's new bytes, or those appended; none for Remove

    static FileWrite Replace(std::string fileName, std::string bytes) {
        return {How::Replace, std::move(fileName), std::move(bytes)};
    }
    static FileWrite Append(std::string fileName, std::string bytes) {
        return {How::Append, std::move(fileName), std::move(bytes)};
    }
    static FileWrite Remove(std::string fileName) { return {How::Remove, std::move(fileName), {}}; }
};

// Writes it with a copy as part of the change (one of the three writes). Returns the copy's
// bare name, or "". Throws FileError.
std::string WriteWithBackup(FileChanges& change, const FileWrite& write);

// The names in the backup folder as the change knows them (see FileChanges): its regular files
// ending in ".txt", copies among them, in no order; the folder is listed now when the change has
// not listed it yet.
const std::vector<std::string>& BackupFolderNames(FileChanges& change);

// The moment now, by the copies' clock, as a copy's name holds it: "2026-12-22_10-15-03".
[[nodiscard]] std::string StampNow();

// Whether the writers make copies at all; on in the program. Benchmarks turn it off to time the
// same save without copies.
void SetMakingBackups(bool on);

// The clock the copies' names are made from; tests set it. Empty means the system clock.
using BackupClock = std::function<std::chrono::system_clock::time_point()>;
void SetBackupClock(BackupClock clock);

}  // namespace data
