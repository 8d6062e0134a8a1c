#include "data/restore.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/class_removal.h"
#include "data/school_files.h"

namespace data {
namespace {

// Whether the byte is one no school file holds: a control character other than tab, CR and LF,
// or the one byte Windows-1251 has no letter for.
bool IsForeignByte(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F || c == 0x98;
}

// The registry's entries, a missing registry holding none.
std::vector<std::string> RegistryEntries(const SchoolFolder& folder) {
    try {
        return ReadRegistry(folder);
    } catch (const FileError& e) {
        if (e.failure() != FileFailure::NotFound) throw;
    }
    return {};
}

void RequireClassName(const Backup& copy, const std::string& name) {
    const ClassNameProblem problem = CheckClassName(name);
    if (problem != ClassNameProblem::None) {
        throw UnusableCopy(CopyPath(copy.name), UnusableCopy::Reason::ClassName, name, problem);
    }
}

}  // namespace

UnusableCopy::UnusableCopy(std::string copyName, Reason reason, std::string className,
                           ClassNameProblem problem)
    : std::runtime_error(copyName + ": the copy cannot be put back"),
      copyName_(std::move(copyName)),
      reason_(reason),
      className_(std::move(className)),
      problem_(problem) {}

void RequireUsableCopy(const Backup& copy, std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (IsForeignByte(c))
            throw UnusableCopy(CopyPath(copy.name), UnusableCopy::Reason::Damaged);
    }
    switch (KindOfFile(copy.fileName)) {
        case SchoolFileKind::ClassFile:
            RequireClassName(copy, copy.className);
            break;
        case SchoolFileKind::Registry:
            for (const std::string& name : ParseRegistry(bytes)) {
                // Empty entries are the registry's blank lines, not classes.
                if (!name.empty()) RequireClassName(copy, name);
            }
            break;
        default:
            break;
    }
}

std::vector<FileWrite> RestoreWrites(const SchoolFolder& folder, const Backup& backup) {
    std::string bytes = ReadBackup(folder, backup);  // refuses a name that is no copy's
    const Backup copy = *CopyNamed(backup.name);
    RequireUsableCopy(copy, bytes);
    std::vector<FileWrite> writes{FileWrite::Replace(copy.fileName, std::move(bytes))};
    // A class the registry no longer holds comes back into it; whether it must is known before
    // anything changes.
    if (KindOfFile(copy.fileName) == SchoolFileKind::ClassFile &&
        !RegistryHolds(RegistryEntries(folder), copy.className)) {
        writes.push_back(FileWrite::Append(kRegistryFile, RegistryEntryBytes(copy.className)));
    }
    return writes;
}

std::vector<FileWrite> UndoWrites(const SchoolFolder& folder, const HistoryEntry& entry) {
    // Every copy read and checked first: an undo that cannot be done whole changes nothing.
    std::vector<FileWrite> writes;
    std::vector<std::string> classesBack;
    bool touchesRegistry = false;
    for (auto file = entry.files.rbegin(); file != entry.files.rend(); ++file) {
        touchesRegistry |= KindOfFile(file->fileName) == SchoolFileKind::Registry;
        if (file->copyName.empty()) {
            writes.push_back(FileWrite::Remove(file->fileName));  // the change made it
            continue;
        }
        const std::optional<Backup> copy = CopyNamed(file->copyName);
        if (!copy || copy->fileName != file->fileName) {
            throw FileError(CopyPath(file->copyName), FileOperation::Open, FileFailure::NotFound,
                            0);
        }
        std::string bytes = ReadBackup(folder, *copy);
        RequireUsableCopy(*copy, bytes);
        if (KindOfFile(copy->fileName) == SchoolFileKind::ClassFile) {
            classesBack.push_back(copy->className);
        }
        writes.push_back(FileWrite::Replace(file->fileName, std::move(bytes)));
    }
    if (!touchesRegistry && !classesBack.empty()) {
        const std::vector<std::string> entries = RegistryEntries(folder);
        // In the order of the change's files, as the editor would have listed them.
        for (auto name = classesBack.rbegin(); name != classesBack.rend(); ++name) {
            if (!RegistryHolds(entries, *name)) {
                writes.push_back(FileWrite::Append(kRegistryFile, RegistryEntryBytes(*name)));
            }
        }
    }
    return writes;
}

}  // namespace data
