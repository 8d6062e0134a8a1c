// The state that lives for the whole run and that several windows share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace data {

inline constexpr int kDays = 6;
inline constexpr int kCells = 10;  // per day: start time, count, eight lessons
inline constexpr int kShifts = 2;
inline constexpr int kBellPositions = 8;  // per shift
inline constexpr int kLessonSlots = 101;  // LessonList positions 0..100

// The system colour references the windows start with (top bit set plus the index).
inline constexpr std::int32_t kButtonFace = -2147483633;  // system colour 15
inline constexpr std::int32_t kButtonText = -2147483630;  // system colour 18
// The main window's own text colour, never changed by applying colours.
inline constexpr std::int32_t kMainWindowText = 0x00C0FFC0;  // 12648384

// `DayNames`: day 1..6, Monday to Saturday; anything else gives the empty text.
const std::string& DayName(int day);

struct Module1 {
    // The day the timetable editor shows, 1..6; 0 until the editor first opens.
    std::int16_t CurrentDay = 0;
    // Bell times by shift 1..2 and lesson number 1..8 (index 0 unused).
    std::array<std::array<std::string, kBellPositions + 1>, kShifts + 1> BellTimes;
    // The timetable being built, by day 1..6 and cell 1..10 (index 0 unused): cell 1 the start
    // time, cell 2 the lesson count as CountText, cells 3..10 the lesson names.
    std::array<std::array<std::string, kCells + 1>, kDays + 1> EditGrid;
    // Lesson names read from the lesson file.
    std::array<std::string, kLessonSlots> LessonList;
    std::uint8_t LessonCount = 0;
    // The colour pair last chosen or read from the colour file, not necessarily applied.
    std::int32_t PendingBackColor = kButtonFace;
    std::string PendingForeColor = std::to_string(kButtonText);
    // The pair in effect on the windows since colours were last applied (nothing before that).
    // A text colour that did not convert to a number is not in effect.
    std::optional<std::int32_t> AppliedBackColor;
    std::optional<std::int32_t> AppliedForeColor;

    std::string& Bell(int shift, int position) { return BellTimes.at(shift).at(position); }
    const std::string& Bell(int shift, int position) const {
        return BellTimes.at(shift).at(position);
    }
    std::string& Grid(int day, int cell) { return EditGrid.at(day).at(cell); }
    const std::string& Grid(int day, int cell) const { return EditGrid.at(day).at(cell); }

    // Sets every cell of EditGrid to the empty text.
    void ClearEditGrid();
};

// A colour value written as decimal text (spaces around it allowed), or nothing when the text is
// not a whole number of 32 bits.
std::optional<std::int32_t> ColorFromText(std::string_view text);

}  // namespace data
