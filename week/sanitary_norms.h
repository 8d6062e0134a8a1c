// The sanitary norms a school's timetable is checked against, in one table: for each norm, the
// grades it binds, its limit, the document and point it comes from and the period that document
// is in force. A new edition of the documents replaces the table alone.
#pragma once

#include <span>

namespace week {

enum class NormKind {
    LessonsPerDay,          // at most `limit` lessons a day; `limitOnSportDay` on one day of the
                            // week when one of that day's lessons is physical education (0: never)
    LessonsPerSixDayWeek,   // at most `limit` lessons in a week with lessons on Saturday
    LessonsPerFiveDayWeek,  // at most `limit` lessons in a week without them
    NoSaturday,             // the grade studies five days a week: no lessons on Saturday
    FirstShift,             // the grade studies in the first shift
    EarliestStart,          // lessons start no earlier than `limit` minutes after midnight
};

// Where a norm comes from.
struct NormSource {
    const char* citation;      // the document and its point, as the check names them
    const char* document;      // the document alone
    const char* inForceFrom;   // the period the document is in force: from that day
    const char* inForceUntil;  // up to that day, not including it
};

struct Norm {
    NormKind kind;
    int firstGrade;  // the grades the norm binds, 1..11; 0 and 0: every class, with a grade or
    int lastGrade;   // without one
    int limit;
    int limitOnSportDay;
    NormSource source;
};

// Every norm the check applies.
std::span<const Norm> SanitaryNorms();

}  // namespace week
