#include "output/room_pages.h"

#include <algorithm>

#include "data/teacher_file.h"
#include "output/name_order.h"
#include "output/school_pages.h"
#include "output/teacher_pages.h"

namespace output {
namespace {

// The pages of the rooms' weeks: a room's week is cut into pages of at most kRoomLinesPerPage
// lessons a day, each drawn as a teacher's page is, the later ones marked as going on.
std::vector<week::TeacherWeek> PagesOf(const std::vector<week::RoomWeek>& weeks) {
    std::vector<week::TeacherWeek> pages;
    for (const week::RoomWeek& room : weeks) {
        size_t busiest = 0;
        for (const auto& day : room.days) busiest = std::max(busiest, day.size());
        const size_t count =
            std::max<size_t>(1, (busiest + kRoomLinesPerPage - 1) / kRoomLinesPerPage);
        for (size_t page = 0; page < count; ++page) {
            week::TeacherWeek shown;
            shown.title = room.title;
            if (page > 0) shown.title += " (продолжение)";
            shown.teacher = room.heading;
            for (size_t d = 0; d < room.days.size(); ++d) {
                const auto& lines = room.days[d];
                const size_t from = std::min(lines.size(), page * kRoomLinesPerPage);
                const size_t to = std::min(lines.size(), from + kRoomLinesPerPage);
                shown.days[d].assign(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                     lines.begin() + static_cast<std::ptrdiff_t>(to));
            }
            pages.push_back(std::move(shown));
        }
    }
    return pages;
}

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

int RoomPageCount(const std::vector<week::RoomWeek>& weeks) {
    return static_cast<int>(PagesOf(weeks).size());
}

bool DrawRoomPages(QPagedPaintDevice& device, const std::vector<week::RoomWeek>& weeks,
                   const QDate& printed, const PageProgress& progress) {
    return DrawTeacherPages(device, PagesOf(weeks), printed, progress);
}

}  // namespace output
