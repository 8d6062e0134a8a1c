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
#include "data/new_school.h"
#include "data/school_files.h"
#include "data/teacher_file.h"
#include "data/text_codec.h"
#include "tests/support/bell_times.h"
#include "tests/support/class_file_values.h"
#include "tests/support/temp_folder.h"
#include "week/school_grid.h"
#include "week/text_case.h"

namespace {

const char* const kSport = "Физкультура";

struct Day {
    const char* start = "";
    std::vector<std::string> lessons;  // lessons 1.. of the day; an empty one is an empty line
};

// The same lesson `count` times, or `sport` among them when one is given. The lesson has no points
// of difficulty, so only the counts are checked.
Day Lessons(const char* start, int count, const char* sport = nullptr) {
    Day day{start, std::vector<std::string>(static_cast<size_t>(count), "Шахматы")};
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

// The day the check checks for unless a test says otherwise: January 2026, when the rules of 2020
// and the standards of 2021 are both in force and neither ends within 90 days.
week::CheckOptions On(week::CalendarDate date) {
    week::CheckOptions options;
    options.date = date;
    return options;
}
const week::CheckOptions kOptions = On({2026, 1, 15});

// Bells whose breaks keep the norms: 20 minutes after the second lesson, 10 after the others.
const data::BellTimes kSchoolBells =
    Bells({"8:30", "9:25", "10:30", "11:25", "12:20", "13:15", "14:10", "15:05"},
          {"13:30", "14:25", "15:30", "16:25", "17:20", "18:15", "19:10", "20:05"});

// "7:55" opens the first shift; "10:00" rings in both shifts.
const data::BellTimes kBells =
    Bells({"7:55", "8:30", "9:25", "10:00", "11:20", "12:15", "13:10", "14:05"},
          {"10:00", "13:30", "14:25", "15:20", "16:15", "17:10", "18:00", "18:50"});

// Whether a finding is about the spread of the difficulty of the subjects, which the tests of
// the lesson counts leave to their own tests.
bool AboutDifficulty(const week::Finding& f) {
    return f.text.find("самый трудный") != std::string::npos;
}

std::vector<std::string> Texts(const std::vector<week::Finding>& findings,
                               bool withDifficulty = true) {
    std::vector<std::string> texts;
    for (const week::Finding& f : findings) {
        if (withDifficulty || !AboutDifficulty(f)) texts.push_back(f.text);
    }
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

// The findings of each case, those about difficulty left out unless asked for.
void ExpectFindings(const std::vector<ClassCase>& cases,
                    const week::CheckOptions& options = kOptions, bool withDifficulty = false,
                    const data::BellTimes& bells = kBells) {
    for (const ClassCase& c : cases) {
        EXPECT_EQ(
            Texts(week::CheckClass(Sheet(c.name, c.days, bells), bells, options), withDifficulty),
            c.found)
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
         {"7А, понедельник: 8 уроков, а можно не больше 7 (СанПиН 1.2.3685-21, табл. 6.6).",
          "7А, понедельник: 8-й урок начинается в 18:50 и кончается в 19:35, а уроки "
          "кончаются не позднее 19:00 (СП 2.4.3648-20, п. 3.4.16)."}},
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
            for (const week::Finding& f :
                 week::CheckClass(Sheet(c.name, week, kBells), kBells, kOptions)) {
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
          "первую смену (СП 2.4.3648-20, п. 3.4.16).",
          "5В, понедельник: 1-й урок начинается в 18:50 и кончается в 19:35, а уроки "
          "кончаются не позднее 19:00 (СП 2.4.3648-20, п. 3.4.16)."}},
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
    EXPECT_EQ(Texts(week::CheckClass(second, meeting, kOptions)), std::vector<std::string>{});
    const week::ClassSheet past = Sheet("7А", {Lessons("14:20", 7)}, meeting);
    EXPECT_EQ(past.days[0].lessons[0].bell, "14:20");
    EXPECT_EQ(past.days[0].lessons[1].bell, "");
    EXPECT_EQ(Texts(week::CheckClass(past, meeting, kOptions)),
              std::vector<std::string>{"7А, понедельник: уроки идут до 7-го, а в первой смене от "
                                       "14:20 звонков только на 1 урок; у остальных уроков нет "
                                       "времени."});
}

TEST(SchoolCheckTest, ClassWithoutGradeGetsOnlyTheChecksThatNeedNone) {
    ExpectFindings({
        {"a club: seven lessons in the second shift, every day",
         "Кружок",
         std::vector<Day>(6, Lessons("10:00", 7)),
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
          "класса не зависит.",
          "12А, понедельник: 8-й урок начинается в 18:50 и кончается в 19:35, а уроки "
          "кончаются не позднее 19:00 (СП 2.4.3648-20, п. 3.4.16)."}},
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
        Sheet("5А", {Lessons("8:30", 7), {"9:05", {"Химия"}}}, kSchoolBells),
        week::ProblemSheet("7Б", "Не удалось открыть файл «7Б.txt»: файл не найден."),
        Sheet("Кружок", {Lessons("8:30", 2)}, kSchoolBells),
        Sheet("6А", {Lessons("8:30", 6)}, kSchoolBells),
        Sheet("9А", {Lessons("13:30", 7), Lessons("8:30", 7)}, kSchoolBells),
    };
    week::SchoolCheck check = week::CheckSchool(sheets, kSchoolBells, kOptions);
    ASSERT_EQ(check.findings.size(), 6u);
    const struct {
        week::FindingKind kind;
        const char* className;
        int day;
    } expected[] = {
        {week::FindingKind::Problem, "5А", 1},    {week::FindingKind::Warning, "5А", 2},
        {week::FindingKind::Unreadable, "7Б", 0}, {week::FindingKind::Note, "Кружок", 0},
        {week::FindingKind::Problem, "9А", 1},    {week::FindingKind::Problem, "9А", 1},
    };
    for (size_t i = 0; i < check.findings.size(); ++i) {
        EXPECT_EQ(check.findings[i].kind, expected[i].kind) << i;
        EXPECT_EQ(check.findings[i].className, expected[i].className) << i;
        EXPECT_EQ(check.findings[i].day, expected[i].day) << i;
    }
    EXPECT_EQ(check.Problems(), 3);
    EXPECT_TRUE(check.HasUnreadable());
    EXPECT_EQ(week::CheckReport(check),
              "Найдено замечаний: 3\n"
              "5А, понедельник: 7 уроков, а можно не больше 6 (СанПиН 1.2.3685-21, табл. 6.6).\n"
              "5А, вторник: время уроков неизвестно («9:05» нет среди времён звонков).\n"
              "7Б: Не удалось открыть файл «7Б.txt»: файл не найден.\n"
              "Кружок: в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
              "класса не зависит.\n"
              "9А, понедельник: уроки начинаются в 13:30, во вторую смену, а 9-й класс учится в "
              "первую смену (СП 2.4.3648-20, п. 3.4.16).\n"
              "9А, понедельник: 7-й урок начинается в 19:10 и кончается в 19:55, а уроки "
              "кончаются не позднее 19:00 (СП 2.4.3648-20, п. 3.4.16).\n"
              "Без баллов трудности (нет в таблицах трудности предметов для своего класса): "
              "«Шахматы», «Химия».\n"
              "Нормы на 15 января 2026 г.: СП 2.4.3648-20 (действует с 1 января 2021 г. до 1 "
              "сентября 2026 г.), СанПиН 1.2.3685-21 (действует с 1 марта 2021 г. до 1 марта "
              "2027 г.).\n");
}

TEST(SchoolCheckTest, WarningsNotesAndUnreadableFilesAreNoProblems) {
    week::SchoolCheck check =
        week::CheckSchool({Sheet("Кружок", {Lessons("9:05", 2)}, kSchoolBells),
                           Sheet("5А", {Lessons("8:30", 6)}, kSchoolBells)},
                          kSchoolBells, kOptions);
    EXPECT_EQ(check.findings.size(), 2u);
    EXPECT_EQ(check.Problems(), 0);
    EXPECT_FALSE(check.HasUnreadable());
    EXPECT_EQ(week::CheckHeading(check), "Замечаний нет.");
    EXPECT_EQ(week::CheckHeading(week::CheckSchool({}, kSchoolBells, kOptions)), "Замечаний нет.");
}

// The breaks of a shift whose bells ring at the times given, by the lesson length.
std::vector<std::string> BellTexts(std::initializer_list<const char*> first, int lessonMinutes,
                                   week::CalendarDate date = {2026, 1, 15}) {
    week::CheckOptions options = On(date);
    options.lessonMinutes = lessonMinutes;
    return Texts(week::CheckBells(Bells(first, {}), options));
}

TEST(SchoolCheckTest, BreaksOfTheBellFileAtTheirEdges) {
    // A break of 10 minutes is enough, 9 is not; the big break after the second lesson.
    EXPECT_EQ(BellTexts({"8:00", "8:55", "10:00", "10:55"}, 45), std::vector<std::string>{});
    EXPECT_EQ(BellTexts({"8:00", "8:54", "10:00", "10:55"}, 45),
              (std::vector<std::string>{"Звонки, первая смена: перемена после 1-го урока 9 мин. (с "
                                        "8:45 до 8:54), а нужно не меньше 10 (СП 2.4.3648-20, п. "
                                        "3.4.16)."}));
    // The big break: 20 and 30 minutes are in the span, 19 and 31 are not; after the third
    // lesson as well as after the second.
    EXPECT_EQ(BellTexts({"8:00", "8:55", "10:00", "10:55"}, 45), std::vector<std::string>{});
    EXPECT_EQ(BellTexts({"8:00", "8:55", "10:10", "11:05"}, 45), std::vector<std::string>{});
    EXPECT_EQ(BellTexts({"8:00", "8:55", "9:50", "10:55"}, 45), std::vector<std::string>{});
    const std::vector<std::string> none19 = BellTexts({"8:00", "8:55", "9:59", "10:54"}, 45);
    ASSERT_EQ(none19.size(), 1u);
    EXPECT_EQ(none19[0],
              "Звонки, первая смена: нет большой перемены (после 2-го урока 19 мин., после 3-го 10 "
              "мин.), а нужна перемена 20–30 минут после 2-го или 3-го урока или две по 20 минут "
              "после 2-го и 3-го (СП 2.4.3648-20, п. 3.4.16).");
    EXPECT_EQ(BellTexts({"8:00", "8:55", "10:11", "11:06"}, 45).size(), 1u);  // 31 minutes
    // Two breaks of at least 20, longer than 30, after the second and the third lesson.
    EXPECT_EQ(BellTexts({"8:00", "8:55", "10:15", "11:35"}, 45), std::vector<std::string>{});
    // A lesson that starts before the one before it ends.
    EXPECT_EQ(BellTexts({"8:00", "8:40", "9:45", "10:40"}, 45).front(),
              "Звонки, первая смена: 2-й урок начинается в 8:40, раньше, чем кончается 1-й (в "
              "8:45), а перемена нужна не меньше 10 минут (СП 2.4.3648-20, п. 3.4.16).");
    // The school's lesson length sets each lesson's end: 40-minute lessons make these breaks
    // long enough, 45-minute ones do not.
    EXPECT_EQ(BellTexts({"8:00", "8:50", "10:00", "10:50"}, 40), std::vector<std::string>{});
    EXPECT_EQ(BellTexts({"8:00", "8:50", "10:00", "10:50"}, 45).size(), 2u);
    // After 1 September 2026 the new rules are cited, without a point.
    EXPECT_EQ(BellTexts({"8:00", "8:54", "10:00", "10:55"}, 45, {2026, 9, 1}).front(),
              "Звонки, первая смена: перемена после 1-го урока 9 мин. (с 8:45 до 8:54), а нужно "
              "не меньше 10 (СП 2.4.2.4283-26).");
}

TEST(SchoolCheckTest, TheBellsANewSchoolStartsWithKeepTheNorms) {
    const data::BellTimes bells = data::NewSchoolBellTimes();
    for (week::CalendarDate date : {week::CalendarDate{2026, 1, 15}, {2027, 1, 15}})
        EXPECT_EQ(Texts(week::CheckBells(bells, On(date))), std::vector<std::string>{});
    // Six lessons of the second shift end at 19:00, seven later.
    const data::BellTimes& b = bells;
    EXPECT_EQ(Texts(week::CheckClass(Sheet("8А", {Lessons("13:20", 6)}, b), b, kOptions)),
              std::vector<std::string>{});
    EXPECT_EQ(Texts(week::CheckClass(Sheet("8А", {Lessons("13:20", 7)}, b), b, kOptions)),
              (std::vector<std::string>{"8А, понедельник: 7-й урок начинается в 19:10 и "
                                        "кончается в 19:55, а уроки кончаются не позднее 19:00 "
                                        "(СП 2.4.3648-20, п. 3.4.16)."}));
}

TEST(SchoolCheckTest, TheEndOfTheDayByTheSchoolsLessonLength) {
    const data::BellTimes bells = Bells({"8:00"}, {"13:00", "18:15", "18:20"});
    week::CheckOptions forty = kOptions;
    forty.lessonMinutes = 40;
    struct Case {
        const char* start;
        int lessons;
        const week::CheckOptions* options;
        size_t found;
    };
    const Case cases[] = {
        {"18:15", 1, &kOptions, 0},  // ends at 19:00
        {"18:20", 1, &kOptions, 1},  // at 19:05
        {"18:20", 1, &forty, 0},     // at 19:00
        {"18:15", 2, &forty, 0},     // its second lesson, from 18:20, at 19:00
        {"18:15", 2, &kOptions, 1},  // at 19:05
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = Texts(
            week::CheckClass(Sheet("8А", {Lessons(c.start, c.lessons)}, bells), bells, *c.options));
        EXPECT_EQ(found.size(), c.found) << c.start << " " << c.lessons;
    }
}

TEST(SchoolCheckTest, TheDateChoosesTheDocumentsAndGradeOnesMonth) {
    // Grade 10 may study in the second shift until the new rules, from 1 September 2026.
    ExpectFindings({{"grade 10, August 2026", "10А", {Lessons("13:30", 4)}, {}}},
                   On({2026, 8, 31}));
    ExpectFindings({{"grade 10, September 2026",
                     "10А",
                     {Lessons("13:30", 4)},
                     {"10А, понедельник: уроки начинаются в 13:30, во вторую смену, а 10-й класс "
                      "учится в первую смену (СП 2.4.2.4283-26)."}}},
                   On({2026, 9, 1}));
    // Grade 1: three lessons in October, four in November, physical education giving no day of
    // five before January.
    ExpectFindings({{"October: 3", "1А", {Lessons("8:30", 3)}, {}},
                    {"October: 4",
                     "1А",
                     {Lessons("8:30", 4)},
                     {"1А, понедельник: 4 урока, а можно не больше 3 в сентябре и октябре (СП "
                      "2.4.2.4283-26)."}}},
                   On({2026, 10, 31}));
    ExpectFindings({{"November: 4", "1А", {Lessons("8:30", 4)}, {}},
                    {"December: 5 with sport",
                     "1А",
                     {Lessons("8:30", 5, kSport)},
                     {"1А, понедельник: 5 уроков, а можно не больше 4 в ноябре и декабре (СП "
                      "2.4.2.4283-26)."}}},
                   On({2026, 11, 1}));
    ExpectFindings({{"January: 5 with sport", "1А", {Lessons("8:30", 5, kSport)}, {}},
                    {"June as May", "1А", {Lessons("8:30", 5, "Физ-ра")}, {}}},
                   On({2027, 1, 15}));
    ExpectFindings({{"June as May", "1А", {Lessons("8:30", 5, "Физ-ра")}, {}}}, On({2026, 6, 15}));
    // A document that ends within 90 days says so once; one that has ended is still applied.
    auto notes = [](week::CalendarDate date) {
        return week::CheckSchool({Sheet("5А", {Lessons("8:30", 2)}, kSchoolBells)}, kSchoolBells,
                                 On(date))
            .notes;
    };
    const std::string ending = "СанПиН 1.2.3685-21 действует до 1 марта 2027 г.";
    const std::string ended =
        "СанПиН 1.2.3685-21 утратил силу 1 марта 2027 г.; его нормы применены, пока в программе "
        "нет новых.";
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    EXPECT_EQ(has(notes({2026, 11, 30}), ending), 0);  // 91 days before
    EXPECT_EQ(has(notes({2026, 12, 1}), ending), 1);   // 90 days before
    EXPECT_EQ(has(notes({2027, 2, 28}), ending), 1);
    EXPECT_EQ(has(notes({2027, 3, 1}), ended), 1);
    EXPECT_EQ(week::NormsApplied({2027, 3, 1}),
              "Нормы на 1 марта 2027 г.: СП 2.4.2.4283-26 (действует с 1 сентября 2026 г. до 1 "
              "сентября 2032 г.), СанПиН 1.2.3685-21 (действовал с 1 марта 2021 г. до 1 марта "
              "2027 г.).");
    // A school with grade 1 is told what one bell file cannot show.
    const std::vector<std::string> firstGrade =
        week::CheckSchool({Sheet("1А", {Lessons("8:30", 2)}, kSchoolBells)}, kSchoolBells, kOptions)
            .notes;
    EXPECT_TRUE(std::any_of(firstGrade.begin(), firstGrade.end(), [](const std::string& n) {
        return n.find("динамическую паузу не меньше 40 минут") != std::string::npos;
    }));
}

TEST(SchoolCheckTest, NamesPeopleWriteAndLessonsOutsideTheCount) {
    for (const char* name : {"Физ-ра", "физ. культура", "ФИЗКУЛЬТУРА", "Физическая  культура",
                             " Адаптивная физическая культура "})
        EXPECT_TRUE(week::SubjectOf(name).sport) << name;
    EXPECT_EQ(week::FoldedName("Россия — мои горизонты"), "россиямоигоризонты");
    EXPECT_EQ(week::FoldedName("Разговоры  о ВАЖНОМ."), "разговорыоважном");
    EXPECT_EQ(week::FoldedName("Ёлка"), "елка");
    EXPECT_FALSE(week::SubjectOf("Физика").sport);
    // Grade 5: six lessons and the hour of talks make no seventh.
    Day day = Lessons("8:30", 6);
    day.lessons.insert(day.lessons.begin(), "Разговоры о важном");
    const week::SchoolCheck check =
        week::CheckSchool({Sheet("5А", {day}, kSchoolBells)}, kSchoolBells, kOptions);
    EXPECT_EQ(check.Problems(), 0);
    EXPECT_EQ(check.notes.front(),
              "Не считались уроками (внеурочные занятия, вне дневной и недельной нагрузки): "
              "«Разговоры о важном».");
    day.lessons.push_back("Шахматы");
    EXPECT_EQ(
        week::CheckSchool({Sheet("5А", {day}, kSchoolBells)}, kSchoolBells, kOptions).Problems(),
        1);
}

TEST(SchoolCheckTest, PointsOfDifficultyFromTheTables) {
    struct Case {
        const char* name;
        int grade;
        int points;
    };
    const Case cases[] = {
        {"Математика", 1, 8},      {"Русский язык", 3, 7},
        {"Английский язык", 2, 7}, {"Окружающий мир", 4, 6},
        {"Физкультура", 4, 1},     {"Математика", 5, 10},
        {"Математика", 6, 13},     {"Математика", 7, 0},
        {"Алгебра", 7, 10},        {"Геометрия", 7, 12},
        {"Химия", 9, 12},          {"Физика", 9, 13},
        {"Русский язык", 6, 12},   {"Иностранный язык", 6, 11},
        {"История", 9, 10},        {"Физ-ра", 6, 4},
        {"История", 3, 0},         {"История", 4, 4},
        {"Шахматы", 5, 0},         {"Физика", 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(week::DifficultyPoints(week::SubjectOf(c.name).subject, c.grade), c.points)
            << c.name << " " << c.grade;
}

TEST(SchoolCheckTest, TheSpreadOfDifficultyAtItsEdges) {
    const Day none{"8:30", {}};
    auto day = [](std::vector<std::string> lessons) { return Day{"8:30", std::move(lessons)}; };
    const week::CheckOptions& o = kOptions;
    // Grade 5: Русский язык 8, Математика 10, Литература 4, Музыка 2.
    ExpectFindings(
        {{"Tuesday highest",
          "5А",
          {day({"Музыка", "Литература"}), day({"Русский язык", "Математика", "Литература"})},
          {}},
         {"a tie of Monday and Wednesday",
          "5А",
          {day({"Русский язык", "Математика", "Литература"}), none,
           day({"Литература", "Математика", "Русский язык"})},
          {}},
         {"Monday highest",
          "5А",
          {day({"Русский язык", "Математика", "Литература"}), day({"Литература", "Математика"})},
          {"5А, понедельник: самый трудный день недели (22 балла трудности; во вторник 14, в "
           "среду 0), а больше всего баллов должно быть во вторник или в среду (СанПиН "
           "1.2.3685-21, табл. 6.10)."}},
         {"the hardest first",
          "5А",
          {none, day({"Математика", "Русский язык", "Литература"})},
          {"5А, вторник: самый трудный предмет дня, «Математика» (10 баллов), стоит первым "
           "уроком, а трудные предметы ставят на 2–4-й уроки (СанПиН 1.2.3685-21, табл. 6.10)."}},
         {"the hardest last, as the fourth lesson",
          "5А",
          {none, day({"Литература", "Музыка", "Русский язык", "Математика"})},
          {}},
         {"the hardest last, as the fifth lesson",
          "5А",
          {none, day({"Литература", "Музыка", "Русский язык", "Музыка", "Математика"})},
          {"5А, вторник: самый трудный предмет дня, «Математика» (10 баллов), стоит последним "
           "уроком, а трудные предметы ставят на 2–4-й уроки (СанПиН 1.2.3685-21, табл. 6.10)."}},
         {"grade 3: the hardest last as the third lesson",
          "3А",
          {none, day({"Музыка", "Русский язык", "Математика"})},
          {}},
         {"grade 3: the hardest last as the fourth lesson",
          "3А",
          {none, day({"Музыка", "Русский язык", "Музыка", "Математика"})},
          {"3А, вторник: самый трудный предмет дня, «Математика» (8 баллов), стоит последним "
           "уроком, а трудные предметы ставят на 2–3-й уроки (СанПиН 1.2.3685-21, табл. 6.9)."}}},
        o, /*withDifficulty=*/true);
    // The warnings are no problems, and the day sums go with the check.
    const week::SchoolCheck check = week::CheckSchool(
        {Sheet("5А", {day({"Математика", "Русский язык"}), day({"Литература"})}, kSchoolBells)},
        kSchoolBells, o);
    EXPECT_EQ(check.Problems(), 0);
    ASSERT_EQ(check.difficulty.size(), 1u);
    EXPECT_EQ(check.difficulty[0].days, (std::array<int, 6>{18, 4, 0, 0, 0, 0}));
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
        const week::SchoolCheck read = week::CheckSchool(school, kOptions);
        const week::SchoolCheck pages =
            week::CheckSchool(school.sheets, school.bells, kOptions, school.teachers);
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
    EXPECT_THROW(week::CheckSchool(week::ReadWholeSchool(folder.school()), kOptions),
                 data::FileError);
}

}  // namespace
