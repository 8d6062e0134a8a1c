// The printed page of a room: A4 landscape like a teacher's, «Расписание кабинета» and the room
// at the top («Кабинет 21», «Спортзал»), the six days in two rows of three, each day's lessons in
// time order with the class, the lesson and the teacher, and the date of printing at the foot,
// laid out as a teacher's page is, so a week with more lessons a day than a page holds goes on
// over the next pages. Also reading the school's rooms for the pages, the PDF and the spreadsheet.
#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "data/room_file.h"
#include "data/school_folder.h"
#include "output/class_pages.h"
#include "week/class_sheet.h"
#include "week/rooms.h"

class QPagedPaintDevice;

namespace output {

// The school's classes and their rooms, read for handing out.
struct SchoolRooms {
    std::vector<week::ClassSheet> sheets;  // every class of the whole school, rooms on the pages
    std::vector<std::string> missing;      // the class files that could not be read
    std::optional<data::RoomFile> file;    // nothing when the school has no rooms file
    std::vector<week::RoomWeek> weeks;     // every room, in RoomLess order
};

// Reads the whole school (as ReadWholeSchool), its teachers and its rooms. Throws
// data::FileError when a school file cannot be read, ExportRefusal (NoClasses) when the registry
// holds no class.
SchoolRooms ReadSchoolRooms(const data::SchoolFolder& folder);

// The week of every room of the classes' pages, or nothing when the school has no rooms file.
// Throws data::FileError when the rooms or the teachers file cannot be read.
std::optional<std::vector<week::RoomWeek>> ReadRoomWeeks(
    const data::SchoolFolder& folder, const std::vector<week::ClassSheet>& sheets);

// The rooms' weeks as pages of the teachers' kind: the title, the room's heading and its days.
std::vector<week::TeacherWeek> RoomPages(const std::vector<week::RoomWeek>& weeks);

// Draws the rooms' weeks on the device, a page or more each, in order, as DrawTeacherPages draws
// the teachers' (`missing` named on each page). Returns false when the progress answered to stop
// or the device could not be painted on.
bool DrawRoomPages(QPagedPaintDevice& device, const std::vector<week::RoomWeek>& weeks,
                   const std::vector<std::string>& missing,
                   const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});

}  // namespace output
