// Tables saved as comma-separated values by spreadsheet programs: both encodings, both
// separators, quoted values, line ends of every kind, and bytes that are no UTF-8.
#include "data/csv_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/text_codec.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string bytes;
    bool utf8;
    char separator;
    Rows rows;
};

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCases, Read) {
    const CsvCase& c = GetParam();
    const data::CsvTable table = data::ParseCsv(c.bytes);
    EXPECT_EQ(table.utf8, c.utf8);
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(table.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvCases,
    ::testing::Values(CsvCase{"Utf8Semicolons",
                              ";;5А;6Б\r\nПонедельник;1;Алгебра;Физика\r\n",
                              true,
                              ';',
                              {{"", "", "5А", "6Б"}, {"Понедельник", "1", "Алгебра", "Физика"}}},
                      CsvCase{"Cp1251Commas",
                              Cp1251(",,5А,6Б\nПн,1,Алгебра,\n"),
                              false,
                              ',',
                              {{"", "", "5А", "6Б"}, {"Пн", "1", "Алгебра", ""}}},
                      CsvCase{"ByteOrderMark",
                              "\xEF\xBB\xBF"
                              "5А,6Б\r\n",
                              true,
                              ',',
                              {{"5А", "6Б"}}},
                      CsvCase{"QuotedSeparatorsLineEndsAndQuotes",
                              "\"Кружок, шахматы\";\"две\nстроки\";\"«\"\"Эрудит\"\"»\"\r\nх;у",
                              true,
                              ';',
                              {{"Кружок, шахматы", "две\nстроки", "«\"Эрудит\"»"}, {"х", "у"}}},
                      CsvCase{"SeparatorOfTheFirstLineThatHasOne",
                              "\r\nа,б;в;г\r\n",
                              true,
                              ';',
                              {{""}, {"а,б", "в", "г"}}},
                      CsvCase{"OldMacLineEnds", "a,b\rc,d\r", true, ',', {{"a", "b"}, {"c", "d"}}},
                      CsvCase{"Empty", "", true, ',', {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvTableTest, Utf8Validity) {
    EXPECT_TRUE(data::IsUtf8("plain"));
    EXPECT_TRUE(data::IsUtf8("Понедельник"));
    EXPECT_FALSE(data::IsUtf8(Cp1251("Понедельник")));
    EXPECT_FALSE(data::IsUtf8("\xD0"));              // cut short
    EXPECT_FALSE(data::IsUtf8("\xC0\xAF"));          // an overlong form
    EXPECT_FALSE(data::IsUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(data::IsUtf8("\xF4\x90\x80\x80"));  // past the last character
}

TEST(CsvTableTest, TooManyRowsIsRefused) {
    const std::string rows(data::kMaxTableRows + 1, '\n');
    EXPECT_THROW(data::ParseCsv(rows), std::length_error);
}

}  // namespace
