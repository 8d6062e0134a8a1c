#include "week/whole_school.h"

#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "week/rooms.h"

namespace week {

WholeSchool ReadWholeSchool(const data::SchoolFolder& folder) {
    WholeSchool school;
    school.registry = data::ReadRegistry(folder);
    school.classes = SchoolClasses(school.registry);
    data::ReadBellFile(folder, school.bells);
    SchoolSheets sheets = MakeSchoolSheets(folder, school.classes, school.bells);
    school.sheets = std::move(sheets.sheets);
    school.missing = std::move(sheets.missing);
    school.teachers = data::ReadTeacherFile(folder);
    school.rooms = data::ReadRoomFile(folder);
    school.substitutions = data::ReadSubstitutionFile(folder);
    school.details = data::ReadSchoolDetails(folder);
    if (school.rooms)
        PutRooms(school.sheets, *school.rooms, school.teachers ? &*school.teachers : nullptr);
    return school;
}

}  // namespace week
