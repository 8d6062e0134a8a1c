// Teachers over the classes' weeks: bell times as times of day, a teacher booked into two classes
// at overlapping times (both shifts), lessons that cannot be checked, lessons nobody teaches, and
// each teacher's own week.
#include "week/teachers.h"

#include "week/school_check.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/bell_times.h"
#include "tests/support/class_file_values.h"

namespace {

using Strings = std::vector<std::string>;

using testing_support::Bells;

// A school of two shifts; the second shift starts while the first is still at lessons.
const data::BellTimes kBells =
    Bells({"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:10", "15:00"},
          {"13:30", "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"});

// One day of a class file: its start time and its lessons.
struct Day {
    const char* start;
    Strings lessons;
};

// The page of a class whose week is the given days from Monday on.
week::ClassSheet Sheet(const std::string& name, const std::vector<Day>& days,
                       const data::BellTimes& bells = kBells) {
    std::vector<std::string> values;
    for (const Day& day : days) {
        values.push_back(day.start);
        values.push_back(data::CountText(static_cast<unsigned>(day.lessons.size())));
        values.insert(values.end(), day.lessons.begin(), day.lessons.end());
    }
    return week::MakeClassSheet(name, testing_support::WeekOf(values), bells);
}

data::TeacherFile Teachers(std::initializer_list<data::LessonTeachers> lessons) {
    return data::TeacherFile{lessons, {}};
}

TEST(TeachersTest, BellTimesAsTimesOfDay) {
    struct Case {
        const char* bell;
        std::optional<int> minutes;
    };
    for (const Case& c : std::initializer_list<Case>{{"9:25", 565},
                                                     {" 09.05 ", 545},
                                                     {"0:00", 0},
                                                     {"23:59", 1439},
                                                     {"24:00", std::nullopt},
                                                     {"9:60", std::nullopt},
                                                     {"9:5", std::nullopt},
                                                     {"123:00", std::nullopt},
                                                     {":30", std::nullopt},
                                                     {"9:2a", std::nullopt},
                                                     {"", std::nullopt},
                                                     {"утро", std::nullopt}}) {
        EXPECT_EQ(week::MinutesOf(c.bell), c.minutes) << "«" << c.bell << "»";
    }
}

// Two classes share one teacher for one lesson each; whether the lessons overlap.
struct CollisionCase {
    const char* name;
    week::ClassSheet a;
    week::ClassSheet b;
    bool collide;
};

class CollisionCases : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(CollisionCases, FoundOnlyWhereTheLessonsOverlap) {
    const CollisionCase& c = GetParam();
    const auto teachers = Teachers({{c.a.className, "Математика", {"Иванова И. П."}},
                                    {c.b.className, "Математика", {"Иванова И. П."}},
                                    {c.a.className, "Физика", {"Петров"}},
                                    {c.b.className, "Физика", {"Орлова"}}});
    const week::TeacherCheck check = week::CheckTeachers({c.a, c.b}, teachers);
    if (c.collide) {
        ASSERT_EQ(check.collisions.size(), 1u);
        EXPECT_EQ(check.collisions[0].teacher, "Иванова И. П.");
        EXPECT_EQ(check.collisions[0].first.name, "Математика");
        EXPECT_EQ(check.collisions[0].second.name, "Математика");
        EXPECT_NE(check.collisions[0].first.className, check.collisions[0].second.className);
    } else {
        EXPECT_EQ(check.collisions, std::vector<week::Collision>{});
    }
    EXPECT_TRUE(check.unchecked.empty());
    EXPECT_TRUE(check.withoutTeacher.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, CollisionCases,
    ::testing::Values(
        CollisionCase{"SameShiftSameLesson", Sheet("5А", {{"8:30", {"Физика", "Математика"}}}),
                      Sheet("6Б", {{"8:30", {"Физика", "Математика"}}}), true},
        // Lesson 2 of each shift: 9:25 and 14:25.
        CollisionCase{"OtherShiftSameLessonNumber",
                      Sheet("5А", {{"8:30", {"Физика", "Математика"}}}),
                      Sheet("6Б", {{"13:30", {"Физика", "Математика"}}}), false},
        // The first shift's seventh lesson at 14:10 has begun when the second shift's first
        // lesson, at 13:30, is not over.
        CollisionCase{"SecondShiftFirstLessonAndFirstShiftSeventh",
                      Sheet("5А", {{"8:30",
                                    {"Физика", "Физика", "Физика", "Физика", "Физика", "Физика",
                                     "Математика"}}}),
                      Sheet("6Б", {{"13:30", {"Математика"}}}), true},
        CollisionCase{"OtherDay", Sheet("5А", {{"8:30", {"Математика"}}}),
                      Sheet("6Б", {{"", {}}, {"8:30", {"Математика"}}}), false},
        // Lessons of 8:30 and 9:15 only touch; 8:30 and 9:14 overlap by a minute.
        CollisionCase{"TouchingIsNotOverlapping",
                      Sheet("5А", {{"8:30", {"Математика"}}}, Bells({"8:30", "9:15"}, {})),
                      Sheet("6Б", {{"9:15", {"Математика"}}}, Bells({"8:30", "9:15"}, {})), false},
        CollisionCase{"OneMinuteOverlap",
                      Sheet("5А", {{"8:30", {"Математика"}}}, Bells({"8:30", "9:14"}, {})),
                      Sheet("6Б", {{"9:14", {"Математика"}}}, Bells({"8:30", "9:14"}, {})), true},
        // The class's own lessons overlap in a bell file written that way: one class, no
        // collision.
        CollisionCase{
            "OneClassTwice",
            Sheet("5А", {{"8:30", {"Математика", "Математика"}}}, Bells({"8:30", "8:40"}, {})),
            Sheet("6Б", {{"13:30", {"Физика"}}}), false}),
    [](const ::testing::TestParamInfo<CollisionCase>& info) {
        return std::string(info.param.name);
    });

TEST(TeachersTest, CollisionSaysWhoWhenAndWhere) {
    const auto teachers = Teachers({{"5А", "Математика", {"Иванова И. П."}},
                                    {"6Б", "Математика", {"Иванова И. П."}},
                                    {"7В", "Физика", {"Иванова И. П."}},
                                    {"9А", "Английский язык", {"Петрова", "Иванова И. П."}}});
    const week::TeacherCheck check = week::CheckTeachers(
        {Sheet("5А", {{"8:30", {"Физика", "Математика"}}}),
         Sheet("6Б", {{"8:30", {"Физика", "Математика"}}}),
         Sheet("7В", {{"", {}}, {"13:30", {"Физика"}}}),
         Sheet("9А", {{"", {}},
                      {"8:30", {"ОБЖ", "ОБЖ", "ОБЖ", "ОБЖ", "ОБЖ", "ОБЖ", "Английский язык"}}})},
        teachers);
    Strings texts;
    for (const week::Collision& collision : check.collisions) {
        texts.push_back(week::CollisionText(collision));
    }
    EXPECT_EQ(
        texts,
        (Strings{"Иванова И. П., понедельник 9:25: 5А (Математика) и 6Б (Математика).",
                 "Иванова И. П., вторник 13:30: 7В (Физика) и 9А (Английский язык, 14:10)."}));
}

// A file put together by hand: a class's lines apart from each other, a class the school does not
// have (whose teacher is named first), a teacher given twice on one line. The lines are still
// found for their class, the teachers come in the order the school's lines first name them, and a
// lesson is booked once for a teacher named twice.
TEST(TeachersTest, LinesInAnyOrderAreFoundForTheirClass) {
    const auto teachers = Teachers({{"11Я", "Химия", {"Сидоров"}},
                                    {"5А", "Физика", {"Орлова"}},
                                    {"6Б", "Физика", {"Орлова", "Орлова"}},
                                    {"6Б", "Математика", {"Иванова"}},
                                    {"5А", "Математика", {"Иванова"}},
                                    {"11Я", "Физика", {"Орлова"}}});
    const week::TeacherCheck check =
        week::CheckTeachers({Sheet("6Б", {{"8:30", {"Математика", "Физика"}}}),
                             Sheet("5А", {{"8:30", {"Математика", "Физика"}}})},
                            teachers);
    Strings texts;
    for (const week::Collision& collision : check.collisions) {
        texts.push_back(week::CollisionText(collision));
    }
    EXPECT_EQ(texts, (Strings{"Орлова, понедельник 9:25: 6Б (Физика) и 5А (Физика).",
                              "Иванова, понедельник 8:30: 6Б (Математика) и 5А (Математика)."}));
    EXPECT_TRUE(check.withoutTeacher.empty());
    EXPECT_TRUE(check.unchecked.empty());
}

TEST(TeachersTest, LessonsWithUnknownTimeAreListedOnceAndNotChecked) {
    const auto teachers = Teachers({{"5А", "Математика", {"Иванова"}},
                                    {"6Б", "Математика", {"Иванова"}},
                                    {"6Б", "Физика", {"Петров", "Орлова"}}});
    // 6Б's Monday and Wednesday start at a time the bell file does not have: their lessons with
    // teachers are counted once per day, and the lesson nobody teaches is counted apart.
    const week::TeacherCheck check =
        week::CheckTeachers({Sheet("5А", {{"8:30", {"Математика", "Математика"}}}),
                             Sheet("6Б", {{"утром", {"Математика", "Физика", "Рисование"}},
                                          {"8:30", {"Математика"}},
                                          {"утром", {"Физика"}}})},
                            teachers);
    EXPECT_TRUE(check.collisions.empty());
    EXPECT_EQ(check.unchecked, (std::vector<week::UncheckedDay>{{"6Б", 1, 2}, {"6Б", 3, 1}}));
    EXPECT_EQ(week::UncheckedText(check.unchecked[0]),
              "6Б, понедельник: учителя не проверены, время уроков неизвестно (2 урока).");
    EXPECT_EQ(check.withoutTeacher, (std::vector<week::LessonsWithoutTeacher>{{"6Б", 1}}));
}

TEST(TeachersTest, LessonsWithoutTeacherAreCountedPerClass) {
    const auto teachers = Teachers({{"5А", "Математика", {"Иванова"}}});
    const week::TeacherCheck check = week::CheckTeachers(
        {Sheet("5А", {{"8:30", {"Математика", "Физика", "Физика"}}, {"8:30", {"Химия"}}}),
         Sheet("6Б", {{"8:30", {"Математика"}}}), Sheet("7В", {}),
         week::ProblemSheet("8Г", "Не удалось открыть файл «8Г.txt»: файл не найден.")},
        teachers);
    EXPECT_EQ(check.withoutTeacher,
              (std::vector<week::LessonsWithoutTeacher>{{"5А", 3}, {"6Б", 1}}));
    Strings texts;
    for (const auto& without : check.withoutTeacher) {
        texts.push_back(week::WithoutTeacherText(without));
    }
    EXPECT_EQ(texts, (Strings{"5А: 3 урока без учителя.", "6Б: 1 урок без учителя."}));
    EXPECT_EQ(week::WithoutTeacherText({"5А", 11}), "5А: 11 уроков без учителя.");
    EXPECT_EQ(week::WithoutTeacherText({"5А", 21}), "5А: 21 урок без учителя.");
}

TEST(TeachersTest, SchoolWithoutTeachersFileHasNothingToSay) {
    const week::TeacherCheck check =
        week::CheckTeachers({Sheet("5А", {{"утром", {"Математика"}}})}, std::nullopt);
    EXPECT_TRUE(check.collisions.empty());
    EXPECT_TRUE(check.unchecked.empty());
    EXPECT_TRUE(check.withoutTeacher.empty());
}

TEST(TeachersTest, CollisionsOfTheClassBeingSaved) {
    const auto teachers = Teachers({{"5А", "Математика", {"Иванова"}},
                                    {"6Б", "Математика", {"Иванова"}},
                                    {"7В", "Математика", {"Иванова"}},
                                    {"7В", "Физика", {"Петров"}},
                                    {"8Г", "Физика", {"Петров"}}});
    // 7В and 8Г collide already; the check of 5А's new week names only 5А's own.
    const std::vector<week::ClassSheet> school = {
        Sheet("5А", {{"8:30", {"Физика"}}}), Sheet("6Б", {{"8:30", {"Математика"}}}),
        Sheet("7В", {{"8:30", {"Физика"}}}), Sheet("8Г", {{"8:30", {"Физика"}}})};
    const auto changed = Sheet("5А", {{"8:30", {"Математика"}}});
    const std::vector<week::Collision> found = week::CollisionsOfClass(school, changed, teachers);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(week::CollisionText(found[0]),
              "Иванова, понедельник 8:30: 5А (Математика) и 6Б (Математика).");
    // A new class is added to the school for its check.
    const auto added = Sheet("9А", {{"", {}}, {"8:30", {"Физика"}}});
    EXPECT_TRUE(week::CollisionsOfClass(school, added, teachers).empty());
    EXPECT_EQ(week::CollisionsOfClass(school, Sheet("8Г", {{"8:30", {"Физика"}}}), teachers).size(),
              1u);
}

TEST(TeachersTest, TeachersWeekInTimeOrderOverBothShifts) {
    const auto teachers = Teachers({{"5А", "Математика", {"Иванова И. П."}},
                                    {"6Б", "Алгебра", {"Иванова И. П."}},
                                    {"7В", "Физика", {"Борисов"}},
                                    {"9А", "Английский язык", {"Петрова", "Иванова И. П."}},
                                    {"1А", "Чтение", {"Андреева"}}});
    const std::vector<week::ClassSheet> school = {
        Sheet("6Б", {{"13:30", {"Алгебра", "Алгебра"}}, {"утром", {"Алгебра"}}}),
        Sheet("5А", {{"8:30", {"Физика", "Математика"}}, {"8:30", {"Математика"}}}),
        Sheet("9А", {{"8:30", {"Английский язык"}}}),
        Sheet("7В", {{"", {}}, {"", {}}, {"", {}}, {"", {}}, {"", {}}, {"8:30", {"Физика"}}})};
    const std::vector<week::TeacherWeek> weeks = week::TeacherWeeks(
        school, teachers, [](const std::string& a, const std::string& b) { return a < b; });
    Strings names;
    for (const week::TeacherWeek& week : weeks) names.push_back(week.teacher);
    // 1А is not a class of the school: its teacher has no page.
    EXPECT_EQ(names, (Strings{"Борисов", "Иванова И. П.", "Петрова"}));
    auto lines = [](const std::vector<week::TeacherWeekLine>& day) {
        Strings texts;
        for (const week::TeacherWeekLine& line : day) texts.push_back(line.text);
        return texts;
    };
    const week::TeacherWeek& ivanova = weeks[1];
    EXPECT_EQ(ivanova.title, "Расписание учителя");
    EXPECT_EQ(lines(ivanova.days[0]), (Strings{"8:30 9А Английский язык", "9:25 5А Математика",
                                               "13:30 6Б Алгебра", "14:25 6Б Алгебра"}));
    EXPECT_EQ(lines(ivanova.days[1]), (Strings{"8:30 5А Математика", "6Б Алгебра"}));
    for (size_t day = 2; day < 6; ++day) EXPECT_TRUE(ivanova.days[day].empty()) << day;
    EXPECT_EQ(lines(weeks[0].days[5]), (Strings{"8:30 7В Физика"}));
    EXPECT_EQ(lines(weeks[2].days[0]), (Strings{"8:30 9А Английский язык"}));
}

TEST(TeachersTest, CheckOfTheSchoolJoinsTheTeachersFindingsDayByDay) {
    const auto teachers = Teachers({{"5А", "Математика", {"Иванова"}},
                                    {"6Б", "Математика", {"Иванова"}},
                                    {"5А", "Пение", {"Орлова"}}});
    // 5А: seven lessons on Monday (one too many for grade 5), Tuesday's first lesson at 8:30 in
    // 6Б's time too, and Wednesday at a time that is no bell.
    const std::vector<week::ClassSheet> school = {
        Sheet("5А", {{"8:30", {"Пение", "Пение", "Пение", "Пение", "Пение", "Пение", "Пение"}},
                     {"8:30", {"Математика", "Физика"}},
                     {"утром", {"Пение"}}}),
        Sheet("6Б", {{"", {}}, {"8:30", {"Математика"}}})};
    week::CheckOptions options;
    options.date = {2027, 1, 15};
    week::SchoolCheck check = week::CheckSchool(school, kBells, options, teachers);
    // The bell file's breaks and the spread of difficulty are not what this is about.
    auto others = [](const week::Finding& f) {
        return f.about == week::FindingAbout::Bells || f.text.find("трудн") != std::string::npos;
    };
    std::erase_if(check.findings, others);
    std::vector<std::pair<int, std::string>> found;
    for (const week::Finding& finding : check.findings) {
        found.emplace_back(finding.day, finding.className + " " + finding.text.substr(0, 40));
    }
    ASSERT_EQ(check.findings.size(), 5u) << ::testing::PrintToString(found);
    // The class as a whole first, then day by day: Monday's norm, Tuesday's teacher, Wednesday's
    // unknown time and the day it leaves unchecked.
    EXPECT_EQ(check.findings[0].text, "5А: 1 урок без учителя.");
    EXPECT_EQ(check.findings[0].kind, week::FindingKind::Warning);
    EXPECT_EQ(check.findings[1].day, 1);
    EXPECT_EQ(check.findings[1].kind, week::FindingKind::Problem);
    EXPECT_EQ(check.findings[2].text, "Иванова, вторник 8:30: 5А (Математика) и 6Б (Математика).");
    EXPECT_EQ(check.findings[2].kind, week::FindingKind::Problem);
    EXPECT_EQ(check.findings[2].cells,
              (std::vector<week::FindingCell>{{"5А", 2, 1}, {"6Б", 2, 1}}));
    EXPECT_EQ(check.findings[3].day, 3);
    EXPECT_EQ(check.findings[3].kind, week::FindingKind::Warning);
    EXPECT_EQ(check.findings[4].text,
              "5А, среда: учителя не проверены, время уроков неизвестно (1 урок).");
    EXPECT_EQ(check.findings[4].kind, week::FindingKind::Note);
    EXPECT_EQ(check.Problems(), 2);
    // Without the teachers file, only the norms.
    week::SchoolCheck norms = week::CheckSchool(school, kBells, options);
    std::erase_if(norms.findings, others);
    EXPECT_EQ(norms.findings.size(), 2u);
}

}  // namespace

namespace {

// 5А's first lesson at 8:30 and 6Б's at 9:10, one teacher for both: a lesson of 45 minutes is
// not over at 9:10, one of 40 minutes ends as the other begins.
const data::BellTimes kFortyMinuteBells = Bells({"8:30", "9:20"}, {"9:10", "10:00"});
const data::TeacherFile kOneTeacher = data::TeacherFile{
    {{"5А", "Математика", {"Иванова И. П."}}, {"6Б", "Математика", {"Иванова И. П."}}}, {}};

std::vector<week::ClassSheet> FortyMinuteSchool() {
    return {Sheet("5А", {{"8:30", {"Математика"}}}, kFortyMinuteBells),
            Sheet("6Б", {{"9:10", {"Математика"}}}, kFortyMinuteBells)};
}

}  // namespace

TEST(TeachersTest, LessonsOverlapByTheSchoolsLessonLength) {
    const std::vector<week::ClassSheet> school = FortyMinuteSchool();
    EXPECT_EQ(week::CheckTeachers(school, kOneTeacher).collisions.size(), 1u);
    EXPECT_EQ(week::CheckTeachers(school, kOneTeacher, 45).collisions.size(), 1u);
    EXPECT_EQ(week::CheckTeachers(school, kOneTeacher, 41).collisions.size(), 1u);
    EXPECT_TRUE(week::CheckTeachers(school, kOneTeacher, 40).collisions.empty());
    EXPECT_TRUE(week::CollisionsOfClass(school, school[1], kOneTeacher, 40).empty());
    EXPECT_EQ(week::CollisionsOfClass(school, school[1], kOneTeacher, 45).size(), 1u);
}

TEST(TeachersTest, CheckOfTheSchoolTakesTheLengthFromItsParticulars) {
    week::WholeSchool school;
    school.sheets = FortyMinuteSchool();
    school.bells = kFortyMinuteBells;
    school.teachers = kOneTeacher;
    auto collisions = [&] {
        int found = 0;
        week::CheckOptions options;
        options.date = {2027, 1, 15};
        for (const week::Finding& finding : week::CheckSchool(school, options).findings)
            found += finding.text.find("Иванова И. П.") != std::string::npos;
        return found;
    };
    EXPECT_EQ(collisions(), 1);  // no particulars: the usual 45 minutes
    school.details = data::SchoolDetails{};
    school.details->lessonMinutes = 40;
    EXPECT_EQ(collisions(), 0);
    school.details->lessonMinutes = 50;
    EXPECT_EQ(collisions(), 1);
}
