#include "data/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "data/file_operations.h"
#include "data/text_codec.h"
#include "data/text_values.h"

namespace data {
namespace {

constexpr std::string_view kChange = "change ";
constexpr std::string_view kWhat = "what ";
constexpr std::string_view kCopy = "copy ";
constexpr std::string_view kNew = "new ";
constexpr std::string_view kEnd = "end";

// Whether a read entry is one the program could have written: its time, its words, and files
// each named once, copies by names that are copies' names of those files.
bool IsWhole(const HistoryEntry& entry) {
    if (!IsCopyStamp(entry.stamp) || entry.what.empty() || entry.files.empty()) return false;
    for (auto file = entry.files.begin(); file != entry.files.end(); ++file) {
        // Only names a file of the school can have: "raspisaniy.txt\0.txt" would open the
        // registry, a path a file outside the folder.
        if (!IsPlainFileName(file->fileName) || !KeepsBackups(file->fileName)) return false;
        if (!file->copyName.empty() && !IsPlainFileName(file->copyName)) return false;
        const auto named = [&](const ChangedFile& other) {
            return other.fileName == file->fileName;
        };
        if (std::any_of(entry.files.begin(), file, named)) return false;
    }
    return true;
}

// Makes the backup folder when it is missing, for a history whose change made no copy.
void MakeBackupFolder(const SchoolFolder& folder) {
    const std::string path = folder.PathOf(kBackupFolder);
    if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return;
    const int err = errno;
    throw FileError(kHistoryFile, FileOperation::Append, FailureOf(err), err);
}

// Refuses what stands at the history's place when it is no file: a folder, a pipe, a device or a
// socket, by name, before anything opens it.
[[noreturn]] void RefuseHistoryPlace(mode_t mode) {
    FileFailure failure = FileFailure::Other;
    int errorNumber = 0;
    if (S_ISDIR(mode)) {
        failure = FileFailure::IsDirectory;
        errorNumber = EISDIR;
    } else if (S_ISFIFO(mode)) {
        failure = FileFailure::IsPipe;
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        failure = FileFailure::IsDevice;
    } else if (S_ISSOCK(mode)) {
        failure = FileFailure::IsSocket;
    }
    throw FileError(kHistoryFile, FileOperation::Append, failure, errorNumber);
}

// The history is the program's own file, never written through to another: a symbolic link in
// its place, or a file with other names (a hard link to a file outside the folder), is replaced
// by a history of its own holding the entries read through it; what is no file is refused.
// Throws FileError.
void OwnHistoryPlace(const SchoolFolder& folder) {
    const std::string path = folder.PathOf(kHistoryFile);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        const int err = errno;
        throw FileError(kHistoryFile, FileOperation::Append, FailureOf(err), err);
    }
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) return;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) RefuseHistoryPlace(st.st_mode);
    const std::vector<HistoryEntry> entries = ReadHistory(folder);
    if (::unlink(path.c_str()) != 0) {
        const int err = errno;
        throw FileError(kHistoryFile, FileOperation::Append, FailureOf(err), err);
    }
    std::string bytes;
    for (const HistoryEntry& entry : entries) bytes += HistoryEntryBytes(entry);
    ReplaceFile(folder, kHistoryFile, bytes);
}

// Whether the history, a regular file of its own, is empty, missing or ends with a line end.
bool EndsWithLineEnd(const SchoolFolder& folder) {
    const Descriptor fd(::open(folder.PathOf(kHistoryFile).c_str(),
                               O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return true;
    char last = 0;
    if (::pread(fd.get(), &last, 1, st.st_size - 1) != 1) return true;
    return last == '\n' || last == '\r';
}

}  // namespace

std::string WhatClassSaved(std::string_view className) {
    return "Сохранено расписание класса «" + std::string(className) + "»";
}

std::string WhatClassRemoved(std::string_view className) {
    return "Удалён класс «" + std::string(className) + "»";
}

std::string WhatBellsChanged() { return "Изменено время звонков"; }

std::string WhatLessonsChanged() { return "Изменён список уроков"; }

std::string WhatTeachersChanged() { return "Изменены учителя"; }

std::string WhatSubstitutionsChanged(const std::vector<std::string>& dates) {
    std::string what = "Изменены замены на ";
    for (size_t i = 0; i < dates.size(); ++i) {
        if (i > 0) what += ", ";
        what += dates[i];
    }
    return what;
}

std::string WhatRoomsChanged() { return "Изменены кабинеты"; }
std::string WhatSchoolDetailsChanged() { return "Изменены сведения о школе"; }

std::string WhatImported(std::string_view fileName, size_t classes) {
    std::string what = "Импорт из «";
    what += fileName;
    what += "»: классов ";
    what += std::to_string(classes);
    return what;
}

std::string WhatUndone(std::string_view what) { return "Отменено: " + std::string(what); }

std::string WhatCopyRestored(const Backup& backup) {
    return "Восстановлена копия «" + backup.fileName + "» от " + ShownStamp(backup.stamp);
}

std::vector<HistoryEntry> ReadHistory(const SchoolFolder& folder) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(folder, kHistoryFile);
    } catch (const FileError&) {
        // A history that cannot be read (missing, too large, something else in its place)
        // holds no entries the program can use.
        return {};
    }
    return ParseHistory(bytes);
}

