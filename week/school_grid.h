// The whole school on one grid: a column per class of the whole school, and for each day a
// heading row followed by the rows of lessons 1 to 8, each cell the lesson's name, or its bell
// time and name. The overview window, its pages and the spreadsheet's first sheet all show it.
#pragma once

#include <string>
#include <vector>

#include "data/school.h"
#include "week/class_sheet.h"

namespace week {

// Rows a day takes on the grid: its heading and lessons 1 to 8.
inline constexpr int kGridRowsPerDay = 1 + data::kLessonsPerDay;

// What a column of a class whose file could not be read says in the rows of its days' headings;
// the reason itself is the sheet's problem.
inline constexpr const char* kUnreadableColumn = "Файл класса не прочитан";

// One row of the grid.
struct GridRow {
    int day = 1;     // 1..6, Monday to Saturday
    int lesson = 0;  // 1..8, or 0 for the day's heading

    bool operator==(const GridRow&) const = default;
};

// The rows that show day 1..6, or the whole week when `day` is 0 (or any other number): each
// day's heading, then its lessons 1 to 8.
std::vector<GridRow> GridRows(int day);

// What the cell of a class holds in a row. A lesson row holds the lesson's name; with
// `showTimes` the cell starts with the lesson's bell time, as the class's printed page gives it
// ("8:30 Алгебра"), and in a school with rooms the lesson's room follows its name ("Алгебра,
// каб. 21"). A heading row holds nothing, but in the column of a class whose file could
// not be read, which says kUnreadableColumn there.
std::string GridCellText(const ClassSheet& sheet, const GridRow& row, bool showTimes);

}  // namespace week
