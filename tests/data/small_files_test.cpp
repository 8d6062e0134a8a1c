// The bell file, the lesson file and the colour file, byte for byte.
#include <gtest/gtest.h>

#include "data/bell_file.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using Strings = std::vector<std::string>;

class SmallFilesTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    data::Module1 m_;
};

TEST_F(SmallFilesTest, BellTimesRoundTripWithEmptyOnes) {
    for (int p = 1; p <= 8; ++p) m_.Bell(1, p) = p == 4 ? "" : std::to_string(7 + p) + ":30";
    m_.Bell(2, 1) = "13:30";
    m_.Bell(2, 2) = "8,30 ";  // a whole line: commas and spaces are kept
    data::savezvon(m_);
    EXPECT_EQ(ReadBytes("zvonki.txt"),
              "8:30\r\n9:30\r\n10:30\r\n\r\n12:30\r\n13:30\r\n14:30\r\n15:30\r\n*\r\n"
              "13:30\r\n8,30 \r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    data::Module1 back;
    data::ReadBellFile(back);
    EXPECT_EQ(back.BellTimes, m_.BellTimes);
}

TEST_F(SmallFilesTest, BellFileWithoutSeparatorFillsTheFirstShiftOnly) {
    m_.Bell(2, 1) = "kept";
    WriteBytes("zvonki.txt", "1\r\n2\r\n * \r\n");
    data::ReadBellFile(m_);
    EXPECT_EQ(m_.Bell(1, 3), " * ");  // a star with spaces is a time, not the separator
    EXPECT_EQ(m_.Bell(2, 1), "kept");
}

TEST_F(SmallFilesTest, LinesPastTheEighthOfAShiftAreIgnored) {
    std::string bytes;
    for (int i = 1; i <= 10; ++i) bytes += "a" + std::to_string(i) + "\r\n";
    bytes += "*\r\n";
    for (int i = 1; i <= 10; ++i) bytes += "b" + std::to_string(i) + "\r\n";
    WriteBytes("zvonki.txt", bytes);
    data::ReadBellFile(m_);
    EXPECT_EQ(m_.Bell(1, 8), "a8");
    EXPECT_EQ(m_.Bell(2, 1), "b1");
    EXPECT_EQ(m_.Bell(2, 8), "b8");
}

TEST_F(SmallFilesTest, StarAsABellTimeIsRefusedBeforeWriting) {
    WriteBytes("zvonki.txt", "old\r\n");
    m_.Bell(1, 2) = "*";
    try {
        data::savezvon(m_);
        FAIL() << "no error";
    } catch (const data::UnstorableValue& e) {
        EXPECT_EQ(e.problem(), data::StoreProblem::Separator);
    }
    EXPECT_EQ(ReadBytes("zvonki.txt"), "old\r\n");
}

TEST_F(SmallFilesTest, LessonsRoundTrip) {
    data::WriteLessonFile({"Алгебра", "", "Труд, ИЗО"});
    EXPECT_EQ(ReadBytes("uroki.txt"),
              "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\r\n\"\xD2\xF0\xF3\xE4, \xC8\xC7\xCE\"\r\n");
    data::LoadLessons(m_);
    EXPECT_EQ(m_.LessonCount, 3);
    EXPECT_EQ(m_.LessonList[2], "Труд, ИЗО");
    EXPECT_EQ(data::ReadLessonFile(), (Strings{"Алгебра", "", "Труд, ИЗО"}));
}

TEST_F(SmallFilesTest, HandWrittenCommaSplitsAndEmptyFileCountsNothing) {
    WriteBytes("uroki.txt", "a,b\r\n");
    EXPECT_EQ(data::ReadLessonFile(), (Strings{"a", "b"}));
    WriteBytes("uroki.txt", "");
    m_.LessonList[0] = "stale";
    data::LoadLessons(m_);
    EXPECT_EQ(m_.LessonCount, 0);
    EXPECT_EQ(m_.LessonList[0], "stale");  // positions from LessonCount on are not touched
}

TEST_F(SmallFilesTest, LoadLessonsKeepsTheFirst101) {
    std::string bytes;
    for (int i = 0; i < 150; ++i) bytes += "L" + std::to_string(i) + "\r\n";
    WriteBytes("uroki.txt", bytes);
    data::LoadLessons(m_);
    EXPECT_EQ(m_.LessonCount, 101);
    EXPECT_EQ(m_.LessonList[100], "L100");
    EXPECT_EQ(data::ReadLessonFile().size(), 150u);
}

TEST_F(SmallFilesTest, ColourNumbersRoundTrip) {
    data::WriteColorNumbers(16777215, data::kMainWindowText);
    EXPECT_EQ(ReadBytes("config.txt"), " 16777215 \r\n 12648384 \r\n");
    data::LoadOptions(m_);
    EXPECT_EQ(m_.PendingBackColor, 16777215);
    EXPECT_EQ(m_.PendingForeColor, "12648384");
    data::WriteColorNumbers(data::kButtonFace, data::kButtonText);
    EXPECT_EQ(ReadBytes("config.txt"), "-2147483633 \r\n-2147483630 \r\n");
}

TEST_F(SmallFilesTest, RewriteBackColorKeepsTheSecondLineAsItStood) {
    WriteBytes("config.txt", " 255 \r\n  65280  \r\n");
    EXPECT_EQ(data::RewriteBackColor(16777215, "x"), "  65280  ");
    EXPECT_EQ(ReadBytes("config.txt"), " 16777215 \r\n  65280  \r\n");
    WriteBytes("config.txt", " 255 \r\n");
    data::RewriteBackColor(0, "-2147483630");
    EXPECT_EQ(ReadBytes("config.txt"), " 0 \r\n-2147483630\r\n");
}

struct ColorCase {
    const char* name;
    std::string bytes;
    std::int32_t back;
    std::string fore;
};

class LoadOptionsTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(LoadOptionsTest, FallsBackToTheDesignColours) {
    TempFolder folder;
    WriteBytes("config.txt", GetParam().bytes);
    data::Module1 m;
    m.PendingBackColor = 1;
    data::LoadOptions(m);
    EXPECT_EQ(m.PendingBackColor, GetParam().back);
    EXPECT_EQ(m.PendingForeColor, GetParam().fore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOptionsTest,
    ::testing::Values(ColorCase{"Both", " 255 \r\n 0 \r\n", 255, "0"},
                      ColorCase{"OneLine", " 255 \r\n", 255, "-2147483630"},
                      ColorCase{"Empty", "", data::kButtonFace, "-2147483630"},
                      ColorCase{"Words", "red\r\nblue\r\n", data::kButtonFace, "blue"},
                      ColorCase{"TooLarge", "4294967295\r\n1\r\n", data::kButtonFace, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorFromTextTest, WholeNumbersOfThirtyTwoBitsOnly) {
    EXPECT_EQ(data::ColorFromText(" 16777215 "), 16777215);
    EXPECT_EQ(data::ColorFromText("-2147483633"), data::kButtonFace);
    EXPECT_EQ(data::ColorFromText("+5"), 5);
    EXPECT_FALSE(data::ColorFromText("").has_value());
    EXPECT_FALSE(data::ColorFromText("12abc").has_value());
    EXPECT_FALSE(data::ColorFromText("+-5").has_value());
    EXPECT_FALSE(data::ColorFromText("2147483648").has_value());
}

TEST_F(SmallFilesTest, MissingFilesAreFileErrors) {
    EXPECT_THROW(data::ReadBellFile(m_), data::FileError);
    EXPECT_THROW(data::LoadLessons(m_), data::FileError);
    EXPECT_THROW(data::LoadOptions(m_), data::FileError);
    EXPECT_THROW(data::RewriteBackColor(0, ""), data::FileError);
}

}  // namespace
