// The printed sheet of a day's substitutions for the staff room: A4 upright, «Замены на вторник,
// 12 января 2027 г.» at the top, who is absent and why, then a table of the lessons (time,
// class, lesson, absent, who takes it, note) by class and number, over as many pages as it
// needs, and the date of printing at the foot. Also reading a date's sheet from the school.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/school_folder.h"
#include "data/substitution_file.h"
#include "output/class_pages.h"
#include "week/substitutions.h"

class QPagedPaintDevice;

namespace output {

// A document of one table: a title, lines above the table, the columns with their shares of
// the width, and the rows; a row's cell wraps onto as many lines as its text needs.
struct TableDocument {
    QString title;
    QStringList above;
    struct Column {
        QString caption;
        double share = 1;
    };
    std::vector<Column> columns;
    std::vector<QStringList> rows;
    QString noRows;  // said in place of the table when it has no rows
};

// «Строк файла «zameny.txt», которые не удалось прочитать и которые пропущены: 2.»
QString UnreadLinesText(size_t lines);

// The day's sheet as a table document.
TableDocument DaySheetDocument(const week::DaySheet& sheet);

// A4 upright with margins of 12 mm.
void SetUpSheetPage(QPagedPaintDevice& device);

// Draws the document on the device (set up as it is), the table going on to further pages with
// its column captions repeated. Returns false when the progress answered to stop or the device
// could not be painted on.
bool DrawTableDocument(QPagedPaintDevice& device, const TableDocument& document,
                       const QDate& printed = QDate::currentDate(),
                       const PageProgress& progress = {});

// The sheet of the date from the whole school read once (week::ReadWholeSchool), its
// substitutions among it. Throws data::FileError when a school file cannot be read, ExportRefusal
// (NoSubstitutions, the date as its name) when the date has no substitutions.
week::DaySheet ReadDaySheet(const data::SchoolFolder& folder, const data::Date& date);

}  // namespace output
