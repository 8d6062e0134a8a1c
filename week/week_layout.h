// The picture of one class's week: six day captions, six start times and 48 lesson lines, and
// the switch that shows the start times in the captions.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "data/class_files.h"
#include "data/school.h"
#include "data/school_folder.h"

namespace week {

inline constexpr int kLinesPerDay = data::kLessonsPerDay;
inline constexpr int kLessonLines = data::kDays * kLinesPerDay;  // 48

inline constexpr const char* kShowTimesCaption = "Отобразить время начала уроков";
inline constexpr const char* kHideTimesCaption = "Скрыть время начала уроков";

class WeekLayout {
  public:
    WeekLayout();

    // Name of the class file shown: a class name followed by ".txt".
    std::string classFile;
    // The week shown, as its class file gives it.
    data::WeekPlan plan;
    bool timesShown = false;
    // What each day group shows as its title, 1..6 (index 0 unused).
    std::array<std::string, data::kDays + 1> dayCaptions{};
    std::string toggleCaption;

    // Refills the whole week from the folder's class file named by classFile. Raises
    // data::FileError when the file cannot be read.
    void Fill(const data::SchoolFolder& folder);
    // Shows a week already read, as Fill does after reading; the start times are hidden.
    void LayOut(const data::WeekPlan& week);
    // The start time of day 1..6.
    const std::string& StartTime(int day) const;
    // Line k, 0..47: row k % 8 of day k / 8 + 1's group.
    const std::string& LessonLine(std::size_t k) const;
    // Switches the start times in the day captions on or off.
    void Toggle();

  private:
    void UpdateCaptions();
};

}  // namespace week
