// The picture of one class's week: six day captions, six start times and 48 lesson lines, and
// the switch that shows the start times in the captions.
#pragma once

#include <array>
#include <string>

#include "data/class_files.h"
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
    // The values last laid out.
    data::WeekTokens tokens{};
    // Start time of each day, 1..6 (index 0 unused).
    std::array<std::string, data::kDays + 1> startTimes{};
    // Line k belongs to day k / 8 + 1 and is row k % 8 of that day's group.
    std::array<std::string, kLessonLines> lessonLines{};
    bool timesShown = false;
    // What each day group shows as its title, 1..6 (index 0 unused).
    std::array<std::string, data::kDays + 1> dayCaptions{};
    std::string toggleCaption;

    // Refills the whole week from the folder's class file named by classFile. Raises
    // data::FileError when the file cannot be read.
    void Fill(const data::SchoolFolder& folder);
    // Lays out tokens already read, as Fill does after reading; the start times are hidden.
    void LayOut(const data::WeekTokens& newTokens);
    // The week laid out, as the editor builds a week: each day's start time, and the lessons
    // shown, packed from the first with their count, so that saving it writes the same file as
    // long as the file was the program's own.
    data::WeekPlan Plan() const;
    // Switches the start times in the day captions on or off.
    void Toggle();

  private:
    void UpdateCaptions();
};

}  // namespace week
