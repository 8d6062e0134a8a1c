// The class registry and the class files, byte for byte.
#include "data/class_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using Strings = std::vector<std::string>;

class ClassFilesTest : public ::testing::Test {
  protected:
    // Fills a day as the editor's acceptance does: start time, count, packed lessons.
    void Accept(int day, const std::string& start, const Strings& lessons) {
        grid_.Grid(day, 1) = start;
        grid_.Grid(day, 2) = data::CountText(static_cast<unsigned>(lessons.size()));
        for (size_t i = 0; i < lessons.size(); ++i)
            grid_.Grid(day, 3 + static_cast<int>(i)) = lessons[i];
    }

    TempFolder folder_;
    data::Module1 grid_;
};

TEST_F(ClassFilesTest, AppendOntoAnEmptyRegistry) {
    WriteBytes("raspisaniy.txt", "");
    data::AppendToRegistry("8Б");
    EXPECT_EQ(ReadBytes("raspisaniy.txt"), "\r\n8\xC1\r\n");
    EXPECT_EQ(data::ReadRegistry(), (Strings{"", "8Б"}));
}

TEST_F(ClassFilesTest, TwoAppendsOntoARegistryEndingInLineEnd) {
    WriteBytes("raspisaniy.txt", "5\xC0\r\n");
    data::AppendToRegistry("6А");
    data::AppendToRegistry("7А");
    EXPECT_EQ(ReadBytes("raspisaniy.txt"), "5\xC0\r\n\r\n6\xC0\r\n\r\n7\xC0\r\n");
    EXPECT_EQ(data::ReadRegistry(), (Strings{"5А", "", "6А", "", "7А"}));
}

TEST_F(ClassFilesTest, AppendWithoutFinalLineEndAndMissingRegistry) {
    WriteBytes("raspisaniy.txt", "5\xC0");
    data::AppendToRegistry("6А");
    EXPECT_EQ(data::ReadRegistry(), (Strings{"5А", "6А"}));
    std::filesystem::remove("raspisaniy.txt");
    data::AppendToRegistry("9В");
    EXPECT_EQ(ReadBytes("raspisaniy.txt"), "\r\n9\xC2\r\n");
}

TEST_F(ClassFilesTest, NameThatNeedsQuotesReadsBackFromTheRegistry) {
    WriteBytes("raspisaniy.txt", "");
    data::AppendToRegistry(" 5,А ");
    EXPECT_EQ(ReadBytes("raspisaniy.txt"), "\r\n\" 5,\xC0 \"\r\n");
    EXPECT_EQ(data::ReadRegistry().back(), " 5,А ");
}

TEST_F(ClassFilesTest, MissingRegistryAndClassFileAreFileErrors) {
    EXPECT_THROW(data::ReadRegistry(), data::FileError);
    EXPECT_THROW(data::ReadClassFile("нет.txt"), data::FileError);
}

TEST_F(ClassFilesTest, MondayOnlyWritesFourLines) {
    Accept(1, "8:30", {"Алгебра", "Физика"});
    data::WriteClassFile("8Б", grid_);
    EXPECT_EQ(ReadBytes("8Б.txt"),
              "8:30\r\n 2\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
    data::WeekTokens tokens = data::ReadClassFile("8Б.txt");
    EXPECT_EQ(tokens[0], "8:30");
    EXPECT_EQ(tokens[1], "2");
    EXPECT_EQ(tokens[3], "Физика");
    for (size_t p = 4; p < tokens.size(); ++p) EXPECT_EQ(tokens[p], "") << p;
}

TEST_F(ClassFilesTest, DayNeverAcceptedKeepsLaterDaysInPlace) {
    Accept(1, "8:30", {"A"});
    Accept(3, "9:00", {"B", "C"});
    data::WriteClassFile("x", grid_);
    // Tuesday writes an empty start time and a count of 0.
    EXPECT_EQ(ReadBytes("x.txt"), "8:30\r\n 1\r\nA\r\n\r\n 0\r\n9:00\r\n 2\r\nB\r\nC\r\n");
    data::WeekTokens tokens = data::ReadClassFile("x.txt");
    EXPECT_EQ((Strings{tokens[3], tokens[4], tokens[5], tokens[6], tokens[7], tokens[8]}),
              (Strings{"", "0", "9:00", "2", "B", "C"}));
}

TEST_F(ClassFilesTest, AllEmptyGridWritesAnEmptyFile) {
    WriteBytes("x.txt", "old\r\n");
    data::WriteClassFile("x", grid_);
    EXPECT_EQ(ReadBytes("x.txt"), "");
}

TEST_F(ClassFilesTest, StartTimeWithACommaIsQuotedAndReadsBackWhole) {
    Accept(1, "8,30", {"Рисование, черчение"});
    Accept(2, "9:00", {});
    data::WriteClassFile("x", grid_);
    EXPECT_EQ(ReadBytes("x.txt").substr(0, 8), "\"8,30\"\r\n");
    data::WeekTokens tokens = data::ReadClassFile("x.txt");
    EXPECT_EQ(tokens[0], "8,30");
    EXPECT_EQ(tokens[2], "Рисование, черчение");
    EXPECT_EQ(tokens[3], "9:00");
}

TEST_F(ClassFilesTest, UnstorableLessonWritesNothing) {
    WriteBytes("x.txt", "old\r\n");
    Accept(1, "8:30", {"\"Алгебра"});
    EXPECT_THROW(data::WriteClassFile("x", grid_), data::UnstorableValue);
    EXPECT_EQ(ReadBytes("x.txt"), "old\r\n");
}

TEST_F(ClassFilesTest, FileNameIsTheNameInTheSystemEncoding) {
    data::WriteClassFile("8Б", grid_);
    EXPECT_EQ(testing_support::ListFolder(), "8Б.txt");
    data::WriteClassFile("", grid_);
    EXPECT_TRUE(testing_support::Exists(".txt"));
}

TEST_F(ClassFilesTest, ValuesPastPositionSixtyAreIgnored) {
    std::string bytes;
    for (int i = 0; i < 70; ++i) bytes += std::to_string(i) + "\r\n";
    WriteBytes("x.txt", bytes);
    data::WeekTokens tokens = data::ReadClassFile("x.txt");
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
