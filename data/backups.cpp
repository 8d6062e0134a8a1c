#include "data/backups.h"

#include <dirent.h>
#include <fcntl.h>  // AT_FDCWD, AT_SYMLINK_NOFOLLOW
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/teacher_file.h"
#include "data/text_file.h"
#include "data/write_faults.h"

namespace data {
namespace {

constexpr std::string_view kTextEnding = ".txt";
constexpr size_t kStampLength = 19;  // "2026-12-22_10-15-03"

bool& MakingBackups() {
    static bool on = true;
    return on;
}

BackupClock& Clock() {
    static BackupClock clock;
    return clock;
}

// The moment a copy is made, in the local time of the backup clock, as its name holds it.
std::string StampNow() {
    const BackupClock& clock = Clock();
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[64];
    if (std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local) != kStampLength) {
        throw std::runtime_error("the backup clock gave a year of other than four digits");
    }
    return text;
}

// Whether a file the program keeps copies of is a class file rather than one of its own files.
bool IsClassFile(std::string_view fileName) {
    for (const char* own : {kRegistryFile, kBellFile, kLessonFile, kTeacherFile}) {
        if (fileName == own) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text has the form of a stamp: "ГГГГ-ММ-ДД_ЧЧ-ММ-СС".
bool IsStamp(std::string_view text) {
    if (text.size() != kStampLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char expected = i == 4 || i == 7 || i == 13 || i == 16 ? '-' : i == 10 ? '_' : '0';
        if (expected == '0' ? !IsDigit(text[i]) : text[i] != expected) return false;
    }
    return true;
}

// The file a copy of that name was made of, its stamp and sequence; nothing when the name is not
// one the program gives its copies: "<name>.<stamp>.txt" or "<name>.<stamp>-<2, 3, …>.txt".
std::optional<Backup> ParseCopyName(std::string_view name) {
    if (!name.ends_with(kTextEnding)) return std::nullopt;
    std::string_view rest = name.substr(0, name.size() - kTextEnding.size());
    int sequence = 1;
    const size_t dash = rest.rfind('-');
    if (dash != std::string_view::npos && dash >= kStampLength + 1) {
        const std::string_view digits = rest.substr(dash + 1);
        const std::string_view before = rest.substr(0, dash);
        // At most six digits, not starting with 0: far more copies in one second than are made.
        const bool number = !digits.empty() && digits.size() <= 6 && digits.front() != '0' &&
                            std::all_of(digits.begin(), digits.end(), IsDigit);
        if (number && IsStamp(before.substr(before.size() - kStampLength)) &&
            before[before.size() - kStampLength - 1] == '.') {
            sequence = std::stoi(std::string(digits));
            if (sequence < 2) return std::nullopt;
            rest = before;
        }
    }
    if (rest.size() < kStampLength + 1) return std::nullopt;
    const std::string_view stamp = rest.substr(rest.size() - kStampLength);
    if (!IsStamp(stamp) || rest[rest.size() - kStampLength - 1] != '.') return std::nullopt;
    const std::string_view stem = rest.substr(0, rest.size() - kStampLength - 1);
    Backup backup;
    backup.name = std::string(name);
    backup.fileName = std::string(stem) + std::string(kTextEnding);
    if (!KeepsBackups(backup.fileName)) return std::nullopt;
    backup.stamp = std::string(stamp);
    backup.sequence = sequence;
    if (IsClassFile(backup.fileName)) backup.className = std::string(stem);
    return backup;
}

std::string CopyName(std::string_view stem, const std::string& stamp, int sequence) {
    std::string name(stem);
    name += '.';
    name += stamp;
    if (sequence > 1) {
        // Appended in two steps: `"-" + std::to_string(sequence)` draws a false -Wrestrict
        // warning from GCC 12 at -O3.
        name += '-';
        name += std::to_string(sequence);
    }
    name += kTextEnding;
    return name;
}

// The name of a copy as the school folder's file functions take it: inside the backup folder.
std::string InFolder(const std::string& copyName) {
    return std::string(kBackupFolder) + "/" + copyName;
}

bool NewerFirst(const Backup& a, const Backup& b) {
    if (a.stamp != b.stamp) return a.stamp > b.stamp;
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return a.name < b.name;
}

// The copies in the backup folder, in no order: regular files only, under names the program
// gives its copies; those of `fileName` alone when it is not empty.
std::vector<Backup> Scan(const SchoolFolder& folder, std::string_view fileName = {}) {
    std::vector<Backup> copies;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.PathOf(kBackupFolder).c_str()),
                                            ::closedir);
    if (!dir) return copies;
    // The start every name of a copy of the file has: "<name>.", looked at before the whole name
    // is, since the folder holds the copies of every file.
    std::string start;
    if (!fileName.empty()) {
        start = fileName.substr(0, fileName.size() - kTextEnding.size());
        start += '.';
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(start)) continue;
        std::optional<Backup> backup = ParseCopyName(name);
        if (!backup || (!fileName.empty() && backup->fileName != fileName)) continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode);
        }
        if (regular) copies.push_back(std::move(*backup));
    }
    return copies;
}

