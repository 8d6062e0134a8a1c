#include "week/rooms.h"

#include <algorithm>
#include <array>
#include <deque>
#include <utility>

#include "week/text_case.h"

namespace week {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a room's name and how many digits it has.
std::pair<unsigned long long, size_t> LeadingNumber(std::string_view room) {
    unsigned long long number = 0;
    size_t digits = 0;
    while (digits < room.size() && IsDigit(room[digits]) && digits < 18) {
        number = number * 10 + static_cast<unsigned long long>(room[digits] - '0');
        ++digits;
    }
    return {number, digits};
}

void AddTeacher(std::vector<std::string>& teachers, const std::string& teacher) {
    if (std::find(teachers.begin(), teachers.end(), teacher) == teachers.end())
        teachers.push_back(teacher);
}

// Adds a group to the place of its room, or a new place.
void AddPlace(std::vector<LessonPlace>& places, std::string_view room, const std::string* teacher) {
    auto same = std::find_if(places.begin(), places.end(),
                             [&](const LessonPlace& place) { return place.room == room; });
    if (same == places.end()) {
        places.push_back({std::string(room), {}});
        same = places.end() - 1;
    }
    if (teacher) AddTeacher(same->teachers, *teacher);
}

bool ByTime(const BookedLesson& a, const BookedLesson& b) {
    if (a.minutes != b.minutes) {
        if (!a.minutes || !b.minutes) return a.minutes.has_value();  // unknown times last
        return *a.minutes < *b.minutes;
    }
    return a.lesson < b.lesson;
}

}  // namespace

bool IsRoomNumber(std::string_view room) { return !room.empty() && IsDigit(room.front()); }

std::string RoomShown(std::string_view room) {
    if (!IsRoomNumber(room)) return std::string(room);
    std::string shown = "каб. ";
    shown += room;
    return shown;
}

std::string RoomTitle(std::string_view room) {
    if (!IsRoomNumber(room)) return std::string(room);
    std::string title = "Кабинет ";
    title += room;
    return title;
}

bool RoomLess(const std::string& a, const std::string& b, const data::NameLess& less) {
    const bool numberA = IsRoomNumber(a), numberB = IsRoomNumber(b);
    if (numberA != numberB) return numberA;
    if (numberA) {
        const auto [valueA, digitsA] = LeadingNumber(a);
        const auto [valueB, digitsB] = LeadingNumber(b);
        if (valueA != valueB) return valueA < valueB;
        const std::string restA = a.substr(digitsA), restB = b.substr(digitsB);
        if (restA != restB) return less ? less(restA, restB) : restA < restB;
        return a < b;
    }
    return less ? less(a, b) : a < b;
}

