// A school's timetable grid read from its cells: the classes across, the days and lesson numbers
// down, a day's start from its first filled lesson, gaps kept, lessons in the list's spelling,
// teachers and rooms after « / » or in parentheses, and cells not understood named.
#include "week/grid_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Strings = std::vector<std::string>;

data::BellTimes Bells() {
    data::BellTimes bells;
    const char* first[] = {"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:10", "15:00"};
    const char* second[] = {"13:30", "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"};
    for (int i = 1; i <= 8; ++i) {
        bells.At(1, i) = first[i - 1];
        bells.At(2, i) = second[i - 1];
    }
    return bells;
}

TEST(GridImportTest, NamesOfDaysAndClasses) {
    for (const char* day : {"Понедельник", "ПОНЕДЕЛЬНИК", " пн ", "Пн"})
        EXPECT_EQ(week::DayOfCell(day), 1);
    EXPECT_EQ(week::DayOfCell("Сб"), 6);
    EXPECT_EQ(week::DayOfCell("Воскресенье"), 0);
    for (const char* name : {"5А", "10Б", "11 А", " 7в "})
        EXPECT_TRUE(week::IsClassHeading(name)) << name;
    for (const char* name : {"12А", "0А", "5", "Класс", "5АБВ", ""})
        EXPECT_FALSE(week::IsClassHeading(name)) << name;
    EXPECT_EQ(week::CellAddress(3, 13), "D14");
    EXPECT_EQ(week::CellAddress(26, 0), "AA1");
}

TEST(GridImportTest, TheWholeGrid) {
    const Rows rows = {
        {"Расписание на 2026/27 год"},
        {"", "", "5А", "11 А"},
        {"Понедельник", "1", "алгебра / Иванова И. П.", ""},
        {"", "2", "Физика (21)", "Химия"},
        {"", "3", "", "???"},
        {"", "4", "Литература", ""},
        {"ВТ", "1", "", ""},
        {"", "2", "Ёлочная игрушка", "история"},
    };
    const week::GridImport grid = week::ReadGrid(
        rows, {"Алгебра", "Физика", "Литература", "История", "елочная игрушка"}, Bells(), {"11 А"});
    ASSERT_EQ(grid.classes.size(), 2u);
    const week::GridClass& a5 = grid.classes[0];
    EXPECT_EQ(a5.name, "5А");
    EXPECT_EQ(a5.shift, 1);
    const data::DayPlan& monday = a5.week.Day(1);
    EXPECT_EQ(monday.startTime, "8:30");
    EXPECT_EQ(monday.lessonCount, " 4");
    // The list's spelling, and a gap kept as one space.
    EXPECT_EQ(monday.lessons[0], "Алгебра");
    EXPECT_EQ(monday.lessons[1], "Физика");
    EXPECT_EQ(monday.lessons[2], " ");
    EXPECT_EQ(monday.lessons[3], "Литература");
    // A day whose first lesson is empty starts at its first filled lesson's bell.
    EXPECT_EQ(a5.week.Day(2).startTime, "9:25");
    EXPECT_EQ(a5.week.Day(2).lessons[0], "елочная игрушка");
    const week::GridClass& a11 = grid.classes[1];
    EXPECT_EQ(a11.name, "11 А");
    EXPECT_EQ(a11.shift, 2);
    EXPECT_EQ(a11.week.Day(1).startTime, "14:25");
    EXPECT_EQ(a11.week.Day(1).lessonCount, " 1");
    EXPECT_EQ(a11.week.Day(1).lessons[0], "Химия");
    EXPECT_EQ(a11.week.Day(2).lessons[0], "История");
    EXPECT_EQ(grid.newLessons, (Strings{"Химия"}));
    // A cell with no lesson in it is named, not dropped.
    EXPECT_EQ(grid.notUnderstood, (Strings{"D5: «???»"}));
    ASSERT_EQ(grid.teachers.size(), 1u);
    EXPECT_EQ(grid.teachers[0], (data::LessonTeachers{"5А", "Алгебра", {"Иванова И. П."}}));
    ASSERT_EQ(grid.rooms.size(), 1u);
    EXPECT_EQ(grid.rooms[0], (data::LessonRoom{"5А", "Физика", "21"}));
}

TEST(GridImportTest, NoGridIsNoClasses) {
    EXPECT_TRUE(week::ReadGrid({{"a", "b"}, {"1", "2"}}, {}, Bells()).classes.empty());
    EXPECT_TRUE(week::ReadGrid({}, {}, Bells()).classes.empty());
}

}  // namespace
