// Putting copies from the backup folder back: one copy in place of its file, or every file of a
// change of the history together.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "data/backups.h"
#include "data/class_files.h"
#include "data/history.h"
#include "data/school_folder.h"

namespace data {

// Raised before anything changes when a copy must not be put back.
class UnusableCopy : public std::runtime_error {
  public:
    enum class Reason {
        Damaged,    // its bytes do not read as its kind of file: a control character, a byte
                    // Windows-1251 has no letter for
        ClassName,  // it would put a class name into the registry that the editor refuses
    };
    UnusableCopy(std::string copyName, Reason reason, std::string className = {},
                 ClassNameProblem problem = ClassNameProblem::None);
    // The copy, as the user finds it: "backup/5А.2026-12-22_10-15-03.txt".
    const std::string& copyName() const { return copyName_; }
    Reason reason() const { return reason_; }
    // For ClassName: the name refused and why.
    const std::string& className() const { return className_; }
    ClassNameProblem problem() const { return problem_; }

  private:
    std::string copyName_;
    Reason reason_;
    std::string className_;
    ClassNameProblem problem_;
};

// Refuses a copy that must not be put back: bytes that are not its kind of file's, a class
// file whose class name the editor refuses, a registry holding such a name. Throws UnusableCopy.
void RequireUsableCopy(const Backup& copy, std::string_view bytes);

// The writes that put the copy back in place of its file (its bytes replacing the file whole),
// as one change (data/school_changes.h writes them, the current file copied first, so a restore
// can be undone the same way). For a class file whose name the registry no longer holds, the
// name is appended to the registry as the editor does. What the copy's name says is taken over
// what the caller says of it; a name that is no copy's reads nothing. The copy is read and
// checked (RequireUsableCopy) here, before anything changes. Throws FileError or UnusableCopy.
std::vector<FileWrite> RestoreWrites(const SchoolFolder& folder, const Backup& backup);

// The writes that undo the change: every file of the entry put back as it was before it, through
// its copy, in the order opposite to the change's, so a removal gets its class file back before
// the registry lists it again. A file the change made is taken away (into the copies). A class
// file put back that the registry does not list, when the entry did not touch the registry, is
// appended to it as the editor does. Every copy is read and checked (RequireUsableCopy) here,
// before anything changes. Throws FileError or UnusableCopy.
std::vector<FileWrite> UndoWrites(const SchoolFolder& folder, const HistoryEntry& entry);

}  // namespace data
