#include "week/teachers.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_set>
#include <utility>

#include "week/text_case.h"

namespace week {
namespace {

std::string Key(std::string_view className, std::string_view lesson) {
    // The length first, so that no two pairs of names give the same key.
    std::string key = std::to_string(className.size());
    key += ':';
    key += className;
    key += lesson;
    return key;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AppendLessonsCounted(std::string& text, int count) {
    const int lastTwo = count % 100, last = count % 10;
    const std::string_view word = lastTwo >= 11 && lastTwo <= 14 ? "уроков"
                                  : last == 1                    ? "урок"
                                  : last >= 2 && last <= 4       ? "урока"
                                                                 : "уроков";
    // The number written in place: the check writes one for nearly every line it makes.
    std::array<char, 12> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), count).ptr;
    text.append(digits.data(), static_cast<size_t>(end - digits.data()));
    text += ' ';
    text += word;
}

std::string LessonsCounted(int count) {
    std::string text;
    AppendLessonsCounted(text, count);
    return text;
}

namespace {

// The lessons of a week that have a name, each with its bell.
template <class Visit>
void ForEachLesson(const ClassSheet& sheet, Visit visit) {
    for (const SheetDay& day : sheet.days) {
        for (int row = 1; row <= data::kLessonsPerDay; ++row) {
            const SheetLesson& line = day.lessons[static_cast<size_t>(row - 1)];
            if (line.name.empty()) continue;
            visit(BookedLesson{sheet.className, day.day, row, line.name, line.bell,
                               MinutesOf(line.bell)});
        }
    }
}

// The teachers of a lesson, a name given twice counted once.
std::vector<std::string> DistinctTeachers(const std::vector<std::string>& teachers) {
    std::vector<std::string> distinct;
    for (const std::string& teacher : teachers) {
        if (std::find(distinct.begin(), distinct.end(), teacher) == distinct.end()) {
            distinct.push_back(teacher);
        }
    }
    return distinct;
}

bool ByTime(const BookedLesson& a, const BookedLesson& b) {
    if (a.minutes != b.minutes) {
        if (!a.minutes || !b.minutes) return a.minutes.has_value();  // unknown times last
        return *a.minutes < *b.minutes;
    }
    return a.lesson < b.lesson;
}

bool Involves(const Collision& collision, const std::string& className) {
    return collision.first.className == className || collision.second.className == className;
}

}  // namespace

std::optional<int> MinutesOf(std::string_view bell) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!bell.empty() && blank(bell.front())) bell.remove_prefix(1);
    while (!bell.empty() && blank(bell.back())) bell.remove_suffix(1);
    const size_t mark = bell.find_first_of(":.");
    if (mark == std::string_view::npos || mark == 0 || mark > 2) return std::nullopt;
    const std::string_view hours = bell.substr(0, mark), minutes = bell.substr(mark + 1);
    if (minutes.size() != 2 || !std::all_of(hours.begin(), hours.end(), IsDigit) ||
        !std::all_of(minutes.begin(), minutes.end(), IsDigit)) {
        return std::nullopt;
    }
    // Only digits are left, one or two of them each: the numbers are read in place.
    int h = 0, m = 0;
    std::from_chars(hours.data(), hours.data() + hours.size(), h);
    std::from_chars(minutes.data(), minutes.data() + minutes.size(), m);
    if (h > 23 || m > 59) return std::nullopt;
    return h * 60 + m;
}

TeacherTable::TeacherTable(const data::TeacherFile& file) : lessons_(file.lessons) {
    places_.reserve(lessons_.size());
    for (size_t i = 0; i < lessons_.size(); ++i) {
        places_.emplace(Key(lessons_[i].className, lessons_[i].lesson), i);
    }
}

const std::vector<std::string>& TeacherTable::Of(std::string_view className,
                                                 std::string_view lesson) const {
    static const std::vector<std::string> kNobody;
    auto found = places_.find(Key(className, lesson));
    return found == places_.end() ? kNobody : lessons_[found->second].teachers;
}

std::vector<std::string> TeacherTable::NamesOf(const std::vector<std::string>& classes) const {
    const std::unordered_set<std::string> school(classes.begin(), classes.end());
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const data::LessonTeachers& lesson : lessons_) {
        if (!school.contains(lesson.className)) continue;
        for (const std::string& teacher : lesson.teachers) {
            if (seen.insert(teacher).second) names.push_back(teacher);
        }
    }
    return names;
}

