// The check of the school's timetable against the sanitary norms: each norm just inside and just
// past its limit, the grade read from the class name, the findings' order and wording, and the
// report the command line prints.
#include "week/school_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/file_error.h"
#include "data/school_files.h"
#include "data/teacher_file.h"
#include "data/text_codec.h"
#include "tests/support/bell_times.h"
#include "tests/support/class_file_values.h"
#include "tests/support/temp_folder.h"
#include "week/school_grid.h"

namespace {

const char* const kSport = "Физкультура";

struct Day {
    const char* start = "";
    std::vector<std::string> lessons;  // lessons 1.. of the day; an empty one is an empty line
};

// The same lesson `count` times, or `sport` among them when one is given.
Day Lessons(const char* start, int count, const char* sport = nullptr) {
    Day day{start, std::vector<std::string>(static_cast<size_t>(count), "Математика")};
    if (sport != nullptr && count > 0) day.lessons.back() = sport;
    return day;
}

// The sheet of a class whose file holds the days as the program writes them, Monday first.
week::ClassSheet Sheet(const std::string& name, const std::vector<Day>& days,
                       const data::BellTimes& bells) {
    std::vector<std::string> values;
    for (const Day& day : days) {
        values.push_back(day.start);
        values.push_back(" " + std::to_string(day.lessons.size()));
        values.insert(values.end(), day.lessons.begin(), day.lessons.end());
    }
    return week::MakeClassSheet(name, testing_support::WeekOf(values), bells);
}

using testing_support::Bells;

// "7:55" opens the first shift; "10:00" rings in both shifts.
const data::BellTimes kBells =
    Bells({"7:55", "8:30", "9:25", "10:00", "11:20", "12:15", "13:10", "14:05"},
          {"10:00", "13:30", "14:25", "15:20", "16:15", "17:10", "18:00", "18:50"});

std::vector<std::string> Texts(const std::vector<week::Finding>& findings) {
    std::vector<std::string> texts;
    for (const week::Finding& f : findings) texts.push_back(f.text);
    return texts;
}

TEST(SchoolCheckTest, GradeIsTheNumberTheNameStartsWith) {
    struct Case {
        const char* name;
        std::optional<int> grade;
    };
    const Case cases[] = {
        {"5А", 5},
        {"10Б", 10},
        {"1", 1},
        {"11 «Л»", 11},
        {"9-В", 9},
        {"05А", 5},
        {"12А", std::nullopt},
        {"0А", std::nullopt},
        {"111", std::nullopt},
        {"Кружок", std::nullopt},
        {" 5А", std::nullopt},
        {"", std::nullopt},
        {"А5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(week::GradeOf(c.name), c.grade) << c.name;
}

struct ClassCase {
    const char* what;
    const char* name;
    std::vector<Day> days;
    std::vector<std::string> found;  // every line the check finds for the class
};

void ExpectFindings(const std::vector<ClassCase>& cases) {
    for (const ClassCase& c : cases) {
        EXPECT_EQ(Texts(week::CheckClass(Sheet(c.name, c.days, kBells), kBells)), c.found)
            << c.what;
    }
}

TEST(SchoolCheckTest, LessonsInOneDayAtTheirEdges) {
    const Day none{"8:30", {}};
    ExpectFindings({
        {"grade 1: 4 lessons", "1А", {Lessons("8:30", 4)}, {}},
        {"grade 1: 5 lessons on one day, physical education among them",
         "1А",
         {Lessons("8:30", 4), Lessons("8:30", 5, kSport)},
         {}},
        {"grade 1: the long name of physical education, in any case",
         "1А",
         {Lessons("8:30", 5, " физическая КУЛЬТУРА ")},
         {}},
        {"grade 1: 5 lessons without physical education",
         "1А",
         {Lessons("8:30", 5)},
         {"1А, понедельник: 5 уроков, а можно не больше 4, и лишь в один день недели 5, если "
          "среди них есть физкультура (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 1: 5 lessons with physical education on two days",
         "1Б",
         {Lessons("8:30", 5, kSport), none, Lessons("8:30", 5, kSport)},
         {"1Б, среда: 5 уроков, а можно не больше 4, и лишь в один день недели 5, если среди "
          "них есть физкультура (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 1: the day without sport does not use up the one longer day",
         "1В",
         {Lessons("8:30", 5), Lessons("8:30", 5, kSport)},
         {"1В, понедельник: 5 уроков, а можно не больше 4, и лишь в один день недели 5, если "
          "среди них есть физкультура (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 1: 6 lessons even with physical education",
         "1А",
         {Lessons("8:30", 6, kSport)},
         {"1А, понедельник: 6 уроков, а можно не больше 4, и лишь в один день недели 5, если "
          "среди них есть физкультура (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 2: 5 lessons, and 6 on one day with physical education",
         "2А",
         {Lessons("8:30", 5), Lessons("8:30", 6, kSport), Lessons("8:30", 5)},
         {}},
        {"grade 4: 6 lessons on two days",
         "4А",
         {Lessons("8:30", 6, kSport), Lessons("8:30", 6, kSport)},
         {"4А, вторник: 6 уроков, а можно не больше 5, и лишь в один день недели 6, если среди "
          "них есть физкультура (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 3: 6 lessons without physical education",
         "3А",
         {none, none, none, none, Lessons("8:30", 6)},
         {"3А, пятница: 6 уроков, а можно не больше 5, и лишь в один день недели 6, если среди "
          "них есть физкультура (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 5: 6 lessons", "5А", {Lessons("8:30", 6)}, {}},
        {"grade 5: 7 lessons, physical education gives no longer day",
         "5А",
         {Lessons("8:30", 7, kSport)},
         {"5А, понедельник: 7 уроков, а можно не больше 6 (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 6: 7 lessons",
         "6Б",
         {none, Lessons("8:30", 7)},
         {"6Б, вторник: 7 уроков, а можно не больше 6 (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 7: 7 lessons", "7А", {Lessons("8:30", 7)}, {}},
        {"grade 7: 8 lessons",
         "7А",
         {Lessons("10:00", 8)},
         {"7А, понедельник: 8 уроков, а можно не больше 7 (СанПиН 1.2.3685-21, табл. 6.6)."}},
        {"grade 11: 8 lessons on Saturday",
         "11А",
         {none, none, none, none, none, Lessons("8:30", 8)},
         {"11А, суббота: 8 уроков, а можно не больше 7 (СанПиН 1.2.3685-21, табл. 6.6).",
          "11А, суббота: уроки идут до 8-го, а в первой смене от 8:30 звонков только на 7 "
          "уроков; у остальных уроков нет времени."}},
    });
}

TEST(SchoolCheckTest, LessonsInTheWeekAtTheirEdges) {
    struct Case {
        const char* name;
        bool saturday;
        int limit;
        const char* over;  // the week's finding with one lesson more
    };
    const Case cases[] = {
        {"2А", true, 26,
         "2А: 27 уроков в неделю, а при шестидневной неделе можно не больше 26 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"3А", true, 26,
         "3А: 27 уроков в неделю, а при шестидневной неделе можно не больше 26 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"5А", true, 32,
         "5А: 33 урока в неделю, а при шестидневной неделе можно не больше 32 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"6А", true, 33,
         "6А: 34 урока в неделю, а при шестидневной неделе можно не больше 33 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"7А", true, 35,
         "7А: 36 уроков в неделю, а при шестидневной неделе можно не больше 35 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"8А", true, 36,
         "8А: 37 уроков в неделю, а при шестидневной неделе можно не больше 36 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"9А", true, 36,
         "9А: 37 уроков в неделю, а при шестидневной неделе можно не больше 36 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"10А", true, 37,
         "10А: 38 уроков в неделю, а при шестидневной неделе можно не больше 37 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"11А", true, 37,
         "11А: 38 уроков в неделю, а при шестидневной неделе можно не больше 37 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"1А", false, 21,
         "1А: 22 урока в неделю, а при пятидневной неделе можно не больше 21 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"4А", false, 23,
         "4А: 24 урока в неделю, а при пятидневной неделе можно не больше 23 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"5Б", false, 29,
         "5Б: 30 уроков в неделю, а при пятидневной неделе можно не больше 29 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"6Б", false, 30,
         "6Б: 31 урок в неделю, а при пятидневной неделе можно не больше 30 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"7Б", false, 32,
         "7Б: 33 урока в неделю, а при пятидневной неделе можно не больше 32 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"9Б", false, 33,
         "9Б: 34 урока в неделю, а при пятидневной неделе можно не больше 33 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
        {"11Б", false, 34,
         "11Б: 35 уроков в неделю, а при пятидневной неделе можно не больше 34 (СанПиН "
         "1.2.3685-21, табл. 6.6)."},
    };
    for (const Case& c : cases) {
        for (int total : {c.limit, c.limit + 1}) {
            // The lessons spread over the week's days as evenly as they go, the later days first.
            int days = c.saturday ? 6 : 5;
            std::vector<Day> week;
            for (int d = 0; d < days; ++d)
                week.push_back(Lessons("8:30", total / days + (d >= days - total % days ? 1 : 0)));
            std::vector<std::string> aboutWeek;
            for (const week::Finding& f : week::CheckClass(Sheet(c.name, week, kBells), kBells)) {
                if (f.day == 0) aboutWeek.push_back(f.text);
            }
            std::vector<std::string> expected;
            if (total > c.limit) expected.push_back(c.over);
            EXPECT_EQ(aboutWeek, expected) << c.name << ", " << total << " lessons";
        }
    }
}

TEST(SchoolCheckTest, ShiftsStartsGapsAndUnknownTimes) {
    const Day none{"8:30", {}};
    ExpectFindings({
        {"grade 9 at a second-shift time",
         "9А",
         {none, Lessons("13:30", 5)},
         {"9А, вторник: уроки начинаются в 13:30, во вторую смену, а 9-й класс учится в первую "
          "смену (СП 2.4.3648-20, п. 3.4.16)."}},
        {"grades 1, 5 and 11 too",
         "11А",
         {Lessons(" 14:25 ", 3)},
         {"11А, понедельник: уроки начинаются в 14:25, во вторую смену, а 11-й класс учится в "
          "первую смену (СП 2.4.3648-20, п. 3.4.16)."}},
        {"grade 1 in the second shift",
         "1А",
         {Lessons("13:30", 3)},
         {"1А, понедельник: уроки начинаются в 13:30, во вторую смену, а 1-й класс учится в "
          "первую смену (СП 2.4.3648-20, п. 3.4.16)."}},
        {"grade 5 in the second shift",
         "5В",
         {Lessons("18:50", 1)},
         {"5В, понедельник: уроки начинаются в 18:50, во вторую смену, а 5-й класс учится в "
          "первую смену (СП 2.4.3648-20, п. 3.4.16)."}},
        {"a time of both shifts, both holding the day, is where it comes earlier",
         "9А",
         {Lessons("10:00", 4)},
         {"9А, понедельник: уроки начинаются в 10:00, во вторую смену, а 9-й класс учится в "
          "первую смену (СП 2.4.3648-20, п. 3.4.16)."}},
        {"a day past the shift's bells",
         "7А",
         {Lessons("13:10", 3)},
         {"7А, понедельник: уроки идут до 3-го, а в первой смене от 13:10 звонков только на 2 "
          "урока; у остальных уроков нет времени."}},
        {"an empty last row is no lesson", "7А", {{"13:10", {"Химия", "Физика", ""}}}, {}},
        {"grades 6 and 10 may study in the second shift",
         "10А",
         {Lessons("13:30", 4), Lessons("14:25", 4)},
         {}},
        {"a second-shift day without lessons says nothing", "9А", {{"13:30", {}}}, {}},
        {"8:00 is early enough",
         "8А",
         {Lessons("8:00", 2)},
         {"8А, понедельник: время уроков неизвестно («8:00» нет среди времён звонков)."}},
        {"7:55 is too early",
         "8А",
         {Lessons("7:55", 2)},
         {"8А, понедельник: уроки начинаются в 7:55, а можно не раньше 8:00 (СП 2.4.3648-20, п. "
          "3.4.16)."}},
        {"a point between hours and minutes, not a bell time",
         "8А",
         {none, none, Lessons("07.59", 1)},
         {"8А, среда: уроки начинаются в 07.59, а можно не раньше 8:00 (СП 2.4.3648-20, п. "
          "3.4.16).",
          "8А, среда: время уроков неизвестно («07.59» нет среди времён звонков)."}},
        {"a gap between two lessons",
         "6А",
         {none, none, {"8:30", {"Химия", "", "", "Физика", "Пение"}}},
         {"6А, среда: 2-й урок пустой, а до и после него есть уроки.",
          "6А, среда: 3-й урок пустой, а до и после него есть уроки."}},
        {"no gap before the first lesson", "6А", {{"8:30", {"", "Химия", "Физика"}}}, {}},
        {"a gap takes no lesson",
         "6А",
         {{"8:30", {"А", "Б", "В", "Г", "Д", "", "Е"}}},
         {"6А, понедельник: 6-й урок пустой, а до и после него есть уроки."}},
        {"an unknown start time",
         "6А",
         {none, none, none, Lessons("9:05", 3)},
         {"6А, четверг: время уроков неизвестно («9:05» нет среди времён звонков)."}},
        {"no start time",
         "6А",
         {Lessons("", 3)},
         {"6А, понедельник: время уроков неизвестно (время начала не указано)."}},
        {"a day without lessons needs no time", "6А", {{"", {}}, {"9:05", {}}}, {}},
    });
}

// The first shift ends at 13:30 and 14:20, where the second begins: a second-shift day from
// 13:30 is the second shift's with all its bell times; a day no shift holds is the first's, and
// its lessons past the last bell are a problem.
TEST(SchoolCheckTest, SecondShiftSharingTheFirstShiftsLastBells) {
    const data::BellTimes meeting =
        Bells({"8:00", "8:55", "9:50", "10:45", "11:40", "12:35", "13:30", "14:20"},
              {"13:30", "14:20", "15:10", "16:00", "16:50", "17:40", "", ""});
    const week::ClassSheet second = Sheet("7А", {Lessons("13:30", 6)}, meeting);
    EXPECT_EQ(second.days[0].lessons[2].bell, "15:10");
    EXPECT_EQ(second.days[0].lessons[5].bell, "17:40");
    EXPECT_EQ(Texts(week::CheckClass(second, meeting)), std::vector<std::string>{});
    const week::ClassSheet past = Sheet("7А", {Lessons("14:20", 7)}, meeting);
    EXPECT_EQ(past.days[0].lessons[0].bell, "14:20");
    EXPECT_EQ(past.days[0].lessons[1].bell, "");
    EXPECT_EQ(Texts(week::CheckClass(past, meeting)),
              std::vector<std::string>{"7А, понедельник: уроки идут до 7-го, а в первой смене от "
                                       "14:20 звонков только на 1 урок; у остальных уроков нет "
                                       "времени."});
}

TEST(SchoolCheckTest, ClassWithoutGradeGetsOnlyTheChecksThatNeedNone) {
    ExpectFindings({
        {"a club: eight lessons in the second shift, every day",
         "Кружок",
         std::vector<Day>(6, Lessons("10:00", 8)),
         {"Кружок: в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
          "класса не зависит."}},
        {"a club still starts no earlier than 8:00 and keeps no gaps",
         "Кружок",
         {{"7:55", {"Шахматы", "", "Шашки"}}, Lessons("10:30", 1)},
         {"Кружок: в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
          "класса не зависит.",
          "Кружок, понедельник: уроки начинаются в 7:55, а можно не раньше 8:00 (СП "
          "2.4.3648-20, п. 3.4.16).",
          "Кружок, понедельник: 2-й урок пустой, а до и после него есть уроки.",
          "Кружок, вторник: время уроков неизвестно («10:30» нет среди времён звонков)."}},
        {"grade 12 is no grade",
         "12А",
         {Lessons("10:00", 8)},
         {"12А: в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
          "класса не зависит."}},
    });
}

TEST(SchoolCheckTest, FirstGradeStudiesFiveDays) {
    ExpectFindings({
        {"lessons on Saturday, and the week held to five days",
         "1А",
         {Lessons("8:30", 4), Lessons("8:30", 4), Lessons("8:30", 4), Lessons("8:30", 4),
          Lessons("8:30", 4), Lessons("8:30", 2)},
         {"1А: 22 урока в неделю, а при пятидневной неделе можно не больше 21 (СанПиН "
          "1.2.3685-21, табл. 6.6).",
          "1А, суббота: 2 урока, а 1-й класс учится пять дней в неделю, без субботы (СанПиН "
          "1.2.3685-21, табл. 6.6)."}},
        {"grade 2 may study on Saturday",
         "2А",
         {Lessons("8:30", 1), {}, {}, {}, {}, Lessons("8:30", 1)},
         {}},
    });
}

TEST(SchoolCheckTest, SchoolFindingsComeClassByClassWithTheirCount) {
    std::vector<week::ClassSheet> sheets = {
        Sheet("5А", {Lessons("8:30", 7), {"9:05", {"Химия"}}}, kBells),
        week::ProblemSheet("7Б", "Не удалось открыть файл «7Б.txt»: файл не найден."),
        Sheet("Кружок", {Lessons("8:30", 2)}, kBells),
        Sheet("6А", {Lessons("8:30", 6)}, kBells),
        Sheet("9А", {Lessons("13:30", 7), Lessons("8:30", 7)}, kBells),
    };
    week::SchoolCheck check = week::CheckSchool(sheets, kBells);
    ASSERT_EQ(check.findings.size(), 5u);
    const struct {
        week::FindingKind kind;
        const char* className;
        int day;
    } expected[] = {
        {week::FindingKind::Problem, "5А", 1},    {week::FindingKind::Warning, "5А", 2},
        {week::FindingKind::Unreadable, "7Б", 0}, {week::FindingKind::Note, "Кружок", 0},
        {week::FindingKind::Problem, "9А", 1},
    };
    for (size_t i = 0; i < check.findings.size(); ++i) {
        EXPECT_EQ(check.findings[i].kind, expected[i].kind) << i;
        EXPECT_EQ(check.findings[i].className, expected[i].className) << i;
        EXPECT_EQ(check.findings[i].day, expected[i].day) << i;
    }
    EXPECT_EQ(check.Problems(), 2);
    EXPECT_TRUE(check.HasUnreadable());
    EXPECT_EQ(week::CheckReport(check),
              "Найдено замечаний: 2\n"
              "5А, понедельник: 7 уроков, а можно не больше 6 (СанПиН 1.2.3685-21, табл. 6.6).\n"
              "5А, вторник: время уроков неизвестно («9:05» нет среди времён звонков).\n"
              "7Б: Не удалось открыть файл «7Б.txt»: файл не найден.\n"
              "Кружок: в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
              "класса не зависит.\n"
              "9А, понедельник: уроки начинаются в 13:30, во вторую смену, а 9-й класс учится в "
              "первую смену (СП 2.4.3648-20, п. 3.4.16).\n"
              "Нормы: СанПиН 1.2.3685-21 (действует с 1 марта 2021 г. до 1 марта 2027 г.), СП "
              "2.4.3648-20 (действует с 1 января 2021 г. до 1 января 2027 г.).\n");
}

TEST(SchoolCheckTest, WarningsNotesAndUnreadableFilesAreNoProblems) {
    week::SchoolCheck check = week::CheckSchool(
        {Sheet("Кружок", {Lessons("9:05", 2)}, kBells), Sheet("5А", {Lessons("8:30", 6)}, kBells)},
        kBells);
    EXPECT_EQ(check.findings.size(), 2u);
    EXPECT_EQ(check.Problems(), 0);
    EXPECT_FALSE(check.HasUnreadable());
    EXPECT_EQ(week::CheckHeading(check), "Замечаний нет.");
    EXPECT_EQ(week::CheckHeading(week::CheckSchool({}, kBells)), "Замечаний нет.");
}

// The window's count says which findings it counts, the problems apart from the rest.
TEST(SchoolCheckTest, CountsSayWhichTheyCount) {
    using week::FindingKind;
    auto counted = [](std::vector<FindingKind> kinds) {
        week::SchoolCheck check;
        for (FindingKind kind : kinds) check.findings.push_back({kind, "5А", 1, "…", {}});
        return week::CheckCounts(check);
    };
    EXPECT_EQ(counted({}), "Нарушений и предупреждений нет.");
    EXPECT_EQ(counted({FindingKind::Problem, FindingKind::Problem}),
              "Нарушений: 2, предупреждений нет.");
    EXPECT_EQ(counted({FindingKind::Warning, FindingKind::Note}),
              "Нарушений нет, предупреждений: 2.");
    EXPECT_EQ(counted({FindingKind::Problem, FindingKind::Note, FindingKind::Unreadable}),
              "Нарушений: 1, предупреждений: 1, файлов классов не прочитано: 1.");
    EXPECT_EQ(counted({FindingKind::Unreadable}),
              "Нарушений и предупреждений нет, файлов классов не прочитано: 1.");
}

// One finding as a line that tells every part of it apart.
std::string Told(const week::Finding& f) {
    std::string told = std::to_string(static_cast<int>(f.kind)) + "|" + f.className + "|" +
                       std::to_string(f.day) + "|" + f.text;
    for (const week::FindingCell& cell : f.cells)
        told += "|" + cell.className + " " + std::to_string(cell.day) + " " +
                std::to_string(cell.lesson);
    return told;
}

std::vector<std::string> ToldAll(const week::SchoolCheck& check) {
    std::vector<std::string> told;
    for (const week::Finding& f : check.findings) told.push_back(Told(f));
    return told;
}

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

// The check of a school folder finds what the check over the pages of the same folder finds,
// finding for finding and in the same order, with and without the teachers file: every norm
// broken, a gap, days starting at more odd times than a school usually has, a second-shift
// start first met late, a class without a grade, a missing class file, a name that would leave
// the folder, and a registry with an empty and a repeated entry.
TEST(SchoolCheckTest, FolderCheckFindsWhatThePagesCheckFinds) {
    struct Case {
        const char* what;
        bool teachers;
    };
    const Case cases[] = {{"without a teachers file", false}, {"with a teachers file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        std::vector<std::string> registry;
        auto write = [&](const std::string& name, const std::vector<std::string>& values) {
            registry.push_back(name);
            folder.Write(data::ClassFileName(name), testing_support::ClassFileOf(values));
        };
        // Eight classes whose days start at 48 different times, none of them a bell time.
        for (int i = 0; i < 8; ++i) {
            std::vector<std::string> values;
            for (int d = 0; d < data::kDays; ++d) {
                const int minute = i * data::kDays + d;
                values.push_back("6:" + std::string(minute < 10 ? "0" : "") +
                                 std::to_string(minute));
                values.insert(values.end(), {" 2", "Химия", "Физика"});
            }
            write(std::to_string(2 + i) + "К", values);
        }
        write("9Б",
              {"13:30", " 3", "Алгебра", "Физика", "Химия", " 8:30 ", " 2", "Алгебра", "История"});
        // Wednesday's gap is the row before its last lesson.
        write("5А",
              {"8:30",     " 7",   "Алгебра", "",        "История", "Химия", "Физика",  "Музыка",
               "Биология", "7:55", " 1",      "Алгебра", "8:30",    " 3",    "Алгебра", "",
               "Химия",    "",     " 0",      "",        " 0",      "9:25",  " 1",      "Алгебра"});
        write("1А", {"8:30", " 5", "Алгебра", "Музыка", "Чтение", "Письмо", "Физкультура",
                     "8:30", " 5", "Алгебра", "Музыка", "Чтение", "Письмо", " физическая КУЛЬТУРА ",
                     "8:30", " 5", "Алгебра", "Музыка", "Чтение", "Письмо", "Физкультура"});
        write("Кружок", {"9:05", " 2", "Шахматы", "Шахматы"});
        registry.push_back("7В");  // no file
        registry.push_back("");
        registry.push_back("5А");
        registry.push_back("6/Г");
        std::string registryText;
        for (const std::string& name : registry) registryText += "\r\n" + name + "\r\n";
        folder.Write(data::kRegistryFile, Cp1251(registryText));
        folder.Write(data::kBellFile,
                     "7:55\r\n8:30\r\n9:25\r\n10:20\r\n11:20\r\n12:15\r\n13:10\r\n"
                     "14:05\r\n*\r\n13:30\r\n14:25\r\n15:20\r\n16:15\r\n17:10\r\n"
                     "18:00\r\n18:50\r\n19:40\r\n");
        if (c.teachers) {
            data::TeacherFile file;
            file.lessons = {{"9Б", "Алгебра", {"Иванова И. П."}},
                            {"5А", "Алгебра", {"Иванова И. П.", "Петров П. П."}},
                            {"1А", "Музыка", {"Петров П. П."}},
                            {"2К", "Химия", {"Сидоров С. С."}}};
            data::TeacherFileOrder order;
            order.classes = registry;
            order.russianLess = [](const std::string& a, const std::string& b) { return a < b; };
            folder.Write(data::kTeacherFile, data::TeacherFileBytes(file, order));
        }

        const week::WholeSchool school = week::ReadWholeSchool(folder.school());
        ASSERT_EQ(school.teachers.has_value(), c.teachers);
        const week::SchoolCheck read = week::CheckSchool(school);
        const week::SchoolCheck pages =
            week::CheckSchool(school.sheets, school.bells, school.teachers);
        EXPECT_EQ(ToldAll(read), ToldAll(pages));
        EXPECT_EQ(week::CheckReport(read), week::CheckReport(pages));
        // The school has each kind of finding, so the check was made of all of them.
        for (week::FindingKind kind : {week::FindingKind::Problem, week::FindingKind::Warning,
                                       week::FindingKind::Note, week::FindingKind::Unreadable}) {
            EXPECT_TRUE(std::any_of(read.findings.begin(), read.findings.end(),
                                    [&](const week::Finding& f) { return f.kind == kind; }))
                << static_cast<int>(kind);
        }
        // With teachers, a teacher in two classes at once (9Б's Tuesday at 8:30 and 5А's lesson
        // from 7:55) is among them.
        EXPECT_EQ(std::any_of(read.findings.begin(), read.findings.end(),
                              [](const week::Finding& f) { return f.cells.size() == 2; }),
                  c.teachers);
    }
}

// A folder whose bell file cannot be read is no school to check.
TEST(SchoolCheckTest, FolderCheckNeedsTheBellFile) {
    testing_support::TempFolder folder;
    folder.Write(data::kRegistryFile, "\r\n5\r\n");
    EXPECT_THROW(week::CheckSchool(week::ReadWholeSchool(folder.school())), data::FileError);
}

}  // namespace
