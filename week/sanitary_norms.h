// The sanitary norms a school's timetable is checked against, in one table: for each norm, the
// grades and months it binds, its limits, and the document and point it comes from, each document
// with the period it is in force; the points of difficulty of the subjects; the names of physical
// education and of the lessons outside the count. A new edition of the documents replaces the
// table alone.
#pragma once

#include <compare>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace week {

// A day of the calendar.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    auto operator<=>(const CalendarDate&) const = default;

    // The date written as the school writes it, «01.09.2026» (one-digit day and month allowed,
    // blanks at either end too); nothing for a text that is no day of the calendar.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // The computer's today.
    static CalendarDate Today();
    // The date `days` later (earlier for a negative count).
    CalendarDate Plus(int days) const;
    // «1 сентября 2026 г.», as the report names a date.
    std::string Text() const;
    // «01.09.2026», as the date field and the command line take it.
    std::string Digits() const;
};

// A document of norms and the period it is in force: from `from`, up to `until` not including it.
struct NormDocument {
    const char* name;  // «СанПиН 1.2.3685-21»
    CalendarDate from;
    CalendarDate until;
};

enum class NormKind {
    LessonsPerDay,          // at most `limit` lessons a day; `second` on one day of the week when
                            // one of that day's lessons is physical education (0: never)
    LessonsPerSixDayWeek,   // at most `limit` lessons in a week with lessons on Saturday
    LessonsPerFiveDayWeek,  // at most `limit` lessons in a week without them
    NoSaturday,             // the grade studies five days a week: no lessons on Saturday
    FirstShift,             // the grade studies in the first shift
    EarliestStart,          // lessons start no earlier than `limit` minutes after midnight
    LatestEnd,              // lessons end no later than `limit` minutes after midnight
    ShortestBreak,          // every break of the bell file lasts at least `limit` minutes
    BigBreak,               // one break of `limit` to `second` minutes after the second or the
                            // third lesson, or two of at least `limit` after both
    DifficultySpread,       // the day of the week with the most points of difficulty is Tuesday
                            // or Wednesday, and the hardest subject of a day stands neither on
                            // its first lesson nor on its last unless that is one of lessons
                            // `limit` to `second`; the source names the grade's table of points
};

// Where a norm comes from: a document and its point, or no point where the document's text
// could not be read to confirm one.
struct NormSource {
    const NormDocument* document;
    const char* point;  // «п. 3.4.16», «табл. 6.6», or ""
};

struct Norm {
    NormKind kind;
    int firstGrade;  // the grades the norm binds, 1..11; 0 and 0: every class, with a grade or
    int lastGrade;   // without one
    int firstMonth;  // the months it binds, 1..12, a span that may pass the new year (9..12,
    int lastMonth;   // 1..8); 0 and 0: the whole year
    int limit;
    int second;
    NormSource source;
};

// Every norm of every document, those of one kind in the order of their documents.
std::span<const Norm> SanitaryNorms();

// The norm of the kind for the grade (nothing: a class without one) in the month of the date:
// the one whose document is in force on the date, or when no such document is, the one whose
// document lapsed last before it (a school keeps a check until a new document is in the table).
// Nothing when no norm of the kind binds the grade in that month on that date.
const Norm* NormOn(NormKind kind, std::optional<int> grade, const CalendarDate& date);

// The citation of a norm's source: «СП 2.4.3648-20, п. 3.4.16», or the document alone.
std::string Citation(const NormSource& source);

// Whether the document is in force on the date.
bool InForce(const NormDocument& document, const CalendarDate& date);

// What a lesson name is to the norms, found by the name folded for look-ups (FoldedName), so
// «Физ-ра», «физ. культура» and «Физическая  культура» are one subject.
struct SubjectFacts {
    bool sport = false;            // physical education
    bool extracurricular = false;  // outside the count of lessons («Разговоры о важном»)
    int subject = -1;              // its row of the difficulty tables, -1 for none
};
SubjectFacts SubjectOf(std::string_view lessonName);

// The points of difficulty of a subject row (SubjectFacts::subject) for the grade, 0 when the
// tables give it none for that grade.
int DifficultyPoints(int subject, int grade);

}  // namespace week