// What the program knows of the backup folder between its saves, so that a save need not read
// the whole folder (hundreds of names: longer than the save itself) to number its copy and keep
// the newest. The folder is read once and watched (inotify) from before that reading; each save
// reads the events since: when they are only those of the program's own links and removals, the
// copies known are the folder's, and the folder is read anew after anything else (a name put
// there or taken away by hand, the folder replaced, the events lost). One folder is known at a
// time, by one process: a child of a fork reads the folder for itself.
class FolderIndex {
  public:
    // The copies of `fileName` in the backup folder, as Scan gives them; `folderThere` tells
    // whether the folder was just seen to be there.
    std::vector<Backup> CopiesOf(const SchoolFolder& folder, const std::string& fileName,
                                 bool& folderThere) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::string path = folder.PathOf(kBackupFolder);
        if (!Current(path)) Read(folder, path);
        folderThere = watch_ >= 0;
        if (watch_ < 0) return Scan(folder, fileName);
        auto found = copies_.find(fileName);
        return found == copies_.end() ? std::vector<Backup>{} : found->second;
    }

    // The program made the copy `backup` in the folder at `path` as a hard link.
    void Linked(const std::string& path, const Backup& backup) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (watch_ < 0 || path != path_) return;
        copies_[backup.fileName].push_back(backup);
        expected_.insert({IN_CREATE, backup.name});
    }

    // The program removed the copy `backup` from the folder at `path`: unlinked it (IN_DELETE)
    // or moved it out (IN_MOVED_FROM).
    void Removed(const std::string& path, const Backup& backup, uint32_t how = IN_DELETE) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (watch_ < 0 || path != path_) return;
        std::vector<Backup>& copies = copies_[backup.fileName];
        copies.erase(std::remove_if(copies.begin(), copies.end(),
                                    [&](const Backup& b) { return b.name == backup.name; }),
                     copies.end());
        expected_.insert({how, backup.name});
    }

    // The program changed the folder in another way: it is read anew at the next save.
    void Forget() {
        const std::lock_guard<std::mutex> lock(mutex_);
        Close();
    }

    ~FolderIndex() { Close(); }

  private:
    void Close() {
        // A child of a fork closes only its own descriptor: the parent's stays open.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        watch_ = -1;
        path_.clear();
        copies_.clear();
        expected_.clear();
    }

    // Whether the copies known are still the folder's at `path`.
    bool Current(const std::string& path) {
        if (watch_ < 0 || owner_ != ::getpid() || path != path_) return false;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != device_ ||
            st.st_ino != node_) {
            return false;
        }
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) break;
            if (n <= 0) return false;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const uint32_t change = event->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM);
                if (change == 0 || (event->mask & ~(change | IN_ISDIR)) != 0) return false;
                const auto ours = expected_.find({change, std::string(event->name)});
                if (ours == expected_.end()) return false;
                expected_.erase(ours);
            }
        }
        // The events of a change are queued before the change returns: all have come.
        return expected_.empty();
    }

    // Watches the folder at `path` and reads it; without a folder or a watch, nothing is known.
    void Read(const SchoolFolder& folder, const std::string& path) {
        Close();
        owner_ = ::getpid();
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) return;
        watch_ = ::inotify_add_watch(fd_, path.c_str(),
                                     IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        struct stat st {};
        if (watch_ < 0 || ::stat(path.c_str(), &st) != 0) {
            Close();
            return;
        }
        device_ = st.st_dev;
        node_ = st.st_ino;
        path_ = path;
        for (Backup& backup : Scan(folder)) {
            std::vector<Backup>& copies = copies_[backup.fileName];
            copies.push_back(std::move(backup));
        }
    }

    std::mutex mutex_;
    int fd_ = -1;
    int watch_ = -1;
    pid_t owner_ = 0;
    std::string path_;
    dev_t device_ = 0;
    ino_t node_ = 0;
    std::map<std::string, std::vector<Backup>> copies_;         // by the file they are copies of
    std::multiset<std::pair<uint32_t, std::string>> expected_;  // events of the program's changes
};

