#include "data/restore.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/class_removal.h"

namespace data {
namespace {

// The copy as the user finds it in the school folder.
std::string CopyPath(const Backup& copy) { return std::string(kBackupFolder) + "/" + copy.name; }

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
        throw UnusableCopy(CopyPath(copy), UnusableCopy::Reason::ClassName, name, problem);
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
        if (IsForeignByte(c)) throw UnusableCopy(CopyPath(copy), UnusableCopy::Reason::Damaged);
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

void Restore(const SchoolFolder& folder, const Backup& backup) {
    const std::string bytes = ReadBackup(folder, backup);  // refuses a name that is no copy's
    const Backup copy = *CopyNamed(backup.name);
    RequireUsableCopy(copy, bytes);
    // A class the registry no longer holds comes back into it; whether it must is known before
    // anything changes.
    const bool listed = KindOfFile(copy.fileName) != SchoolFileKind::ClassFile ||
                        RegistryHolds(RegistryEntries(folder), copy.className);
    ReplaceWithBackup(folder, copy.fileName, bytes);
    if (!listed) AppendToRegistry(folder, copy.className);
}

void UndoChange(const SchoolFolder& folder, const HistoryEntry& entry) {
    // Every copy read and checked first: an undo that cannot be done whole changes nothing.
    struct Back {
        std::string fileName;
        std::optional<std::string> bytes;  // none: the change made the file, which goes
        std::string className;             // of a class file put back
    };
    std::vector<Back> backs;
    bool touchesRegistry = false;
    for (const ChangedFile& file : entry.files) {
        touchesRegistry |= KindOfFile(file.fileName) == SchoolFileKind::Registry;
        Back back{file.fileName, std::nullopt, {}};
        if (!file.copyName.empty()) {
            const std::optional<Backup> copy = CopyNamed(file.copyName);
            if (!copy || copy->fileName != file.fileName) {
                throw FileError(std::string(kBackupFolder) + "/" + file.copyName,
                                FileOperation::Open, FileFailure::NotFound, 0);
            }
            back.bytes = ReadBackup(folder, *copy);
            RequireUsableCopy(*copy, *back.bytes);
            back.className = copy->className;
        }
        backs.push_back(std::move(back));
    }
    std::vector<std::string> unlisted;
    if (!touchesRegistry) {
        const std::vector<std::string> entries = RegistryEntries(folder);
        for (const Back& back : backs) {
            if (back.bytes && KindOfFile(back.fileName) == SchoolFileKind::ClassFile &&
                !RegistryHolds(entries, back.className)) {
                unlisted.push_back(back.className);
            }
        }
    }
    ChangeRecord record(folder, WhatUndone(entry.what));
    for (auto back = backs.rbegin(); back != backs.rend(); ++back) {
        if (back->bytes) {
            ReplaceWithBackup(folder, back->fileName, *back->bytes);
        } else {
            RemoveWithBackup(folder, back->fileName);
        }
    }
    for (const std::string& name : unlisted) AppendToRegistry(folder, name);
    static_cast<void>(record.Finish());  // an undo whose entry is not written is still done
}

}  // namespace data
