// The whole school as a spreadsheet (.xlsx), one sheet per class, written to the file the user
// chose.
#pragma once

#include <QString>
#include <vector>

#include "week/class_sheet.h"

namespace output {

// Writes the spreadsheet at `path`: one sheet per class, named by week::SheetNames; a row of the
// six days' start times under the day names, then lessons 1 to 8, each cell the bell time and
// the lesson as on the page. The workbook is made in memory and put in place whole
// (ReplaceOutput). Throws data::FileError.
void WriteXlsx(const QString& path, const std::vector<week::ClassSheet>& sheets);

}  // namespace output
