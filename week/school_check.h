// The check of the school's timetable against the sanitary norms in force on the day checked: the
// bell file's breaks; for each class of the whole school, the days with more lessons than its
// grade may have (grade 1 by the month), weeks with too many lessons, days in the wrong shift,
// starting too early or ending too late, empty lessons between two lessons, days whose start
// time is no bell time, and the spread of the difficulty of its subjects over the week. Each
// finding is one line in plain Russian naming the norm's source.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/room_file.h"
#include "data/school.h"
#include "data/teacher_file.h"
#include "week/class_sheet.h"
#include "week/sanitary_norms.h"
#include "week/teachers.h"
#include "week/whole_school.h"

namespace week {

// What the check takes besides the school: the day it checks for (the documents in force and
// grade 1's month) and how long the school's lesson lasts (the end of each lesson).
struct CheckOptions {
    CalendarDate date;
    int lessonMinutes = kLessonMinutes;
};

// The heading the bell file's findings stand under, once for the whole school.
inline constexpr const char* kBellsHeading = "Звонки";

inline constexpr int kFirstGrade = 1;
inline constexpr int kLastGrade = 11;

// The grade of a class: the number its name starts with, 1 to 11 («5А» → 5, «10Б» → 10);
// nothing for a name that starts with no such number («Кружок», «12А», «0А»).
std::optional<int> GradeOf(const std::string& className);

enum class FindingKind {
    Problem,     // a norm is broken, or the day has an empty lesson between two lessons
    Warning,     // the day's start time is no bell time: its times are unknown; the difficulty
                 // of the subjects is not spread as the norms ask
    Note,        // the class has no grade, so the norms of the grades were not applied
    Unreadable,  // the class file could not be read
};

// What a finding is about, so that the window that mends it can be opened: the class's week,
// who teaches its lessons, the rooms they are in, or the bell file (the school's own finding,
// its class name kBellsHeading and its day 0).
enum class FindingAbout { Week, Teachers, Rooms, Bells };

// Which of the check's lists a finding is told in: the problems, the warnings (notes among them),
// or the class files not read.
enum class FindingGroup { Problems, Warnings, Unreadable };
[[nodiscard]] FindingGroup GroupOf(FindingKind kind);

// One lesson of a class's week that a finding is about.
struct FindingCell {
    std::string className;
    int day = 0;     // 1..6
    int lesson = 0;  // its row 1..8

    bool operator==(const FindingCell&) const = default;
};

struct Finding {
    FindingKind kind = FindingKind::Problem;
    std::string className;
    int day = 0;       // 1..6, or 0 for the class's week or the class as a whole
    std::string text;  // the whole line: «5А, понедельник: 7 уроков, а можно не больше 6 (…).»
    // The lessons it is about, where it is about lessons rather than a day: a teacher's two
    // lessons at once (the first is the class's own), the hardest subject on a day's edge.
    std::vector<FindingCell> cells;
    FindingAbout about = FindingAbout::Week;
};

// The points of difficulty of one class's week: each day's sum, Monday first. A class without a
// grade has no points.
struct ClassDifficulty {
    std::string className;
    std::optional<int> grade;
    std::array<int, data::kDays> days{};
};

// The findings of one class, the class as a whole first, then its week, then day by day.
std::vector<Finding> CheckClass(const ClassSheet& sheet, const data::BellTimes& bells,
                                const CheckOptions& options);

// The findings of the bell file: breaks shorter than the norm, a shift without its big break.
std::vector<Finding> CheckBells(const data::BellTimes& bells, const CheckOptions& options);

// The findings of the bell file, then of every class, class by class in the order given.
struct SchoolCheck {
    std::vector<Finding> findings;
    // The points of each class's week, in the classes' order (a class whose file could not be
    // read has none).
    std::vector<ClassDifficulty> difficulty;
    // What the report says once at its end, before the documents: the lessons left out of the
    // count, the lessons without points, what the bell file cannot show, documents lapsing.
    std::vector<std::string> notes;
    CalendarDate date;

    // How many findings are problems.
    int Problems() const;
    // Whether some class file could not be read.
    bool HasUnreadable() const;
};
// With the school's teachers file, each class's findings also hold its teachers' (CheckTeachers):
// a teacher in two classes at once (a lesson lasting the options' lesson length) is a problem of
// the class whose lesson starts first, with both lessons; a day whose lessons cannot be checked
// for that is a note; lessons without a
// teacher are a warning of the class. They join the class's findings in day order.
// With the school's rooms file, two classes in one room that is not shared at overlapping times
// (a lesson lasting the options' lesson length) are a problem of the class whose lesson starts
// first, with both lessons (RoomCollisionText).
SchoolCheck CheckSchool(const std::vector<ClassSheet>& sheets, const data::BellTimes& bells,
                        const CheckOptions& options,
                        const std::optional<data::TeacherFile>& teachers = std::nullopt,
                        const std::optional<data::RoomFile>& rooms = std::nullopt);

// The check of the whole school as it was read: CheckSchool over its pages, its bell times, its
// teachers and its rooms, by the lesson length of its particulars where it has them (the options'
// otherwise). A class whose file could not be read is a finding in the words of its page.
SchoolCheck CheckSchool(const WholeSchool& school, const CheckOptions& options);

// The line above the findings: «Найдено замечаний: 3», or «Замечаний нет.» without problems.
std::string CheckHeading(const SchoolCheck& check);

// The window's line above the findings, saying which it counts: «Нарушений: 3, предупреждений:
// 2.», «Нарушений нет, предупреждений: 2.», «Нарушений и предупреждений нет.», and when some
// class file was not read «…, файлов классов не прочитано: 1.» (GroupOf decides which is which).
std::string CheckCounts(const SchoolCheck& check);

// The documents the check applies on the date, each with the period it is in force:
// «Нормы на 4 января 2027 г.: СанПиН 1.2.3685-21 (действует с 1 марта 2021 г. до 1 марта
// 2027 г.), …»; a document applied after it lapsed says so.
std::string NormsApplied(const CalendarDate& date);

// The whole report as the command line prints it: the heading, the findings one a line, the
// notes, and the documents applied; every line ends with a line feed.
std::string CheckReport(const SchoolCheck& check);

}  // namespace week
