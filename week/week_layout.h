// The picture of one class's week: six day captions, six start times and 48 lesson lines, and
// the switch that shows the start times in the captions.
#pragma once

#include <array>
#include <string>

#include "data/class_files.h"

namespace week {

inline constexpr int kLinesPerDay = 8;
inline constexpr int kLessonLines = data::kDays * kLinesPerDay;  // 48

inline constexpr const char* kShowTimesCaption = "Отобразить время начала уроков";
inline constexpr const char* kHideTimesCaption = "Скрыть время начала уроков";

class WeekLayout {
  public:
    WeekLayout();

    // Name of the class file shown: a class name followed by ".txt".
    std::string gruppa;
    data::WeekTokens WeekTokens{};
    // Start time of each day, 1..6 (index 0 unused).
    std::array<std::string, data::kDays + 1> StartTimes{};
    // Line k belongs to day k / 8 + 1 and is row k % 8 of that day's group.
    std::array<std::string, kLessonLines> LessonLines{};
    bool TimesShown = false;
    // What each day group shows as its title, 1..6 (index 0 unused).
    std::array<std::string, data::kDays + 1> DayCaptions{};
    std::string ToggleCaption;

    // `zapolnenie`: refills the whole week from the class file named by gruppa. Raises
    // data::FileError when the file cannot be read.
    void zapolnenie();
    // Lays out tokens already read, as zapolnenie does after reading.
    void LayOut(const data::WeekTokens& tokens);
    // Switches the start times in the day captions on or off.
    void Toggle();

  private:
    void ShowCaptions();
};

}  // namespace week
