// The content of a class's printed page: bell times by the start time's place among the bells,
// the days as the main window lays them out, the whole school's classes, unreadable class files
// and the spreadsheet's sheet names.
#include "week/class_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/text_codec.h"
#include "tests/support/bell_times.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

using testing_support::Bells;

const data::BellTimes kSchoolBells =
    Bells({"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:05", "14:55"},
          {"13:30", "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"});

// Lines of a file as the program writes them: Windows-1251, CR LF after each.
std::string FileOf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return *data::EncodeCp1251(text);
}

struct BellCase {
    const char* what;
    data::BellTimes bells;
    const char* start;
    int lesson;
    int lessons;  // the day's rows
    const char* bell;
};

TEST(ClassSheetTest, BellOfLessonCountsFromTheStartTimeInItsShift) {
    // "10:00" is the seventh bell of the first shift and the first of the second.
    const data::BellTimes shared =
        Bells({"8:00", "8:50", "9:40", "10:30", "11:20", "12:10", "10:00", "13:00"},
              {"10:00", "10:50", "11:40", "", "", "", "", ""});
    // The first shift ends at 13:30 and 14:20, where the second begins.
    const data::BellTimes meeting =
        Bells({"8:00", "8:55", "9:50", "10:45", "11:40", "12:35", "13:30", "14:20"},
              {"13:30", "14:20", "15:10", "16:00", "16:50", "17:40", "", ""});
    const BellCase cases[] = {
        {"first lesson at the first bell", kSchoolBells, "8:30", 1, 6, "8:30"},
        {"k-1 places after the start", kSchoolBells, "8:30", 4, 6, "11:20"},
        {"the shift's last bell", kSchoolBells, "8:30", 8, 8, "14:55"},
        {"a later start moves every lesson", kSchoolBells, "9:25", 7, 8, "14:55"},
        {"past the shift's eighth bell", kSchoolBells, "9:25", 8, 8, ""},
        {"late in the shift", kSchoolBells, "14:05", 3, 3, ""},
        {"second shift", kSchoolBells, "14:25", 3, 5, "16:15"},
        {"second shift's last", kSchoolBells, "13:30", 8, 8, "19:40"},
        {"not a bell time", kSchoolBells, "7:45", 1, 1, ""},
        {"empty start time", Bells({"", ""}, {""}), "", 1, 1, ""},
        {"blanks around the start time", kSchoolBells, " 9:25 ", 2, 4, "10:20"},
        {"lesson 0", kSchoolBells, "8:30", 0, 4, ""},
        {"lesson 9", kSchoolBells, "8:30", 9, 8, ""},
        {"in both shifts, both hold the day: the earlier place", shared, "10:00", 2, 2, "10:50"},
        {"in both shifts, only the second holds the day", shared, "10:00", 3, 3, "11:40"},
        {"in both shifts, neither holds the day: the first", shared, "10:00", 2, 4, "13:00"},
        {"neither holds the day, past the first's end", shared, "10:00", 3, 4, ""},
        {"an empty bell in the shift", shared, "10:50", 3, 3, ""},
        {"a second shift at the first's last bells", meeting, "13:30", 3, 6, "15:10"},
        {"its sixth lesson", meeting, "13:30", 6, 6, "17:40"},
        {"a short day there", meeting, "14:20", 1, 1, "14:20"},
        {"the first shift's own day", meeting, "8:00", 8, 8, "14:20"},
    };
    for (const BellCase& c : cases)
        EXPECT_EQ(week::BellOf(c.bells, c.start, c.lesson, c.lessons), c.bell) << c.what;
    EXPECT_EQ(week::FindStart(meeting, "13:30", 6).shift, 2);
    EXPECT_EQ(week::FindStart(meeting, "14:20", 1).shift, 2);
    EXPECT_EQ(week::FindStart(meeting, "14:20", 8).shift, 1);
}

