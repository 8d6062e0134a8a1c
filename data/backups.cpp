#include "data/backups.h"

#include <dirent.h>
#include <fcntl.h>  // AT_SYMLINK_NOFOLLOW
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/file_operations.h"

namespace data {
namespace {

constexpr size_t kStampLength = 19;  // "2026-12-22_10-15-03"
// The last sequence a copy's name can have: six digits, far more copies in one second than are
// made, and what CopyNamed reads back.
constexpr int kLastSequence = 999'999;
// The longest name of a file the file systems take, in bytes.
constexpr size_t kLongestName = 255;

bool& MakingBackups() {
    static bool on = true;
    return on;
}

BackupClock& Clock() {
    static BackupClock clock;
    return clock;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

bool NewerFirst(const Backup& a, const Backup& b) {
    if (a.stamp != b.stamp) return a.stamp > b.stamp;
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return a.name < b.name;
}

// The names of the regular files in the backup folder that end as a copy's name does, in no
// order; false when the folder could not be read.
bool ReadFolderNames(const SchoolFolder& folder, std::vector<std::string>& names) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.PathOf(kBackupFolder).c_str()),
                                            ::closedir);
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!name.ends_with(kTextEnding)) continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode);
        }
        if (regular) names.emplace_back(name);
    }
    return true;
}

// The copies among `names`: those of `fileName` alone when it is not empty.
std::vector<Backup> CopiesAmong(const std::vector<std::string>& names, std::string_view fileName) {
    std::vector<Backup> copies;
    // The start every name of a copy of the file has: "<name>.", looked at before the whole name
    // is, since the folder holds the copies of every file.
    std::string start;
    if (!fileName.empty()) {
        start = fileName.substr(0, fileName.size() - kTextEnding.size());
        start += '.';
    }
    for (const std::string& name : names) {
        if (!name.starts_with(start)) continue;
        std::optional<Backup> backup = CopyNamed(name);
        if (!backup || (!fileName.empty() && backup->fileName != fileName)) continue;
        copies.push_back(std::move(*backup));
    }
    return copies;
}

// The copies in the backup folder, in no order: regular files only, under names the program
// gives its copies; those of `fileName` alone when it is not empty. No folder holds none.
std::vector<Backup> Scan(const SchoolFolder& folder, std::string_view fileName) {
    std::vector<std::string> names;
    static_cast<void>(ReadFolderNames(folder, names));
    return CopiesAmong(names, fileName);
}

// The change's listing of the backup folder, the folder listed now when it has not been yet.
FileChanges::Listing& ListingOf(FileChanges& change) {
    FileChanges::Listing& listing = change.listing();
    if (!listing.read) {
        static_cast<void>(ReadFolderNames(change.folder(), listing.names));
        listing.read = true;
    }
    return listing;
}

// Forgets the change's listing: what the folder holds is no longer known.
void ForgetListing(FileChanges& change) { change.listing() = FileChanges::Listing{}; }

// Makes the backup folder when it is missing; true when it was made now. Throws FileError naming
// the copy about to be written (`copyFile`, as InFolder gives it).
bool MakeFolder(const SchoolFolder& folder, const std::string& copyFile) {
    const std::string path = folder.PathOf(kBackupFolder);
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    // Something that is not a folder stands where the backup folder goes (EEXIST, or ENOTDIR
    // for a part of the path), which is no missing file.
    const bool standsThere = err == EEXIST || err == ENOTDIR;
    throw FileError(copyFile, FileOperation::Write,
                    standsThere ? FileFailure::Other : FailureOf(err), standsThere ? ENOTDIR : err);
}

// Removes all but the newest kBackupsKept of the copies of one file. The copy named `kept`,
// the one a change has just made, always stays, whatever the others' names say of their time
// (a clock once set ahead names copies after it): it holds the bytes the change replaced.
void KeepNewest(const SchoolFolder& folder, std::vector<Backup> copies, const std::string& kept,
                FileChanges* change) {
    if (copies.size() <= static_cast<size_t>(kBackupsKept)) return;
    std::sort(copies.begin(), copies.end(), NewerFirst);
    const auto made = std::find_if(copies.begin(), copies.end(),
                                   [&](const Backup& copy) { return copy.name == kept; });
    if (made != copies.end()) std::rotate(copies.begin(), made, made + 1);
    for (size_t i = kBackupsKept; i < copies.size(); ++i) {
        // A copy that cannot be removed is left for the next save to take away.
        if (::unlink(folder.PathOf(CopyPath(copies[i].name)).c_str()) != 0 || !change) continue;
        change->NoteCopiesTakenAway();
        std::erase(change->listing().names, copies[i].name);
    }
}

