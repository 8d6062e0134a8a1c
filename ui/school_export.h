// Handing timetables out as files: reading the classes to hand out, a PDF of their pages and a
// spreadsheet of the whole school, each written to a temporary file beside the target and
// renamed into place, so a failure or a cancel leaves no half-written file and the previous file
// of that name whole.
#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "ui/class_pages.h"
#include "week/class_sheet.h"

namespace ui {

// A school that could not be read or a file that could not be written. The message is Russian
// and names the file and the reason.
class ExportError : public std::runtime_error {
  public:
    explicit ExportError(const QString& message);
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The pages to hand out, one per class, and the class files among them that could not be read.
struct SchoolPages {
    std::vector<week::ClassSheet> sheets;
    std::vector<std::string> missing;
};

// Every class of the whole school (the registry's distinct non-empty names in order), with the
// bell times of the bell file. A class file that cannot be read gives a page saying so. Raises
// ExportError when the registry or the bell file cannot be read, or the registry holds no class.
SchoolPages ReadWholeSchool(const data::SchoolFolder& folder);

// One class, with the bell times of the bell file. With `mustBeListed` a name the registry does
// not hold is an error. Raises ExportError when a file cannot be read.
SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed);

// What the user is told about a partial result: which class files could not be read.
QString DescribeMissing(const std::vector<std::string>& missing);

// Writes the pages to the PDF file at `path`, one page per class. Returns false when the
// progress answered to stop: then nothing is left behind and a previous file stays as it was.
// Raises ExportError when the file cannot be written.
bool WritePdf(const QString& path, const std::vector<week::ClassSheet>& sheets,
              const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});

// Writes the spreadsheet at `path`: one sheet per class, named by week::SheetNames; a row of the
// six days' start times under the day names, then lessons 1 to 8, each cell the bell time and
// the lesson as on the page. Raises ExportError when the file cannot be written.
void WriteXlsx(const QString& path, const std::vector<week::ClassSheet>& sheets);

}  // namespace ui