size_t RoomTable::PairHash::operator()(
    const std::pair<std::string_view, std::string_view>& key) const noexcept {
    const size_t first = std::hash<std::string_view>{}(key.first);
    const size_t second = std::hash<std::string_view>{}(key.second);
    return first ^ (second + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
}

RoomTable::RoomTable(const data::RoomFile& rooms, const data::TeacherFile* teachers)
    : rooms_(rooms) {
    // The teachers file keeps a class's lines together: each class is looked up once, then its
    // few lines are read through.
    if (teachers) {
        std::vector<const data::LessonTeachers*>* lines = nullptr;
        const std::string* last = nullptr;
        for (const data::LessonTeachers& line : teachers->lessons) {
            if (!last || *last != line.className) {
                lines = &linesOfClass_[line.className];
                last = &line.className;
            }
            lines->push_back(&line);
        }
    }
    for (const data::ClassRoom& line : rooms.classRooms)
        classRoom_.emplace(line.className, line.room);
    for (const data::TeacherRoom& line : rooms.teacherRooms)
        teacherRoom_.emplace(line.teacher, line.room);
    for (const data::LessonRoom& line : rooms.lessonRooms)
        lessonRoom_.emplace(
            std::pair<std::string_view, std::string_view>(line.className, line.lesson), line.room);
    for (const std::string& room : rooms.sharedRooms) shared_.insert(room);
}

const std::vector<std::string>& RoomTable::TeachersOf(std::string_view className,
                                                      std::string_view lesson) const {
    static const std::vector<std::string> kNobody;
    auto lines = linesOfClass_.find(className);
    if (lines == linesOfClass_.end()) return kNobody;
    for (const data::LessonTeachers* line : lines->second) {
        if (line->lesson == lesson) return line->teachers;
    }
    return kNobody;
}

std::vector<LessonPlace> RoomTable::Of(std::string_view className, std::string_view lesson) const {
    const std::vector<std::string>& teachers = TeachersOf(className, lesson);
    std::vector<LessonPlace> places;
    auto own = lessonRoom_.find({className, lesson});
    if (own != lessonRoom_.end()) {
        AddPlace(places, own->second, nullptr);
        for (const std::string& teacher : teachers) AddTeacher(places.front().teachers, teacher);
        return places;
    }
    auto classRoom = classRoom_.find(className);
    const bool anyTeacherRoom = std::any_of(
        teachers.begin(), teachers.end(), [&](const auto& t) { return teacherRoom_.contains(t); });
    if (anyTeacherRoom) {
        for (const std::string& teacher : teachers) {
            auto room = teacherRoom_.find(teacher);
            if (room != teacherRoom_.end()) {
                AddPlace(places, room->second, &teacher);
            } else if (classRoom != classRoom_.end()) {
                AddPlace(places, classRoom->second, &teacher);
            }
        }
        return places;
    }
    if (classRoom != classRoom_.end()) {
        AddPlace(places, classRoom->second, nullptr);
        for (const std::string& teacher : teachers) AddTeacher(places.front().teachers, teacher);
    }
    return places;
}

void RoomTable::RoomsOf(std::string_view className, std::string_view lesson,
                        std::vector<std::string_view>& rooms) const {
    rooms.clear();
    if (!lessonRoom_.empty()) {
        auto own = lessonRoom_.find({className, lesson});
        if (own != lessonRoom_.end()) {
            rooms.push_back(own->second);
            return;
        }
    }
    // The check asks for one class's lessons one after another: its room and its lines are
    // looked up once for all of them.
    if (!cachedClass_ || *cachedClass_ != className) {
        cachedName_ = std::string(className);
        cachedClass_ = &cachedName_;
        auto classRoom = classRoom_.find(className);
        cachedRoom_ =
            classRoom == classRoom_.end() ? std::optional<std::string_view>() : classRoom->second;
        auto lines = linesOfClass_.find(className);
        cachedLines_ = lines == linesOfClass_.end() ? nullptr : &lines->second;
    }
    auto add = [&](std::string_view room) {
        if (std::find(rooms.begin(), rooms.end(), room) == rooms.end()) rooms.push_back(room);
    };
    // Who teaches the lesson matters here only when some teacher has a room: then each group is
    // in its teacher's room, a group whose teacher has none in the class's room, as Of places
    // them.
    if (!teacherRoom_.empty() && cachedLines_) {
        for (const data::LessonTeachers* line : *cachedLines_) {
            if (line->lesson != lesson) continue;
            std::array<std::optional<std::string_view>, data::kTeachersPerLesson> own;
            bool anyTeacherRoom = false;
            for (size_t t = 0; t < line->teachers.size() && t < own.size(); ++t) {
                auto room = teacherRoom_.find(line->teachers[t]);
                if (room == teacherRoom_.end()) continue;
                own[t] = room->second;
                anyTeacherRoom = true;
            }
            if (!anyTeacherRoom) break;
            for (size_t t = 0; t < line->teachers.size() && t < own.size(); ++t) {
                if (own[t]) {
                    add(*own[t]);
                } else if (cachedRoom_) {
                    add(*cachedRoom_);
                }
            }
            return;
        }
    }
    if (cachedRoom_) add(*cachedRoom_);
}

std::vector<std::string> RoomTable::Rooms(const data::NameLess& less) const {
    std::vector<std::string> rooms;
    std::unordered_set<std::string_view> seen;
    auto add = [&](const std::string& room) {
        if (seen.insert(room).second) rooms.push_back(room);
    };
    for (const data::ClassRoom& line : rooms_.classRooms) add(line.room);
    for (const data::TeacherRoom& line : rooms_.teacherRooms) add(line.room);
    for (const data::LessonRoom& line : rooms_.lessonRooms) add(line.room);
    for (const std::string& room : rooms_.sharedRooms) add(room);
    std::stable_sort(rooms.begin(), rooms.end(), [&](const std::string& a, const std::string& b) {
        return RoomLess(a, b, less);
    });
    return rooms;
}

void PutRooms(std::vector<ClassSheet>& sheets, const data::RoomFile& rooms,
              const data::TeacherFile* teachers) {
    const RoomTable table(rooms, teachers);
    std::vector<std::string_view> places;
    // A week holds each of its lessons several times: each name is looked up once, and what
    // follows it is made once.
    std::vector<std::pair<const std::string*, std::string>> shown;
    for (ClassSheet& sheet : sheets) {
        if (!sheet.problem.empty()) continue;
        shown.clear();
        for (SheetDay& day : sheet.days) {
            for (SheetLesson& lesson : day.lessons) {
                if (lesson.name.empty()) continue;
                auto found = std::find_if(shown.begin(), shown.end(), [&](const auto& pair) {
                    return *pair.first == lesson.name;
                });
                if (found == shown.end()) {
                    table.RoomsOf(sheet.className, lesson.name, places);
                    std::string text;
                    for (std::string_view place : places) {
                        if (!text.empty()) text += ", ";
                        text += RoomShown(place);
                    }
                    shown.emplace_back(&lesson.name, std::move(text));
                    found = shown.end() - 1;
                }
                lesson.room = found->second;
            }
        }
    }
}

// What the booking keeps while the classes come one at a time.
struct RoomBooking::State {
    State(const data::RoomFile& rooms, const data::TeacherFile* teachers,
          const std::vector<std::string>& classNames, const data::BellTimes& bells, int minutes)
        : table(rooms, teachers), classes(classNames), bellTexts(bells), lessonMinutes(minutes) {
        classOf.reserve(classes.size());
        std::unordered_map<std::string_view, size_t> numbers;
        for (const std::string& name : classes)
            classOf.push_back(numbers.try_emplace(name, numbers.size()).first->second);
    }

    // One lesson of one class in one room: the room by its number, the day 0..5, its start, the
    // class by its page, the row 1..8, and its name and bell as they stay in `lessonNames` and in
    // the pages or bell times the check is made from.
    struct Booking {
        size_t room;
        int day;
        int minutes;
        size_t page;
        int row;
        const std::string* lesson;
        std::string_view bell;
    };

    // The number of a room that is not shared, or nothing for a shared one. The rooms come as
    // views of the rooms file's names: each name is known by where it stands once it was met.
    std::optional<size_t> RoomNumber(std::string_view room) {
        auto at = numberAt.find(room.data());
        if (at != numberAt.end()) return at->second;
        std::optional<size_t> number;
        auto found = roomNumbers.find(room);
        if (found != roomNumbers.end()) {
            number = found->second;
        } else if (!table.IsShared(room)) {
            roomNames.push_back(room);
            roomNumbers.emplace(room, roomNames.size() - 1);
            number = roomNames.size() - 1;
        }
        numberAt.emplace(room.data(), number);
        return number;
    }

    // The lesson's name as the booking keeps it: a week is let go once it is booked.
    const std::string* Kept(const std::string& name) {
        auto found = keptNames.find(name);
        if (found != keptNames.end()) return found->second;
        const std::string* kept = &lessonNames.emplace_back(name);
        keptNames.emplace(*kept, kept);
        return kept;
    }

    // One class's lessons, as `lessonOf(day, row)` gives a lesson's name (null for none), its bell
    // and its start; `namesStay` when the names outlive the booking (a page's), else they are
    // kept (a week read and let go).
    template <class LessonOf>
    void Book(size_t page, LessonOf lessonOf, bool namesStay) {
        // A class's week holds each of its lessons several times: each name is looked up once.
        namesOfPage.clear();
        roomsOfName.clear();
        for (int d = 0; d < data::kDays; ++d) {
            for (int row = 1; row <= data::kLessonsPerDay; ++row) {
                // Named apart, not bound: clang 14 lets no lambda capture a structured binding.
                const auto lesson = lessonOf(static_cast<size_t>(d), row);
                const auto& name = lesson.name;
                const auto& bell = lesson.bell;
                const auto& minutes = lesson.minutes;
                if (!name || name->empty() || !minutes) continue;
                auto seen = std::find_if(namesOfPage.begin(), namesOfPage.end(),
                                         [&](const NameRooms& n) { return *n.name == *name; });
                if (seen == namesOfPage.end()) {
                    NameRooms rooms{namesStay ? name : Kept(*name), roomsOfName.size(), 0};
                    table.RoomsOf(classes[page], *name, places);
                    for (std::string_view place : places) {
                        if (const std::optional<size_t> number = RoomNumber(place))
                            roomsOfName.push_back(*number);
                    }
                    rooms.to = roomsOfName.size();
                    namesOfPage.push_back(rooms);
                    seen = namesOfPage.end() - 1;
                }
                for (size_t r = seen->from; r < seen->to; ++r)
                    booked.push_back({roomsOfName[r], d, *minutes, page, row, seen->name, bell});
            }
        }
    }

    std::vector<RoomCollision> Finish() {
        // The rooms one after another, each in page order (a counting sort by room), then each
        // room's lessons by day, start and row.
        std::vector<size_t> start(roomNames.size() + 1, 0);
        for (const Booking& b : booked) ++start[b.room + 1];
        for (size_t r = 0; r < roomNames.size(); ++r) start[r + 1] += start[r];
        std::vector<Booking> byRoom(booked.size());
        {
            std::vector<size_t> next(start.begin(), start.end() - 1);
            for (const Booking& b : booked) byRoom[next[b.room]++] = b;
        }
        booked.clear();
        booked.shrink_to_fit();
        auto lessonOf = [&](const Booking& booking) {
            return BookedLesson{classes[booking.page], booking.day + 1,           booking.row,
                                *booking.lesson,       std::string(booking.bell), booking.minutes};
        };
        std::vector<RoomCollision> collisions;
        for (size_t r = 0; r < roomNames.size(); ++r) {
            const auto first = byRoom.begin() + static_cast<std::ptrdiff_t>(start[r]);
            const auto last = byRoom.begin() + static_cast<std::ptrdiff_t>(start[r + 1]);
            std::sort(first, last, [](const Booking& a, const Booking& b) {
                if (a.day != b.day) return a.day < b.day;
                if (a.minutes != b.minutes) return a.minutes < b.minutes;
                return a.row != b.row ? a.row < b.row : a.page < b.page;
            });
            // Each lesson needs comparing only with those of its day that start before it ends.
            for (auto i = first; i != last; ++i) {
                const int ends = i->minutes + lessonMinutes;
                for (auto k = i + 1; k != last && k->day == i->day && k->minutes < ends; ++k) {
                    if (classOf[k->page] != classOf[i->page])
                        collisions.push_back(
                            {std::string(roomNames[r]), lessonOf(*i), lessonOf(*k)});
                }
            }
        }
        std::stable_sort(
            collisions.begin(), collisions.end(),
            [](const RoomCollision& a, const RoomCollision& b) { return a.room < b.room; });
        return collisions;
    }

    // A lesson name of the page being booked and its rooms in `roomsOfName`.
    struct NameRooms {
        const std::string* name;
        size_t from, to;
    };

    RoomTable table;
    const std::vector<std::string>& classes;
    TrimmedBells bellTexts;
    int lessonMinutes;
    std::vector<size_t> classOf;              // by page
    std::vector<std::string_view> roomNames;  // the rooms as the rooms file names them
    std::unordered_map<std::string_view, size_t> roomNumbers;
    std::unordered_map<const char*, std::optional<size_t>> numberAt;
    std::deque<std::string> lessonNames;
    std::unordered_map<std::string_view, const std::string*> keptNames;
    std::vector<NameRooms> namesOfPage;
    std::vector<size_t> roomsOfName;
    std::vector<std::string_view> places;
    std::vector<Booking> booked;
};

RoomBooking::RoomBooking(const data::RoomFile& rooms, const data::TeacherFile* teachers,
                         const std::vector<std::string>& classes, const data::BellTimes& bells,
                         int lessonMinutes)
    : state_(std::make_unique<State>(rooms, teachers, classes, bells, lessonMinutes)) {}

RoomBooking::~RoomBooking() = default;

namespace {
struct WeekLesson {
    const std::string* name;
    std::string_view bell;
    std::optional<int> minutes;
};
}  // namespace

void RoomBooking::Add(size_t page, const ClassSheet& sheet) {
    if (!sheet.problem.empty()) return;
    state_->Book(
        page,
        [&](size_t d, int row) {
            const SheetLesson& line = sheet.days[d].lessons[static_cast<size_t>(row - 1)];
            if (line.name.empty()) return WeekLesson{nullptr, {}, std::nullopt};
            return WeekLesson{&line.name, line.bell, MinutesOf(line.bell)};
        },
        /*namesStay=*/true);
}

void RoomBooking::Add(size_t page, const data::WeekPlan& week) {
    State& state = *state_;
    std::array<BellPlace, data::kDays> starts{};
    for (size_t d = 0; d < data::kDays; ++d)
        starts[d] = state.bellTexts.Find(week.days[d].startTime, LessonRows(week.days[d]));
    state.Book(
        page,
        [&](size_t d, int row) {
            const std::string& name = week.days[d].lessons[static_cast<size_t>(row - 1)];
            if (name.empty()) return WeekLesson{nullptr, {}, std::nullopt};
            const BellPlace start = starts[d];
            const int place = start.position + row - 1;
            if (start.shift == 0 || place > data::kBellsPerShift)
                return WeekLesson{&name, {}, std::nullopt};
            const std::string_view bell = state.bellTexts.At(start.shift, place);
            return WeekLesson{&name, bell, MinutesOf(bell)};
        },
        /*namesStay=*/false);
}

std::vector<RoomCollision> RoomBooking::Finish() { return state_->Finish(); }

std::vector<RoomCollision> CheckRooms(const std::vector<ClassSheet>& sheets,
                                      const data::RoomFile& rooms,
                                      const data::TeacherFile* teachers, int lessonMinutes) {
    std::vector<std::string> classes;
    classes.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) classes.push_back(sheet.className);
    static const data::BellTimes kNoBells;
    RoomBooking booking(rooms, teachers, classes, kNoBells, lessonMinutes);
    for (size_t s = 0; s < sheets.size(); ++s) booking.Add(s, sheets[s]);
    return booking.Finish();
}

