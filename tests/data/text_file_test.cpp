// The file primitives: reading values and lines, writing lines and numbers, conversions, and
// replacing a file safely.
#include "data/text_values.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "data/text_codec.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;
using data::TextReader;
using data::TextWriter;
using testing_support::TempFolder;

// Reads with the in-memory reader and serves as the yardstick for the file-backed reads further
// down. AtEnd is asked before the first read, so empty input gives an empty list, while a lone
// line end gives one empty value.
std::vector<std::string> Values(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    std::vector<std::string> out;
    while (!reader.AtEnd()) out.push_back(reader.ReadValue());
    return out;
}

// The same loop by whole lines: a last line without a line end is still returned, and a final line
// end adds no empty line after it.
std::vector<std::string> Lines(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    std::vector<std::string> out;
    while (!reader.AtEnd()) out.push_back(reader.ReadLine());
    return out;
}

using Strings = std::vector<std::string>;

struct ValueCase {
    const char* name;
    // Windows-1251 bytes as a file holds them, while values is UTF-8: byte C0 is expected back as
    // the Cyrillic letter А.
    std::string bytes;
    Strings values;
};

class ReadValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadValueTest, GivesTheValues) { EXPECT_EQ(Values(GetParam().bytes), GetParam().values); }

// Blanks around an unquoted value are dropped, blanks inside quotes are kept. A comma promises
// another value: "a,\r\nb\r\n" gives a, then an empty value up to the line end, then b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValueTest,
    ::testing::Values(
        ValueCase{"NameEmptyAndSpacedName", "5\xC0\r\n\r\n  7\xC1 \t\r\n", {"5А", "", "7Б"}},
        ValueCase{"CommaSplits", "a,b\r\n", {"a", "b"}},
        ValueCase{"QuotedKeepsCommaAndSpaces", "\" 8,30 \"\r\nx\r\n", {" 8,30 ", "x"}},
        ValueCase{"TrailingCommaGivesEmptyValue", "a,\r\nb\r\n", {"a", "", "b"}},
        ValueCase{"UnclosedQuoteEndsAtLineEnd", "\"abc\r\nd\r\n", {"abc", "d"}},
        ValueCase{"TextAfterClosingQuoteDropped", "\"a\"b,c\r\n", {"a", "c"}},
        ValueCase{"LoneLineFeedEndsLine", "a\nb\n", {"a", "b"}},
        ValueCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}}, ValueCase{"EmptyFile", "", {}},
        ValueCase{"OnlyLineEnd", "\r\n", {""}},
        ValueCase{"QuoteInsideUnquotedIsText", "a\"b\r\n", {"a\"b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLineTest, KeepsCommasQuotesAndSpaces) {
    EXPECT_EQ(Lines("a,b\r\n \"x\" \r\n\r\nlast"), (Strings{"a,b", " \"x\" ", "", "last"}));
    EXPECT_EQ(Lines("a\nb\r\n"), (Strings{"a", "b"}));
}

// A number gets a space in place of a plus sign and a space after it, so 0 becomes " 0 " and a
// negative one starts with its minus. CountText makes a text with the leading space alone, hence "
// 3" without a trailing space.
TEST(PrintLineTest, WritesTextAndNumbersWithTheirSpaces) {
    TextWriter w;
    w.PrintLine(data::CountText(3));
    w.PrintLine("");
    w.PrintLine(std::int64_t{16777215});
    w.PrintLine(std::int64_t{-2147483633});
    w.PrintLine(std::int64_t{0});
    w.PrintLine("Пн");
    EXPECT_EQ(w.Bytes(), " 3\r\n\r\n 16777215 \r\n-2147483633 \r\n 0 \r\n\xCF\xED\r\n");
}

// Reading stops at the first character that cannot continue the number, so "8:30" gives 8. Text
// with no leading number, a lone minus included, gives 0 and not an error.
TEST(NumberOfTest, LeadingNumberOrZero) {
    EXPECT_EQ(data::NumberOf(" 5"), 5);
    EXPECT_EQ(data::NumberOf(""), 0);
    EXPECT_EQ(data::NumberOf("урок"), 0);
    EXPECT_EQ(data::NumberOf("8:30"), 8);
    EXPECT_EQ(data::NumberOf("3.7"), 3.7);
    EXPECT_EQ(data::NumberOf("-5"), -5);
    EXPECT_EQ(data::NumberOf("-"), 0);
    EXPECT_EQ(data::CountText(0), " 0");
}

TEST(CodecTest, EveryByteSurvivesAReadAndWrite) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string text = data::DecodeCp1251(all);
    EXPECT_EQ(data::EncodeCp1251(text), all);
    // Windows-1251 assigns no character to 98. It becomes the control character U+0098, two bytes
    // in UTF-8, so that it can be encoded back to the same byte.
    EXPECT_EQ(data::DecodeCp1251("\x98"), "\xC2\x98");
    EXPECT_EQ(data::DecodeCp1251("\xB8\xA8"), "ёЁ");
    EXPECT_FALSE(data::EncodeCp1251("日").has_value());
}

