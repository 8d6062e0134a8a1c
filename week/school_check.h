// The check of the school's timetable against the sanitary norms: for each class of the whole
// school, the days with more lessons than its grade may have, weeks with too many lessons, days
// in the wrong shift or starting too early, empty lessons between two lessons, and days whose
// start time is no bell time. Each finding is one line in plain Russian naming the norm's source.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/room_file.h"
#include "data/school.h"
#include "data/teacher_file.h"
#include "week/class_sheet.h"
#include "week/teachers.h"
#include "week/whole_school.h"

namespace week {

inline constexpr int kFirstGrade = 1;
inline constexpr int kLastGrade = 11;

// The grade of a class: the number its name starts with, 1 to 11 («5А» → 5, «10Б» → 10);
// nothing for a name that starts with no such number («Кружок», «12А», «0А»).
std::optional<int> GradeOf(const std::string& className);

enum class FindingKind {
    Problem,     // a norm is broken, or the day has an empty lesson between two lessons
    Warning,     // the day's start time is no bell time: its times are unknown
    Note,        // the class has no grade, so the norms of the grades were not applied
    Unreadable,  // the class file could not be read
};

// What a finding is about, so that the window that mends it can be opened: the class's week,
// who teaches its lessons, or the rooms they are in.
enum class FindingAbout { Week, Teachers, Rooms };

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
    // lessons at once (the first is the class's own).
    std::vector<FindingCell> cells;
    FindingAbout about = FindingAbout::Week;
};

// The findings of one class, the class as a whole first, then its week, then day by day.
std::vector<Finding> CheckClass(const ClassSheet& sheet, const data::BellTimes& bells);

// The findings of every class, class by class in the order given.
struct SchoolCheck {
    std::vector<Finding> findings;

    // How many findings are problems.
    int Problems() const;
    // Whether some class file could not be read.
    bool HasUnreadable() const;
};
// With the school's teachers file, each class's findings also hold its teachers' (CheckTeachers):
// a teacher in two classes at once is a problem of the class whose lesson starts first, with
// both lessons; a day whose lessons cannot be checked for that is a note; lessons without a
// teacher are a warning of the class. They join the class's findings in day order.
// With the school's rooms file, two classes in one room that is not shared at overlapping times
// (a lesson lasting `lessonMinutes`) are a problem of the class whose lesson starts first, with
// both lessons (RoomCollisionText).
SchoolCheck CheckSchool(const std::vector<ClassSheet>& sheets, const data::BellTimes& bells,
                        const std::optional<data::TeacherFile>& teachers = std::nullopt,
                        const std::optional<data::RoomFile>& rooms = std::nullopt,
                        int lessonMinutes = kLessonMinutes);

// The check of the whole school as it was read: CheckSchool over its pages, its bell times, its
// teachers and its rooms. A class whose file could not be read is a finding in the words of its
// page.
SchoolCheck CheckSchool(const WholeSchool& school, int lessonMinutes = kLessonMinutes);

// The line above the findings: «Найдено замечаний: 3», or «Замечаний нет.» without problems.
std::string CheckHeading(const SchoolCheck& check);

// The window's line above the findings, saying which it counts: «Нарушений: 3, предупреждений:
// 2.», «Нарушений нет, предупреждений: 2.», «Нарушений и предупреждений нет.», and when some
// class file was not read «…, файлов классов не прочитано: 1.» (GroupOf decides which is which).
std::string CheckCounts(const SchoolCheck& check);

// The documents the check applies, each with the period it is in force:
// «Нормы: СанПиН 1.2.3685-21 (действует с 1 марта 2021 г. до 1 марта 2027 г.), …».
std::string NormsApplied();

// The whole report as the command line prints it: the heading, the findings one a line, and the
// documents applied; every line ends with a line feed.
std::string CheckReport(const SchoolCheck& check);

}  // namespace week
