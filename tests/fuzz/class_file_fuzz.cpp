// Class file bytes of any kind, read and laid out as the main window shows them: the week is made
// of the first 61 values by the rules of the class file (a count taken toward zero, no lessons
// below 1, at most eight kept, every name of the count skipped), and the week picture shows that
// week.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/class_files.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"
#include "week/week_layout.h"

namespace {

using Values = std::array<std::string, data::kClassFileValues>;

// The first 61 values of the bytes, one by one; missing ones are empty.
Values FirstValues(std::string_view bytes) {
    Values values;
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    for (std::string& value : values) value = reader.AtEnd() ? std::string() : reader.ReadValue();
    return values;
}

const std::string& Value(const Values& values, size_t p) {
    static const std::string empty;
    return p < values.size() ? values[p] : empty;
}

void CheckWeek(const data::WeekPlan& week, const Values& values) {
    size_t p = 0;
    for (int day = 1; day <= data::kDays; ++day) {
        const data::DayPlan& plan = week.Day(day);
        fuzz::Check(plan.startTime == Value(values, p),
                    "a start time is not its day's first value");
        fuzz::Check(plan.lessonCount == Value(values, p + 1),
                    "a count is not its day's second value");
        double count = data::NumberOf(Value(values, p + 1));
        p += 2;
        size_t n = count > 0 ? static_cast<size_t>(std::min(std::trunc(count), 1000.0)) : 0;
        for (size_t row = 0; row < plan.lessons.size(); ++row) {
            const std::string& expected = row < n ? Value(values, p + row) : std::string();
            fuzz::Check(plan.lessons[row] == expected, "a lesson is wrong");
        }
        p = std::min(p + n, values.size());
    }
}

void CheckLayout(const week::WeekLayout& shown, const data::WeekPlan& week) {
    for (int day = 1; day <= data::kDays; ++day) {
        fuzz::Check(shown.StartTime(day) == week.Day(day).startTime,
                    "a start time shown is not its day's");
        for (size_t row = 0; row < week::kLinesPerDay; ++row) {
            size_t line = static_cast<size_t>(day - 1) * week::kLinesPerDay + row;
            fuzz::Check(shown.LessonLine(line) == week.Day(day).lessons[row],
                        "a lesson line is wrong");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    const data::WeekPlan plan = data::ParseClassFile(bytes);
    CheckWeek(plan, FirstValues(bytes));

    week::WeekLayout week;
    week.Toggle();  // shown before the refill, which must hide the times again
    week.LayOut(plan);
    fuzz::Check(week.plan == plan, "the week shown is not the file's");
    CheckLayout(week, plan);
    fuzz::Check(!week.timesShown && week.toggleCaption == week::kShowTimesCaption,
                "the refill left the start times shown");
    week.Toggle();
    for (int day = 1; day <= data::kDays; ++day) {
        const std::string expected = data::DayName(day) + " (" + week.StartTime(day) + ")";
        fuzz::Check(week.dayCaptions[static_cast<size_t>(day)] == expected,
                    "a caption with its start time is wrong");
    }
    week.Toggle();
    for (int day = 1; day <= data::kDays; ++day) {
        fuzz::Check(week.dayCaptions[static_cast<size_t>(day)] == data::DayName(day),
                    "two toggles do not give back the day name");
    }
    return 0;
}