struct FieldCase {
    const char* name;
    std::string text;
    std::string written;  // empty when refused
    data::StoreProblem problem;
};

class FieldForFileTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldForFileTest, QuotesOrRefusesAndReadsBackUnchanged) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(data::CheckValue(c.text, data::ValueKind::Field), c.problem);
    if (c.problem != data::StoreProblem::None) {
        EXPECT_THROW(data::FieldForFile(c.text), data::UnstorableValue);
        // A refused text has no written form, so there is nothing to read back.
        return;
    }
    std::string written = data::FieldForFile(c.text);
    EXPECT_EQ(written, c.written);
    // The line end is needed for the empty text: "\r\n" reads as one empty value, no bytes at all
    // as none. Comparing with a one-element list also catches a comma that was left unquoted and
    // split the value.
    EXPECT_EQ(Values(*data::EncodeCp1251(written) + "\r\n"), Strings{c.text});
}

// Quotes are added for a comma or for a blank at either end. A quote inside quotes would end the
// value early, so a text that needs quoting and holds a quote is refused, while a"b needs none and
// stays bare. A leading quote counts as needing them, since it would open a quoted value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldForFileTest,
    ::testing::Values(FieldCase{"Plain", "Алгебра", "Алгебра", data::StoreProblem::None},
                      FieldCase{"Empty", "", "", data::StoreProblem::None},
                      FieldCase{"Comma", "8,30", "\"8,30\"", data::StoreProblem::None},
                      FieldCase{"SpaceAtEnd", "8:30 ", "\"8:30 \"", data::StoreProblem::None},
                      FieldCase{"TabAtStart", "\tx", "\"\tx\"", data::StoreProblem::None},
                      FieldCase{"OnlySpaces", "  ", "\"  \"", data::StoreProblem::None},
                      FieldCase{"QuoteInside", "a\"b", "a\"b", data::StoreProblem::None},
                      FieldCase{"LeadingQuote", "\"a", "", data::StoreProblem::QuoteInQuoted},
                      FieldCase{"CommaAndQuote", "a,\"b", "", data::StoreProblem::QuoteInQuoted},
                      FieldCase{"LineBreak", "a\nb", "", data::StoreProblem::LineBreak},
                      FieldCase{"NotInCodePage", "日", "", data::StoreProblem::NotInCodePage}),
    [](const auto& info) { return std::string(info.param.name); });

// The match is exact, because a bell file line that is just a star switches shifts; with a space
// before it, it is an ordinary time.
TEST(CheckValueTest, StarIsOnlyRefusedAsABellTime) {
    EXPECT_EQ(data::CheckValue("*", data::ValueKind::BellTime), data::StoreProblem::Separator);
    EXPECT_EQ(data::CheckValue(" *", data::ValueKind::BellTime), data::StoreProblem::None);
    EXPECT_EQ(data::CheckValue("*", data::ValueKind::Field), data::StoreProblem::None);
    EXPECT_EQ(data::CheckValue("8,30", data::ValueKind::BellTime), data::StoreProblem::None);
}