TEST(ClassSheetTest, DaysAreLaidOutAsTheMainWindowShowsThem) {
    // Monday two lessons, Tuesday none, Wednesday three with an empty second one, Thursday's
    // start is no bell time, Friday counts nine names (eight are shown), Saturday is missing.
    week::ClassSheet sheet = week::MakeClassSheet(
        "7Б", data::ParseClassFile(FileOf({"8:30",   " 2",     "Алгебра", "Физика", "9:25",
                                           " 0",     "13:30",  " 3",      "Химия",  "",
                                           "Музыка", "7:00",   " 1",      "Пение",  "8:30",
                                           " 9",     "Урок 1", "Урок 2",  "Урок 3", "Урок 4",
                                           "Урок 5", "Урок 6", "Урок 7",  "Урок 8", "Урок 9"})),
        kSchoolBells);
    EXPECT_EQ(sheet.title, "Расписание уроков");
    EXPECT_EQ(sheet.className, "7Б");
    EXPECT_EQ(sheet.problem, "");
    const char* captions[] = {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(sheet.days[d].day, d + 1);
        EXPECT_EQ(sheet.days[d].caption, captions[d]);
    }
    const week::SheetDay& monday = sheet.days[0];
    EXPECT_EQ(monday.startTime, "8:30");
    EXPECT_EQ(monday.lessonCount, 2);
    EXPECT_EQ(monday.lessons[0].name, "Алгебра");
    EXPECT_EQ(monday.lessons[0].bell, "8:30");
    EXPECT_EQ(monday.lessons[1].name, "Физика");
    EXPECT_EQ(monday.lessons[1].bell, "9:25");
    for (int row = 2; row < 8; ++row) {
        EXPECT_EQ(monday.lessons[row].name, "") << row;
        EXPECT_EQ(monday.lessons[row].bell, "") << "no bell past the last lesson, row " << row;
    }

    EXPECT_EQ(sheet.days[1].startTime, "9:25");
    EXPECT_EQ(sheet.days[1].lessonCount, 0);
    EXPECT_EQ(sheet.days[1].lessons[0].bell, "");

    const week::SheetDay& wednesday = sheet.days[2];
    EXPECT_EQ(wednesday.lessonCount, 3);
    EXPECT_EQ(wednesday.lessons[0].name, "Химия");
    EXPECT_EQ(wednesday.lessons[0].bell, "13:30");
    EXPECT_EQ(wednesday.lessons[1].name, "");
    EXPECT_EQ(wednesday.lessons[1].bell, "14:25") << "an empty lesson between two still rings";
    EXPECT_EQ(wednesday.lessons[2].name, "Музыка");
    EXPECT_EQ(wednesday.lessons[2].bell, "15:20");

    EXPECT_EQ(sheet.days[3].lessons[0].name, "Пение");
    EXPECT_EQ(sheet.days[3].lessons[0].bell, "");

    const week::SheetDay& friday = sheet.days[4];
    EXPECT_EQ(friday.lessonCount, 8);
    EXPECT_EQ(friday.lessons[7].name, "Урок 8");
    EXPECT_EQ(friday.lessons[7].bell, "14:55");

    EXPECT_EQ(sheet.days[5].startTime, "");
    EXPECT_EQ(sheet.days[5].lessonCount, 0);
}

TEST(ClassSheetTest, AFileFailureIsWordedByItsOperation) {
    const struct {
        data::FileOperation operation;
        data::FileFailure failure;
        const char* message;
    } cases[] = {
        {data::FileOperation::Open, data::FileFailure::NotFound,
         "Не удалось открыть файл «7Б.txt»: файл не найден."},
        {data::FileOperation::Read, data::FileFailure::IsDirectory,
         "Не удалось открыть файл «7Б.txt»: на месте файла находится папка."},
        {data::FileOperation::Write, data::FileFailure::NotFound,
         "Не удалось записать файл «7Б.txt»: файл не найден."},
        {data::FileOperation::Rename, data::FileFailure::NotFound,
         "Не удалось записать файл «7Б.txt»: файл не найден."},
        {data::FileOperation::Append, data::FileFailure::NotFound,
         "Не удалось записать файл «7Б.txt»: файл не найден."},
    };
    for (const auto& c : cases) {
        const data::FileError error("7Б.txt", c.operation, c.failure, 0);
        EXPECT_EQ(data::DescribeFileError(error), c.message);
    }
}

