// What the program itself refuses to hand out, beside the files that fail (data::FileError):
// a school with no class, a class the registry does not list, an output in place of one of the
// school's own files.
#pragma once

#include <stdexcept>
#include <string>

namespace output {

class ExportRefusal : public std::runtime_error {
  public:
    enum class Reason {
        NoClasses,           // the registry lists no class
        ClassNotListed,      // the class asked for is not in the registry; `name` is the class
        SchoolFile,          // the output would take the place of the school's file `name`
        NoTeachers,          // no teacher of the school's classes: no teachers file, or none named
        NoRooms,             // no room of the school: no rooms file, or none named in it
        NoSubstitutions,     // the date (`name`, «12.01.2027») has no substitutions
        FolderNotEmpty,      // the folder `name` holds files, and no earlier publication's list
        SchoolFolderTarget,  // the folder `name` is the school folder or its backup folder
    };
    ExportRefusal(Reason reason, std::string name);
    Reason reason() const { return reason_; }
    const std::string& name() const { return name_; }

  private:
    Reason reason_;
    std::string name_;
};

}  // namespace output
