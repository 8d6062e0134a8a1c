// The substitutions file "zameny.txt": for each date, which teachers are absent and why, and
// each of their lessons given by someone else, given as another lesson, or cancelled. Values of
// the program's own rules, Windows-1251 and CR LF like every school file:
//
//   12.01.2027,отсутствует,Иванова И. П.,болезнь          who is absent that date, and why
//   12.01.2027,5А,2,Иванова И. П.,Петров С. С.,,           lesson 2 of 5А taken by Петров С. С.
//   12.01.2027,6Б,3,Иванова И. П.,,,                        lesson 3 of 6Б cancelled
//   12.01.2027,7В,4,Иванова И. П.,Сидорова А. А.,Русский язык,контрольная
//                                                           another lesson given, with a note
//
// A lesson line holds the date, the class, the lesson's number 1..8 in the class's day, the
// absent teacher, who takes it (empty: cancelled), the lesson given (empty: the timetable's) and
// a note. Lines stand by date; within a date the absences first, then the lessons by class in
// registry order and by number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/school_folder.h"

namespace data {

// A date of the calendar.
struct Date {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    auto operator<=>(const Date&) const = default;
    bool operator==(const Date&) const = default;
};

// The date written as the file and the user write it, "ДД.ММ.ГГГГ", or nothing when the text is
// not a date of the calendar (spaces around allowed).
[[nodiscard]] std::optional<Date> DateFromText(std::string_view text);
// "12.01.2027".
std::string DateText(const Date& date);
// The day of the school week of a date: 1..6 for Monday to Saturday, 7 for Sunday.
[[nodiscard]] int WeekdayOf(const Date& date);
// «вторник, 12 января 2027 г.»
std::string LongDateText(const Date& date);

// The word an absence line has in place of a class: no lesson line has it, as a lesson line
// holds seven values and an absence line four.
inline constexpr const char* kAbsentWord = "отсутствует";

// A teacher absent on a date.
struct Absence {
    Date date;
    std::string teacher;
    std::string reason;  // «болезнь», «курсы»; may be empty

    bool operator==(const Absence&) const = default;
};

// One lesson of an absent teacher and what happens to it.
struct Substitution {
    Date date;
    std::string className;
    int lesson = 0;          // its number in the class's day, 1..8
    std::string absent;      // the teacher whose lesson it is
    std::string substitute;  // who takes it; empty: the lesson is cancelled
    std::string given;       // the lesson given instead; empty: the timetable's
    std::string note;

    bool operator==(const Substitution&) const = default;
};

// What the substitutions file holds.
struct SubstitutionFile {
    std::vector<Absence> absences;
    std::vector<Substitution> substitutions;
    // The lines the program could not read (a date that is no date, a lesson number outside
    // 1..8, another count of values, an empty class or teacher), as they stand; they are
    // written back at the end.
    std::vector<std::string> keptLines;

    bool operator==(const SubstitutionFile&) const = default;
};

// What the file's bytes hold. A file of more than kMaxListValues lines throws
// FileError(kSubstitutionFile, Read, TooLarge).
SubstitutionFile ParseSubstitutionFile(std::string_view bytes);

// The bytes of the file in its order; `classes` is the registry, whose order the lessons of a
// date follow (other classes after, in the order first met). Throws UnstorableValue for a text
// that cannot be read back unchanged.
std::string SubstitutionFileBytes(const SubstitutionFile& file,
                                  const std::vector<std::string>& classes);

// The folder's substitutions; a school without the file has none. Throws FileError.
SubstitutionFile ReadSubstitutionFile(const SchoolFolder& folder);

// Replaces the file, with a copy of the previous one. Throws FileError or UnstorableValue
// (before anything is written).
void WriteSubstitutionFile(const SchoolFolder& folder, const SubstitutionFile& file,
                           const std::vector<std::string>& classes);

// The dates whose absences or lessons differ between the two, in order.
std::vector<Date> ChangedDates(const SubstitutionFile& before, const SubstitutionFile& after);

// Every absence and lesson of one date taken out of the file, and those given put in.
void ReplaceDate(SubstitutionFile& file, const Date& date, std::vector<Absence> absences,
                 std::vector<Substitution> substitutions);

// Every name `from` of a teacher, absent or substitute, made `to`.
void RenameTeacherIn(SubstitutionFile& file, const std::string& from, const std::string& to);

}  // namespace data
