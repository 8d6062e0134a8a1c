// What a printed or exported page of one class holds: the title, the class name and its six days
// as the main window lays them out, each lesson with its bell time; the classes of the whole
// school. No drawing here: the pages and the spreadsheet are made from these values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/class_files.h"
#include "data/school.h"
#include "data/school_folder.h"
#include "data/text_values.h"

namespace week {

inline constexpr const char* kSheetTitle = "Расписание уроков";
// Days on a page: two rows of three, Monday to Wednesday above Thursday to Saturday, as the main
// window shows them.
inline constexpr int kSheetColumns = 3;
inline constexpr int kSheetRows = 2;

struct SheetLesson {
    std::string name;  // the lesson line as the main window shows it; may be empty
    std::string bell;  // the bell time of this lesson, or empty when it has none
    // Where it is, as it follows the name on the pages («каб. 21»); empty in a school without
    // rooms (week::PutRooms).
    std::string room;
    // When it ends by the school's lesson length («9:15»); empty in a school without particulars
    // or for a bell that is no time of day (week::PutSchoolDetails).
    std::string end;
};

// The lesson's time as the pages show it: the bell, and its end after a dash when it has one
// («8:30–9:15»).
std::string LessonTime(const SheetLesson& lesson);

// The lesson line as the pages show it: the name, and the room after it when it has one
// («Алгебра, каб. 21»).
std::string LessonWithRoom(const SheetLesson& lesson);

struct SheetDay {
    int day = 0;               // 1..6, Monday to Saturday
    std::string_view caption;  // the day's name (data::DayName, which lasts as long as the program)
    std::string startTime;     // as the class file gives it
    int lessonCount = 0;       // the last row holding a lesson, 0 for a day without lessons
    std::array<SheetLesson, data::kLessonsPerDay> lessons;  // rows 1..8
};

struct ClassSheet {
    std::string_view title = kSheetTitle;
    std::string className;
    // Why the class's week could not be read (a Russian sentence naming the file); empty when it
    // was read. A page with a problem shows it in place of the days.
    std::string problem;
    std::array<SheetDay, data::kDays> days;  // Monday first
    // The school's name heading the page, and the approval block at its top right: «УТВЕРЖДАЮ»,
    // the director's position, the signature line with the director's name and the approval;
    // both empty in a school without particulars (week::PutSchoolDetails).
    std::string schoolName;
    std::vector<std::string> approval;
};

// Where a start time stands among the bell times: shift 1 or 2 and position 1..8; shift 0 when the
// start time is empty or not a bell time. Blanks at either end count for nothing. A start time of
// both shifts (the first ends at 13:30 and 14:20, the second starts at them) belongs to the shift
// in which each of the day's `lessons` rows has a bell, and where both have, to the one where it
// comes earlier; in every other case the first shift is looked through first.
struct BellPlace {
    int shift = 0;
    int position = 0;
};
BellPlace FindStart(const data::BellTimes& bells, const std::string& startTime, int lessons);

// The bell times without blanks at either end, trimmed once for all the days looked up among
// them (the pages or the check of a whole school); they point into the bell times they were
// made from, which must outlive them.
class TrimmedBells {
  public:
    explicit TrimmedBells(const data::BellTimes& bells);
    // What FindStart finds for a day of `lessons` rows (the last row holding a lesson).
    BellPlace Find(std::string_view startTime, int lessons) const;
    // How many bells the shift has from `position` on, one after another without a blank.
    int BellsFrom(BellPlace place) const;
    // The bell at `position` 1..8 of `shift` 1..2, trimmed.
    std::string_view At(int shift, int position) const { return at_[Index(shift, position)]; }

  private:
    static size_t Index(int shift, int position) {
        return static_cast<size_t>((shift - 1) * data::kBellsPerShift + position - 1);
    }
    std::array<std::string_view, data::kShifts * data::kBellsPerShift> at_;
};

// The last row of the day holding a lesson, as the page counts it; 0 for a day without lessons.
int LessonRows(const data::DayPlan& day);

// The bell time of lesson 1..8 of a day of `lessons` rows whose lessons start at `startTime`: the
// start time is looked up among the bell times (FindStart), and lesson k takes the bell k - 1
// places after it in the same shift while that shift has one. Empty when the start time is empty
// or not a bell time, or the shift has no place left.
std::string BellOf(const data::BellTimes& bells, const std::string& startTime, int lesson,
                   int lessons);

// The page of a class from the week its class file gives, laid out as the main window shows it.
// The week is taken by value: a week read for the page alone gives up its texts to it.
ClassSheet MakeClassSheet(const std::string& className, data::WeekPlan week,
                          const data::BellTimes& bells);

// The page of a class whose file could not be read: the reason in place of the days.
ClassSheet ProblemSheet(const std::string& className, const std::string& problem);

// The week of one class of the folder, as its file gives it. Raises data::FileError when its file
// cannot be read; a name with a path separator has no file in the school folder.
data::WeekPlan ReadClassWeek(const data::SchoolFolder& folder, const std::string& className);

// The page of one class of the folder. Raises data::FileError when its file cannot be read.
ClassSheet ReadClassSheet(const data::SchoolFolder& folder, const std::string& className,
                          const data::BellTimes& bells);

// The classes of the whole school: every distinct non-empty name of the registry, in registry
// order, at its first occurrence.
std::vector<std::string> SchoolClasses(const std::vector<std::string>& registry);

struct SchoolSheets {
    std::vector<ClassSheet> sheets;    // one per class of the whole school
    std::vector<std::string> missing;  // the class files that could not be read, in page order
};

// The pages of the classes given. A class whose file cannot be read becomes a page saying so (in
// the words of data::DescribeFileError) and is listed among the missing ones; the rest are read
// as they are.
SchoolSheets MakeSchoolSheets(const data::SchoolFolder& folder,
                              const std::vector<std::string>& classes,
                              const data::BellTimes& bells);

}  // namespace week
