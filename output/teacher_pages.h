// The printed page of a teacher: A4 landscape like a class page, «Расписание учителя» and the
// teacher's name at the top, the six days in two rows of three, each day's lessons in time order
// («9:25 5А Математика»), and the date of printing at the foot. Also reading the school's
// teachers for the pages, the PDF and the spreadsheet.
#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "data/teacher_file.h"
#include "output/class_pages.h"
#include "week/class_sheet.h"
#include "week/teachers.h"

class QPagedPaintDevice;

namespace output {

// The school's classes and who teaches them, read for handing out.
struct SchoolTeachers {
    std::vector<week::ClassSheet> sheets;   // every class of the whole school
    std::vector<std::string> missing;       // the class files that could not be read
    std::optional<data::TeacherFile> file;  // nothing when the school has no teachers file
    std::vector<week::TeacherWeek> weeks;   // every teacher, in Russian order
};

// Reads the whole school (as ReadWholeSchool) and its teachers file. Throws data::FileError when
// the registry, the bell file or the teachers file cannot be read, ExportRefusal (NoClasses) when
// the registry holds no class.
SchoolTeachers ReadSchoolTeachers(const data::SchoolFolder& folder);

// The week of every teacher of the classes' pages, in Russian order, or nothing when the school
// has no teachers file. Throws data::FileError when the teachers file cannot be read.
std::optional<std::vector<week::TeacherWeek>> ReadTeacherWeeks(
    const data::SchoolFolder& folder, const std::vector<week::ClassSheet>& sheets);

// Draws the teachers' weeks on the device, one page each, in order, with a painter of its own;
// the device's page is used as it is set up (SetUpClassPage). Returns false when the progress
// answered to stop or the device could not be painted on.
bool DrawTeacherPages(QPagedPaintDevice& device, const std::vector<week::TeacherWeek>& weeks,
                      const QDate& printed = QDate::currentDate(),
                      const PageProgress& progress = {});

}  // namespace output