// The bytes the school file holds before a change, for its copy: nothing when no regular file
// stands there (none yet, or a folder or a device, which the write then meets as it would
// without copies). A file reached through a symbolic link gives the bytes of the file it points
// to. Throws FileError naming the school file when it is there and cannot be read.
std::optional<std::string> PreviousBytes(const SchoolFolder& folder, const std::string& fileName) {
    struct stat st {};
    if (::stat(folder.PathOf(fileName).c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        // Any other reason is met and reported by the reading below.
    } else if (!S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return ReadFileBytes(folder, fileName);
}

// A copy just made of a school file.
struct Copy {
    std::string name;               // its bare name in the backup folder
    std::string bytes;              // what it holds: the file's bytes before the change
    bool madeFolder = false;        // whether the backup folder was made for it
    std::vector<Backup> ofTheFile;  // the file's copies, this one included
};

// Writes `bytes`, the file's before the change, into the backup folder under the next free name
// of this second (the change's listing tells the names taken), through the same replace as every
// file. Throws FileError naming the copy; the folder made for it goes again.
Copy MakeCopy(FileChanges& change, const std::string& fileName, std::string bytes) {
    if (!KeepsBackups(fileName)) {
        throw std::invalid_argument("no copies are kept of " + fileName);
    }
    const SchoolFolder& folder = change.folder();
    Copy copy;
    copy.bytes = std::move(bytes);
    const std::string stem = ClassNameOfFile(fileName);
    const std::string stamp = StampNow();
    int sequence = 1;
    for (Backup& backup : CopiesAmong(ListingOf(change).names, fileName)) {
        if (backup.stamp == stamp) sequence = std::max(sequence, backup.sequence + 1);
        copy.ofTheFile.push_back(std::move(backup));
    }
    // The names of this second, from `sequence` on; past the last one a name can have, the copy
    // cannot be made, as when its name is taken. A name longer than a file system takes (a
    // class name that fits its file but not its copy's) is refused before anything is written.
    auto nameOf = [&](int at) {
        if (at > kLastSequence) {
            throw FileError(CopyPath(CopyName(stem, stamp, kLastSequence)), FileOperation::Write,
                            FileFailure::Other, EEXIST);
        }
        std::string name = CopyName(stem, stamp, at);
        if (name.size() > kLongestName) {
            throw FileError(CopyPath(name), FileOperation::Write, FailureOf(ENAMETOOLONG),
                            ENAMETOOLONG);
        }
        return name;
    };
    std::string name = nameOf(sequence);
    // Made again when it went since the change listed it, as when it was never there.
    copy.madeFolder = MakeFolder(folder, CopyPath(name));
    try {
        // A name something else takes (a folder, a file put there by hand) is passed over,
        // never replaced.
        struct stat st {};
        while (::lstat(folder.PathOf(CopyPath(name)).c_str(), &st) == 0) {
            name = nameOf(++sequence);
        }
        ReplaceFile(folder, CopyPath(name), copy.bytes);
    } catch (...) {
        // The folder made for this copy goes with it; rmdir leaves a folder that is not empty.
        if (copy.madeFolder) static_cast<void>(::rmdir(folder.PathOf(kBackupFolder).c_str()));
        ForgetListing(change);
        throw;
    }
    ListingOf(change).names.push_back(name);
    copy.name = name;
    Backup made;
    made.name = name;
    made.fileName = fileName;
    made.stamp = stamp;
    made.sequence = sequence;
    copy.ofTheFile.push_back(std::move(made));
    return copy;
}

// Takes a copy away again after the change it was made for failed, unless the file no longer
// holds the bytes copied (a change that failed after it was made): then the copy is all that
// is left of them.
void Discard(FileChanges& change, const std::string& fileName, const Copy& copy) {
    const SchoolFolder& folder = change.folder();
    try {
        if (ReadFileBytes(folder, fileName) != copy.bytes) return;
    } catch (const FileError&) {
        return;
    }
    // Both at the best: a copy or a folder left behind holds nothing the school lacks, and the
    // failure the caller reports is the change's.
    if (::unlink(folder.PathOf(CopyPath(copy.name)).c_str()) == 0) {
        std::erase(change.listing().names, copy.name);
    }
    if (copy.madeFolder && ::rmdir(folder.PathOf(kBackupFolder).c_str()) == 0) {
        ForgetListing(change);
    }
}

// Copies `previous`, the file's bytes before the change (nothing to copy when there are none),
// runs `write` with them, and keeps the newest copies after it succeeds; a failed write takes
// its copy back (Discard). Returns the copy's bare name, or "".
template <class Write>
std::string WithCopy(FileChanges& change, const std::string& fileName,
                     std::optional<std::string> previous, Write&& write) {
    if (!previous) {
        write(std::string_view());
        // No copy: the file was not there. If it is now, the change made it.
        struct stat st {};
        if (::lstat(change.folder().PathOf(fileName).c_str(), &st) == 0) {
            change.Note({fileName, ""});
        }
        return {};
    }
    Copy copy = MakeCopy(change, fileName, std::move(*previous));
    try {
        write(std::string_view(copy.bytes));
    } catch (...) {
        Discard(change, fileName, copy);
        throw;
    }
    KeepNewest(change.folder(), std::move(copy.ofTheFile), copy.name, &change);
    change.Note({fileName, copy.name});
    return copy.name;
}

}  // namespace

void FileChanges::Note(const ChangedFile& file) {
    for (const ChangedFile& noted : files_) {
        if (noted.fileName == file.fileName) return;
    }
    files_.push_back(file);
}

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

std::string CopyPath(std::string_view name) {
    std::string path = kBackupFolder;
    path += '/';
    path += name;
    return path;
}

std::string ShownStamp(std::string_view stamp, StampShown shown) {
    if (!IsCopyStamp(stamp)) return std::string(stamp);
    // "ГГГГ-ММ-ДД_ЧЧ-ММ-СС": the day, month and year, then the time with colons.
    std::string text;
    text.reserve(kStampLength);
    text.append(stamp.substr(8, 2)).append(".").append(stamp.substr(5, 2)).append(".");
    text.append(stamp.substr(0, 4)).append(" ").append(stamp.substr(11, 2)).append(":");
    text.append(stamp.substr(14, 2));
    if (shown == StampShown::ToTheSecond) text.append(":").append(stamp.substr(17, 2));
    return text;
}

bool IsCopyStamp(std::string_view text) {
    if (text.size() != kStampLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char expected = i == 4 || i == 7 || i == 13 || i == 16 ? '-' : i == 10 ? '_' : '0';
        if (expected == '0' ? !IsDigit(text[i]) : text[i] != expected) return false;
    }
    return true;
}

std::optional<Backup> CopyNamed(std::string_view name) {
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
        if (number && IsCopyStamp(before.substr(before.size() - kStampLength)) &&
            before[before.size() - kStampLength - 1] == '.') {
            sequence = std::stoi(std::string(digits));
            if (sequence < 2) return std::nullopt;
            rest = before;
        }
    }
    if (rest.size() < kStampLength + 1) return std::nullopt;
    const std::string_view stamp = rest.substr(rest.size() - kStampLength);
    if (!IsCopyStamp(stamp) || rest[rest.size() - kStampLength - 1] != '.') return std::nullopt;
    const std::string_view stem = rest.substr(0, rest.size() - kStampLength - 1);
    Backup backup;
    backup.name = std::string(name);
    backup.fileName = ClassFileName(stem);
    const SchoolFileKind kind = KindOfFile(backup.fileName);
    if (!GetsCopies(kind)) return std::nullopt;
    backup.stamp = std::string(stamp);
    backup.sequence = sequence;
    if (kind == SchoolFileKind::ClassFile) backup.className = std::string(stem);
    return backup;
}