std::vector<HistoryEntry> ParseHistory(std::string_view bytes) {
    std::vector<HistoryEntry> entries;
    // The lines are split on the file's own bytes, CR LF, CR or LF ending each; only the texts
    // after the ASCII words are decoded.
    HistoryEntry entry;
    bool open = false;
    const std::string_view text = bytes;
    size_t start = 0;
    while (start < text.size()) {
        // Scanned byte by byte: find_first_of asks for each byte whether it is one of the two.
        const auto lineEnd =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                         [](char c) { return c == '\r' || c == '\n'; });
        const auto end = static_cast<size_t>(lineEnd - text.begin());
        const std::string_view line = text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.starts_with(kChange)) {
            // A new entry; one still open was cut short and is passed over.
            entry = HistoryEntry{};
            entry.stamp = DecodeCp1251(line.substr(kChange.size()));
            open = true;
        } else if (!open) {
            continue;  // nothing of an entry: passed over up to the next one
        } else if (line.starts_with(kWhat) && entry.what.empty()) {
            entry.what = DecodeCp1251(line.substr(kWhat.size()));
        } else if (line.starts_with(kCopy)) {
            std::optional<Backup> copy = CopyNamed(DecodeCp1251(line.substr(kCopy.size())));
            if (copy) {
                entry.files.push_back({std::move(copy->fileName), std::move(copy->name)});
            } else {
                open = false;
            }
        } else if (line.starts_with(kNew)) {
            entry.files.push_back({DecodeCp1251(line.substr(kNew.size())), ""});
        } else if (line == kEnd) {
            if (IsWhole(entry)) entries.push_back(std::move(entry));
            entry = HistoryEntry{};
            open = false;
        } else {
            open = false;  // a line of no entry: the entry it stands in is damaged
        }
    }
    return entries;
}

std::string HistoryEntryBytes(const HistoryEntry& entry) {
    TextWriter writer;
    RequireStorable(entry.what, ValueKind::Line);
    writer.PrintLine(std::string(kChange) + entry.stamp);
    writer.PrintLine(std::string(kWhat) + entry.what);
    for (const ChangedFile& file : entry.files) {
        const std::string name = file.copyName.empty() ? file.fileName : file.copyName;
        RequireStorable(name, ValueKind::Line);
        writer.PrintLine(std::string(file.copyName.empty() ? kNew : kCopy) + name);
    }
    writer.PrintLine(kEnd);
    return writer.Bytes();
}

void AppendToHistory(const SchoolFolder& folder, const HistoryEntry& entry) {
    std::string bytes = HistoryEntryBytes(entry);
    MakeBackupFolder(folder);
    OwnHistoryPlace(folder);
    // A history whose last line was cut gets the entry on a line of its own, so that it reads.
    if (!EndsWithLineEnd(folder)) bytes.insert(0, "\r\n");
    AppendToFile(folder, kHistoryFile, bytes);
}

void RewriteHistory(const SchoolFolder& folder, const std::vector<HistoryEntry>& entries) {
    std::string bytes;
    for (const HistoryEntry& entry : entries) bytes += HistoryEntryBytes(entry);
    OwnHistoryPlace(folder);
    ReplaceFile(folder, kHistoryFile, bytes);
}

CopyNames NamesOf(const std::vector<Backup>& copies) {
    CopyNames names;
    for (const Backup& copy : copies) names.insert(copy.name);
    return names;
}

bool CanUndo(const HistoryEntry& entry, const CopyNames& copies) {
    return std::all_of(entry.files.begin(), entry.files.end(), [&](const ChangedFile& file) {
        return file.copyName.empty() || copies.count(file.copyName) > 0;
    });
}

bool IsSpent(const HistoryEntry& entry, const CopyNames& copies) {
    bool hadCopies = false;
    for (const ChangedFile& file : entry.files) {
        if (file.copyName.empty()) continue;
        hadCopies = true;
        if (copies.count(file.copyName)) return false;
    }
    return hadCopies;
}

std::vector<HistoryEntry> KeptHistory(const SchoolFolder& folder, const CopyNames& copies) {
    std::vector<HistoryEntry> history = ReadHistory(folder);
    std::erase_if(history, [&](const HistoryEntry& entry) { return IsSpent(entry, copies); });
    return history;
}

void ForgetSpentEntries(const SchoolFolder& folder, const CopyNames& copies) {
    std::vector<HistoryEntry> history = ReadHistory(folder);
    const size_t read = history.size();
    std::erase_if(history, [&](const HistoryEntry& entry) { return IsSpent(entry, copies); });
    const size_t spent = read - history.size();
    if (spent == 0 || spent < history.size()) return;
    try {
        RewriteHistory(folder, history);
    } catch (const FileError&) {
        // Kept as it is: the spent entries are left out at each reading until it can be written.
    } catch (const UnstorableValue&) {
        // Not reached for entries read back from the file; left as it is all the same.
    }
}

std::vector<HistoryEntry> LaterChangesOfItsFiles(const std::vector<HistoryEntry>& history,
                                                 size_t entry) {
    std::vector<HistoryEntry> later;
    if (entry >= history.size()) return later;
    std::set<std::string> files;
    for (const ChangedFile& file : history[entry].files) files.insert(file.fileName);
    for (size_t i = entry + 1; i < history.size(); ++i) {
        const bool touches =
            std::any_of(history[i].files.begin(), history[i].files.end(),
                        [&](const ChangedFile& file) { return files.count(file.fileName) > 0; });
        if (touches) later.push_back(history[i]);
    }
    return later;
}

}  // namespace data
