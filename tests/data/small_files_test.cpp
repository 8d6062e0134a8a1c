// The bell file, the lesson file and the colour file, byte for byte.
#include <gtest/gtest.h>

#include "data/bell_file.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Strings = std::vector<std::string>;

// The three formats as bytes.
class SmallFilesTest : public ::testing::Test {
  protected:
    // A new fixture is built for each test, so both values start out as default ones.
    data::BellTimes bells_;
    data::LessonList lessons_;
};

// The same files through the school folder.
class SmallFilesOnDiskTest : public SmallFilesTest {
  protected:
    TempFolder folder_;
    // Declared after folder_, from which it is made.
    const data::SchoolFolder school_ = folder_.school();
};

TEST_F(SmallFilesTest, BellTimesRoundTripWithEmptyOnes) {
    // Gives "8:30" for the first bell up to "15:30" for the eighth, with the fourth left empty in
    // the middle of the shift.
    for (int p = 1; p <= 8; ++p) bells_.At(1, p) = p == 4 ? "" : std::to_string(7 + p) + ":30";
    bells_.At(2, 1) = "13:30";
    bells_.At(2, 2) = "8,30 ";  // a whole line: commas and spaces are kept
    const std::string bytes = data::BellFileBytes(bells_);
    // An empty time is written as an empty line, so the times after it keep their positions. The
    // second shift has two times and therefore ends in six empty lines.
    EXPECT_EQ(bytes,
              "8:30\r\n9:30\r\n10:30\r\n\r\n12:30\r\n13:30\r\n14:30\r\n15:30\r\n*\r\n"
              "13:30\r\n8,30 \r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    data::BellTimes back;
    data::ParseBellFile(bytes, back);
    EXPECT_EQ(back, bells_);
}

TEST_F(SmallFilesOnDiskTest, BellTimesWrittenAndReadThroughTheFolder) {
    bells_.At(1, 1) = "8:30";
    bells_.At(2, 8) = "20:30";
    data::WriteBellFile(school_, bells_);
    EXPECT_EQ(folder_.Read("zvonki.txt"), data::BellFileBytes(bells_));
    data::BellTimes back;
    data::ReadBellFile(school_, back);
    EXPECT_EQ(back, bells_);
}

TEST_F(SmallFilesTest, BellFileWithoutSeparatorFillsTheFirstShiftOnly) {
    // Set beforehand to show that a shift the file does not reach is left as it was, not cleared.
    bells_.At(2, 1) = "kept";
    data::ParseBellFile("1\r\n2\r\n * \r\n", bells_);
    EXPECT_EQ(bells_.At(1, 3), " * ");  // a star with spaces is a time, not the separator
    EXPECT_EQ(bells_.At(2, 1), "kept");
}

TEST_F(SmallFilesTest, LinesPastTheEighthOfAShiftAreIgnored) {
    std::string bytes;
    // Ten lines for a shift of eight: a9 and a10 are dropped, and reading goes on to the star, so
    // b1 still lands in the second shift's first place.
    for (int i = 1; i <= 10; ++i) bytes += "a" + std::to_string(i) + "\r\n";
    bytes += "*\r\n";
    for (int i = 1; i <= 10; ++i) bytes += "b" + std::to_string(i) + "\r\n";
    data::ParseBellFile(bytes, bells_);
    EXPECT_EQ(bells_.At(1, 8), "a8");
    EXPECT_EQ(bells_.At(2, 1), "b1");
    EXPECT_EQ(bells_.At(2, 8), "b8");
}

TEST_F(SmallFilesOnDiskTest, StarAsABellTimeIsRefusedBeforeWriting) {
    folder_.Write("zvonki.txt", "old\r\n");
    // Written out, this time would be read back as the separator, and the times after it would
    // move to the second shift.
    bells_.At(1, 2) = "*";
    EXPECT_THROW(data::BellFileBytes(bells_), data::UnstorableValue);
    // The same refusal through the folder, to show that it comes before the file on disk is
    // touched.
    try {
        data::WriteBellFile(school_, bells_);
        FAIL() << "no error";
    } catch (const data::UnstorableValue& e) {
        EXPECT_EQ(e.problem(), data::StoreProblem::Separator);
    }
    EXPECT_EQ(folder_.Read("zvonki.txt"), "old\r\n");
}

TEST_F(SmallFilesTest, LessonsRoundTrip) {
    const std::string bytes = data::LessonFileBytes({"Алгебра", "", "Труд, ИЗО"});
    // The empty name becomes an empty line, and the name with a comma is quoted so that it is read
    // back as one value.
    EXPECT_EQ(bytes, "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\r\n\"\xD2\xF0\xF3\xE4, \xC8\xC7\xCE\"\r\n");
    // This overload fills a list of fixed size and sets its count; ParseLessonFile returns a
    // vector of whatever length the file gives.
    data::LoadLessons(bytes, lessons_);
    EXPECT_EQ(lessons_.count, 3);
    EXPECT_EQ(lessons_.names[2], "Труд, ИЗО");
    EXPECT_EQ(data::ParseLessonFile(bytes), (Strings{"Алгебра", "", "Труд, ИЗО"}));
}

TEST_F(SmallFilesOnDiskTest, LessonsWrittenAndReadThroughTheFolder) {
    const Strings names = {"Алгебра", "", "Труд, ИЗО"};
    data::WriteLessonFile(school_, names);
    EXPECT_EQ(folder_.Read("uroki.txt"), data::LessonFileBytes(names));
    EXPECT_EQ(data::ReadLessonFile(school_), names);
    data::LoadLessons(school_, lessons_);
    EXPECT_EQ(lessons_.count, 3);
    EXPECT_EQ(lessons_.names[0], "Алгебра");
}

TEST_F(SmallFilesTest, HandWrittenCommaSplitsAndEmptyFileCountsNothing) {
    // Without quotes a comma ends a value just as a line end does.
    EXPECT_EQ(data::ParseLessonFile("a,b\r\n"), (Strings{"a", "b"}));
    lessons_.names[0] = "stale";
    data::LoadLessons("", lessons_);
    EXPECT_EQ(lessons_.count, 0);
    EXPECT_EQ(lessons_.names[0], "stale");  // positions from the count on are not touched
}

TEST_F(SmallFilesTest, LoadLessonsKeepsTheFirst101) {
    std::string bytes;
    // Names run from L0 to L149, so the 101st, the last one kept, is L100 at index 100.
    // ParseLessonFile has no such limit and returns all 150.
    for (int i = 0; i < 150; ++i) bytes += "L" + std::to_string(i) + "\r\n";
    data::LoadLessons(bytes, lessons_);
    EXPECT_EQ(lessons_.count, 101);
    EXPECT_EQ(lessons_.names[100], "L100");
    EXPECT_EQ(data::ParseLessonFile(bytes).size(), 150u);
}

TEST_F(SmallFilesOnDiskTest, ColourNumbersRoundTrip) {
    data::WriteColorNumbers(school_, 16777215, data::kMainWindowText);
    // A number that is not negative gets a space in front, where a negative one has its minus.
    EXPECT_EQ(folder_.Read("config.txt"), " 16777215 \r\n 12648384 \r\n");
    const data::ColorPair pair = data::ReadColorPair(school_);
    EXPECT_EQ(pair.back, 16777215);
    // Read back as text, but without the spaces that surround it in the file.
    EXPECT_EQ(pair.fore, "12648384");
    data::WriteColorNumbers(school_, data::kButtonFace, data::kButtonText);
    EXPECT_EQ(folder_.Read("config.txt"), "-2147483633 \r\n-2147483630 \r\n");
    EXPECT_EQ(data::ColorFileBytes(data::kButtonFace, data::kButtonText),
              "-2147483633 \r\n-2147483630 \r\n");
}

TEST_F(SmallFilesOnDiskTest, RewriteBackColorKeepsTheSecondLineAsItStood) {
    folder_.Write("config.txt", " 255 \r\n  65280  \r\n");
    // The last argument is a fallback for a file without a second line. There is one here, so "x"
    // goes unused and the line comes back with its two spaces on both sides.
    EXPECT_EQ(data::RewriteBackColor(school_, 16777215, "x"), "  65280  ");
    EXPECT_EQ(folder_.Read("config.txt"), " 16777215 \r\n  65280  \r\n");
    folder_.Write("config.txt", " 255 \r\n");
    data::RewriteBackColor(school_, 0, "-2147483630");
    // Now the fallback is used, and it is written just as given: no space follows it, unlike a
    // colour written from a number.
    EXPECT_EQ(folder_.Read("config.txt"), " 0 \r\n-2147483630\r\n");
}

TEST(ColorFileBytesTest, SecondLineAndTheTextColourAsGiven) {
    EXPECT_EQ(data::SecondLine(" 255 \r\n  65280  \r\n", "x"), "  65280  ");
    EXPECT_EQ(data::SecondLine(" 255 \r\n", "x"), "x");
    EXPECT_EQ(data::SecondLine("", "x"), "x");
    EXPECT_EQ(data::ColorFileBytes(0, std::string("-2147483630")), " 0 \r\n-2147483630\r\n");
    try {
        // A line break inside the text would turn one colour into two lines of the file, so it is
        // refused.
        data::ColorFileBytes(0, std::string("1\r\n2"));
        FAIL() << "no error";
    } catch (const data::UnstorableValue& e) {
        EXPECT_EQ(e.problem(), data::StoreProblem::LineBreak);
    }
}

// One file and the pair expected from it. The name becomes part of the test's name, so it must be
// unique and hold no spaces.
struct ColorCase {
    const char* name;
    std::string bytes;
    std::int32_t back;
    std::string fore;
};

class ParseColorPairTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ParseColorPairTest, FallsBackToTheDesignColours) {
    const data::ColorPair pair = data::ParseColorPair(GetParam().bytes);
    EXPECT_EQ(pair.back, GetParam().back);
    EXPECT_EQ(pair.fore, GetParam().fore);
}

