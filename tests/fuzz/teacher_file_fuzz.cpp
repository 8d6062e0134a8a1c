// Teachers file bytes of any kind: every lesson read has a class, a lesson and one or two
// teachers, none empty, and no class and lesson twice; the file written back from what was read
// gives every lesson with teachers again with the same teachers, and keeps every line it could
// not read; the teacher check and the teachers' weeks over classes that hold the file's own
// lessons end, the check booked page by page is the check over the pages, and every collision
// it finds is of a teacher the file names for both lessons.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/file_error.h"
#include "data/school.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"
#include "week/class_sheet.h"
#include "week/teachers.h"

namespace {

using Key = std::pair<std::string, std::string>;  // class, lesson

// A school whose classes are the file's first classes, each with the file's lessons of it, one a
// row from Monday on, starting at a bell time of one of the two shifts in turn or at no bell time.
struct School {
    data::BellTimes bells;
    std::vector<std::string> classes;
    std::vector<week::ClassSheet> sheets;
};

School SchoolOf(const data::TeacherFile& file) {
    std::map<std::string, std::vector<std::string>> lessons;
    for (const data::LessonTeachers& line : file.lessons) {
        if (lessons.size() >= 12 && !lessons.contains(line.className)) continue;
        lessons[line.className].push_back(line.lesson);
    }
    School school;
    for (int lesson = 1; lesson <= data::kBellsPerShift; ++lesson) {
        school.bells.At(1, lesson) = std::to_string(7 + lesson) + ":30";
        school.bells.At(2, lesson) = " " + std::to_string(8 + lesson) + ".00 ";
    }
    const char* const starts[] = {"8:30", "9.00", "утром"};
    size_t turn = 0;
    for (const auto& [className, names] : lessons) {
        data::WeekPlan week;
        for (size_t i = 0; i < names.size() && i < data::kDays * data::kLessonsPerDay; ++i) {
            data::DayPlan& day = week.Day(static_cast<int>(i / data::kLessonsPerDay) + 1);
            day.startTime = starts[turn % 3];
            day.lessons[i % data::kLessonsPerDay] = names[i];
            day.lessonCount = data::CountText(static_cast<unsigned>(i % data::kLessonsPerDay) + 1);
        }
        school.classes.push_back(className);
        school.sheets.push_back(week::MakeClassSheet(className, week, school.bells));
        ++turn;
    }
    return school;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    data::TeacherFile file;
    try {
        file = data::ParseTeacherFile(fuzz::AsBytes(data, size));
    } catch (const data::FileError& error) {
        fuzz::Check(error.failure() == data::FileFailure::TooLarge,
                    "the teachers file was refused for another reason than its size");
        return 0;
    }
    std::map<Key, std::vector<std::string>> read;
    for (const data::LessonTeachers& line : file.lessons) {
        fuzz::Check(!line.className.empty() && !line.lesson.empty(), "a lesson without a name");
        fuzz::Check(line.teachers.size() <= data::kTeachersPerLesson, "too many teachers");
        for (const std::string& teacher : line.teachers)
            fuzz::Check(!teacher.empty(), "an empty teacher name");
        fuzz::Check(read.emplace(Key{line.className, line.lesson}, line.teachers).second,
                    "a class and lesson read twice");
    }

    std::string bytes;
    try {
        bytes = data::TeacherFileBytes(file, {});
    } catch (const data::UnstorableValue&) {
        return 0;  // refused before anything is written: the save reports it
    }
    const data::TeacherFile again = data::ParseTeacherFile(bytes);
    std::map<Key, std::vector<std::string>> readAgain;
    for (const data::LessonTeachers& line : again.lessons)
        readAgain.emplace(Key{line.className, line.lesson}, line.teachers);
    for (const auto& [key, teachers] : read) {
        if (teachers.empty()) continue;  // a lesson without a teacher is not written
        auto found = readAgain.find(key);
        fuzz::Check(found != readAgain.end() && found->second == teachers,
                    "a lesson's teachers did not come back");
    }
    // A line kept unread comes back as it was, read or kept again: only a second line for a
    // lesson whose first line named nobody (and so was not written) is read the second time.
    std::multiset<std::string> kept(file.keptLines.begin(), file.keptLines.end());
    for (const std::string& line : again.keptLines) {
        auto found = kept.find(line);
        fuzz::Check(found != kept.end(), "a line was kept that the file did not have");
        kept.erase(found);
    }
    for (const auto& [key, teachers] : readAgain) {
        auto before = read.find(key);
        if (before != read.end() && !before->second.empty()) continue;
        fuzz::Check(!kept.empty(), "a lesson appeared from nowhere");
    }

    const School school = SchoolOf(file);
    const std::vector<week::ClassSheet>& sheets = school.sheets;
    const week::TeacherCheck check = week::CheckTeachers(sheets, file);
    // Booked one page at a time, the same check.
    week::TeacherBooking booking(file, school.classes);
    for (size_t i = 0; i < school.sheets.size(); ++i) booking.Add(i, school.sheets[i]);
    const week::TeacherCheck booked = booking.Finish();
    fuzz::Check(booked.collisions == check.collisions && booked.unchecked == check.unchecked &&
                    booked.withoutTeacher == check.withoutTeacher,
                "the check booked page by page differs from the check over the pages");
    for (const week::Collision& collision : check.collisions) {
        for (const week::BookedLesson* lesson : {&collision.first, &collision.second}) {
            auto found = read.find(Key{lesson->className, lesson->name});
            fuzz::Check(
                found != read.end() &&
                    std::count(found->second.begin(), found->second.end(), collision.teacher) > 0,
                "a collision of a teacher who does not teach the lesson");
        }
        fuzz::Check(collision.first.className != collision.second.className,
                    "a collision within one class");
    }
    const std::vector<week::TeacherWeek> weeks = week::TeacherWeeks(sheets, file, nullptr);
    for (const week::TeacherWeek& week : weeks) {
        for (const auto& day : week.days) {
            for (const week::TeacherWeekLine& line : day) {
                auto found = read.find(Key{line.lesson.className, line.lesson.name});
                fuzz::Check(
                    found != read.end() &&
                        std::count(found->second.begin(), found->second.end(), week.teacher) > 0,
                    "a teacher's week holds a lesson of another teacher");
            }
        }
    }
    return 0;
}
