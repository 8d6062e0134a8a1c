#include "week/whole_school.h"

#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "week/rooms.h"
#include "week/teachers.h"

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
    if (school.details) PutSchoolDetails(school.sheets, *school.details);
    if (school.rooms)
        PutRooms(school.sheets, *school.rooms, school.teachers ? &*school.teachers : nullptr);
    return school;
}

std::vector<std::string> ApprovalLines(const data::SchoolDetails& details) {
    if (!details.HasApproval()) return {};
    std::vector<std::string> lines = {"УТВЕРЖДАЮ"};
    if (!details.directorPosition.empty()) lines.push_back(details.directorPosition);
    lines.push_back("____________ " + details.directorName);
    if (!details.approval.empty()) lines.push_back(details.approval);
    return lines;
}

void PutSchoolDetails(std::vector<ClassSheet>& sheets, const data::SchoolDetails& details) {
    const std::vector<std::string> approval = ApprovalLines(details);
    for (ClassSheet& sheet : sheets) {
        sheet.schoolName = details.schoolName;
        sheet.approval = approval;
        for (SheetDay& day : sheet.days) {
            for (SheetLesson& lesson : day.lessons) {
                const std::optional<int> start = MinutesOf(lesson.bell);
                if (!start) continue;
                const int end = (*start + details.lessonMinutes) % (24 * 60);
                const int minutes = end % 60;
                lesson.end = std::to_string(end / 60) + (minutes < 10 ? ":0" : ":") +
                             std::to_string(minutes);
            }
        }
    }
}

}  // namespace week
