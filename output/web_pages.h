// The school's timetable as a folder of plain web pages for the school's site: an index of the
// classes grouped by grade with the bell times of both shifts, a page per class with its week,
// the whole school's grid, each teacher's and each room's week when the school has them, and the
// substitutions of the coming days when there are any; one small style sheet of its own. HTML5
// in UTF-8 that needs no script and asks for nothing outside the folder, readable on a phone
// (a week becomes one day under another) and on a desktop, a class page printing on one A4 page.
#pragma once

#include <QDate>
#include <string>
#include <vector>

#include "week/substitutions.h"
#include "week/whole_school.h"

namespace output {

// One file of the publication: its name in the folder (ASCII, no spaces) and its bytes.
struct WebFile {
    std::string name;
    std::string bytes;
};

// What the pages show besides the whole school: the substitutions of the days to come, each day
// with its sheet (none when the school has no substitutions then).
struct WebExtras {
    std::vector<week::DaySheet> substitutions;
};

inline constexpr const char* kWebIndex = "index.html";
inline constexpr const char* kWebStyle = "style.css";

// Every file of the publication of the school, made on `made`, index.html first. A file name
// never holds a text of the school raw: class, teacher and room names are spelled in Latin
// letters, and two that would come to one name are told apart by a number.
std::vector<WebFile> WebPages(const week::WholeSchool& school, const WebExtras& extras,
                              const QDate& made);

// The name of a page for a name of the school: `prefix`, the name in Latin letters, digits and
// hyphens, ".html" («klass-5a.html» for «5А»).
std::string WebFileName(const std::string& prefix, const std::string& name);

// The text with the characters HTML gives a meaning to written as references.
std::string HtmlEscaped(const std::string& text);

}  // namespace output
