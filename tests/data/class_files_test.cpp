// The class registry and the class files, byte for byte.
#include "data/class_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Strings = std::vector<std::string>;

class ClassFilesTest : public ::testing::Test {
  protected:
    // Fills a day as the editor's acceptance does: start time, count, packed lessons.
    void Accept(int day, const std::string& start, const Strings& lessons) {
        data::DayPlan& plan = week_.Day(day);
        plan.startTime = start;
        plan.lessonCount = data::CountText(static_cast<unsigned>(lessons.size()));
        for (size_t i = 0; i < lessons.size(); ++i) plan.lessons.at(i) = lessons[i];
    }

    data::WeekPlan week_;
};

// Appending and reading the registry and writing class files, through the school folder.
class ClassFilesOnDiskTest : public ClassFilesTest {
  protected:
    TempFolder folder_;
    const data::SchoolFolder school_ = folder_.school();
};

TEST_F(ClassFilesOnDiskTest, AppendOntoAnEmptyRegistry) {
    folder_.Write("raspisaniy.txt", "");
    data::AppendToRegistry(school_, "8Б");
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), "\r\n8\xC1\r\n");
    EXPECT_EQ(data::ReadRegistry(school_), (Strings{"", "8Б"}));
}

TEST_F(ClassFilesOnDiskTest, TwoAppendsOntoARegistryEndingInLineEnd) {
    folder_.Write("raspisaniy.txt", "5\xC0\r\n");
    data::AppendToRegistry(school_, "6А");
    data::AppendToRegistry(school_, "7А");
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), "5\xC0\r\n\r\n6\xC0\r\n\r\n7\xC0\r\n");
    EXPECT_EQ(data::ReadRegistry(school_), (Strings{"5А", "", "6А", "", "7А"}));
}

TEST_F(ClassFilesOnDiskTest, AppendWithoutFinalLineEndAndMissingRegistry) {
    folder_.Write("raspisaniy.txt", "5\xC0");
    data::AppendToRegistry(school_, "6А");
    EXPECT_EQ(data::ReadRegistry(school_), (Strings{"5А", "6А"}));
    std::filesystem::remove(folder_.PathOf("raspisaniy.txt"));
    data::AppendToRegistry(school_, "9В");
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), "\r\n9\xC2\r\n");
}

TEST(RegistryBytesTest, NameThatNeedsQuotesReadsBackFromTheRegistry) {
    const std::string entry = data::RegistryEntryBytes(" 5,А ");
    EXPECT_EQ(entry, "\r\n\" 5,\xC0 \"\r\n");
    EXPECT_EQ(data::ParseRegistry(entry).back(), " 5,А ");
    EXPECT_THROW(data::RegistryEntryBytes("\"5А"), data::UnstorableValue);
}

TEST_F(ClassFilesOnDiskTest, MissingRegistryAndClassFileAreFileErrors) {
    EXPECT_THROW(data::ReadRegistry(school_), data::FileError);
    EXPECT_THROW(data::ReadClassFile(school_, "нет.txt"), data::FileError);
}