FolderIndex& Index() {
    static FolderIndex index;
    return index;
}

// The failure an errno of making the backup folder or a link in it stands for: as the file
// functions map it, except that a part of the path that is no folder means something stands where
// the backup folder goes, not that a file is missing.
FileFailure FolderFailureOf(int errorNumber) {
    return errorNumber == ENOTDIR ? FileFailure::Other : FailureOf(errorNumber);
}

// Makes the backup folder when it is missing; true when it was made now. Throws FileError naming
// the copy about to be written (`copyFile`, as InFolder gives it).
bool MakeFolder(const SchoolFolder& folder, const std::string& copyFile) {
    const std::string path = folder.PathOf(kBackupFolder);
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    const int err = errno;
    if (err == EEXIST) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
        // Something that is not a folder stands where the backup folder goes.
        throw FileError(copyFile, FileOperation::Write, FileFailure::Other, ENOTDIR);
    }
    throw FileError(copyFile, FileOperation::Write, FolderFailureOf(err), err);
}

// Removes all but the newest kBackupsKept of the copies of one file.
void KeepNewest(const SchoolFolder& folder, std::vector<Backup> copies) {
    if (copies.size() <= static_cast<size_t>(kBackupsKept)) return;
    std::sort(copies.begin(), copies.end(), NewerFirst);
    for (size_t i = kBackupsKept; i < copies.size(); ++i) {
        if (::unlink(folder.PathOf(InFolder(copies[i].name)).c_str()) == 0) {
            Index().Removed(folder.PathOf(kBackupFolder), copies[i]);
        }
    }
}

// A copy just made of a school file.
struct Copy {
    std::string fileName;  // the school file
    std::string name;      // its bare name in the backup folder; "" when none was made
    // Whether the copy is a second name of the file itself (a hard link) rather than its bytes
    // written anew: the file may then only be replaced whole or taken away, never written in
    // place, or the copy would change with it.
    bool linked = false;
    bool madeFolder = false;        // whether the backup folder was made for it
    std::vector<Backup> ofTheFile;  // the file's copies, this one included
};

// Whether a link that failed with this errno may still be made up for by writing the bytes: the
// file system has no hard links, or not across the two places, or not this many.
bool CopyInstead(int errorNumber) {
    return errorNumber == EXDEV || errorNumber == EPERM || errorNumber == EOPNOTSUPP ||
           errorNumber == ENOSYS || errorNumber == EMLINK;
}

// How a copy is made.
enum class CopyKind {
    Link,   // a hard link where it can be: for a change that replaces the file whole or removes it
    Bytes,  // the bytes written anew: for a change of any kind
};

