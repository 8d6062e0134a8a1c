// The whole school as a spreadsheet (.xlsx): the overview of every class first, then one sheet
// per class, written to the file the user chose.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "week/class_sheet.h"
#include "week/whole_school.h"

namespace output {

// The name of the first sheet, the overview's.
inline constexpr const char* kOverviewSheet = "Сводное";

// The name a sheet of a spreadsheet can carry for each class, in the same order: at most 31
// characters, none of []:*?/\, not starting or ending with an apostrophe, never empty, and no
// two alike regardless of case (a later one gets " (2)", " (3)", … in place of its end).
std::vector<std::string> SheetNames(const std::vector<std::string>& classNames);

// Writes the whole school as a spreadsheet at `path`: first the overview, «Сводное», the
// school's grid with each day's heading merged across the classes and the panes frozen under the
// class headings and right of the lesson numbers; then one sheet per class, named by
// SheetNames after the overview's name (a class «Сводное» gets «Сводное (2)»); a row of
// the six days' start times under the day names, then lessons 1 to 8, each cell the bell time
// and the lesson as on the page. The workbook is made in memory and put in place whole
// (ReplaceOutput); `folder` is the school folder, whose own files are never written over. With
// a teachers file, a sheet «Учителя» follows the overview's: a row per teacher, a column per
// day, each cell the day's lessons one a line as the teacher's page lists them; with a rooms
// file, a sheet «Кабинеты» follows, a row per room in the same way. Returns how many sheets it
// holds. Throws data::FileError or ExportRefusal.
int WriteXlsx(const data::SchoolFolder& folder, const QString& path,
              const week::WholeSchool& school);

}  // namespace output