// The two lines fall back separately. With "red" and "blue" the background is not a number and
// becomes the design's, while the text colour is kept as the word it is. 4294967295 does not fit
// in 32 signed bits, so it counts as no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseColorPairTest,
    ::testing::Values(ColorCase{"Both", " 255 \r\n 0 \r\n", 255, "0"},
                      ColorCase{"OneLine", " 255 \r\n", 255, "-2147483630"},
                      ColorCase{"Empty", "", data::kButtonFace, "-2147483630"},
                      ColorCase{"Words", "red\r\nblue\r\n", data::kButtonFace, "blue"},
                      ColorCase{"TooLarge", "4294967295\r\n1\r\n", data::kButtonFace, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorFromTextTest, WholeNumbersOfThirtyTwoBitsOnly) {
    EXPECT_EQ(data::ColorFromText(" 16777215 "), 16777215);
    EXPECT_EQ(data::ColorFromText("-2147483633"), data::kButtonFace);
    // A plus is accepted, but not with a second sign after it, as "+-5" shows below.
    EXPECT_EQ(data::ColorFromText("+5"), 5);
    EXPECT_FALSE(data::ColorFromText("").has_value());
    EXPECT_FALSE(data::ColorFromText("12abc").has_value());
    EXPECT_FALSE(data::ColorFromText("+-5").has_value());
    // One more than the largest value, 2147483647.
    EXPECT_FALSE(data::ColorFromText("2147483648").has_value());
}

// The design's colours stand in for lines missing from a file, not for a missing file.
// RewriteBackColor fails as well, since it needs the old second line before it can write.
TEST_F(SmallFilesOnDiskTest, MissingFilesAreFileErrors) {
    EXPECT_THROW(data::ReadBellFile(school_, bells_), data::FileError);
    EXPECT_THROW(data::LoadLessons(school_, lessons_), data::FileError);
    EXPECT_THROW(data::ReadColorPair(school_), data::FileError);
    EXPECT_THROW(data::RewriteBackColor(school_, 0, ""), data::FileError);
}

}  // namespace
