// The week picture: lesson lines per day group, the start-time switch, and bad counts.
#include "week/week_layout.h"

#include <gtest/gtest.h>

#include "data/class_files.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

data::WeekTokens Tokens(std::initializer_list<const char*> values) {
    data::WeekTokens tokens;
    size_t p = 0;
    for (const char* v : values) tokens.at(p++) = v;
    return tokens;
}

TEST(WeekLayoutTest, DaysStartInTheirOwnGroups) {
    week::WeekLayout w;
    // Monday 2 lessons, Tuesday none, Wednesday 1; Thursday to Saturday missing.
    w.LayOut(Tokens({"8:30", "2", "Алгебра", "Физика", "9:00", "0", "8:00", "1", "Химия"}));
    EXPECT_EQ(w.lessonLines[0], "Алгебра");
    EXPECT_EQ(w.lessonLines[1], "Физика");
    for (int k = 2; k < 16; ++k) EXPECT_EQ(w.lessonLines[k], "") << k;
    EXPECT_EQ(w.lessonLines[16], "Химия");
    EXPECT_EQ(w.startTimes[2], "9:00");
    EXPECT_EQ(w.startTimes[6], "");
    for (int k = 17; k < 48; ++k) EXPECT_EQ(w.lessonLines[k], "") << k;
}

TEST(WeekLayoutTest, ToggleShowsAndHidesStartTimes) {
    week::WeekLayout w;
    w.LayOut(Tokens({"8:30", "0"}));
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
    EXPECT_EQ(w.toggleCaption, "Отобразить время начала уроков");
    w.Toggle();
    EXPECT_TRUE(w.timesShown);
    EXPECT_EQ(w.dayCaptions[1], "Понедельник (8:30)");
    EXPECT_EQ(w.dayCaptions[6], "Суббота ()");
    EXPECT_EQ(w.toggleCaption, "Скрыть время начала уроков");
    w.Toggle();
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
    EXPECT_EQ(w.dayCaptions[6], "Суббота");
}

TEST(WeekLayoutTest, RefillWhileShownHidesTheTimesAgain) {
    week::WeekLayout w;
    w.LayOut(Tokens({"8:30", "0"}));
    w.Toggle();
    w.LayOut(Tokens({"9:15", "0"}));
    EXPECT_FALSE(w.timesShown);
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
    EXPECT_EQ(w.toggleCaption, "Отобразить время начала уроков");
    w.Toggle();
    EXPECT_EQ(w.dayCaptions[1], "Понедельник (9:15)");
}

struct CountCase {
    const char* name;
    const char* count;
    int mondayLessons;  // lines of Monday filled
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, OddCountsStayInsideMonday) {
    // Monday's count, then twelve names, then Tuesday's record right after the count's names
    // only when the count is eight or more.
    std::vector<std::string> values = {"8:30", GetParam().count};
    for (int i = 0; i < 12; ++i) values.push_back("L" + std::to_string(i));
    data::WeekTokens tokens;
    for (size_t i = 0; i < values.size(); ++i) tokens[i] = values[i];
    week::WeekLayout w;
    w.LayOut(tokens);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(w.lessonLines[k], k < GetParam().mondayLessons ? "L" + std::to_string(k) : "")
            << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CountTest,
                         ::testing::Values(CountCase{"Negative", "-5", 0},
                                           CountCase{"Fraction", "3.7", 3},
                                           CountCase{"Eight", "8", 8},
                                           CountCase{"TooMany", "99", 8},
                                           CountCase{"Word", "много", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeekLayoutTest, LargeCountSkipsTheDaysNamesAndNothingRunsPastTheLastLine) {
    data::WeekTokens tokens;
    tokens[0] = "8:30";
    tokens[1] = "10";
    for (int i = 0; i < 10; ++i) tokens[2 + i] = "M" + std::to_string(i);
    tokens[12] = "9:00";  // Tuesday's record comes after all ten of Monday's names
    tokens[13] = "1";
    tokens[14] = "T0";
    for (int day = 3; day <= 6; ++day) {
        tokens[static_cast<size_t>(15 + (day - 3) * 2)] = "x";
        tokens[static_cast<size_t>(16 + (day - 3) * 2)] = "99";
    }
    week::WeekLayout w;
    w.LayOut(tokens);
    EXPECT_EQ(w.lessonLines[7], "M7");
    EXPECT_EQ(w.lessonLines[8], "T0");
    EXPECT_EQ(w.startTimes[2], "9:00");
}

TEST(WeekLayoutTest, FillReadsTheClassFileOfTheFolder) {
    TempFolder folder;
    folder.Write("5\xD0\x90.txt", "8:30\r\n 1\r\n\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n");
    week::WeekLayout w;
    w.classFile = "5А.txt";
    w.Toggle();
    w.Fill(folder.school());
    EXPECT_EQ(w.lessonLines[0], "Русский");
    EXPECT_EQ(w.startTimes[1], "8:30");
    EXPECT_EQ(w.tokens[2], "Русский");
    EXPECT_FALSE(w.timesShown);
    w.classFile = "нет.txt";
    w.Toggle();
    EXPECT_THROW(w.Fill(folder.school()), data::FileError);
    // The week is emptied before the file is read: a failed read leaves no class shown.
    EXPECT_EQ(w.lessonLines[0], "");
    EXPECT_EQ(w.startTimes[1], "");
    EXPECT_FALSE(w.timesShown);
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
}

}  // namespace

namespace {

// The week the editor starts from when it opens an existing class, and the file saving it writes.
class PlanTest : public testing::TestWithParam<const char*> {};

TEST_P(PlanTest, SavingTheWeekReadWritesTheSameFile) {
    const std::string bytes = data::EncodeCp1251(GetParam()).value();
    week::WeekLayout w;
    w.LayOut(data::ParseClassFile(bytes));
    EXPECT_EQ(data::ClassFileBytes(w.Plan()), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramsOwnFiles, PlanTest,
    testing::Values("8:30\r\n 2\r\nМатематика\r\nЧтение\r\n",
                    // an empty Tuesday between two days, and a day without a start time
                    "8:30\r\n 1\r\nФизика\r\n\r\n 0\r\n\r\n 2\r\nХимия\r\n\"Труд, ИЗО\"\r\n",
                    // all six days, eight lessons on Saturday
                    "1\r\n 0\r\n2\r\n 0\r\n3\r\n 0\r\n4\r\n 0\r\n5\r\n 0\r\n6\r\n 8\r\na\r\nb\r\n"
                    "c\r\nd\r\ne\r\nf\r\ng\r\nh\r\n",
                    ""));

TEST(PlanTest, PacksTheLessonsShownAndCountsThem) {
    week::WeekLayout w;
    // A count of 3 over an empty name: the editor's week holds the two names shown, counted.
    w.LayOut(data::ParseClassFile("9:00\r\n 3\r\nA\r\n\r\nB\r\n"));
    const data::WeekPlan plan = w.Plan();
    EXPECT_EQ(plan.Day(1).startTime, "9:00");
    EXPECT_EQ(plan.Day(1).lessonCount, " 2");
    EXPECT_EQ(plan.Day(1).lessons[0], "A");
    EXPECT_EQ(plan.Day(1).lessons[1], "B");
    EXPECT_EQ(plan.Day(1).lessons[2], "");
    EXPECT_EQ(plan.Day(2), data::DayPlan{});
}

}  // namespace
