// A table saved as comma-separated values, as spreadsheet programs save it: UTF-8 (with or
// without its byte order mark) or Windows-1251, the values separated by commas or by semicolons,
// a value in double quotes keeping its separators, line ends and doubled quotes. The import
// reads a school's timetable grid from such a table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The most rows a table may have: far more than any school's grid.
inline constexpr std::size_t kMaxTableRows = 1'000'000;

// The cells of a table, row by row, each in UTF-8.
struct CsvTable {
    std::vector<std::vector<std::string>> rows;
    bool utf8 = false;     // whether the bytes were read as UTF-8 (else as Windows-1251)
    char separator = ',';  // ',' or ';'

    bool operator==(const CsvTable&) const = default;
};

// Whether the bytes are UTF-8 throughout (ASCII is).
[[nodiscard]] bool IsUtf8(std::string_view bytes);

// The table the bytes hold. The encoding is UTF-8 when the bytes are valid UTF-8, else
// Windows-1251; the separator is the one of ';' and ',' found more often outside quotes in the
// first line that has either (',' when neither). Throws std::length_error past kMaxTableRows.
CsvTable ParseCsv(std::string_view bytes);

}  // namespace data
