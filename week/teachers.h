// The school's teachers over its classes' weeks: who teaches each lesson shown, a teacher booked
// into two classes at once, the lessons that cannot be checked for that, the lessons without a
// teacher, and each teacher's own week. No drawing and no windows here.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/school.h"
#include "data/school_details.h"
#include "data/teacher_file.h"
#include "week/class_sheet.h"

namespace week {

// How long a lesson lasts where the school's particulars give no length (data::LessonMinutes
// gives a school's own). Two lessons that only touch (one ends as the other begins) do not
// overlap.
inline constexpr int kLessonMinutes = data::kDefaultLessonMinutes;

inline constexpr const char* kTeacherWeekTitle = "Расписание учителя";

// The minutes after midnight of a bell time written as hours and minutes ("9:25", "09.25",
// spaces around allowed), or nothing when it is not a time of day.
[[nodiscard]] std::optional<int> MinutesOf(std::string_view bell);

// Who teaches each lesson of each class, looked up by class and lesson name. It reads the file
// it is made from, which must outlive it.
class TeacherTable {
  public:
    explicit TeacherTable(const data::TeacherFile& file);
    // The teachers of the class's lesson; none when the file names nobody for it.
    const std::vector<std::string>& Of(std::string_view className, std::string_view lesson) const;
    // Every teacher name of the classes given (the whole school), each once, in the order the
    // names come first in the file.
    std::vector<std::string> NamesOf(const std::vector<std::string>& classes) const;

  private:
    // A class and one of its lessons, as the file's line names them.
    struct Place {
        std::string_view className;
        std::string_view lesson;
        bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
        size_t operator()(const Place& place) const noexcept;
    };
    const std::vector<data::LessonTeachers>& lessons_;
    std::unordered_map<Place, size_t, PlaceHash> places_;
};

// One lesson line of a class's week with a teacher.
struct BookedLesson {
    std::string className;
    int day = 0;     // 1..6
    int lesson = 0;  // its row 1..8
    std::string name;
    std::string bell;            // as the printed page gives it; empty when unknown
    std::optional<int> minutes;  // the bell as a time of day

    bool operator==(const BookedLesson&) const = default;
};

// A teacher booked into two classes at overlapping times of one day; `first` starts no later
// than `second`.
struct Collision {
    std::string teacher;
    BookedLesson first;
    BookedLesson second;

    bool operator==(const Collision&) const = default;
};

// The day of a class whose lessons with teachers have no bell time to check them by.
struct UncheckedDay {
    std::string className;
    int day = 0;
    int lessons = 0;  // how many lessons with teachers

    bool operator==(const UncheckedDay&) const = default;
};

// A class with lessons that nobody teaches.
struct LessonsWithoutTeacher {
    std::string className;
    int lessons = 0;

    bool operator==(const LessonsWithoutTeacher&) const = default;
};

struct TeacherCheck {
    std::vector<Collision> collisions;    // by teacher as the file first names them, day, time
    std::vector<UncheckedDay> unchecked;  // by class in page order, then day
    std::vector<LessonsWithoutTeacher> withoutTeacher;  // by class in page order
};

// The teacher check made one class at a time, in page order: `classes` are the pages' class
// names in their order (the school's classes), each page added once by its place among them, and
// Finish gives the check; two lessons overlap when one starts before the other's
// `lessonMinutes` are over. It reads the teachers file and the class names it was made with, and
// the pages added, which must outlive it.
class TeacherBooking {
  public:
    TeacherBooking(const data::TeacherFile& teachers, const std::vector<std::string>& classes,
                   int lessonMinutes = kLessonMinutes);
    ~TeacherBooking();
    TeacherBooking(const TeacherBooking&) = delete;
    TeacherBooking& operator=(const TeacherBooking&) = delete;

    // A class's page, with the bell times it shows; a page with a problem is passed over.
    void Add(size_t page, const ClassSheet& sheet);
    TeacherCheck Finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Checks the classes' weeks (pages of a class file that could not be read are passed over)
// against who teaches them. A school without a teachers file gets an empty check.
TeacherCheck CheckTeachers(const std::vector<ClassSheet>& sheets,
                           const std::optional<data::TeacherFile>& teachers,
                           int lessonMinutes = kLessonMinutes);

// The collisions of one class's week with the rest of the school: that class's page takes the
// place of the page of the same name in `school` (or is added), and only collisions with a
// lesson of that class are kept.
std::vector<Collision> CollisionsOfClass(const std::vector<ClassSheet>& school,
                                         const ClassSheet& changed,
                                         const std::optional<data::TeacherFile>& teachers,
                                         int lessonMinutes = kLessonMinutes);

// «Иванова И. П., понедельник 9:25: 5А (Математика) и 6Б (Математика).»; when the second lesson
// begins at another time, its time follows its name: «6Б (Физика, 14:10)».
std::string CollisionText(const Collision& collision);
// «5А, понедельник: учителя не проверены, время уроков неизвестно (2 урока).»
std::string UncheckedText(const UncheckedDay& day);
// «1 урок», «2 урока», «5 уроков», «21 урок».
std::string LessonsCounted(int count);
// The same, put at the end of `text`.
void AppendLessonsCounted(std::string& text, int count);
// «5А: 3 урока без учителя.»
std::string WithoutTeacherText(const LessonsWithoutTeacher& without);

// One line of a teacher's day: «9:25 5А Математика», or «5А Математика» without a known time.
struct TeacherWeekLine {
    BookedLesson lesson;
    std::string text;
};

// What a teacher's own page holds: for each day, the teacher's lessons in time order.
struct TeacherWeek {
    std::string title = kTeacherWeekTitle;
    std::string teacher;
    // Monday first; lessons by time, those without a known time last by lesson row.
    std::array<std::vector<TeacherWeekLine>, data::kDays> days;
};

// The week of every teacher of the school (every name the teachers file gives for its classes),
// in the order `less` gives; a teacher whose lessons the weeks do not hold gets empty days.
std::vector<TeacherWeek> TeacherWeeks(const std::vector<ClassSheet>& sheets,
                                      const data::TeacherFile& teachers,
                                      const data::NameLess& less);

}  // namespace week