void PruneBackups(const SchoolFolder& folder, const std::string& fileName) {
    if (KeepsBackups(fileName)) KeepNewest(folder, Scan(folder, fileName), {}, nullptr);
}

std::vector<Backup> ListBackups(const SchoolFolder& folder) {
    std::vector<Backup> copies = Scan(folder, {});
    std::sort(copies.begin(), copies.end(), NewerFirst);
    return copies;
}

const std::vector<std::string>& BackupFolderNames(FileChanges& change) {
    return ListingOf(change).names;
}

std::string ReadBackup(const SchoolFolder& folder, const Backup& backup) {
    if (!CopyNamed(backup.name)) {
        throw FileError(CopyPath(backup.name), FileOperation::Open, FileFailure::NotFound, ENOENT);
    }
    return ReadFileBytes(folder, CopyPath(backup.name));
}

std::string ReplaceWithBackup(FileChanges& change, const std::string& fileName,
                              std::string_view bytes) {
    const SchoolFolder& folder = change.folder();
    if (!MakingBackups()) {
        ReplaceFile(folder, fileName, bytes);
        return {};
    }
    std::optional<std::string> previous = PreviousBytes(folder, fileName);
    // A file that already holds the bytes gets no copy: a copy of the same bytes would only push
    // an older, different one out of the copies kept. It is written all the same, as every save
    // writes its files.
    if (previous == bytes) {
        ReplaceFile(folder, fileName, bytes);
        return {};
    }
    return WithCopy(change, fileName, std::move(previous),
                    [&](std::string_view) { ReplaceFile(folder, fileName, bytes); });
}

