// Schools written for the output tests and the outputs read back as a user gets them: the PDF
// through pdfinfo and pdftotext, the spreadsheet unzipped and its XML read.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// The date the tests' pages say they were printed on.
inline const QDate kPrinted(2025, 9, 1);

// A file as the program writes it: Windows-1251, CR LF after each line.
void WriteLines(const TempFolder& folder, const std::string& name, const QStringList& lines);

// A school of three classes: the registry lists 5А twice and has the empty lines the program's
// appends leave.
void WriteSchool(const TempFolder& folder);

data::SchoolFolder SchoolOf(const TempFolder& folder);

// The folder's files, as TempFolder::List gives them; a file's path in it.
QString ListOf(const TempFolder& folder);
QString PathIn(const TempFolder& folder, const std::string& name);
// UTF-8 texts as the toolkit holds them.
QStringList Texts(const std::vector<std::string>& texts);

struct ToolRun {
    int exitCode = -1;
    QString output;
};
// Runs a program to its end (at most 30 s) and takes its standard output.
ToolRun Tool(const QString& program, const QStringList& arguments);

// The PDF's page count from pdfinfo; -1 when it cannot be read.
int PdfPages(const QString& path);
// The text of one page as laid out, every run of blanks made a single space.
QString PageText(const QString& path, int page);
// The text of one page in reading order, every run of blanks and line ends made a single space:
// a name broken over two lines reads as one.
QString ReadingText(const QString& path, int page);
// A word of a page where pdftotext -bbox finds it, in points from the page's top left.
struct WordBox {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
// Every word of every page, page by page (the first page first), each page's words in the order
// they are drawn; empty when the file cannot be read.
QList<QList<WordBox>> PageWords(const QString& path);
// The first two words of the page whose boxes overlap (each shrunk by a tenth of its height, so
// that words on lines set close touch without counting), as «"a" over "b"»; empty when none do.
QString Overprinted(const QList<WordBox>& words);

// Whether the texts stand in the page in the order given.
bool InOrder(const QString& page, const QStringList& texts);

// One member of the .xlsx file, or nothing when it cannot be unzipped.
QString Unzipped(const QString& xlsx, const QString& member);
// The workbook's sheet names in order.
QStringList SheetNamesOf(const QString& xlsx);
// Every cell of sheet `index` (1 first) by its reference ("B6"), as text.
QMap<QString, QString> CellsOf(const QString& xlsx, int index);

}  // namespace testing_support
