#include "data/class_removal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "data/backups.h"
#include "data/class_files.h"
#include "data/file_operations.h"

namespace data {
namespace {

// One line of the registry bytes: [begin, contentEnd) its text, [contentEnd, end) its line end.
struct Line {
    size_t begin;
    size_t contentEnd;
    size_t end;

    bool Empty() const { return contentEnd == begin; }
};

// The lines of the bytes as TextReader splits them: CR LF, CR alone or LF alone ends a line; the
// last line may have no line end.
std::vector<Line> LinesOf(std::string_view bytes) {
    std::vector<Line> lines;
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t contentEnd = bytes.find_first_of("\r\n", begin);
        if (contentEnd == std::string_view::npos) {
            lines.push_back({begin, bytes.size(), bytes.size()});
            break;
        }
        size_t end = contentEnd + 1;
        if (bytes[contentEnd] == '\r' && end < bytes.size() && bytes[end] == '\n') ++end;
        lines.push_back({begin, contentEnd, end});
        begin = end;
    }
    return lines;
}

// Whether the line, read alone with its line end, is exactly the one value `name`.
bool IsEntryOf(std::string_view line, std::string_view name) {
    const std::vector<std::string> values = ParseRegistry(line);
    return values.size() == 1 && values.front() == name;
}

[[noreturn]] void FailRename(const std::string& fileName, int errorNumber) {
    throw FileError(fileName, FileOperation::Rename, FailureOf(errorNumber), errorNumber);
}

}  // namespace

std::string RegistryWithout(std::string_view bytes, std::string_view name) {
    const std::vector<Line> lines = LinesOf(bytes);
    std::vector<bool> dropped(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (!IsEntryOf(bytes.substr(line.begin, line.end - line.begin), name)) continue;
        dropped[i] = true;
        if (i > 0 && lines[i - 1].Empty()) dropped[i - 1] = true;
    }
    std::string kept;
    kept.reserve(bytes.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!dropped[i]) kept.append(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin));
    }
    return kept;
}

bool RegistryHolds(const std::vector<std::string>& entries, std::string_view name) {
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

void RemoveFromRegistry(const SchoolFolder& folder, std::string_view name) {
    const std::string bytes = ReadFileBytes(folder, kRegistryFile);
    const std::string kept = RegistryWithout(bytes, name);
    if (kept == bytes) return;
    ReplaceWithBackup(folder, kRegistryFile, kept);
}

std::string SetClassFileAside(const SchoolFolder& folder, std::string_view className) {
    const std::string fileName = ClassFileName(className);
    const std::string path = folder.PathOf(fileName);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        FailRename(fileName, errno);
    }
    // The class file moves into the copies: copied there like any file about to change, then
    // taken out of the school folder. A link is taken away itself; the copy holds the bytes of
    // the file it pointed to.
    return RemoveWithBackup(folder, fileName);
}

}  // namespace data
