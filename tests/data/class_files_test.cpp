// The class registry and the class files, byte for byte.
#include "data/class_files.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(RegistryBytesTest, TheLastEntryIsTheClassShownOrThePreviousOne) {
    EXPECT_EQ(data::LastRegistryClass({"5А", "", "8Б"}, "7В"), "8Б");
    EXPECT_EQ(data::LastRegistryClass({"5А", ""}, "7В"), "");
    EXPECT_EQ(data::LastRegistryClass({}, "7В"), "7В");
}

TEST_F(ClassFilesOnDiskTest, MissingRegistryAndClassFileAreFileErrors) {
    EXPECT_THROW(data::ReadRegistry(school_), data::FileError);
    EXPECT_THROW(data::ReadClassFile(school_, "нет.txt"), data::FileError);
}

TEST_F(ClassFilesTest, MondayOnlyWritesFourLines) {
    Accept(1, "8:30", {"Алгебра", "Физика"});
    const std::string bytes = data::ClassFileBytes(week_);
    EXPECT_EQ(bytes, "8:30\r\n 2\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
    data::WeekTokens tokens = data::ParseClassFile(bytes);
    EXPECT_EQ(tokens[0], "8:30");
    EXPECT_EQ(tokens[1], "2");
    EXPECT_EQ(tokens[3], "Физика");
    for (size_t p = 4; p < tokens.size(); ++p) EXPECT_EQ(tokens[p], "") << p;
}

TEST_F(ClassFilesTest, DayNeverAcceptedKeepsLaterDaysInPlace) {
    Accept(1, "8:30", {"A"});
    Accept(3, "9:00", {"B", "C"});
    const std::string bytes = data::ClassFileBytes(week_);
    // Tuesday writes an empty start time and a count of 0.
    EXPECT_EQ(bytes, "8:30\r\n 1\r\nA\r\n\r\n 0\r\n9:00\r\n 2\r\nB\r\nC\r\n");
    data::WeekTokens tokens = data::ParseClassFile(bytes);
    EXPECT_EQ((Strings{tokens[3], tokens[4], tokens[5], tokens[6], tokens[7], tokens[8]}),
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
    data::WeekTokens tokens = data::ParseClassFile(bytes);
    EXPECT_EQ(tokens[0], "8,30");
    EXPECT_EQ(tokens[2], "Рисование, черчение");
    EXPECT_EQ(tokens[3], "9:00");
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
    std::string bytes;
    for (int i = 0; i < 70; ++i) bytes += std::to_string(i) + "\r\n";
    data::WeekTokens tokens = data::ParseClassFile(bytes);
    EXPECT_EQ(tokens[0], "0");
    EXPECT_EQ(tokens[60], "60");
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
                      NameCase{"LikeButNot", "uroki2", data::ClassNameProblem::None}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
