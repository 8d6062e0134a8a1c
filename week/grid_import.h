// A school's timetable read from a grid of cells, as schools keep it in a spreadsheet: a row of
// class names across, a column of days and a column of lesson numbers down, and in each cell a
// lesson, with its teacher after « / » or in the last parentheses when it reads like a name
// with initials, or its room when that is a room number. No files here: the cells come from a
// table read elsewhere.
#pragma once

#include <string>
#include <vector>

#include "data/room_file.h"
#include "data/school.h"
#include "data/teacher_file.h"

namespace week {

// One class found in the grid and its week.
struct GridClass {
    std::string name;  // as the sheet writes it, trimmed
    int shift = 1;     // 1 or 2: the bell times its days start at
    data::WeekPlan week;
};

// What the grid holds.
struct GridImport {
    std::vector<GridClass> classes;  // in the order of their columns
    std::vector<data::LessonTeachers> teachers;
    std::vector<data::LessonRoom> rooms;
    std::vector<std::string> newLessons;  // lesson names not in the lesson list, first seen first
    // The cells with no lesson in them (no letter: «???», «-»): «D14: «???»», the address and text.
    std::vector<std::string> notUnderstood;
};

// The day 1..6 a cell names («Понедельник» … «Суббота», «Пн» … «Сб», any case), or 0.
int DayOfCell(const std::string& text);

// Whether the text reads as a class name («5А», «10Б», «11 А»).
bool IsClassHeading(const std::string& text);

// The cell's address in the spreadsheet's form: column 3, row 13 (both from 0) is «D14».
std::string CellAddress(size_t column, size_t row);

// Reads the grid: the first row with class names gives the classes; below it each row with a
// lesson number 1..8 is that lesson of the day named last in the day column. A day's first
// lessons left empty start it at the bell of its first filled lesson in the class's shift (the
// classes in `secondShift` study in the second, the rest in the first); an empty cell between
// two lessons is a lesson of one space. A lesson name that equals one of `lessons` when case
// and «ё» are folded takes the list's spelling. Nothing found is no classes.
GridImport ReadGrid(const std::vector<std::vector<std::string>>& rows,
                    const std::vector<std::string>& lessons, const data::BellTimes& bells,
                    const std::vector<std::string>& secondShift = {});

}  // namespace week
