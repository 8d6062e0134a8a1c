/*
 * Names days and shifts, reads colour numbers from text, and opens the zero-based arrays of the
 * week and the bell times to callers that count from 1. A number out of range gets a fallback name
 * from the name functions, but an exception from Day and At.
 */
#include "data/school.h"

#include <charconv>

namespace data {

const std::string& DayName(int day) {
    static const std::array<std::string, kDays + 1> names = {
        "", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота",
    };
    if (day < 1 || day > kDays) return names[0];
    return names[static_cast<size_t>(day)];
}

const std::string& ShiftName(int shift) {
    static const std::string first = "Первая смена";
    static const std::string second = "Вторая смена";
    return shift == 1 ? first : second;
}

std::optional<std::int32_t> ColorFromText(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is dropped: "+5" gives 5, while "+-5"
    // keeps its plus and is refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over, as in "12a", or a value past 32 bits, as 2147483648, gives nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Day 0 becomes a huge index after the cast, so at() throws for it too.
DayPlan& WeekPlan::Day(int day) { return days.at(static_cast<size_t>(day - 1)); }

const DayPlan& WeekPlan::Day(int day) const { return days.at(static_cast<size_t>(day - 1)); }

void WeekPlan::Clear() { days.fill(DayPlan{}); }

std::string& BellTimes::At(int shift, int lesson) {
    return shifts.at(static_cast<size_t>(shift - 1)).at(static_cast<size_t>(lesson - 1));
}

const std::string& BellTimes::At(int shift, int lesson) const {
    return shifts.at(static_cast<size_t>(shift - 1)).at(static_cast<size_t>(lesson - 1));
}

}  // namespace data
