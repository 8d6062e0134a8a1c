#include "output/school_pages.h"

#include <algorithm>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/room_file.h"
#include "data/teacher_file.h"
#include "output/export_messages.h"
#include "output/export_refusal.h"
#include "week/rooms.h"

namespace output {
namespace {

data::BellTimes BellsOf(const data::SchoolFolder& folder) {
    data::BellTimes bells;
    data::ReadBellFile(folder, bells);
    return bells;
}

// Each lesson's room on the pages, when the school has rooms.
void PutSchoolRooms(const data::SchoolFolder& folder, std::vector<week::ClassSheet>& sheets) {
    const std::optional<data::RoomFile> rooms = data::ReadRoomFile(folder);
    if (!rooms) return;
    const std::optional<data::TeacherFile> teachers = data::ReadTeacherFile(folder);
    week::PutRooms(sheets, *rooms, teachers ? &*teachers : nullptr);
}

}  // namespace

SchoolPages ReadWholeSchool(const data::SchoolFolder& folder) {
    std::vector<std::string> classes = week::SchoolClasses(data::ReadRegistry(folder));
    if (classes.empty()) throw ExportRefusal(ExportRefusal::Reason::NoClasses, {});
    data::BellTimes bells = BellsOf(folder);
    week::SchoolSheets school = week::MakeSchoolSheets(
        folder, classes, bells,
        [](const data::FileError& error) { return DescribeFileError(error).toStdString(); });
    PutSchoolRooms(folder, school.sheets);
    return SchoolPages{std::move(school.sheets), std::move(school.missing)};
}

SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed) {
    if (mustBeListed) {
        std::vector<std::string> registry = data::ReadRegistry(folder);
        if (std::find(registry.begin(), registry.end(), className) == registry.end())
            throw ExportRefusal(ExportRefusal::Reason::ClassNotListed, className);
    }
    data::BellTimes bells = BellsOf(folder);
    SchoolPages pages{{week::ReadClassSheet(folder, className, bells)}, {}};
    PutSchoolRooms(folder, pages.sheets);
    return pages;
}

}  // namespace output
