// The school's rooms over its classes' weeks: the room of each lesson, two classes sent to one
// room at once, the rooms free at a lesson of a day, and each room's own week. No drawing and no
// windows here.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/room_file.h"
#include "data/school.h"
#include "data/teacher_file.h"
#include "week/class_sheet.h"
#include "week/teachers.h"

namespace week {

inline constexpr const char* kRoomWeekTitle = "Расписание кабинета";

// Whether a room's name is a number («21», «21а»): it starts with a digit.
[[nodiscard]] bool IsRoomNumber(std::string_view room);
// How a room shows after a lesson: «каб. 21» for a number, the name itself («Спортзал»).
std::string RoomShown(std::string_view room);
// How a room is named at the head of its page and in the check: «Кабинет 21», «Спортзал».
std::string RoomTitle(std::string_view room);
// The order of rooms: numbers first by their number, then names as `less` orders them.
bool RoomLess(const std::string& a, const std::string& b, const data::NameLess& less);

// Where one lesson of a class is: a room and who teaches there (one teacher, both of a lesson
// kept in one room, or nobody).
struct LessonPlace {
    std::string room;
    std::vector<std::string> teachers;

    bool operator==(const LessonPlace&) const = default;
};

// The room of each lesson of each class, looked up by class and lesson name. It reads the files
// it is made from, which must outlive it.
class RoomTable {
  public:
    RoomTable(const data::RoomFile& rooms, const data::TeacherFile* teachers);

    // Where the class's lesson is: the lesson's own room; else each group in its teacher's room
    // (a group whose teacher has none in the class's room); else the class's room; none when no
    // rule applies. Two groups in one room are one place.
    std::vector<LessonPlace> Of(std::string_view className, std::string_view lesson) const;
    // The rooms of the class's lesson as Of gives them, each once, without the teachers: views of
    // the rooms file's names, put in `rooms`.
    void RoomsOf(std::string_view className, std::string_view lesson,
                 std::vector<std::string_view>& rooms) const;
    // Whether several classes may be in the room at once.
    [[nodiscard]] bool IsShared(std::string_view room) const { return shared_.contains(room); }
    // Every room the file names, each once, in the order `less` gives (RoomLess).
    std::vector<std::string> Rooms(const data::NameLess& less) const;

  private:
    struct PairHash {
        size_t operator()(const std::pair<std::string_view, std::string_view>& key) const noexcept;
    };
    const data::RoomFile& rooms_;
    // The teachers of a lesson, when some teacher has a room; none otherwise.
    const std::vector<std::string>& TeachersOf(std::string_view className,
                                               std::string_view lesson) const;
    // The teachers file's lines by class.
    std::unordered_map<std::string_view, std::vector<const data::LessonTeachers*>> linesOfClass_;
    // The class RoomsOf looked up last, its room and its lines.
    mutable std::string cachedName_;
    mutable const std::string* cachedClass_ = nullptr;
    mutable std::optional<std::string_view> cachedRoom_;
    mutable const std::vector<const data::LessonTeachers*>* cachedLines_ = nullptr;
    std::unordered_map<std::string_view, std::string_view> classRoom_;
    std::unordered_map<std::string_view, std::string_view> teacherRoom_;
    std::unordered_map<std::pair<std::string_view, std::string_view>, std::string_view, PairHash>
        lessonRoom_;
    std::unordered_set<std::string_view> shared_;
};

// Puts each lesson's room on the classes' pages (SheetLesson::room): «каб. 21», «каб. 21, каб. 22»
// for two groups in two rooms, or nothing without a room.
void PutRooms(std::vector<ClassSheet>& sheets, const data::RoomFile& rooms,
              const data::TeacherFile* teachers);

// Two classes (or groups of two classes) in one room that is not shared, at overlapping times of
// one day; `first` starts no later than `second`.
struct RoomCollision {
    std::string room;
    BookedLesson first;
    BookedLesson second;

    bool operator==(const RoomCollision&) const = default;
};

// The room check made one class at a time, in page order, as TeacherBooking is: `classes` are
// the pages' class names in their order, each added once by its place among them. Two lessons
// overlap when one begins before the other has lasted `lessonMinutes`; lessons that only touch
// do not. It reads the files, the class names and the bell times it was made with, and the
// pages and weeks added, which must outlive it.
class RoomBooking {
  public:
    RoomBooking(const data::RoomFile& rooms, const data::TeacherFile* teachers,
                const std::vector<std::string>& classes, const data::BellTimes& bells,
                int lessonMinutes = kLessonMinutes);
    ~RoomBooking();
    RoomBooking(const RoomBooking&) = delete;
    RoomBooking& operator=(const RoomBooking&) = delete;

    // A class's page, with the bell times it shows; a page with a problem is passed over.
    void Add(size_t page, const ClassSheet& sheet);
    // A class's week as its file gives it, its bells found among the bell times.
    void Add(size_t page, const data::WeekPlan& week);
    // The collisions by room as RoomLess orders them (by bytes), then day and time.
    std::vector<RoomCollision> Finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The collisions of the classes' pages.
std::vector<RoomCollision> CheckRooms(const std::vector<ClassSheet>& sheets,
                                      const data::RoomFile& rooms,
                                      const data::TeacherFile* teachers,
                                      int lessonMinutes = kLessonMinutes);

// «Кабинет 21, вторник 9:25: 5А (Математика) и 6Б (Физика).»; when the second lesson begins at
// another time, its time follows its name: «6Б (Физика, 9:40)».
std::string RoomCollisionText(const RoomCollision& collision);

// What a room's own page holds: for each day, the room's lessons in time order, each line
// «9:25 5А Математика (Иванова И. П.)».
struct RoomWeek {
    std::string title = kRoomWeekTitle;
    std::string room;
    std::string heading;  // RoomTitle of the room
    std::array<std::vector<TeacherWeekLine>, data::kDays> days;
};

// The week of every room the file names, in RoomLess order; a room nobody is in gets empty days.
std::vector<RoomWeek> RoomWeeks(const std::vector<ClassSheet>& sheets, const data::RoomFile& rooms,
                                const data::TeacherFile* teachers, const data::NameLess& less);

// A room free at a lesson, with its lessons of that day.
struct FreeRoom {
    std::string room;
    std::vector<TeacherWeekLine> lessons;
};

// The rooms no class is in on day 1..6 at lesson 1..8 of shift 1..2: by its bell time, every
// lesson of the room that day that overlaps it (lasting `lessonMinutes`) takes the room; a lesson
// or a bell with no known time takes it at the same lesson row.
std::vector<FreeRoom> FreeRooms(const std::vector<RoomWeek>& weeks, const data::BellTimes& bells,
                                int day, int shift, int lesson, int lessonMinutes = kLessonMinutes);

}  // namespace week