TEST_F(ClassFilesTest, MondayOnlyWritesFourLines) {
    Accept(1, "8:30", {"Алгебра", "Физика"});
    const std::string bytes = data::ClassFileBytes(week_);
    EXPECT_EQ(bytes, "8:30\r\n 2\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
    const data::WeekPlan read = data::ParseClassFile(bytes);
    EXPECT_EQ(read.Day(1).startTime, "8:30");
    EXPECT_EQ(read.Day(1).lessonCount, "2");
    EXPECT_EQ(read.Day(1).lessons[1], "Физика");
    for (size_t row = 2; row < 8; ++row) EXPECT_EQ(read.Day(1).lessons[row], "") << row;
    for (int day = 2; day <= 6; ++day) EXPECT_EQ(read.Day(day), data::DayPlan{}) << day;
}

TEST_F(ClassFilesTest, DayNeverAcceptedKeepsLaterDaysInPlace) {
    Accept(1, "8:30", {"A"});
    Accept(3, "9:00", {"B", "C"});
    const std::string bytes = data::ClassFileBytes(week_);
    // Tuesday writes an empty start time and a count of 0.
    EXPECT_EQ(bytes, "8:30\r\n 1\r\nA\r\n\r\n 0\r\n9:00\r\n 2\r\nB\r\nC\r\n");
    const data::WeekPlan read = data::ParseClassFile(bytes);
    const data::DayPlan& tuesday = read.Day(2);
    const data::DayPlan& wednesday = read.Day(3);
    EXPECT_EQ((Strings{tuesday.startTime, tuesday.lessonCount, wednesday.startTime,
                       wednesday.lessonCount, wednesday.lessons[0], wednesday.lessons[1]}),
              (Strings{"", "0", "9:00", "2", "B", "C"}));
}

TEST_F(ClassFilesOnDiskTest, AllEmptyGridWritesAnEmptyFile) {
    folder_.Write("x.txt", "old\r\n");
    data::WriteClassFile(school_, "x", week_);
    EXPECT_EQ(folder_.Read("x.txt"), "");
}

TEST_F(ClassFilesTest, StartTimeWithACommaIsQuotedAndReadsBackWhole) {
    Accept(1, "8,30", {"Рисование, черчение"});
    Accept(2, "9:00", {});
    const std::string bytes = data::ClassFileBytes(week_);
    EXPECT_EQ(bytes.substr(0, 8), "\"8,30\"\r\n");
    const data::WeekPlan read = data::ParseClassFile(bytes);
    EXPECT_EQ(read.Day(1).startTime, "8,30");
    EXPECT_EQ(read.Day(1).lessons[0], "Рисование, черчение");
    EXPECT_EQ(read.Day(2).startTime, "9:00");
}

TEST_F(ClassFilesOnDiskTest, UnstorableLessonWritesNothing) {
    folder_.Write("x.txt", "old\r\n");
    Accept(1, "8:30", {"\"Алгебра"});
    EXPECT_THROW(data::ClassFileBytes(week_), data::UnstorableValue);
    EXPECT_THROW(data::WriteClassFile(school_, "x", week_), data::UnstorableValue);
    EXPECT_EQ(folder_.Read("x.txt"), "old\r\n");
}

TEST_F(ClassFilesOnDiskTest, FileNameIsTheNameInTheSystemEncoding) {
    data::WriteClassFile(school_, "8Б", week_);
    EXPECT_EQ(folder_.List(), "8Б.txt");
    data::WriteClassFile(school_, "", week_);
    EXPECT_TRUE(folder_.Has(".txt"));
}

TEST_F(ClassFilesOnDiskTest, WrittenWeekReadsBackFromTheFolder) {
    Accept(1, "8:30", {"Алгебра", "Физика"});
    data::WriteClassFile(school_, "8Б", week_);
    EXPECT_EQ(folder_.Read("8Б.txt"), data::ClassFileBytes(week_));
    EXPECT_EQ(data::ReadClassFile(school_, "8Б.txt"),
              data::ParseClassFile(data::ClassFileBytes(week_)));
}

TEST(ClassFileBytesTest, ValuesPastPositionSixtyAreIgnored) {
    // Each value is its position, but the counts: nine names for Monday to Friday and eight for
    // Saturday, whose fourth lesson is then the value at position 60.
    std::string bytes;
    for (int i = 0; i < 70; ++i) {
        const bool count = i % 11 == 1 && i < 56;
        bytes += (count     ? std::string("9")
                  : i == 56 ? std::string("8")
                            : std::to_string(i)) +
                 "\r\n";
    }
    const data::WeekPlan read = data::ParseClassFile(bytes);
    EXPECT_EQ(read.Day(1).startTime, "0");
    EXPECT_EQ(read.Day(6).startTime, "55");
    EXPECT_EQ(read.Day(6).lessons[3], "60");
    EXPECT_EQ(read.Day(6).lessons[4], "") << "the value at position 61 was read";
}

// How a class file's values become its week: each day's start time, count and the rows its
// count fills, in the file's order.
struct ReadCase {
    const char* label;
    const char* text;  // the file's lines, before Windows-1251
    data::WeekPlan week;
};

data::WeekPlan Days(std::initializer_list<data::DayPlan> days) {
    data::WeekPlan week;
    size_t d = 0;
    for (const data::DayPlan& day : days) week.days.at(d++) = day;
    return week;
}

class ParseClassFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ParseClassFileTest, GivesTheWeekTheFileSays) {
    const std::string bytes = data::EncodeCp1251(GetParam().text).value();
    EXPECT_EQ(data::ParseClassFile(bytes), GetParam().week);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseClassFileTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"TwoDays", "8:30\r\n 2\r\nА\r\nБ\r\n9:00\r\n 1\r\nВ\r\n",
                 Days({{"8:30", "2", {"А", "Б"}}, {"9:00", "1", {"В"}}})},
        // An empty name keeps its row; the count is kept as the file gives it.
        ReadCase{"EmptyName", "8:30\r\n3\r\nА\r\n\r\nБ\r\n", Days({{"8:30", "3", {"А", "", "Б"}}})},
        // A fraction is taken toward zero; a negative count and a word take no names, so the
        // next value starts the next day.
        ReadCase{
            "OddCounts", "1\r\n2.9\r\nА\r\nБ\r\n2\r\n-4\r\n3\r\nмного\r\n4\r\n0.5\r\n",
            Days(
                {{"1", "2.9", {"А", "Б"}}, {"2", "-4", {}}, {"3", "много", {}}, {"4", "0.5", {}}})},
        // Ten names: eight shown, two skipped, and Tuesday after them.
        ReadCase{
            "TenNames",
            "8:30\r\n10\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n9:00\r\n0\r\n",
            Days({{"8:30", "10", {"1", "2", "3", "4", "5", "6", "7", "8"}}, {"9:00", "0", {}}})},
        // A file that ends inside a day: the rows its count promised stay empty.
        ReadCase{"EndsEarly", "8:30\r\n 5\r\nА\r\n", Days({{"8:30", "5", {"А"}}})},
        // A count larger than the values there are takes the rest of the file.
        ReadCase{"HugeCount", "8:30\r\n999\r\nА\r\n9:00\r\n 1\r\nБ\r\n",
                 Days({{"8:30", "999", {"А", "9:00", "1", "Б"}}})}),
    [](const auto& info) { return std::string(info.param.label); });

