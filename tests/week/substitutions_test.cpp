// The substitutions of a date over a small school: the teachers suggested for a lesson at the
// edges (free only by five minutes, in the other shift, absent the same day, already taking a
// lesson), their order, a substitute in two places, the lines that no longer fit the school and
// the day's sheet.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/file_error.h"
#include "data/text_values.h"
#include "week/substitutions.h"

namespace {

using week::Suggestion;
using Rank = week::Suggestion::Rank;

const data::Date kTuesday{2027, 1, 12};

data::BellTimes Bells() {
    data::BellTimes bells;
    const char* first[] = {"8:30", "9:20", "10:15", "11:10", "12:05", "13:00", "13:50", "14:40"};
    const char* second[] = {"14:00", "14:50", "15:45", "16:35", "", "", "", ""};
    for (int i = 0; i < data::kBellsPerShift; ++i) {
        bells.At(1, i + 1) = first[i];
        bells.At(2, i + 1) = second[i];
    }
    return bells;
}

// A week whose Tuesday starts at `start` with these lessons.
data::WeekPlan Tuesday(const std::string& start, const std::vector<std::string>& lessons) {
    data::WeekPlan week;
    data::DayPlan& day = week.Day(2);
    day.startTime = start;
    day.lessonCount = data::CountText(static_cast<unsigned>(lessons.size()));
    for (size_t i = 0; i < lessons.size(); ++i) day.lessons[i] = lessons[i];
    return week;
}

data::TeacherFile Teachers() {
    data::TeacherFile file;
    file.lessons = {
        {"5А", "Математика", {"Иванова"}},    {"5А", "Русский язык", {"Сидорова"}},
        {"5А", "Физика", {"Орлова"}},         {"6Б", "Физика", {"Козлов"}},
        {"6Б", "Математика", {"Иванова"}},    {"9В", "Математика", {"Петров"}},
        {"9В", "Русский язык", {"Смирнова"}},
    };
    return file;
}

class SubstitutionsTest : public ::testing::Test {
  protected:
    week::SchoolDay Day(const data::Date& date) const {
        const std::map<std::string, data::WeekPlan> weeks = {
            {"5А", Tuesday("8:30", {"Математика", "Русский язык", "Физика"})},
            // Физика at 8:30 and 10:15 with a window between.
            {"6Б", Tuesday("8:30", {"Физика", "Математика", "Физика"})},
            {"9В", Tuesday("14:00", {"Математика", "Русский язык"})},
        };
        return week::MakeSchoolDay(
            date, {"5А", "6Б", "9В", "7Г"},
            [&](const std::string& name) {
                auto found = weeks.find(name);
                if (found == weeks.end())
                    throw data::FileError(name + ".txt", data::FileOperation::Open,
                                          data::FileFailure::NotFound, 0);
                return found->second;
            },
            Bells(), Teachers());
    }

    static std::vector<std::string> Names(const std::vector<Suggestion>& suggestions) {
        std::vector<std::string> names;
        for (const Suggestion& s : suggestions) names.push_back(s.teacher);
        return names;
    }

    week::DateEntries absent_{{{kTuesday, "Иванова", "болезнь"}, {kTuesday, "Смирнова", "курсы"}},
                              {}};
};

TEST_F(SubstitutionsTest, TheAbsentTeachersLessonsWithTheirTimes) {
    const week::SchoolDay day = Day(kTuesday);
    EXPECT_EQ(day.weekday, 2);
    EXPECT_EQ(day.unreadable, std::vector<std::string>{"7Г.txt"});
    const auto lessons = week::LessonsOfTeacher(day, "Иванова");
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0]->className, "5А");
    EXPECT_EQ(lessons[0]->bell, "8:30");
    EXPECT_EQ(lessons[1]->className, "6Б");
    EXPECT_EQ(lessons[1]->lesson, 2);
    EXPECT_EQ(lessons[1]->bell, "9:20");
    EXPECT_EQ(week::LessonsOfTeacher(day, "Смирнова").at(0)->bell, "14:50");
}

TEST_F(SubstitutionsTest, SuggestionsBestFirstAtTheEdges) {
    const week::SchoolDay day = Day(kTuesday);
    const week::DayLesson& first = *day.Find("5А", 1);  // Математика 8:30
    // Петров teaches the same lesson in the other shift; Сидорова's lesson at 9:20 leaves her
    // free by five minutes; Козлов teaches at 8:30; Смирнова is absent.
    const std::vector<Suggestion> expected = {{"Петров", Rank::SameLesson, 1, false},
                                              {"Орлова", Rank::SameClass, 1, false},
                                              {"Сидорова", Rank::SameClass, 1, false}};
    EXPECT_EQ(week::Suggest(day, first, absent_, 45, {}), expected);
    // Lessons of fifty minutes only touch hers; of fifty-one they overlap.
    EXPECT_EQ(Names(week::Suggest(day, first, absent_, 50, {})),
              (std::vector<std::string>{"Петров", "Орлова", "Сидорова"}));
    EXPECT_EQ(Names(week::Suggest(day, first, absent_, 51, {})),
              (std::vector<std::string>{"Петров", "Орлова"}));
}

