#include "week/week_layout.h"

#include <cmath>

#include "data/text_values.h"

namespace week {

WeekLayout::WeekLayout() { UpdateCaptions(); }

void WeekLayout::UpdateCaptions() {
    for (int day = 1; day <= data::kDays; ++day) {
        std::string& caption = dayCaptions[static_cast<size_t>(day)];
        caption = data::DayName(day);
        if (timesShown) caption += " (" + startTimes[static_cast<size_t>(day)] + ")";
    }
    toggleCaption = timesShown ? kHideTimesCaption : kShowTimesCaption;
}

void WeekLayout::Fill(const data::SchoolFolder& folder) {
    // Emptied first: a file that cannot be read leaves an empty week, not the class before.
    LayOut(data::WeekTokens{});
    LayOut(data::ReadClassFile(folder, classFile));
}

data::WeekPlan WeekLayout::Plan() const {
    data::WeekPlan plan;
    for (int day = 1; day <= data::kDays; ++day) {
        data::DayPlan& dayPlan = plan.Day(day);
        dayPlan.startTime = startTimes[static_cast<size_t>(day)];
        unsigned count = 0;
        for (int row = 0; row < kLinesPerDay; ++row) {
            const std::string& line =
                lessonLines[static_cast<size_t>((day - 1) * kLinesPerDay + row)];
            if (!line.empty()) dayPlan.lessons[count++] = line;
        }
        // A day with nothing in it stays empty, so that it is written only before a later day.
        if (count > 0 || !dayPlan.startTime.empty()) dayPlan.lessonCount = data::CountText(count);
    }
    return plan;
}

void WeekLayout::LayOut(const data::WeekTokens& newTokens) {
    timesShown = false;
    UpdateCaptions();
    lessonLines.fill(std::string());
    tokens = newTokens;
    auto token = [&](int p) -> const std::string& {
        static const std::string empty;
        return p < data::kWeekTokenCount ? tokens[static_cast<size_t>(p)] : empty;
    };
    int p = 0;
    for (int day = 1; day <= data::kDays; ++day) {
        startTimes[static_cast<size_t>(day)] = token(p);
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
            if (j < kLinesPerDay) lessonLines[static_cast<size_t>(first + j)] = token(p);
            ++p;
        }
        if (p > data::kWeekTokenCount) p = data::kWeekTokenCount;
    }
    UpdateCaptions();
}

void WeekLayout::Toggle() {
    timesShown = !timesShown;
    UpdateCaptions();
}

}  // namespace week
