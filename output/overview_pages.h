// The whole school's timetable on paper: A4 landscape pages of the school's grid, as many class
// columns to a page as fit with their texts at no less than 8 points (long texts wrap, never
// cut), the lesson numbers on every page, the rows of one day never split across pages, and
// «Страница 2 из 5» and the date at every page's foot. Draws on any paged device: a PDF writer,
// a printer, the print preview.
#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "output/class_pages.h"
#include "week/class_sheet.h"
#include "week/school_grid.h"

class QPagedPaintDevice;

namespace output {

inline constexpr const char* kOverviewTitle = "Сводное расписание";

// What of the grid goes on paper.
struct OverviewChoice {
    int day = 0;            // 1..6, or 0 for the whole week
    bool showTimes = true;  // each lesson starts with its bell time
};

// The text of a class's cell on paper and in the spreadsheet, where a day's heading runs across
// every class: as the grid gives it, but a class whose file could not be read says so in the
// first lesson of each day.
std::string OverviewCellText(const week::ClassSheet& sheet, const week::GridRow& row,
                             bool showTimes);

// Draws the grid of the classes on the device with a painter of its own; the device's page is
// used as it is set up (SetUpClassPage). Tells the progress after each page. Returns false when
// the progress answered to stop or the device could not be painted on.
bool DrawOverviewPages(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& classes,
                       const OverviewChoice& choice, const QDate& printed = QDate::currentDate(),
                       const PageProgress& progress = {});

// Writes the grid's pages to the PDF file at `path`, made in memory and put in place whole;
// `school` is the school folder, whose own files are never written over. Returns how many pages
// it holds, or 0 when the progress answered to stop: then nothing is written. Throws
// data::FileError or ExportRefusal.
int WriteOverviewPdf(const data::SchoolFolder& school, const QString& path,
                     const std::vector<week::ClassSheet>& classes, const OverviewChoice& choice,
                     const QDate& printed = QDate::currentDate(),
                     const PageProgress& progress = {});

}  // namespace output