TEST(RequireStorableTest, RefusesWithTheValueAndTheProblemCheckValueFinds) {
    // Lines are read back whole, so a comma or a trailing space needs no quoting here.
    EXPECT_NO_THROW(data::RequireStorable("8,30 ", data::ValueKind::Line));
    try {
        data::RequireStorable("a\r\nb", data::ValueKind::Line);
        FAIL() << "no error";
    } catch (const data::UnstorableValue& e) {
        EXPECT_EQ(e.value(), "a\r\nb");
        EXPECT_EQ(e.problem(), data::StoreProblem::LineBreak);
    }
    EXPECT_THROW(data::RequireStorable("*", data::ValueKind::BellTime), data::UnstorableValue);
    EXPECT_NO_THROW(data::RequireStorable("*", data::ValueKind::Field));
}

class FileTest : public ::testing::Test {
  protected:
    // The hook is set through a free function and outlasts the test object, so a test that leaves
    // early would otherwise pass its fault on to the next one.
    void TearDown() override { data::SetWriteFaultHook(nullptr); }
    // Must stay declared before school_, which is initialised from it.
    TempFolder folder_;
    const data::SchoolFolder school_ = folder_.school();
};

TEST_F(FileTest, MissingFileNamesFileAndReason) {
    try {
        data::ReadFileBytes(school_, "нет.txt");
        FAIL() << "no error";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "нет.txt");
        EXPECT_EQ(e.operation(), data::FileOperation::Open);
        EXPECT_EQ(e.failure(), data::FileFailure::NotFound);
    }
}

TEST_F(FileTest, ReadsTheBytesAsTheyStand) {
    // The s suffix keeps the length; without it the string would stop at the zero byte in the
    // middle.
    const std::string bytes("\xC0\r\n\0\xFF\n\r"s);
    folder_.Write("a.txt", bytes);
    EXPECT_EQ(data::ReadFileBytes(school_, "a.txt"), bytes);
}

// A file is read a piece at a time: a value, a quote, blanks or a CR LF that falls across two
// pieces, and text dropped once handed out, read as the same bytes at hand do.
TEST_F(FileTest, ValuesAndLinesReadFromAFileAreThoseOfItsBytes) {
    const std::string tail = "\r\n\" q,\t\"  ,  b \r\n\r\r\xC0z\n\"open";
    // Grows by 14 bytes a turn and stops at 196616, just past three times 65536, so the second
    // round reaches the tail after several pieces.
    std::string many;
    while (many.size() < 3 * 65536) many += "ab, c\r\n\"d,e\"\r\n";
    for (const std::string& head : {std::string(), many}) {
        // Slides the tail across offset 65536. With no head and a pad of 65535, the CR is byte
        // 65535 and its LF byte 65536; smaller pads put the quoted value there, larger ones the
        // run of x.
        for (size_t pad = 65526; pad <= 65540; ++pad) {
            const std::string bytes = head + std::string(pad, 'x') + tail;
            folder_.Write("f.txt", bytes);
            TextReader values = TextReader::FromFile(school_, "f.txt", data::ReadExtent::AsNeeded);
            Strings read;
            while (!values.AtEnd()) read.push_back(values.ReadValue());
            EXPECT_EQ(read, Values(bytes)) << "head " << head.size() << ", pad " << pad;
            // Lines are read with the other extent, so both ways of opening a file are compared
            // with the in-memory result.
            TextReader lines = TextReader::FromFile(school_, "f.txt", data::ReadExtent::Whole);
            read.clear();
            while (!lines.AtEnd()) read.push_back(lines.ReadLine());
            EXPECT_EQ(read, Lines(bytes)) << "head " << head.size() << ", pad " << pad;
        }
    }
}

