#include "output/room_pages.h"

#include "data/teacher_file.h"
#include "output/name_order.h"
#include "output/school_pages.h"
#include "output/teacher_pages.h"

namespace output {
namespace {

std::vector<week::RoomWeek> WeeksOf(const std::vector<week::ClassSheet>& sheets,
                                    const data::RoomFile& rooms,
                                    const std::optional<data::TeacherFile>& teachers) {
    return week::RoomWeeks(sheets, rooms, teachers ? &*teachers : nullptr, NameOrder().Less());
}

}  // namespace

SchoolRooms ReadSchoolRooms(const data::SchoolFolder& folder) {
    SchoolPages school = ReadWholeSchool(folder);
    SchoolRooms rooms{
        std::move(school.sheets), std::move(school.missing), data::ReadRoomFile(folder), {}};
    if (rooms.file) rooms.weeks = WeeksOf(rooms.sheets, *rooms.file, data::ReadTeacherFile(folder));
    return rooms;
}

std::optional<std::vector<week::RoomWeek>> ReadRoomWeeks(
    const data::SchoolFolder& folder, const std::vector<week::ClassSheet>& sheets) {
    const std::optional<data::RoomFile> file = data::ReadRoomFile(folder);
    if (!file) return std::nullopt;
    return WeeksOf(sheets, *file, data::ReadTeacherFile(folder));
}

std::vector<week::TeacherWeek> RoomPages(const std::vector<week::RoomWeek>& weeks) {
    std::vector<week::TeacherWeek> pages;
    pages.reserve(weeks.size());
    for (const week::RoomWeek& room : weeks) {
        week::TeacherWeek page;
        page.title = room.title;
        page.teacher = room.heading;
        page.days = room.days;
        pages.push_back(std::move(page));
    }
    return pages;
}

bool DrawRoomPages(QPagedPaintDevice& device, const std::vector<week::RoomWeek>& weeks,
                   const std::vector<std::string>& missing, const QDate& printed,
                   const PageProgress& progress) {
    return DrawTeacherPages(device, RoomPages(weeks), missing, printed, progress);
}

}  // namespace output
