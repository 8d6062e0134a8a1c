#include "week/week_layout.h"

#include <cmath>

#include "data/text_file.h"

namespace week {

WeekLayout::WeekLayout() { ShowCaptions(); }

void WeekLayout::ShowCaptions() {
    for (int day = 1; day <= data::kDays; ++day) {
        DayCaptions[static_cast<size_t>(day)] = data::DayName(day);
        if (TimesShown)
            DayCaptions[static_cast<size_t>(day)] +=
                " (" + StartTimes[static_cast<size_t>(day)] + ")";
    }
    ToggleCaption = TimesShown ? kHideTimesCaption : kShowTimesCaption;
}

void WeekLayout::zapolnenie() { LayOut(data::ReadClassFile(gruppa)); }

void WeekLayout::LayOut(const data::WeekTokens& tokens) {
    TimesShown = false;
    ShowCaptions();
    LessonLines.fill(std::string());
    WeekTokens = tokens;
    auto token = [&](int p) -> const std::string& {
        static const std::string empty;
        return p < data::kWeekTokenCount ? WeekTokens[static_cast<size_t>(p)] : empty;
    };
    int p = 0;
    for (int day = 1; day <= data::kDays; ++day) {
        StartTimes[static_cast<size_t>(day)] = token(p);
        double count = data::NumberOf(token(p + 1));
        p += 2;
        // A count is taken toward zero; below 0 shows no lessons, above 8 shows the first eight
        // and skips the rest of the day's names, so every day keeps its own group.
        int n = 0;
        if (count > 0)
            n = count >= data::kWeekTokenCount ? data::kWeekTokenCount
                                               : static_cast<int>(std::trunc(count));
        int first = (day - 1) * kLinesPerDay;
        for (int j = 0; j < n; ++j) {
            if (j < kLinesPerDay) LessonLines[static_cast<size_t>(first + j)] = token(p);
            ++p;
        }
        if (p > data::kWeekTokenCount) p = data::kWeekTokenCount;
    }
    ShowCaptions();
}

void WeekLayout::Toggle() {
    TimesShown = !TimesShown;
    ShowCaptions();
}

}  // namespace week
