/*
 * Keeps one class's week together with the captions derived from it: a new plan or a flipped
 * switch is stored first, and the captions are then rebuilt from that state.
 */
#include "week/week_layout.h"

namespace week {

WeekLayout::WeekLayout() { UpdateCaptions(); }

void WeekLayout::UpdateCaptions() {
    for (int day = 1; day <= data::kDays; ++day) {
        std::string& caption = dayCaptions[static_cast<size_t>(day)];
        caption = data::DayName(day);
        if (timesShown) caption += " (" + StartTime(day) + ")";
    }
    // Names what the next Toggle will do, not the present state.
    toggleCaption = timesShown ? kHideTimesCaption : kShowTimesCaption;
}

void WeekLayout::Fill(const data::SchoolFolder& folder) {
    // Emptied first: a file that cannot be read leaves an empty week, not the class before.
    LayOut(data::WeekPlan{});
    LayOut(data::ReadClassFile(folder, classFile));
}

void WeekLayout::LayOut(const data::WeekPlan& week) {
    plan = week;
    timesShown = false;
    UpdateCaptions();
}

const std::string& WeekLayout::StartTime(int day) const { return plan.Day(day).startTime; }

const std::string& WeekLayout::LessonLine(std::size_t k) const {
    // With 8 lines a day, k = 17 gives days index 2 and lessons index 1: day 3, second row.
    return plan.days.at(k / kLinesPerDay).lessons.at(k % kLinesPerDay);
}

void WeekLayout::Toggle() {
    timesShown = !timesShown;
    UpdateCaptions();
}

}  // namespace week
