// The printed page of a teacher: A4 landscape like a class page, «Расписание учителя» and the
// teacher's name at the top, the six days in two rows of three, each day's lessons in time order
// («9:25 5А Математика»), each line set whole as a class page sets its lessons, and the date of
// printing at the foot; and the teachers' weeks of the whole school, in the order of the pages,
// the PDF and the spreadsheet.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "output/class_pages.h"
#include "week/class_sheet.h"
#include "week/teachers.h"
#include "week/whole_school.h"

class QPagedPaintDevice;

namespace output {

// The week of every teacher of the whole school, in Russian order, or nothing when the school
// has no teachers file.
std::optional<std::vector<week::TeacherWeek>> TeacherWeeksOf(const week::WholeSchool& school);

// «Не прочитан файл класса «7Б.txt»: его уроки здесь не показаны.», and the same of several
// files; empty when every class was read. The teachers' pages and sheet say it.
QString MissingLessonsNote(const std::vector<std::string>& missing);

// Draws the teachers' weeks on the device, in order, with a painter of its own; the device's
// page is used as it is set up (SetUpClassPage). Each teacher's week takes a page; a day of more
// lessons than its box holds gets smaller rows, then the room the other row of days leaves, and
// then goes on on a page of its own that says so. `missing` are the class files that could not
// be read: each page names them, since their lessons are not on it. Returns false when the
// progress answered to stop or the device could not be painted on.
bool DrawTeacherPages(QPagedPaintDevice& device, const std::vector<week::TeacherWeek>& weeks,
                      const std::vector<std::string>& missing,
                      const QDate& printed = QDate::currentDate(),
                      const PageProgress& progress = {});

}  // namespace output
