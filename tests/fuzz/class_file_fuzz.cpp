// Class file bytes of any kind, read and laid out as the main window shows them: the tokens are
// the first 61 values, and the week is laid out by the rules of the week picture (a count
// taken toward zero, no lessons below 0, at most eight shown, every name of the count skipped).
#include <cmath>
#include <string>

#include "data/class_files.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"
#include "week/week_layout.h"

namespace {

const std::string& Token(const data::WeekTokens& tokens, size_t p) {
    static const std::string empty;
    return p < tokens.size() ? tokens[p] : empty;
}

void CheckLayout(const week::WeekLayout& week, const data::WeekTokens& tokens) {
    size_t p = 0;
    for (int day = 1; day <= data::kDays; ++day) {
        fuzz::Check(week.startTimes[static_cast<size_t>(day)] == Token(tokens, p),
                    "a start time is not its day's first token");
        double count = data::NumberOf(Token(tokens, p + 1));
        p += 2;
        size_t n = count > 0 ? static_cast<size_t>(std::min(std::trunc(count), 1000.0)) : 0;
        for (size_t row = 0; row < week::kLinesPerDay; ++row) {
            const std::string& expected = row < n ? Token(tokens, p + row) : std::string();
            size_t line = static_cast<size_t>(day - 1) * week::kLinesPerDay + row;
            fuzz::Check(week.lessonLines[line] == expected, "a lesson line is wrong");
        }
        p = std::min(p + n, tokens.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    data::WeekTokens tokens = data::ParseClassFile(bytes);
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    for (const std::string& token : tokens) {
        std::string expected = reader.AtEnd() ? std::string() : reader.ReadValue();
        fuzz::Check(token == expected, "a token is not the file's value at its position");
    }

    week::WeekLayout week;
    week.Toggle();  // shown before the refill, which must hide the times again
    week.LayOut(tokens);
    fuzz::Check(week.tokens == tokens, "the week holds other tokens than the file's");
    CheckLayout(week, tokens);
    fuzz::Check(!week.timesShown && week.toggleCaption == week::kShowTimesCaption,
                "the refill left the start times shown");
    week.Toggle();
    for (int day = 1; day <= data::kDays; ++day) {
        const std::string expected =
            data::DayName(day) + " (" + week.startTimes[static_cast<size_t>(day)] + ")";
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