std::string AppendWithBackup(FileChanges& change, const std::string& fileName,
                             std::string_view bytes) {
    const SchoolFolder& folder = change.folder();
    if (!MakingBackups()) {
        AppendToFile(folder, fileName, bytes);
        return {};
    }
    return WithCopy(
        change, fileName, PreviousBytes(folder, fileName), [&](std::string_view before) {
            if (before.empty()) {
                AppendToFile(folder, fileName, bytes);
                return;
            }
            // The bytes just read with the new ones after them go in whole, so that
            // no other name of the file (a copy an earlier version of the program
            // made as a hard link) changes with it. A failure is the append's.
            std::string appended(before);
            appended += bytes;
            try {
                ReplaceFile(folder, fileName, appended);
            } catch (const FileError& e) {
                throw FileError(e.fileName(), FileOperation::Append, e.failure(), e.errorNumber());
            }
        });
}

std::string RemoveWithBackup(FileChanges& change, const std::string& fileName) {
    const SchoolFolder& folder = change.folder();
    if (!MakingBackups()) {
        RemoveFile(folder, fileName);
        return {};
    }
    return WithCopy(change, fileName, PreviousBytes(folder, fileName),
                    [&](std::string_view) { RemoveFile(folder, fileName); });
}

std::string WriteWithBackup(FileChanges& change, const FileWrite& write) {
    switch (write.how) {
        case FileWrite::How::Replace:
            return ReplaceWithBackup(change, write.fileName, write.bytes);
        case FileWrite::How::Append:
            return AppendWithBackup(change, write.fileName, write.bytes);
        case FileWrite::How::Remove:
            return RemoveWithBackup(change, write.fileName);
    }
    throw std::logic_error("a write of no kind");
}

std::string ReplaceWithBackup(const SchoolFolder& folder, const std::string& fileName,
                              std::string_view bytes) {
    FileChanges alone(folder);
    return ReplaceWithBackup(alone, fileName, bytes);
}

std::string AppendWithBackup(const SchoolFolder& folder, const std::string& fileName,
                             std::string_view bytes) {
    FileChanges alone(folder);
    return AppendWithBackup(alone, fileName, bytes);
}

std::string RemoveWithBackup(const SchoolFolder& folder, const std::string& fileName) {
    FileChanges alone(folder);
    return RemoveWithBackup(alone, fileName);
}

void SetMakingBackups(bool on) { MakingBackups() = on; }

void SetBackupClock(BackupClock clock) { Clock() = std::move(clock); }

}  // namespace data