std::string RoomCollisionText(const RoomCollision& collision) {
    const BookedLesson& first = collision.first;
    const BookedLesson& second = collision.second;
    std::string text = RoomTitle(collision.room) + ", " + FoldedCase(data::DayName(first.day)) +
                       " " + first.bell + ": " + first.className + " (" + first.name + ") и " +
                       second.className + " (" + second.name;
    if (second.minutes != first.minutes) text += ", " + second.bell;
    return text + ").";
}

std::vector<RoomWeek> RoomWeeks(const std::vector<ClassSheet>& sheets, const data::RoomFile& rooms,
                                const data::TeacherFile* teachers, const data::NameLess& less) {
    const RoomTable table(rooms, teachers);
    const std::vector<std::string> names = table.Rooms(less);
    std::vector<RoomWeek> weeks(names.size());
    std::unordered_map<std::string, size_t> places;
    for (size_t i = 0; i < names.size(); ++i) {
        weeks[i].room = names[i];
        weeks[i].heading = RoomTitle(names[i]);
        places.emplace(names[i], i);
    }
    for (const ClassSheet& sheet : sheets) {
        if (!sheet.problem.empty()) continue;
        for (const SheetDay& day : sheet.days) {
            for (int row = 1; row <= data::kLessonsPerDay; ++row) {
                const SheetLesson& line = day.lessons[static_cast<size_t>(row - 1)];
                if (line.name.empty()) continue;
                const BookedLesson lesson{sheet.className, day.day,   row,
                                          line.name,       line.bell, MinutesOf(line.bell)};
                for (const LessonPlace& place : table.Of(sheet.className, line.name)) {
                    std::string text = lesson.className + " " + lesson.name;
                    if (lesson.minutes) text = lesson.bell + " " + text;
                    if (!place.teachers.empty()) {
                        text += " (";
                        for (size_t t = 0; t < place.teachers.size(); ++t) {
                            if (t > 0) text += ", ";
                            text += place.teachers[t];
                        }
                        text += ")";
                    }
                    weeks[places.at(place.room)].days[static_cast<size_t>(day.day - 1)].push_back(
                        {lesson, std::move(text)});
                }
            }
        }
    }
    for (RoomWeek& week : weeks) {
        for (auto& day : week.days) {
            std::stable_sort(day.begin(), day.end(),
                             [](const TeacherWeekLine& a, const TeacherWeekLine& b) {
                                 return ByTime(a.lesson, b.lesson);
                             });
        }
    }
    return weeks;
}

std::vector<FreeRoom> FreeRooms(const std::vector<RoomWeek>& weeks, const data::BellTimes& bells,
                                int day, int shift, int lesson, int lessonMinutes) {
    std::vector<FreeRoom> free;
    if (day < 1 || day > data::kDays || shift < 1 || shift > data::kShifts || lesson < 1 ||
        lesson > data::kBellsPerShift)
        return free;
    const std::optional<int> at = MinutesOf(bells.At(shift, lesson));
    for (const RoomWeek& week : weeks) {
        const auto& lines = week.days[static_cast<size_t>(day - 1)];
        const bool taken = std::any_of(lines.begin(), lines.end(), [&](const TeacherWeekLine& l) {
            if (at && l.lesson.minutes)
                return *l.lesson.minutes < *at + lessonMinutes &&
                       *at < *l.lesson.minutes + lessonMinutes;
            return l.lesson.lesson == lesson;
        });
        if (!taken) free.push_back({week.room, lines});
    }
    return free;
}

}  // namespace week
