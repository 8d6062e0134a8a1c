// The week picture: lesson lines per day group, the start-time switch, and bad counts.
#include "week/week_layout.h"

#include <gtest/gtest.h>

#include "data/class_files.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/class_file_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WeekOf;

// Lines are numbered across the whole week, eight to a day, so a lesson sits at (day - 1) * 8 +
// its place counted from 0. Wednesday's first lesson is therefore (3 - 1) * 8 + 0 = 16, however
// few lessons the days before it have.
TEST(WeekLayoutTest, DaysStartInTheirOwnGroups) {
    week::WeekLayout w;
    // Monday 2 lessons, Tuesday none, Wednesday 1; Thursday to Saturday missing.
    w.LayOut(WeekOf({"8:30", "2", "Алгебра", "Физика", "9:00", "0", "8:00", "1", "Химия"}));
    EXPECT_EQ(w.LessonLine(0), "Алгебра");
    EXPECT_EQ(w.LessonLine(1), "Физика");
    // Covers both the unused rest of Monday (2 to 7) and the whole of Tuesday (8 to 15), whose
    // count is 0.
    for (int k = 2; k < 16; ++k) EXPECT_EQ(w.LessonLine(k), "") << k;
    EXPECT_EQ(w.LessonLine(16), "Химия");
    EXPECT_EQ(w.StartTime(2), "9:00");
    EXPECT_EQ(w.StartTime(6), "");
    for (int k = 17; k < 48; ++k) EXPECT_EQ(w.LessonLine(k), "") << k;
}

TEST(WeekLayoutTest, ToggleShowsAndHidesStartTimes) {
    week::WeekLayout w;
    w.LayOut(WeekOf({"8:30", "0"}));
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
    EXPECT_EQ(w.toggleCaption, "Отобразить время начала уроков");
    w.Toggle();
    EXPECT_TRUE(w.timesShown);
    EXPECT_EQ(w.dayCaptions[1], "Понедельник (8:30)");
    // Saturday has no record in these values, so its start time is empty and the brackets stay
    // with nothing between them.
    EXPECT_EQ(w.dayCaptions[6], "Суббота ()");
    EXPECT_EQ(w.toggleCaption, "Скрыть время начала уроков");
    w.Toggle();
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
    EXPECT_EQ(w.dayCaptions[6], "Суббота");
}

// The second toggle must show 9:15: a caption still built from the first week would read 8:30.
TEST(WeekLayoutTest, RefillWhileShownHidesTheTimesAgain) {
    week::WeekLayout w;
    w.LayOut(WeekOf({"8:30", "0"}));
    w.Toggle();
    w.LayOut(WeekOf({"9:15", "0"}));
    EXPECT_FALSE(w.timesShown);
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
    EXPECT_EQ(w.toggleCaption, "Отобразить время начала уроков");
    w.Toggle();
    EXPECT_EQ(w.dayCaptions[1], "Понедельник (9:15)");
}

struct CountCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of ASCII
    // letters, digits or underscores.
    const char* name;
    const char* count;
    int mondayLessons;  // lines of Monday filled
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, OddCountsStayInsideMonday) {
    // Monday's count, then twelve names, then Tuesday's record right after the count's names
    // only when the count is eight or more.
    std::vector<std::string> values = {"8:30", GetParam().count};
    // Twelve names are more than Monday's eight lines, so the counts 8 and 99 can fill the day
    // completely.
    for (int i = 0; i < 12; ++i) values.push_back("L" + std::to_string(i));
    week::WeekLayout w;
    w.LayOut(WeekOf(values));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(w.LessonLine(k), k < GetParam().mondayLessons ? "L" + std::to_string(k) : "")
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

// A count above eight still moves the reading position by its full value: M8 and M9 are passed
// over without being shown, and 9:00 is read as Tuesday's start.
TEST(WeekLayoutTest, LargeCountSkipsTheDaysNamesAndNothingRunsPastTheLastLine) {
    std::vector<std::string> values = {"8:30", "10"};
    for (int i = 0; i < 10; ++i) values.push_back("M" + std::to_string(i));
    // Tuesday's record comes after all ten of Monday's names.
    values.insert(values.end(), {"9:00", "1", "T0"});
    // Only six values follow Wednesday's 99, so the names run out long before the count does.
    // Nothing is asserted about these days; LayOut just has to cope with them.
    for (int day = 3; day <= 6; ++day) values.insert(values.end(), {"x", "99"});
    week::WeekLayout w;
    w.LayOut(WeekOf(values));
    EXPECT_EQ(w.LessonLine(7), "M7");
    EXPECT_EQ(w.LessonLine(8), "T0");
    EXPECT_EQ(w.StartTime(2), "9:00");
}

TEST(WeekLayoutTest, FillReadsTheClassFileOfTheFolder) {
    TempFolder folder;
    // The lesson name is in a single-byte encoding, while the file name below is UTF-8. The space
    // before the count must not stop it from being read as 1.
    const std::string bytes = "8:30\r\n 1\r\n\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n";
    folder.Write("5\xD0\x90.txt", bytes);
    week::WeekLayout w;
    w.classFile = "5А.txt";
    // Shown before the fill, so that the later check of timesShown proves Fill hides the times.
    w.Toggle();
    w.Fill(folder.school());
    EXPECT_EQ(w.LessonLine(0), "Русский");
    EXPECT_EQ(w.StartTime(1), "8:30");
    EXPECT_EQ(w.plan, data::ParseClassFile(bytes)) << "the week kept is not the file's";
    EXPECT_FALSE(w.timesShown);
    w.classFile = "нет.txt";
    // Shown again, so that the failing Fill also has something to reset.
    w.Toggle();
    EXPECT_THROW(w.Fill(folder.school()), data::FileError);
    // The week is emptied before the file is read: a failed read leaves no class shown.
    EXPECT_EQ(w.LessonLine(0), "");
    EXPECT_EQ(w.StartTime(1), "");
    EXPECT_FALSE(w.timesShown);
    EXPECT_EQ(w.dayCaptions[1], "Понедельник");
}

}  // namespace
