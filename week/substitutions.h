// Substitutions on one date: the school's lessons that weekday, the lessons of the teachers
// absent, the teachers free to take each one (by the rule of the teachers' check) best first, a
// substitute who would be in two places, and the day's sheet for the staff room. No windows and
// no drawing here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/school_folder.h"
#include "data/substitution_file.h"
#include "data/teacher_file.h"
#include "week/teachers.h"
#include "week/whole_school.h"

namespace week {

// One lesson of a class on the weekday, with who teaches it.
struct DayLesson {
    std::string className;
    int lesson = 0;  // its number 1..8 in the class's day
    std::string name;
    std::string bell;            // as the class's page gives it; empty when unknown
    std::optional<int> minutes;  // the bell as a time of day
    std::vector<std::string> teachers;

    bool operator==(const DayLesson&) const = default;
};

// The school on one date as the substitutions need it.
struct SchoolDay {
    data::Date date;
    int weekday = 0;                      // 1..6, or 7 for a Sunday
    std::vector<std::string> classes;     // the whole school, in registry order
    std::vector<DayLesson> lessons;       // by class in registry order, then by number
    std::vector<std::string> teachers;    // every teacher of the school's classes, each once
    std::vector<std::string> unreadable;  // the class files that could not be read: their
                                          // lessons are not known
    // The lessons of each teacher (places in `lessons`), the lesson names they teach in any
    // class and the classes they teach, by the teachers file.
    std::unordered_map<std::string, std::vector<size_t>> lessonsOf;
    std::unordered_map<std::string, std::unordered_set<std::string>> lessonNamesOf;
    std::unordered_map<std::string, std::unordered_set<std::string>> classesOf;

    // The lesson of the class at that number, if the class has it that day.
    const DayLesson* Find(const std::string& className, int lesson) const;

    std::unordered_map<std::string, size_t> places;  // "class\nnumber" → place in `lessons`
};

// The school's day on `date` from the classes' weeks as their files give them (`weekOf` gives a
// class's week or throws data::FileError), the bell times and the teachers file.
using WeekOf = std::function<data::WeekPlan(const std::string& className)>;
SchoolDay MakeSchoolDay(const data::Date& date, const std::vector<std::string>& classes,
                        const WeekOf& weekOf, const data::BellTimes& bells,
                        const std::optional<data::TeacherFile>& teachers);

// The school's day on `date` from the whole school read once: its pages' lessons and bells that
// weekday; a class whose page could not be read is listed among the unreadable.
SchoolDay MakeSchoolDay(const data::Date& date, const WholeSchool& school);

// The same read from the folder (ReadWholeSchool). Throws data::FileError when a school file
// other than a class file cannot be read.
SchoolDay ReadSchoolDay(const data::SchoolFolder& folder, const data::Date& date);

// The absences and lessons of one date.
struct DateEntries {
    std::vector<data::Absence> absences;            // in file order
    std::vector<data::Substitution> substitutions;  // in file order
};
DateEntries EntriesOf(const data::SubstitutionFile& file, const data::Date& date);

// The lessons of the teacher that day, in the order of `day.lessons`.
std::vector<const DayLesson*> LessonsOfTeacher(const SchoolDay& day, const std::string& teacher);

// A teacher who could take a lesson.
struct Suggestion {
    enum class Rank { SameLesson, SameClass, Other };
    std::string teacher;
    Rank rank = Rank::Other;
    int lessonsThatDay = 0;  // own lessons and lessons already taken for others
    bool inGap = false;      // a lesson of theirs before it and one after: they are in school

    bool operator==(const Suggestion&) const = default;
};

// The teachers free for the lesson, best first: those who teach the same lesson, then those who
// teach the class, then the rest; within each, a gap first, then fewer lessons that day, then
// `less`. Free means not absent (an absence of the date, or the absent teacher of one of its
// lessons) and no lesson at an overlapping time (`lessonMinutes` long; lessons that only touch do
// not overlap), their own nor one they already take for another that date (`taken`, the date's
// lessons, the lesson itself left out). A lesson whose time is unknown gets none.
std::vector<Suggestion> Suggest(const SchoolDay& day, const DayLesson& lesson,
                                const DateEntries& taken, int lessonMinutes,
                                const data::NameLess& less);

// Why `teacher` cannot take the lesson at that time, or nothing when they can: «Петров С. С. в
// это время ведёт урок: 6Б, 9:25, Физика.» or «… уже заменяет: 7В, 9:25, Химия.»; an absent
// teacher is «Петров С. С. отсутствует в этот день.».
std::optional<std::string> WhyNotFree(const SchoolDay& day, const DayLesson& lesson,
                                      const std::string& teacher, const DateEntries& taken,
                                      int lessonMinutes);

// What is wrong with a lesson line of the file against the school's day, as the window and the
// sheet mark it, or an empty text: «класса нет в школе», «у класса нет 5-го урока в этот день»,
// «этот урок ведёт не Иванова И. П.», «учителя «Новиков» нет в школе».
std::string ProblemOf(const SchoolDay& day, const data::Substitution& substitution);

// One line of the day's sheet.
struct SheetSubstitution {
    std::string time;  // the lesson's bell, or empty
    std::string className;
    int lesson = 0;
    std::string lessonText;  // «Математика» or «Математика → Русский язык»
    std::string absent;
    std::string substitute;  // the teacher, or «урок отменён»
    std::string note;        // the note, and what is wrong with the line in brackets
};

// The day's sheet for the staff room.
struct DaySheet {
    std::string title;  // «Замены на вторник, 12 января 2027 г.»
    std::vector<std::string> absent;  // «Иванова И. П. — болезнь», in file order
    std::vector<SheetSubstitution> lines;  // by class in registry order, then by number
    size_t unreadLines = 0;                // lines of the file that could not be read, left out

    bool Empty() const { return lines.empty() && absent.empty(); }
};
DaySheet MakeDaySheet(const SchoolDay& day, const DateEntries& entries);

// «Замены на вторник, 12 января 2027 г.»
std::string DaySheetTitle(const data::Date& date);

}  // namespace week
