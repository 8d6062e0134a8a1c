// The printed page of a room: A4 landscape like a teacher's, «Расписание кабинета» and the room
// at the top («Кабинет 21», «Спортзал»), the six days in two rows of three, each day's lessons in
// time order with the class, the lesson and the teacher, and the date of printing at the foot,
// laid out as a teacher's page is, so a week with more lessons a day than a page holds goes on
// over the next pages; and the rooms' weeks of the whole school, for the pages, the PDF and the
// spreadsheet.
#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "output/class_pages.h"
#include "week/class_sheet.h"
#include "week/rooms.h"
#include "week/whole_school.h"

class QPagedPaintDevice;

namespace output {

// The week of every room of the whole school, in RoomLess order, or nothing when the school has
// no rooms file.
std::optional<std::vector<week::RoomWeek>> RoomWeeksOf(const week::WholeSchool& school);

// The rooms' weeks as pages of the teachers' kind: the title, the room's heading and its days.
std::vector<week::TeacherWeek> RoomPages(const std::vector<week::RoomWeek>& weeks);

// Draws the rooms' weeks on the device, a page or more each, in order, as DrawTeacherPages draws
// the teachers' (`missing` named on each page). Returns false when the progress answered to stop
// or the device could not be painted on.
bool DrawRoomPages(QPagedPaintDevice& device, const std::vector<week::RoomWeek>& weeks,
                   const std::vector<std::string>& missing,
                   const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});

}  // namespace output