TEST_F(FileTest, FolderInPlaceOfFileIsReported) {
    std::filesystem::create_directory(folder_.PathOf("x.txt"));
    try {
        data::ReadFileBytes(school_, "x.txt");
        FAIL() << "no error";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.failure(), data::FileFailure::IsDirectory);
    }
    TextWriter w;
    w.PrintLine("a");
    try {
        data::ReplaceFile(school_, "x.txt", w.Bytes());
        FAIL() << "no error";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "x.txt");
        EXPECT_EQ(e.failure(), data::FileFailure::IsDirectory);
    }
    // The folder is still there and the refused replacement left no temporary beside it.
    EXPECT_EQ(folder_.List(), "x.txt");
}

// Both kinds of temporary file: one without a name where the file system makes it, the hidden
// named one elsewhere.
TEST_F(FileTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "a file without a name" : "a hidden temporary file");
        data::SetUnnamedTemporaries(unnamed);
        // Written anew for both kinds, since the round before ends with the new content in place.
        folder_.Write("a.txt", "old\r\n");
        for (data::WriteStep failing : {data::WriteStep::Open, data::WriteStep::Write,
                                        data::WriteStep::Sync, data::WriteStep::Rename}) {
            // The hook returns an errno value to make a step fail and 0 to let it go on, so the
            // steps before the chosen one really run.
            data::SetWriteFaultHook([failing](data::WriteStep step, const std::string&) {
                return step == failing ? ENOSPC : 0;
            });
            TextWriter w;
            w.PrintLine("new");
            try {
                data::ReplaceFile(school_, "a.txt", w.Bytes());
                // Not FAIL, which would return at once, skip the remaining steps and leave the
                // unnamed setting changed for later tests.
                ADD_FAILURE() << "no error";
            } catch (const data::FileError& e) {
                EXPECT_EQ(e.failure(), data::FileFailure::DiskFull);
                // A failed open, write or sync of the temporary is reported as Write; the rename
                // has its own operation.
                EXPECT_EQ(e.operation(), failing == data::WriteStep::Rename
                                             ? data::FileOperation::Rename
                                             : data::FileOperation::Write);
            }
            EXPECT_EQ(folder_.Read("a.txt"), "old\r\n");
            EXPECT_EQ(folder_.List(), "a.txt");
        }
        // With the fault gone the same call must succeed, which shows that the failures left
        // nothing in its way.
        data::SetWriteFaultHook(nullptr);
        TextWriter w;
        w.PrintLine("new");
        data::ReplaceFile(school_, "a.txt", w.Bytes());
        EXPECT_EQ(folder_.Read("a.txt"), "new\r\n");
        EXPECT_EQ(folder_.List(), "a.txt");
    }
    // TearDown resets the hook but not this setting.
    data::SetUnnamedTemporaries(true);
}

TEST_F(FileTest, FailedAppendLeavesTheFileAsItWas) {
    folder_.Write("r.txt", "a\r\n");
    // Failing at the sync lets the write step through first, so the old content must hold even
    // when the fault comes late.
    data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
        return step == data::WriteStep::Sync ? EIO : 0;
    });
    TextWriter w;
    w.PrintLine("b");
    try {
        data::AppendToFile(school_, "r.txt", w.Bytes());
        ADD_FAILURE() << "no error";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.operation(), data::FileOperation::Append);
    }
    EXPECT_EQ(folder_.Read("r.txt"), "a\r\n");
}

TEST_F(FileTest, UnencodableTextIsRefusedBeforeWriting) {
    folder_.Write("a.txt", "old\r\n");
    TextWriter w;
    w.PrintLine("ok");
    // Printed outside the try block, so PrintLine has to accept the text; the refusal is expected
    // from Bytes or ReplaceFile. The error carries the offending line alone, not the "ok" before
    // it.
    w.PrintLine("日本");
    try {
        data::ReplaceFile(school_, "a.txt", w.Bytes());
        FAIL() << "no error";
    } catch (const data::UnstorableValue& e) {
        EXPECT_EQ(e.value(), "日本");
        EXPECT_EQ(e.problem(), data::StoreProblem::NotInCodePage);
    }
    EXPECT_EQ(folder_.Read("a.txt"), "old\r\n");
}

}  // namespace
