// The printed page of a class: A4 landscape, "Расписание уроков" and the class name at the top,
// the six days in two rows of three as the main window shows them, numbered lessons with their
// bell times, and the date of printing at the foot. Draws on any paged device: a PDF writer, a
// printer, the print preview.
#pragma once

#include <QDate>
#include <functional>
#include <vector>

#include "week/class_sheet.h"

class QPagedPaintDevice;
class QPainter;

namespace output {

// Told after each page how many of how many are done; a false answer stops the drawing there.
using PageProgress = std::function<bool(int done, int total)>;

// Draws one run of pages on the device with a painter of its own: once painting has begun,
// `begun` sets up what the pages need and gives their number; `drawPage` then draws page
// `index` with the line of the printing date, a new page coming between two pages, and
// `progress` is told after each. Returns false when the device could not be painted on or the
// progress answered to stop. Every kind of page (a class, the overview, a teacher) is run so.
bool DrawPageRun(
    QPagedPaintDevice& device, const QDate& printed, const PageProgress& progress,
    const std::function<int()>& begun,
    const std::function<void(QPainter&, int index, const QString& dateLine)>& drawPage);

// A4 landscape with margins of 12 mm: the page every class is drawn on.
void SetUpClassPage(QPagedPaintDevice& device);

// Draws the classes on the device, one page each, in order, with a painter of its own; the
// device's page is used as it is set up. Returns false when the progress answered to stop or
// the device could not be painted on.
bool DrawClassPages(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& sheets,
                    const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});

}  // namespace output
