// The whole school on one grid: the rows of the week or of one day, what each cell holds with and
// without the bell times, and reading the whole school from its folder once.
#include "week/school_grid.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/bell_file.h"
#include "data/file_error.h"
#include "data/text_codec.h"
#include "tests/support/class_file_values.h"
#include "tests/support/temp_folder.h"
#include "week/whole_school.h"

namespace {

using testing_support::TempFolder;

// Lines of a file as the program writes them: Windows-1251, CR LF after each.
std::string FileOf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return *data::EncodeCp1251(text);
}

const char* const kBellFile[] = {"8:30",  "9:25",  "10:20", "11:20", "12:15", "13:10",
                                 "14:05", "14:55", "*",     "13:30", "14:25", "15:20",
                                 "16:15", "17:10", "18:00", "18:50", "19:40"};

std::string BellFileBytes() {
    std::string text;
    for (const char* line : kBellFile) text += std::string(line) + "\r\n";
    return text;
}

TEST(SchoolGridTest, RowsAreEachDaysHeadingAndItsEightLessons) {
    std::vector<week::GridRow> week = week::GridRows(0);
    ASSERT_EQ(week.size(), 54u);
    for (size_t i = 0; i < week.size(); ++i) {
        EXPECT_EQ(week[i].day, static_cast<int>(i / 9) + 1) << i;
        EXPECT_EQ(week[i].lesson, static_cast<int>(i % 9)) << i;
    }
    struct Case {
        int day;
        size_t rows;
        week::GridRow first;
        week::GridRow last;
    };
    const Case cases[] = {
        {1, 9, {1, 0}, {1, 8}},  {3, 9, {3, 0}, {3, 8}},   {6, 9, {6, 0}, {6, 8}},
        {7, 54, {1, 0}, {6, 8}}, {-1, 54, {1, 0}, {6, 8}},
    };
    for (const Case& c : cases) {
        std::vector<week::GridRow> rows = week::GridRows(c.day);
        ASSERT_EQ(rows.size(), c.rows) << c.day;
        EXPECT_EQ(rows.front(), c.first) << c.day;
        EXPECT_EQ(rows.back(), c.last) << c.day;
    }
}

TEST(SchoolGridTest, CellsHoldTheLessonAndOnRequestItsBellTime) {
    data::BellTimes bells;
    data::ParseBellFile(BellFileBytes(), bells);
    // Monday: two lessons with an empty one between; Tuesday's start is no bell time.
    week::ClassSheet sheet = week::MakeClassSheet(
        "7Б",
        testing_support::WeekOf({"9:25", " 3", "Алгебра", "", "Физика", "7:00", " 1", "Пение"}),
        bells);
    week::ClassSheet unreadable = week::ProblemSheet("9В", "Не удалось открыть файл «9В.txt».");

    struct Case {
        const char* what;
        const week::ClassSheet& sheet;
        week::GridRow row;
        const char* plain;
        const char* timed;
    };
    const Case cases[] = {
        {"first lesson", sheet, {1, 1}, "Алгебра", "9:25 Алгебра"},
        {"an empty lesson between two still rings", sheet, {1, 2}, "", "10:20"},
        {"last lesson", sheet, {1, 3}, "Физика", "11:20 Физика"},
        {"after the last lesson", sheet, {1, 4}, "", ""},
        {"a start that is no bell time", sheet, {2, 1}, "Пение", "Пение"},
        {"a day without lessons", sheet, {6, 1}, "", ""},
        {"heading", sheet, {1, 0}, "", ""},
        {"heading of an unreadable class",
         unreadable,
         {4, 0},
         "Файл класса не прочитан",
         "Файл класса не прочитан"},
        {"lesson of an unreadable class", unreadable, {4, 1}, "", ""},
        {"no such day", sheet, {0, 1}, "", ""},
        {"no such lesson", sheet, {1, 9}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(week::GridCellText(c.sheet, c.row, false), c.plain) << c.what;
        EXPECT_EQ(week::GridCellText(c.sheet, c.row, true), c.timed) << c.what;
    }
}

TEST(WholeSchoolTest, ReadsEveryFileOnceWithTheClassesItCannotRead) {
    TempFolder temp;
    temp.Write("raspisaniy.txt", FileOf({"", "5А", "7Б", "", "5А", "9В"}));
    temp.Write("zvonki.txt", BellFileBytes());
    temp.Write("5А.txt", FileOf({"8:30", " 1", "Алгебра"}));
    temp.Write("9В.txt", FileOf({"", " 0", "13:30", " 2", "Химия", "Пение"}));

    week::WholeSchool school = week::ReadWholeSchool(temp.school());
    EXPECT_EQ(school.registry, (std::vector<std::string>{"", "5А", "7Б", "", "5А", "9В"}));
    EXPECT_EQ(school.classes, (std::vector<std::string>{"5А", "7Б", "9В"}));
    EXPECT_EQ(school.bells.At(2, 1), "13:30");
    ASSERT_EQ(school.sheets.size(), 3u);
    EXPECT_EQ(school.sheets[0].className, "5А");
    EXPECT_EQ(week::GridCellText(school.sheets[0], {1, 1}, true), "8:30 Алгебра");
    EXPECT_EQ(school.sheets[1].className, "7Б");
    EXPECT_EQ(school.sheets[1].problem, "Не удалось открыть файл «7Б.txt»: файл не найден.");
    EXPECT_EQ(week::GridCellText(school.sheets[2], {2, 2}, true), "14:25 Пение");
    EXPECT_EQ(school.missing, std::vector<std::string>{"7Б.txt"});
    EXPECT_FALSE(school.teachers.has_value());

    temp.Write("uchitelya.txt", FileOf({"5А,Алгебра,Иванова И. П."}));
    school = week::ReadWholeSchool(temp.school());
    ASSERT_TRUE(school.teachers.has_value());
    ASSERT_EQ(school.teachers->lessons.size(), 1u);
    EXPECT_EQ(school.teachers->lessons[0].teachers, std::vector<std::string>{"Иванова И. П."});
}

TEST(WholeSchoolTest, RegistryBellsAndTeachersMustBeRead) {
    struct Case {
        const char* what;
        bool registry;
        bool bells;
        bool teachersFolder;  // a folder in place of the teachers file
        const char* failing;
    };
    const Case cases[] = {
        {"no registry", false, true, false, "raspisaniy.txt"},
        {"no bell file", true, false, false, "zvonki.txt"},
        {"teachers file unreadable", true, true, true, "uchitelya.txt"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        if (c.registry) temp.Write("raspisaniy.txt", FileOf({"5А"}));
        if (c.bells) temp.Write("zvonki.txt", BellFileBytes());
        if (c.teachersFolder) std::filesystem::create_directory(temp.PathOf("uchitelya.txt"));
        temp.Write("5А.txt", FileOf({"8:30", " 1", "Алгебра"}));
        try {
            week::ReadWholeSchool(temp.school());
            ADD_FAILURE() << c.what << ": read";
        } catch (const data::FileError& error) {
            EXPECT_EQ(error.fileName(), c.failing) << c.what;
        }
    }
}

}  // namespace
