#include "output/room_pages.h"

#include "output/name_order.h"
#include "output/teacher_pages.h"

namespace output {
std::optional<std::vector<week::RoomWeek>> RoomWeeksOf(const week::WholeSchool& school) {
    if (!school.rooms) return std::nullopt;
    return week::RoomWeeks(school.sheets, *school.rooms,
                           school.teachers ? &*school.teachers : nullptr, NameOrder().Less());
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