TeacherCheck CheckTeachers(const std::vector<ClassSheet>& sheets,
                           const std::optional<data::TeacherFile>& teachers) {
    TeacherCheck check;
    if (!teachers) return check;
    const TeacherTable table(*teachers);
    std::vector<std::string> classes;
    classes.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) classes.push_back(sheet.className);
    // Teachers by number, in the order the file first names them, whatever the order of the
    // pages; the names are kept once, and each lesson is booked by its place on its page.
    const std::vector<std::string> names = table.NamesOf(classes);
    std::unordered_map<std::string_view, size_t> numbers;
    for (size_t i = 0; i < names.size(); ++i) numbers.emplace(names[i], i);
    struct Booking {
        size_t sheet;
        int row;
        int minutes;
    };
    std::vector<std::array<std::vector<Booking>, data::kDays>> bookings(names.size());
    for (size_t s = 0; s < sheets.size(); ++s) {
        const ClassSheet& sheet = sheets[s];
        if (!sheet.problem.empty()) continue;
        // A class's week holds each of its lessons several times: each is looked up once.
        std::unordered_map<std::string_view, std::vector<size_t>> teachersOf;
        int without = 0;
        std::map<int, int> unknownByDay;
        for (size_t d = 0; d < sheet.days.size(); ++d) {
            for (int row = 1; row <= data::kLessonsPerDay; ++row) {
                const SheetLesson& line = sheet.days[d].lessons[static_cast<size_t>(row - 1)];
                if (line.name.empty()) continue;
                auto found = teachersOf.find(line.name);
                if (found == teachersOf.end()) {
                    std::vector<size_t> taught;
                    for (const std::string& teacher :
                         DistinctTeachers(table.Of(sheet.className, line.name)))
                        taught.push_back(numbers.at(teacher));
                    found = teachersOf.emplace(line.name, std::move(taught)).first;
                }
                if (found->second.empty()) {
                    ++without;
                    continue;
                }
                const std::optional<int> minutes = MinutesOf(line.bell);
                if (!minutes) {
                    ++unknownByDay[static_cast<int>(d) + 1];
                    continue;
                }
                for (size_t teacher : found->second)
                    bookings[teacher][d].push_back({s, row, *minutes});
            }
        }
        for (auto [day, count] : unknownByDay) {
            check.unchecked.push_back({sheet.className, day, count});
        }
        if (without > 0) check.withoutTeacher.push_back({sheet.className, without});
    }
    auto booked = [&](const Booking& booking, size_t d) {
        const ClassSheet& sheet = sheets[booking.sheet];
        const SheetLesson& line = sheet.days[d].lessons[static_cast<size_t>(booking.row - 1)];
        return BookedLesson{sheet.className, static_cast<int>(d) + 1, booking.row, line.name,
                            line.bell,       booking.minutes};
    };
    for (size_t t = 0; t < bookings.size(); ++t) {
        for (size_t d = 0; d < data::kDays; ++d) {
            std::vector<Booking>& day = bookings[t][d];
            // By start, then by lesson row, then in page order; each lesson needs comparing only
            // with those that start before it ends.
            std::stable_sort(day.begin(), day.end(), [](const Booking& a, const Booking& b) {
                return a.minutes != b.minutes ? a.minutes < b.minutes : a.row < b.row;
            });
            for (size_t i = 0; i < day.size(); ++i) {
                const int ends = day[i].minutes + kLessonMinutes;
                for (size_t k = i + 1; k < day.size() && day[k].minutes < ends; ++k) {
                    if (sheets[day[k].sheet].className != sheets[day[i].sheet].className)
                        check.collisions.push_back(
                            {names[t], booked(day[i], d), booked(day[k], d)});
                }
            }
        }
    }
    return check;
}

std::vector<Collision> CollisionsOfClass(const std::vector<ClassSheet>& school,
                                         const ClassSheet& changed,
                                         const std::optional<data::TeacherFile>& teachers) {
    std::vector<ClassSheet> sheets = school;
    auto same = std::find_if(sheets.begin(), sheets.end(), [&](const ClassSheet& sheet) {
        return sheet.className == changed.className;
    });
    if (same != sheets.end()) {
        *same = changed;
    } else {
        sheets.push_back(changed);
    }
    std::vector<Collision> collisions = CheckTeachers(sheets, teachers).collisions;
    std::erase_if(collisions, [&](const Collision& collision) {
        return !Involves(collision, changed.className);
    });
    return collisions;
}

std::string CollisionText(const Collision& collision) {
    const BookedLesson& first = collision.first;
    const BookedLesson& second = collision.second;
    std::string text = collision.teacher + ", " + FoldedCase(data::DayName(first.day)) + " " +
                       first.bell + ": " + first.className + " (" + first.name + ") и " +
                       second.className + " (" + second.name;
    if (second.minutes != first.minutes) text += ", " + second.bell;
    return text + ").";
}

std::string UncheckedText(const UncheckedDay& day) {
    return day.className + ", " + FoldedCase(data::DayName(day.day)) +
           ": учителя не проверены, время уроков неизвестно (" + LessonsCounted(day.lessons) + ").";
}

std::string WithoutTeacherText(const LessonsWithoutTeacher& without) {
    return without.className + ": " + LessonsCounted(without.lessons) + " без учителя.";
}

std::vector<TeacherWeek> TeacherWeeks(const std::vector<ClassSheet>& sheets,
                                      const data::TeacherFile& teachers,
                                      const data::NameLess& less) {
    const TeacherTable table(teachers);
    std::vector<std::string> classes;
    for (const ClassSheet& sheet : sheets) classes.push_back(sheet.className);
    std::vector<std::string> names = table.NamesOf(classes);
    if (less) std::stable_sort(names.begin(), names.end(), less);
    std::vector<TeacherWeek> weeks(names.size());
    std::unordered_map<std::string, size_t> places;
    for (size_t i = 0; i < names.size(); ++i) {
        weeks[i].teacher = names[i];
        places.emplace(names[i], i);
    }
    for (const ClassSheet& sheet : sheets) {
        if (!sheet.problem.empty()) continue;
        ForEachLesson(sheet, [&](const BookedLesson& lesson) {
            for (const std::string& teacher :
                 DistinctTeachers(table.Of(sheet.className, lesson.name))) {
                std::string text = lesson.className + " " + lesson.name;
                if (lesson.minutes) text = lesson.bell + " " + text;
                weeks[places.at(teacher)].days[static_cast<size_t>(lesson.day - 1)].push_back(
                    {lesson, std::move(text)});
            }
        });
    }
    for (TeacherWeek& week : weeks) {
        for (auto& day : week.days) {
            std::stable_sort(day.begin(), day.end(),
                             [](const TeacherWeekLine& a, const TeacherWeekLine& b) {
                                 return ByTime(a.lesson, b.lesson);
                             });
        }
    }
    return weeks;
}

}  // namespace week