// A name longer than a message shows is cut to 119 characters and "…", as the windows cut every
// text from a file; a character outside the basic plane counts twice and is never cut in half.
TEST(ClassSheetTest, AFileFailureShowsALongNameCut) {
    std::string ya120;
    for (int i = 0; i < 120; ++i) ya120 += "я";
    std::string ya119;
    for (int i = 0; i < 119; ++i) ya119 += "я";
    std::string ya118;
    for (int i = 0; i < 118; ++i) ya118 += "я";
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {ya120, ya120},
        {ya120 + "я", ya119 + "…"},
        {ya118 + "\U0001F600" + "я", ya118 + "…"},
        {ya118 + "я\U0001F600", ya119 + "…"},
        {"5А.txt", "5А.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::ShownFileName(c.name), c.shown) << c.name;
        const data::FileError error(c.name, data::FileOperation::Open, data::FileFailure::NotFound,
                                    0);
        EXPECT_EQ(data::DescribeFileError(error),
                  "Не удалось открыть файл «" + c.shown + "»: файл не найден.");
    }
}

TEST(ClassSheetTest, WholeSchoolIsEveryDistinctNamedClassInRegistryOrder) {
    struct Case {
        std::vector<std::string> registry;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {{}, {}},
        {{"", "", ""}, {}},
        {{"", "5А", "", "7Б", "", "9В"}, {"5А", "7Б", "9В"}},
        {{"9В", "5А", "9В", "5А", "11А"}, {"9В", "5А", "11А"}},
        {{"5А", "5а", " 5А"}, {"5А", "5а", " 5А"}},
    };
    for (const Case& c : cases) EXPECT_EQ(week::SchoolClasses(c.registry), c.classes);
}

TEST(ClassSheetTest, UnreadableClassFilesBecomePagesSayingWhich) {
    TempFolder temp;
    std::filesystem::create_directory(temp.PathOf("school"));
    const std::string school = temp.PathOf("school");
    testing_support::WriteBytes(school + "/5А.txt", FileOf({"8:30", " 1", "Алгебра"}));
    std::filesystem::create_directory(school + "/9В.txt");
    // A class named with a path would be read from outside the school folder.
    testing_support::WriteBytes(temp.PathOf("outside.txt"), FileOf({"8:30", " 1", "Чужой"}));

    week::SchoolSheets result = week::MakeSchoolSheets(
        data::SchoolFolder(school), {"5А", "7Б", "9В", "../outside"}, kSchoolBells);
    ASSERT_EQ(result.sheets.size(), 4u);
    EXPECT_EQ(result.sheets[0].problem, "");
    EXPECT_EQ(result.sheets[0].days[0].lessons[0].name, "Алгебра");
    EXPECT_EQ(result.sheets[0].days[0].lessons[0].bell, "8:30");
    EXPECT_EQ(result.sheets[1].className, "7Б");
    EXPECT_EQ(result.sheets[1].problem, "Не удалось открыть файл «7Б.txt»: файл не найден.");
    EXPECT_EQ(result.sheets[1].days[0].caption, "Понедельник");
    EXPECT_EQ(result.sheets[1].days[0].lessonCount, 0);
    EXPECT_EQ(result.sheets[2].problem,
              "Не удалось открыть файл «9В.txt»: на месте файла находится папка.");
    EXPECT_EQ(result.sheets[3].problem,
              "Не удалось открыть файл «../outside.txt»: файл не найден.");
    EXPECT_EQ(result.missing, (std::vector<std::string>{"7Б.txt", "9В.txt", "../outside.txt"}));
}

}  // namespace
