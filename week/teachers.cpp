#include "week/teachers.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_set>
#include <utility>

#include "week/text_case.h"

namespace week {
namespace {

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
    // Read in place, one character at a time: the check reads a bell for every lesson of the
    // school. Blanks at either end count for nothing; then one or two digits of hours, ':' or
    // '.', and two digits of minutes.
    size_t first = 0, end = bell.size();
    while (first < end && (bell[first] == ' ' || bell[first] == '\t')) ++first;
    while (end > first && (bell[end - 1] == ' ' || bell[end - 1] == '\t')) --end;
    const size_t length = end - first;
    if (length != 4 && length != 5) return std::nullopt;
    const char* text = bell.data() + first;
    const size_t mark = length - 3;  // where ':' or '.' stands
    if (text[mark] != ':' && text[mark] != '.') return std::nullopt;
    int hours = 0;
    for (size_t i = 0; i < mark; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        hours = hours * 10 + (text[i] - '0');
    }
    if (!IsDigit(text[mark + 1]) || !IsDigit(text[mark + 2])) return std::nullopt;
    const int minutes = (text[mark + 1] - '0') * 10 + (text[mark + 2] - '0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

size_t TeacherTable::PlaceHash::operator()(const Place& place) const noexcept {
    const size_t first = std::hash<std::string_view>{}(place.className);
    const size_t second = std::hash<std::string_view>{}(place.lesson);
    return first ^ (second + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
}

TeacherTable::TeacherTable(const data::TeacherFile& file) : lessons_(file.lessons) {
    places_.reserve(lessons_.size());
    for (size_t i = 0; i < lessons_.size(); ++i) {
        places_.emplace(Place{lessons_[i].className, lessons_[i].lesson}, i);
    }
}

const std::vector<std::string>& TeacherTable::Of(std::string_view className,
                                                 std::string_view lesson) const {
    static const std::vector<std::string> kNobody;
    auto found = places_.find(Place{className, lesson});
    return found == places_.end() ? kNobody : lessons_[found->second].teachers;
}

std::vector<std::string> TeacherTable::NamesOf(const std::vector<std::string>& classes) const {
    const std::unordered_set<std::string_view> school(classes.begin(), classes.end());
    std::vector<std::string> names;
    std::unordered_set<std::string_view> seen;
    for (const data::LessonTeachers& lesson : lessons_) {
        if (!school.contains(lesson.className)) continue;
        for (const std::string& teacher : lesson.teachers) {
            if (seen.insert(teacher).second) names.push_back(teacher);
        }
    }
    return names;
}

// What the booking keeps while the classes come one at a time.
struct TeacherBooking::State {
    State(const data::TeacherFile& file, const std::vector<std::string>& classNames, int minutes)
        : classes(classNames), lines(file.lessons), lessonMinutes(minutes) {
        // The school's classes by number, a name given twice numbered once.
        classNumbers.reserve(classes.size());
        classOf.reserve(classes.size());
        for (const std::string& name : classes)
            classOf.push_back(classNumbers.try_emplace(name, classNumbers.size()).first->second);
        ReadLines();
    }

    // The file's lines of the school's classes, read once in file order: each teacher numbered in
    // the order the file first names them, and each line's distinct teachers kept as a range of
    // `taught`, the lines put together by class (a counting sort). A line of a class outside the
    // school names no teacher of it.
    void ReadLines() {
        constexpr size_t kOutside = static_cast<size_t>(-1);  // a class not in the school
        size_t lastClass = kOutside;
        const std::string* lastName = nullptr;
        schoolLines.reserve(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const data::LessonTeachers& line = lines[i];
            // The file keeps a class's lines together: the class is looked up when it changes.
            if (!lastName || *lastName != line.className) {
                auto found = classNumbers.find(line.className);
                lastClass = found == classNumbers.end() ? kOutside : found->second;
                lastName = &line.className;
            }
            if (lastClass == kOutside) continue;
            const size_t from = taught.size();
            for (const std::string& teacher : line.teachers) {
                const size_t number = numbers.try_emplace(teacher, names.size()).first->second;
                if (number == names.size()) names.push_back(teacher);
                if (std::find(taught.begin() + static_cast<std::ptrdiff_t>(from), taught.end(),
                              number) == taught.end())
                    taught.push_back(number);
            }
            schoolLines.push_back({lastClass, i, from, taught.size()});
        }
        classStart.assign(classNumbers.size() + 1, 0);
        for (const Line& line : schoolLines) ++classStart[line.classNumber + 1];
        for (size_t c = 0; c < classNumbers.size(); ++c) classStart[c + 1] += classStart[c];
        byClass.resize(schoolLines.size());
        std::vector<size_t> next(classStart.begin(), classStart.end() - 1);
        for (const Line& line : schoolLines) byClass[next[line.classNumber]++] = &line;
    }

    struct Line {
        size_t classNumber;
        size_t line;
        size_t from, to;  // its teachers in `taught`
    };
    // One lesson of one teacher: its class by its place in `classes`, its day 0..5 and row 1..8,
    // its start, and its name and bell as they stay in the teachers file and the pages or bell
    // times the check is made from.
    struct Booking {
        size_t page;
        int row;
        int minutes;
        const std::string* name;
        std::string_view bell;
    };
    struct Booked {
        size_t run;  // teacher × kDays + day
        Booking booking;
    };
    // A lesson line as a class's week gives it: its name (null for none), its bell and the bell
    // as a time of day.
    struct Lesson {
        const std::string* name;
        std::string_view bell;
        std::optional<int> minutes;
    };

    // One class's lessons, as `lessonOf(day, row)` gives a lesson's name and bell (day 0..5,
    // row 1..8; a null name for none).
    template <class LessonOf>
    void Book(size_t page, LessonOf lessonOf) {
        const size_t classNumber = classOf[page];
        const auto classFirst =
            byClass.begin() + static_cast<std::ptrdiff_t>(classStart[classNumber]);
        const auto classLast =
            byClass.begin() + static_cast<std::ptrdiff_t>(classStart[classNumber + 1]);
        // A class's week holds each of its lessons several times: each name is looked up once.
        linesOfPage.clear();
        int without = 0;
        std::array<int, data::kDays> unknownByDay{};
        for (size_t d = 0; d < data::kDays; ++d) {
            for (int row = 1; row <= data::kLessonsPerDay; ++row) {
                const auto lesson = lessonOf(d, row);
                const std::string* name = lesson.name;
                const std::string_view bell = lesson.bell;
                const std::optional<int> minutes = lesson.minutes;
                if (!name || name->empty()) continue;
                auto seen = std::find_if(linesOfPage.begin(), linesOfPage.end(),
                                         [&](const auto& pair) { return pair.first == *name; });
                if (seen == linesOfPage.end()) {
                    auto line = std::find_if(classFirst, classLast, [&](const Line* candidate) {
                        return lines[candidate->line].lesson == *name;
                    });
                    linesOfPage.emplace_back(*name, line == classLast ? nullptr : *line);
                    seen = linesOfPage.end() - 1;
                }
                const Line* line = seen->second;
                if (!line || line->from == line->to) {
                    ++without;
                    continue;
                }
                if (!minutes) {
                    ++unknownByDay[d];
                    continue;
                }
                for (size_t t = line->from; t < line->to; ++t) {
                    booked.push_back({taught[t] * data::kDays + d,
                                      {page, row, *minutes, &lines[line->line].lesson, bell}});
                }
            }
        }
        for (size_t d = 0; d < data::kDays; ++d) {
            if (unknownByDay[d] > 0)
                check.unchecked.push_back(
                    {classes[page], static_cast<int>(d) + 1, unknownByDay[d]});
        }
        if (without > 0) check.withoutTeacher.push_back({classes[page], without});
    }

    TeacherCheck Finish() {
        // The runs one after another, each in page order (a counting sort by run).
        const size_t runs = names.size() * data::kDays;
        std::vector<size_t> runStart(runs + 1, 0);
        for (const Booked& b : booked) ++runStart[b.run + 1];
        for (size_t r = 0; r < runs; ++r) runStart[r + 1] += runStart[r];
        std::vector<Booking> byRun(booked.size());
        {
            std::vector<size_t> next(runStart.begin(), runStart.end() - 1);
            for (const Booked& b : booked) byRun[next[b.run]++] = b.booking;
        }
        booked.clear();
        booked.shrink_to_fit();
        auto lessonOf = [&](const Booking& booking, size_t d) {
            return BookedLesson{classes[booking.page], static_cast<int>(d) + 1,   booking.row,
                                *booking.name,         std::string(booking.bell), booking.minutes};
        };
        for (size_t r = 0; r < runs; ++r) {
            const size_t t = r / data::kDays, d = r % data::kDays;
            const auto first = byRun.begin() + static_cast<std::ptrdiff_t>(runStart[r]);
            const auto last = byRun.begin() + static_cast<std::ptrdiff_t>(runStart[r + 1]);
            // By start, then by lesson row, then in page order; each lesson needs comparing only
            // with those that start before it ends.
            std::stable_sort(first, last, [](const Booking& a, const Booking& b) {
                return a.minutes != b.minutes ? a.minutes < b.minutes : a.row < b.row;
            });
            for (auto i = first; i != last; ++i) {
                const int ends = i->minutes + lessonMinutes;
                for (auto k = i + 1; k != last && k->minutes < ends; ++k) {
                    if (classOf[k->page] != classOf[i->page])
                        check.collisions.push_back(
                            {std::string(names[t]), lessonOf(*i, d), lessonOf(*k, d)});
                }
            }
        }
        return std::move(check);
    }

    const std::vector<std::string>& classes;
    const std::vector<data::LessonTeachers>& lines;
    int lessonMinutes;
    std::unordered_map<std::string_view, size_t> classNumbers;
    std::vector<size_t> classOf;  // by page
    std::vector<std::string_view> names;
    std::unordered_map<std::string_view, size_t> numbers;
    std::vector<size_t> taught;
    std::vector<Line> schoolLines;
    std::vector<size_t> classStart;
    std::vector<const Line*> byClass;
    std::vector<std::pair<std::string_view, const Line*>> linesOfPage;
    std::vector<Booked> booked;
    TeacherCheck check;
};

TeacherBooking::TeacherBooking(const data::TeacherFile& teachers,
                               const std::vector<std::string>& classes, int lessonMinutes)
    : state_(std::make_unique<State>(teachers, classes, lessonMinutes)) {}

TeacherBooking::~TeacherBooking() = default;

void TeacherBooking::Add(size_t page, const ClassSheet& sheet) {
    if (!sheet.problem.empty()) return;
    state_->Book(page, [&](size_t d, int row) {
        const SheetLesson& line = sheet.days[d].lessons[static_cast<size_t>(row - 1)];
        if (line.name.empty()) return State::Lesson{nullptr, {}, std::nullopt};
        return State::Lesson{&line.name, line.bell, MinutesOf(line.bell)};
    });
}

TeacherCheck TeacherBooking::Finish() { return state_->Finish(); }

TeacherCheck CheckTeachers(const std::vector<ClassSheet>& sheets,
                           const std::optional<data::TeacherFile>& teachers, int lessonMinutes) {
    if (!teachers) return {};
    std::vector<std::string> classes;
    classes.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) classes.push_back(sheet.className);
    TeacherBooking booking(*teachers, classes, lessonMinutes);
    for (size_t s = 0; s < sheets.size(); ++s) booking.Add(s, sheets[s]);
    return booking.Finish();
}

std::vector<Collision> CollisionsOfClass(const std::vector<ClassSheet>& school,
                                         const ClassSheet& changed,
                                         const std::optional<data::TeacherFile>& teachers,
                                         int lessonMinutes) {
    std::vector<ClassSheet> sheets = school;
    auto same = std::find_if(sheets.begin(), sheets.end(), [&](const ClassSheet& sheet) {
        return sheet.className == changed.className;
    });
    if (same != sheets.end()) {
        *same = changed;
    } else {
        sheets.push_back(changed);
    }
    std::vector<Collision> collisions = CheckTeachers(sheets, teachers, lessonMinutes).collisions;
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
