// A PDF of class pages, one page per class, or of teachers' pages, one per teacher, written to
// the file the user chose.
#pragma once

#include <QDate>
#include <QString>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "output/class_pages.h"
#include "week/class_sheet.h"
#include "week/rooms.h"
#include "week/substitutions.h"
#include "week/teachers.h"

namespace output {

// Writes the pages to the PDF file at `path`, one page per class. The document is made in
// memory and put in place whole (ReplaceOutput); `school` is the school folder, whose own files
// are never written over. Returns false when the progress answered to stop: then nothing is
// written and a previous file stays as it was. Throws data::FileError or ExportRefusal.
bool WritePdf(const data::SchoolFolder& school, const QString& path,
              const std::vector<week::ClassSheet>& sheets,
              const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});

// Writes the teachers' weeks to the PDF file at `path`, one page per teacher, as WritePdf writes
// class pages; `missing` are the class files that could not be read, which every page names.
// Returns how many pages it holds (a long day goes on on a page of its own), or 0 when the
// progress answered to stop. Throws data::FileError.
int WriteTeacherPdf(const data::SchoolFolder& school, const QString& path,
                    const std::vector<week::TeacherWeek>& weeks,
                    const std::vector<std::string>& missing,
                    const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});

// Writes the rooms' weeks to the PDF file at `path`, a page or more per room (DrawRoomPages), as
// WritePdf writes class pages. Returns the pages written, or 0 when the progress answered to
// stop. Throws data::FileError.
int WriteRoomPdf(const data::SchoolFolder& school, const QString& path,
                 const std::vector<week::RoomWeek>& weeks, const std::vector<std::string>& missing,
                 const QDate& printed = QDate::currentDate(), const PageProgress& progress = {});
// Writes the day's substitutions sheet to the PDF file at `path` (A4 upright), as WritePdf
// writes class pages. Throws data::FileError.
bool WriteDaySheetPdf(const data::SchoolFolder& school, const QString& path,
                      const week::DaySheet& sheet, const QDate& printed = QDate::currentDate());

}  // namespace output
