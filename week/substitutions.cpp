#include "week/substitutions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/file_error.h"
#include "data/school_files.h"
#include "week/class_sheet.h"

namespace week {
namespace {

std::string PlaceKey(const std::string& className, int lesson) {
    std::string key = className;
    key += '\n';
    key += std::to_string(lesson);
    return key;
}

// The teachers absent that date: those of its absences and the absent teachers of its lessons.
std::unordered_set<std::string> AbsentOn(const DateEntries& entries) {
    std::unordered_set<std::string> absent;
    for (const data::Absence& a : entries.absences) absent.insert(a.teacher);
    for (const data::Substitution& s : entries.substitutions) absent.insert(s.absent);
    return absent;
}

// A lesson the teacher gives that day at a known time, own or taken for another.
struct Busy {
    int minutes;
    const DayLesson* lesson;
    bool taken;
};

// What the teacher gives that day, the lesson being decided (`lesson`) left out of what they
// take; lessons of unknown time are counted in `unknown`.
std::vector<Busy> BusyOf(const SchoolDay& day, const std::string& teacher, const DayLesson& lesson,
                         const DateEntries& taken, int& unknown) {
    std::vector<Busy> busy;
    unknown = 0;
    if (auto own = day.lessonsOf.find(teacher); own != day.lessonsOf.end()) {
        for (size_t place : own->second) {
            const DayLesson& mine = day.lessons[place];
            if (mine.minutes) {
                busy.push_back({*mine.minutes, &mine, false});
            } else {
                ++unknown;
            }
        }
    }
    for (const data::Substitution& s : taken.substitutions) {
        if (s.substitute != teacher) continue;
        if (s.className == lesson.className && s.lesson == lesson.lesson) continue;
        const DayLesson* other = day.Find(s.className, s.lesson);
        if (other && other->minutes) {
            busy.push_back({*other->minutes, other, true});
        } else {
            ++unknown;
        }
    }
    return busy;
}

bool Overlap(int a, int b, int lessonMinutes) { return std::abs(a - b) < lessonMinutes; }

std::string Ordinal(int number) { return std::to_string(number) + "-го"; }

}  // namespace

const DayLesson* SchoolDay::Find(const std::string& className, int lesson) const {
    auto found = places.find(PlaceKey(className, lesson));
    return found == places.end() ? nullptr : &lessons[found->second];
}

SchoolDay MakeSchoolDay(const data::Date& date, const std::vector<std::string>& classes,
                        const WeekOf& weekOf, const data::BellTimes& bells,
                        const std::optional<data::TeacherFile>& teachers) {
    static const data::TeacherFile kNoTeachers;
    const data::TeacherFile& file = teachers ? *teachers : kNoTeachers;
    SchoolDay day;
    day.date = date;
    day.weekday = data::WeekdayOf(date);
    day.classes = classes;
    const TeacherTable table(file);
    day.teachers = table.NamesOf(classes);
    const std::unordered_set<std::string> school(classes.begin(), classes.end());
    for (const data::LessonTeachers& line : file.lessons) {
        if (!school.contains(line.className)) continue;
        for (const std::string& teacher : line.teachers) {
            day.lessonNamesOf[teacher].insert(line.lesson);
            day.classesOf[teacher].insert(line.className);
        }
    }
    if (day.weekday > data::kDays) return day;
    // Only the date's weekday of each week, its bells found as its page finds them (the bell
    // times trimmed once for every class).
    const TrimmedBells trimmed(bells);
    for (const std::string& className : classes) {
        data::WeekPlan week;
        try {
            week = weekOf(className);
        } catch (const data::FileError&) {
            day.unreadable.push_back(data::ClassFileName(className));
            continue;
        }
        const data::DayPlan& plan = week.Day(day.weekday);
        int lastRow = 0;
        for (int row = 1; row <= data::kLessonsPerDay; ++row)
            if (!plan.lessons[static_cast<size_t>(row - 1)].empty()) lastRow = row;
        const BellPlace start = trimmed.Find(plan.startTime, lastRow);
        for (int row = 1; row <= lastRow; ++row) {
            const std::string& name = plan.lessons[static_cast<size_t>(row - 1)];
            if (name.empty()) continue;
            std::string bell;
            if (start.shift != 0 && start.position + row - 1 <= data::kBellsPerShift)
                bell = std::string(trimmed.At(start.shift, start.position + row - 1));
            DayLesson lesson{className, row, name, bell, MinutesOf(bell), {}};
            for (const std::string& teacher : table.Of(className, name)) {
                if (std::find(lesson.teachers.begin(), lesson.teachers.end(), teacher) ==
                    lesson.teachers.end())
                    lesson.teachers.push_back(teacher);
            }
            const size_t place = day.lessons.size();
            for (const std::string& teacher : lesson.teachers)
                day.lessonsOf[teacher].push_back(place);
            day.places.emplace(PlaceKey(className, row), place);
            day.lessons.push_back(std::move(lesson));
        }
    }
    return day;
}

SchoolDay MakeSchoolDay(const data::Date& date, const WholeSchool& school) {
    std::unordered_map<std::string_view, const ClassSheet*> pages;
    for (const ClassSheet& sheet : school.sheets) pages.emplace(sheet.className, &sheet);
    // The pages' lessons of the weekday as a week of that day alone, their bells as they are.
    SchoolDay day = MakeSchoolDay(
        date, school.classes,
        [&](const std::string& name) {
            auto found = pages.find(name);
            if (found == pages.end() || !found->second->problem.empty())
                throw data::FileError(data::ClassFileName(name), data::FileOperation::Open,
                                      data::FileFailure::Other, 0);
            data::WeekPlan week;
            const int weekday = data::WeekdayOf(date);
            if (weekday <= data::kDays) {
                const SheetDay& sheetDay = found->second->days[static_cast<size_t>(weekday - 1)];
                for (size_t row = 0; row < sheetDay.lessons.size(); ++row)
                    week.days[static_cast<size_t>(weekday - 1)].lessons[row] =
                        sheetDay.lessons[row].name;
            }
            return week;
        },
        {}, school.teachers);
    // The bells as the pages give them.
    for (DayLesson& lesson : day.lessons) {
        const ClassSheet& sheet = *pages.at(lesson.className);
        lesson.bell = sheet.days[static_cast<size_t>(day.weekday - 1)]
                          .lessons[static_cast<size_t>(lesson.lesson - 1)]
                          .bell;
        lesson.minutes = MinutesOf(lesson.bell);
    }
    return day;
}

SchoolDay ReadSchoolDay(const data::SchoolFolder& folder, const data::Date& date) {
    return MakeSchoolDay(date, ReadWholeSchool(folder));
}

DateEntries EntriesOf(const data::SubstitutionFile& file, const data::Date& date) {
    DateEntries entries;
    for (const data::Absence& a : file.absences)
        if (a.date == date) entries.absences.push_back(a);
    for (const data::Substitution& s : file.substitutions)
        if (s.date == date) entries.substitutions.push_back(s);
    return entries;
}

std::vector<const DayLesson*> LessonsOfTeacher(const SchoolDay& day, const std::string& teacher) {
    std::vector<const DayLesson*> lessons;
    if (auto own = day.lessonsOf.find(teacher); own != day.lessonsOf.end()) {
        for (size_t place : own->second) lessons.push_back(&day.lessons[place]);
    }
    return lessons;
}

std::vector<Suggestion> Suggest(const SchoolDay& day, const DayLesson& lesson,
                                const DateEntries& taken, int lessonMinutes,
                                const data::NameLess& less) {
    std::vector<Suggestion> suggestions;
    if (!lesson.minutes) return suggestions;
    const int at = *lesson.minutes;
    const std::unordered_set<std::string> absent = AbsentOn(taken);
    for (const std::string& teacher : day.teachers) {
        if (absent.contains(teacher)) continue;
        int unknown = 0;
        const std::vector<Busy> busy = BusyOf(day, teacher, lesson, taken, unknown);
        bool before = false, after = false, clash = false;
        for (const Busy& b : busy) {
            if (Overlap(b.minutes, at, lessonMinutes)) clash = true;
            if (b.minutes < at) before = true;
            if (b.minutes > at) after = true;
        }
        if (clash) continue;
        Suggestion suggestion{teacher, Suggestion::Rank::Other,
                              static_cast<int>(busy.size()) + unknown, before && after};
        if (auto names = day.lessonNamesOf.find(teacher);
            names != day.lessonNamesOf.end() && names->second.contains(lesson.name)) {
            suggestion.rank = Suggestion::Rank::SameLesson;
        } else if (auto classes = day.classesOf.find(teacher);
                   classes != day.classesOf.end() && classes->second.contains(lesson.className)) {
            suggestion.rank = Suggestion::Rank::SameClass;
        }
        suggestions.push_back(std::move(suggestion));
    }
    std::stable_sort(suggestions.begin(), suggestions.end(),
                     [&](const Suggestion& a, const Suggestion& b) {
                         if (a.rank != b.rank) return a.rank < b.rank;
                         if (a.inGap != b.inGap) return a.inGap;
                         if (a.lessonsThatDay != b.lessonsThatDay)
                             return a.lessonsThatDay < b.lessonsThatDay;
                         return less ? less(a.teacher, b.teacher) : a.teacher < b.teacher;
                     });
    return suggestions;
}

std::optional<std::string> WhyNotFree(const SchoolDay& day, const DayLesson& lesson,
                                      const std::string& teacher, const DateEntries& taken,
                                      int lessonMinutes) {
    if (AbsentOn(taken).contains(teacher)) return teacher + " отсутствует в этот день.";
    if (!lesson.minutes) return std::nullopt;
    int unknown = 0;
    for (const Busy& b : BusyOf(day, teacher, lesson, taken, unknown)) {
        if (!Overlap(b.minutes, *lesson.minutes, lessonMinutes)) continue;
        const std::string where =
            b.lesson->className + ", " + b.lesson->bell + ", " + b.lesson->name + ".";
        return teacher + (b.taken ? " уже заменяет: " : " в это время ведёт урок: ") + where;
    }
    return std::nullopt;
}

std::string ProblemOf(const SchoolDay& day, const data::Substitution& substitution) {
    std::vector<std::string> problems;
    const bool listed = std::find(day.classes.begin(), day.classes.end(), substitution.className) !=
                        day.classes.end();
    const bool unreadable =
        std::find(day.unreadable.begin(), day.unreadable.end(),
                  data::ClassFileName(substitution.className)) != day.unreadable.end();
    if (!listed) {
        problems.push_back("класса нет в школе");
    } else if (day.weekday > data::kDays) {
        problems.push_back("в воскресенье уроков нет");
    } else if (unreadable) {
        problems.push_back("файл класса не прочитан");
    } else if (const DayLesson* lesson = day.Find(substitution.className, substitution.lesson);
               !lesson) {
        problems.push_back("у класса нет " + Ordinal(substitution.lesson) + " урока в этот день");
    } else if (std::find(lesson->teachers.begin(), lesson->teachers.end(), substitution.absent) ==
               lesson->teachers.end()) {
        problems.push_back("этот урок ведёт не " + substitution.absent);
    }
    auto known = [&](const std::string& teacher) {
        return std::find(day.teachers.begin(), day.teachers.end(), teacher) != day.teachers.end();
    };
    if (!known(substitution.absent))
        problems.push_back("учителя «" + substitution.absent + "» нет в школе");
    if (!substitution.substitute.empty() && !known(substitution.substitute))
        problems.push_back("учителя «" + substitution.substitute + "» нет в школе");
    std::string text;
    for (const std::string& problem : problems) {
        if (!text.empty()) text += "; ";
        text += problem;
    }
    return text;
}

std::string DaySheetTitle(const data::Date& date) {
    return "Замены на " + data::LongDateText(date);
}

DaySheet MakeDaySheet(const SchoolDay& day, const DateEntries& entries) {
    DaySheet sheet;
    sheet.title = DaySheetTitle(day.date);
    for (const data::Absence& a : entries.absences)
        sheet.absent.push_back(a.reason.empty() ? a.teacher : a.teacher + " — " + a.reason);
    std::unordered_map<std::string, size_t> classPlaces;
    for (const std::string& name : day.classes) classPlaces.emplace(name, classPlaces.size());
    for (const data::Substitution& s : entries.substitutions)
        classPlaces.emplace(s.className, classPlaces.size());
    std::vector<const data::Substitution*> order;
    for (const data::Substitution& s : entries.substitutions) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(),
                     [&](const data::Substitution* a, const data::Substitution* b) {
                         return std::make_pair(classPlaces.at(a->className), a->lesson) <
                                std::make_pair(classPlaces.at(b->className), b->lesson);
                     });
    for (const data::Substitution* s : order) {
        SheetSubstitution line;
        line.className = s->className;
        line.lesson = s->lesson;
        const DayLesson* lesson = day.Find(s->className, s->lesson);
        if (lesson) line.time = lesson->bell;
        const std::string timetabled = lesson ? lesson->name : std::string();
        if (s->given.empty() || s->given == timetabled) {
            line.lessonText = timetabled;
        } else if (timetabled.empty()) {
            line.lessonText = s->given;
        } else {
            line.lessonText = timetabled + " → " + s->given;
        }
        line.absent = s->absent;
        line.substitute = s->substitute.empty() ? std::string("урок отменён") : s->substitute;
        line.note = s->note;
        if (const std::string problem = ProblemOf(day, *s); !problem.empty()) {
            if (!line.note.empty()) line.note += ' ';
            line.note += "(" + problem + ")";
        }
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

}  // namespace week
