#include "data/backups.h"

#include <dirent.h>
#include <fcntl.h>  // AT_SYMLINK_NOFOLLOW
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/text_file.h"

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
    for (const char* own : {kRegistryFile, kBellFile, kLessonFile}) {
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
    if (sequence > 1) name += "-" + std::to_string(sequence);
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

// The failure an errno of making the backup folder stands for, as the file functions map it.
FileFailure FailureOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return FileFailure::NotFound;
        case EACCES:
        case EPERM:
            return FileFailure::AccessDenied;
        case ENOSPC:
        case EDQUOT:
            return FileFailure::DiskFull;
        case EROFS:
            return FileFailure::ReadOnly;
        default:
            return FileFailure::Other;
    }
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
    throw FileError(copyFile, FileOperation::Write, FailureOf(err), err);
}

// A copy just made of a school file.
struct Copy {
    std::string fileName;  // the school file
    std::string name;      // its bare name in the backup folder; "" when none was made
    std::string bytes;
    bool madeFolder = false;        // whether the backup folder was made for it
    std::vector<Backup> ofTheFile;  // the file's copies, this one included
};

// Copies the file's bytes into the backup folder under the next free name of this second.
Copy MakeCopy(const SchoolFolder& folder, const std::string& fileName) {
    if (!KeepsBackups(fileName)) {
        throw std::invalid_argument("no copies are kept of " + fileName);
    }
    Copy copy;
    copy.fileName = fileName;
    struct stat st {};
    if (::stat(folder.PathOf(fileName).c_str(), &st) != 0) {
        if (errno == ENOENT) return copy;  // nothing to keep yet
        // Any other reason is met and reported by the reading below.
    } else if (!S_ISREG(st.st_mode)) {
        return copy;  // no bytes of a school file to keep: the write meets what stands there
    }
    copy.bytes = ReadFileBytes(folder, fileName);

    const std::string stem = fileName.substr(0, fileName.size() - kTextEnding.size());
    const std::string stamp = StampNow();
    int sequence = 1;
    for (Backup& backup : Scan(folder, fileName)) {
        if (backup.stamp == stamp) sequence = std::max(sequence, backup.sequence + 1);
        copy.ofTheFile.push_back(std::move(backup));
    }
    std::string name = CopyName(stem, stamp, sequence);
    copy.madeFolder = MakeFolder(folder, InFolder(name));
    // A name something else already takes (a folder, a link) is passed over, never replaced.
    while (::lstat(folder.PathOf(InFolder(name)).c_str(), &st) == 0) {
        name = CopyName(stem, stamp, ++sequence);
    }
    try {
        ReplaceFile(folder, InFolder(name), copy.bytes);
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
        if (ReadFileBytes(folder, copy.fileName) != copy.bytes) return;
    } catch (const FileError&) {
        return;
    }
    ::unlink(folder.PathOf(InFolder(copy.name)).c_str());
    if (copy.madeFolder) ::rmdir(folder.PathOf(kBackupFolder).c_str());
}

// Removes all but the newest kBackupsKept of the copies of one file.
void KeepNewest(const SchoolFolder& folder, std::vector<Backup> copies) {
    if (copies.size() <= static_cast<size_t>(kBackupsKept)) return;
    std::sort(copies.begin(), copies.end(), NewerFirst);
    for (size_t i = kBackupsKept; i < copies.size(); ++i) {
        ::unlink(folder.PathOf(InFolder(copies[i].name)).c_str());
    }
}

}  // namespace

bool KeepsBackups(std::string_view fileName) {
    return fileName.ends_with(kTextEnding) && fileName != kColorFile &&
           fileName.find('/') == std::string_view::npos;
}

std::string BackUp(const SchoolFolder& folder, const std::string& fileName) {
    return MakeCopy(folder, fileName).name;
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
    Copy copy = MakeCopy(folder, fileName);
    try {
        change();
    } catch (...) {
        Discard(folder, copy);
        throw;
    }
    if (!copy.name.empty()) KeepNewest(folder, std::move(copy.ofTheFile));
    return copy.name;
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
    ChangeWithBackup(folder, copy.fileName, [&] { ReplaceFile(folder, copy.fileName, bytes); });
    if (!listed) AppendToRegistry(folder, copy.className);
}

void SetMakingBackups(bool on) { MakingBackups() = on; }

void SetBackupClock(BackupClock clock) { Clock() = std::move(clock); }

}  // namespace data