TEST_F(SubstitutionsTest, ALessonTakenCountsAndMakesAGap) {
    const week::SchoolDay day = Day(kTuesday);
    week::DateEntries taken = absent_;
    taken.substitutions = {{kTuesday, "5А", 1, "Иванова", "Петров", "", ""}};
    const week::DayLesson& second = *day.Find("6Б", 2);  // Математика 9:20
    const std::vector<Suggestion> expected = {{"Петров", Rank::SameLesson, 2, true},
                                              {"Козлов", Rank::SameClass, 2, true},
                                              {"Орлова", Rank::Other, 1, false}};
    EXPECT_EQ(week::Suggest(day, second, taken, 45, {}), expected);

    // Someone taking a lesson at the same time is in two places.
    const week::DayLesson& physics = *day.Find("6Б", 1);  // 8:30
    EXPECT_EQ(week::WhyNotFree(day, physics, "Петров", taken, 45),
              "Петров уже заменяет: 5А, 8:30, Математика.");
    EXPECT_EQ(week::WhyNotFree(day, second, "Сидорова", taken, 45),
              "Сидорова в это время ведёт урок: 5А, 9:20, Русский язык.");
    EXPECT_EQ(week::WhyNotFree(day, second, "Смирнова", taken, 45),
              "Смирнова отсутствует в этот день.");
    EXPECT_EQ(week::WhyNotFree(day, second, "Орлова", taken, 45), std::nullopt);
    // The lesson being decided is not a clash with itself.
    EXPECT_EQ(week::WhyNotFree(day, *day.Find("5А", 1), "Петров", taken, 45), std::nullopt);
}

TEST_F(SubstitutionsTest, ALessonOfUnknownTimeGetsNoSuggestions) {
    week::SchoolDay day = Day(kTuesday);
    week::DayLesson lesson = *day.Find("5А", 1);
    lesson.minutes.reset();
    EXPECT_TRUE(week::Suggest(day, lesson, absent_, 45, {}).empty());
}

TEST_F(SubstitutionsTest, SundayHasNoLessons) {
    const week::SchoolDay day = Day({2027, 1, 17});
    EXPECT_EQ(day.weekday, 7);
    EXPECT_TRUE(day.lessons.empty());
    EXPECT_EQ(week::ProblemOf(day, {{2027, 1, 17}, "5А", 1, "Иванова", "", "", ""}),
              "в воскресенье уроков нет");
}

TEST_F(SubstitutionsTest, TheDaysSheetMarksWhatNoLongerFits) {
    const week::SchoolDay day = Day(kTuesday);
    week::DateEntries entries = absent_;
    entries.substitutions = {
        {kTuesday, "6Б", 2, "Иванова", "", "", ""},
        {kTuesday, "6Б", 1, "Иванова", "Петров", "", ""},
        {kTuesday, "5А", 7, "Иванова", "Петров", "", ""},
        {kTuesday, "5А", 1, "Иванова", "Петров", "Русский язык", "стр. 12"},
        {kTuesday, "Кружок", 1, "Иванова", "Новиков", "", ""},
    };
    const week::DaySheet sheet = week::MakeDaySheet(day, entries);
    EXPECT_EQ(sheet.title, "Замены на вторник, 12 января 2027 г.");
    EXPECT_EQ(sheet.absent, (std::vector<std::string>{"Иванова — болезнь", "Смирнова — курсы"}));
    ASSERT_EQ(sheet.lines.size(), 5u);
    struct Line {
        std::string time, className, lessonText, substitute, note;
    };
    const Line expected[] = {
        {"8:30", "5А", "Математика → Русский язык", "Петров", "стр. 12"},
        {"", "5А", "", "Петров", "(у класса нет 7-го урока в этот день)"},
        {"8:30", "6Б", "Физика", "Петров", "(этот урок ведёт не Иванова)"},
        {"9:20", "6Б", "Математика", "урок отменён", ""},
        {"", "Кружок", "", "Новиков", "(класса нет в школе; учителя «Новиков» нет в школе)"},
    };
    for (size_t i = 0; i < sheet.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const week::SheetSubstitution& line = sheet.lines[i];
        EXPECT_EQ(line.time, expected[i].time);
        EXPECT_EQ(line.className, expected[i].className);
        EXPECT_EQ(line.lessonText, expected[i].lessonText);
        EXPECT_EQ(line.substitute, expected[i].substitute);
        EXPECT_EQ(line.note, expected[i].note);
        EXPECT_EQ(line.absent, "Иванова");
    }
}

}  // namespace