// Copies the file into the backup folder under the next free name of this second. A file that
// is replaced whole keeps its old bytes in a node of the file system that is never written
// again, so the copy is a hard link to it: no bytes are written and none need flushing. A file
// behind a symbolic link, or one with other names besides, may be written in place elsewhere:
// its bytes are copied, as they are where the file system has no hard links.
Copy MakeCopy(const SchoolFolder& folder, const std::string& fileName, CopyKind kind) {
    if (!KeepsBackups(fileName)) {
        throw std::invalid_argument("no copies are kept of " + fileName);
    }
    Copy copy;
    copy.fileName = fileName;
    const std::string path = folder.PathOf(fileName);
    struct stat st {};
    bool link = false;
    // What stands there itself first, then, for a symbolic link, what it points to.
    bool there = ::lstat(path.c_str(), &st) == 0;
    const bool throughLink = there && S_ISLNK(st.st_mode);
    if (throughLink) there = ::stat(path.c_str(), &st) == 0;
    if (!there) {
        if (errno == ENOENT) return copy;  // nothing to keep yet
        // Any other reason is met and reported by the reading below.
    } else if (!S_ISREG(st.st_mode)) {
        return copy;  // no bytes of a school file to keep: the write meets what stands there
    } else {
        link = kind == CopyKind::Link && !throughLink && st.st_nlink == 1;
    }
    std::string bytes;
    if (!link) bytes = ReadFileBytes(folder, fileName);

    const std::string stem = fileName.substr(0, fileName.size() - kTextEnding.size());
    const std::string stamp = StampNow();
    int sequence = 1;
    bool folderThere = false;
    for (Backup& backup : Index().CopiesOf(folder, fileName, folderThere)) {
        if (backup.stamp == stamp) sequence = std::max(sequence, backup.sequence + 1);
        copy.ofTheFile.push_back(std::move(backup));
    }
    std::string name = CopyName(stem, stamp, sequence);
    if (!folderThere) copy.madeFolder = MakeFolder(folder, InFolder(name));
    try {
        // A name something else already takes (a folder, a link) is passed over, never replaced.
        while (link) {
            const std::string copyFile = InFolder(name);
            int err = WriteFaultAt(WriteStep::Open, copyFile);
            if (err == 0 && ::linkat(AT_FDCWD, path.c_str(), AT_FDCWD,
                                     folder.PathOf(copyFile).c_str(), 0) != 0) {
                err = errno;
            }
            if (err == 0) {
                copy.linked = true;
                Index().Linked(folder.PathOf(kBackupFolder), *ParseCopyName(name));
                break;
            }
            if (err == EEXIST) {
                name = CopyName(stem, stamp, ++sequence);
            } else if (err == ENOENT && folderThere) {
                // The folder went since it was seen: made again, as when it was never there.
                folderThere = false;
                copy.madeFolder = MakeFolder(folder, copyFile);
            } else if (CopyInstead(err)) {
                link = false;
                bytes = ReadFileBytes(folder, fileName);
            } else {
                throw FileError(copyFile, FileOperation::Write, FolderFailureOf(err), err);
            }
        }
        if (!copy.linked) {
            Index().Forget();  // the bytes go in through a temporary file
            while (::lstat(folder.PathOf(InFolder(name)).c_str(), &st) == 0) {
                name = CopyName(stem, stamp, ++sequence);
            }
            ReplaceFile(folder, InFolder(name), bytes);
        }
    } catch (...) {
        if (copy.madeFolder) ::rmdir(folder.PathOf(kBackupFolder).c_str());
        throw;
    }
    copy.name = name;
    copy.ofTheFile.push_back(*ParseCopyName(name));
    return copy;
}

// Takes a copy away again after the change it was made for failed, unless the file no longer
// holds the bytes copied (a change that failed after it was made): then the copy is all that
// is left of them.
void Discard(const SchoolFolder& folder, const Copy& copy) {
    if (copy.name.empty()) return;
    try {
        if (ReadFileBytes(folder, copy.fileName) != ReadFileBytes(folder, InFolder(copy.name))) {
            return;
        }
    } catch (const FileError&) {
        return;
    }
    Index().Forget();
    ::unlink(folder.PathOf(InFolder(copy.name)).c_str());
    if (copy.madeFolder) ::rmdir(folder.PathOf(kBackupFolder).c_str());
}

// Replaces the file `copy` was made of with `bytes`. When the copy is a hard link and the file
// now has more copies than are kept, the oldest of them, which the pruning after this change
// would remove, gives its node to the new bytes (ReplaceFileReusing) and leaves the copies.
void ReplaceCopied(const SchoolFolder& folder, Copy& copy, std::string_view bytes) {
    if (!copy.linked || copy.ofTheFile.size() <= static_cast<size_t>(kBackupsKept)) {
        ReplaceFile(folder, copy.fileName, bytes);
        return;
    }
    std::sort(copy.ofTheFile.begin(), copy.ofTheFile.end(), NewerFirst);
    const Backup oldest = copy.ofTheFile.back();
    bool taken = false;
    try {
        taken = ReplaceFileReusing(folder, copy.fileName, bytes, InFolder(oldest.name));
    } catch (...) {
        // The oldest copy went out of the folder and came back, or is gone.
        Index().Forget();
        throw;
    }
    if (taken) {
        Index().Removed(folder.PathOf(kBackupFolder), oldest, IN_MOVED_FROM);
        copy.ofTheFile.pop_back();
    }
}