// The week the editor starts from when it opens an existing class, and the file saving it writes.
class PackedWeekTest : public testing::TestWithParam<const char*> {};

TEST_P(PackedWeekTest, SavingTheWeekReadWritesTheSameFile) {
    const std::string bytes = data::EncodeCp1251(GetParam()).value();
    EXPECT_EQ(data::ClassFileBytes(data::PackedWeek(data::ParseClassFile(bytes))), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramsOwnFiles, PackedWeekTest,
    testing::Values("8:30\r\n 2\r\nМатематика\r\nЧтение\r\n",
                    // an empty Tuesday between two days, and a day without a start time
                    "8:30\r\n 1\r\nФизика\r\n\r\n 0\r\n\r\n 2\r\nХимия\r\n\"Труд, ИЗО\"\r\n",
                    // all six days, eight lessons on Saturday
                    "1\r\n 0\r\n2\r\n 0\r\n3\r\n 0\r\n4\r\n 0\r\n5\r\n 0\r\n6\r\n 8\r\na\r\nb\r\n"
                    "c\r\nd\r\ne\r\nf\r\ng\r\nh\r\n",
                    ""));

TEST(PackedWeekTest, PacksTheLessonsShownAndCountsThem) {
    // A count of 3 over an empty name: the editor's week holds the two names shown, counted.
    const data::WeekPlan plan =
        data::PackedWeek(data::ParseClassFile("9:00\r\n 3\r\nA\r\n\r\nB\r\n"));
    EXPECT_EQ(plan.Day(1).startTime, "9:00");
    EXPECT_EQ(plan.Day(1).lessonCount, " 2");
    EXPECT_EQ(plan.Day(1).lessons[0], "A");
    EXPECT_EQ(plan.Day(1).lessons[1], "B");
    EXPECT_EQ(plan.Day(1).lessons[2], "");
    EXPECT_EQ(plan.Day(2), data::DayPlan{});
}

TEST(PackedWeekTest, LeavesOutADayAcceptedEmptyAtTheEnd) {
    const data::WeekPlan read = data::ParseClassFile("8:30\r\n 1\r\nA\r\n\r\n 0\r\n");
    EXPECT_EQ(read.Day(2).lessonCount, "0");
    EXPECT_EQ(data::ClassFileBytes(data::PackedWeek(read)), "8:30\r\n 1\r\nA\r\n");
}

struct NameCase {
    const char* label;
    std::string name;
    data::ClassNameProblem problem;
};

class CheckClassNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CheckClassNameTest, Refuses) {
    EXPECT_EQ(data::CheckClassName(GetParam().name), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckClassNameTest,
    ::testing::Values(NameCase{"Plain", "10А", data::ClassNameProblem::None},
                      NameCase{"Empty", "", data::ClassNameProblem::None},
                      NameCase{"CommaQuoted", "5,А", data::ClassNameProblem::None},
                      NameCase{"Slash", "../x", data::ClassNameProblem::PathSeparator},
                      NameCase{"Backslash", "a\\b", data::ClassNameProblem::PathSeparator},
                      NameCase{"Tab", "a\tb", data::ClassNameProblem::ControlChar},
                      NameCase{"LeadingQuote", "\"5А", data::ClassNameProblem::Unstorable},
                      NameCase{"Unencodable", "5日", data::ClassNameProblem::Unstorable},
                      NameCase{"Registry", "Raspisaniy", data::ClassNameProblem::ProgramFile},
                      NameCase{"Colours", "CONFIG", data::ClassNameProblem::ProgramFile},
                      NameCase{"Bells", "zvonki", data::ClassNameProblem::ProgramFile},
                      NameCase{"Lessons", "uroki", data::ClassNameProblem::ProgramFile},
                      NameCase{"LikeButNot", "uroki2", data::ClassNameProblem::None},
                      // 228 bytes with ".txt": the longest whose copies' names fit.
                      NameCase{"LongestLatin", std::string(224, 'x'), data::ClassNameProblem::None},
                      NameCase{"TooLongLatin", std::string(225, 'x'),
                               data::ClassNameProblem::TooLong}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
