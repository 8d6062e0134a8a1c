// The school's plain values: the week being built, the bell times, the lesson list and the colour
// pair, with the sizes and colour references every part of the program shares.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

inline constexpr int kDays = 6;              // Monday to Saturday
inline constexpr int kLessonsPerDay = 8;     // lessons a day of the week being built holds
inline constexpr int kShifts = 2;            // the bell file's shifts
inline constexpr int kBellsPerShift = 8;     // bell times a shift holds
inline constexpr int kLessonListSize = 101;  // names the lesson list holds, positions 0..100

// A system colour reference: the top bit set and the index of the system colour below it.
inline constexpr std::int32_t SystemColor(int index) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index));
}

// The system colours the windows are drawn in until the user picks others.
inline constexpr std::int32_t kButtonFace = SystemColor(15);
inline constexpr std::int32_t kWindowText = SystemColor(8);
inline constexpr std::int32_t kButtonText = SystemColor(18);
// The main window's own text colour, never changed by applying colours.
inline constexpr std::int32_t kMainWindowText = 0x00C0FFC0;  // 12648384

// The name of day 1..6, Monday to Saturday; anything else gives the empty text.
const std::string& DayName(int day);

// The name of shift 1 or 2 ("Первая смена", "Вторая смена"); anything else gives the second.
const std::string& ShiftName(int shift);

// A colour value written as decimal text (spaces around it allowed), or nothing when the text is
// not a whole number of 32 bits.
[[nodiscard]] std::optional<std::int32_t> ColorFromText(std::string_view text);

// One day of a class's week, as the editor accepts it or as the class file gives it.
struct DayPlan {
    std::string startTime;
    // CountText of the lessons accepted; a day read from its file keeps the count as read.
    std::string lessonCount;
    // Rows 1..8: the editor packs them from the first; a day read from its file keeps the rows
    // its count fills, an empty name leaving its row empty.
    std::array<std::string, kLessonsPerDay> lessons;

    bool operator==(const DayPlan&) const = default;
};

// A class's week, Monday to Saturday: the one read from its file, shown, printed and edited, and
// the one the editor builds and saves.
struct WeekPlan {
    std::array<DayPlan, kDays> days;

    // Day 1..6; any other number throws std::out_of_range.
    DayPlan& Day(int day);
    const DayPlan& Day(int day) const;
    // Empties every field of every day.
    void Clear();

    bool operator==(const WeekPlan&) const = default;
};

// The bell times of both shifts.
struct BellTimes {
    std::array<std::array<std::string, kBellsPerShift>, kShifts> shifts;

    // Shift 1..2, lesson 1..8; any other number throws std::out_of_range.
    std::string& At(int shift, int lesson);
    const std::string& At(int shift, int lesson) const;

    bool operator==(const BellTimes&) const = default;
};

// The lesson names read from the lesson file: positions 0..count-1 hold them; later positions
// keep whatever they held before.
struct LessonList {
    std::array<std::string, kLessonListSize> names;
    std::uint8_t count = 0;

    bool operator==(const LessonList&) const = default;
};

// The colour pair last chosen or read from the colour file, not necessarily applied. The text
// colour is kept as the text read or formed, which need not be a number.
struct ColorPair {
    std::int32_t back = kButtonFace;
    std::string fore = std::to_string(kButtonText);

    bool operator==(const ColorPair&) const = default;
};

}  // namespace data