// Copies the file as `kind` says, runs `change`, and keeps the newest copies after it succeeds;
// a failed change takes its copy back (Discard).
std::string WithCopy(const SchoolFolder& folder, const std::string& fileName, CopyKind kind,
                     const std::function<void(Copy&)>& change) {
    Copy copy = MakeCopy(folder, fileName, kind);
    try {
        change(copy);
    } catch (...) {
        Discard(folder, copy);
        throw;
    }
    if (!copy.name.empty()) KeepNewest(folder, std::move(copy.ofTheFile));
    return copy.name;
}

}  // namespace

bool KeepsBackups(std::string_view fileName) {
    return fileName.ends_with(kTextEnding) && fileName != kColorFile &&
           fileName.find('/') == std::string_view::npos;
}

std::string BackUp(const SchoolFolder& folder, const std::string& fileName) {
    return MakeCopy(folder, fileName, CopyKind::Bytes).name;
}

void PruneBackups(const SchoolFolder& folder, const std::string& fileName) {
    if (KeepsBackups(fileName)) KeepNewest(folder, Scan(folder, fileName));
}

std::vector<Backup> ListBackups(const SchoolFolder& folder) {
    std::vector<Backup> copies = Scan(folder);
    std::sort(copies.begin(), copies.end(), NewerFirst);
    return copies;
}

std::string ReadBackup(const SchoolFolder& folder, const Backup& backup) {
    if (!ParseCopyName(backup.name)) {
        throw FileError(InFolder(backup.name), FileOperation::Open, FileFailure::NotFound, ENOENT);
    }
    return ReadFileBytes(folder, InFolder(backup.name));
}

std::string ChangeWithBackup(const SchoolFolder& folder, const std::string& fileName,
                             const std::function<void()>& change) {
    if (!MakingBackups()) {
        change();
        return {};
    }
    return WithCopy(folder, fileName, CopyKind::Link, [&](Copy&) { change(); });
}

std::string ReplaceWithBackup(const SchoolFolder& folder, const std::string& fileName,
                              std::string_view bytes) {
    if (!MakingBackups()) {
        ReplaceFile(folder, fileName, bytes);
        return {};
    }
    return WithCopy(folder, fileName, CopyKind::Link,
                    [&](Copy& copy) { ReplaceCopied(folder, copy, bytes); });
}

std::string AppendWithBackup(const SchoolFolder& folder, const std::string& fileName,
                             std::string_view bytes) {
    if (!MakingBackups()) {
        AppendToFile(folder, fileName, bytes);
        return {};
    }
    return WithCopy(folder, fileName, CopyKind::Link, [&](Copy& copy) {
        if (!copy.linked) {
            AppendToFile(folder, fileName, bytes);
            return;
        }
        // The copy is the file itself: the file with the entry goes in whole in its place, so
        // the copy keeps the bytes it had. A failure is the append's.
        std::string appended = ReadFileBytes(folder, fileName);
        appended += bytes;
        try {
            ReplaceCopied(folder, copy, appended);
        } catch (const FileError& e) {
            throw FileError(e.fileName(), FileOperation::Append, e.failure(), e.errorNumber());
        }
    });
}

void Restore(const SchoolFolder& folder, const Backup& backup) {
    // What the copy's name says is taken over what the caller says of it.
    const std::optional<Backup> parsed = ParseCopyName(backup.name);
    const std::string bytes = ReadBackup(folder, backup);
    const Backup& copy = *parsed;
    // A class the registry no longer holds comes back into it; whether it must, and whether its
    // name can be written there, is known before anything changes.
    bool listed = true;
    if (IsClassFile(copy.fileName)) {
        std::vector<std::string> entries;
        try {
            entries = ReadRegistry(folder);
        } catch (const FileError& e) {
            if (e.failure() != FileFailure::NotFound) throw;
        }
        listed = RegistryHolds(entries, copy.className);
        if (!listed) static_cast<void>(RegistryEntryBytes(copy.className));
    }
    ReplaceWithBackup(folder, copy.fileName, bytes);
    if (!listed) AppendToRegistry(folder, copy.className);
}

void SetMakingBackups(bool on) { MakingBackups() = on; }

void SetBackupClock(BackupClock clock) { Clock() = std::move(clock); }

}  // namespace data
