#include "week/class_sheet.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "data/file_error.h"
#include "week/text_case.h"

namespace week {

BellPlace FindStart(const data::BellTimes& bells, const std::string& startTime, int lessons) {
    return TrimmedBells(bells).Find(startTime, lessons);
}

TrimmedBells::TrimmedBells(const data::BellTimes& bells) {
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellsPerShift; ++position)
            at_[Index(shift, position)] = Trimmed(bells.At(shift, position));
    }
}

BellPlace TrimmedBells::Find(std::string_view startTime, int lessons) const {
    const std::string_view start = Trimmed(startTime);
    if (start.empty()) return {};
    std::array<BellPlace, data::kShifts> found{};
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellsPerShift; ++position) {
            if (at_[Index(shift, position)] == start) {
                found[static_cast<size_t>(shift - 1)] = {shift, position};
                break;
            }
        }
    }
    const BellPlace& first = found[0];
    const BellPlace& second = found[1];
    if (first.shift == 0 || second.shift == 0) return first.shift != 0 ? first : second;
    // The time stands in both shifts: the day goes where all its lessons have bells.
    const bool firstHolds = BellsFrom(first) >= lessons;
    const bool secondHolds = BellsFrom(second) >= lessons;
    if (firstHolds && secondHolds) return second.position < first.position ? second : first;
    return secondHolds && !firstHolds ? second : first;
}

int TrimmedBells::BellsFrom(BellPlace place) const {
    if (place.shift == 0) return 0;
    int count = 0;
    for (int position = place.position;
         position <= data::kBellsPerShift && !at_[Index(place.shift, position)].empty(); ++position)
        ++count;
    return count;
}

int LessonRows(const data::DayPlan& day) {
    for (int row = data::kLessonsPerDay; row >= 1; --row) {
        if (!day.lessons[static_cast<size_t>(row - 1)].empty()) return row;
    }
    return 0;
}

std::string BellOf(const data::BellTimes& bells, const std::string& startTime, int lesson,
                   int lessons) {
    if (lesson < 1 || lesson > data::kLessonsPerDay) return {};
    BellPlace start = FindStart(bells, startTime, lessons);
    if (start.shift == 0) return {};
    int place = start.position + lesson - 1;
    if (place > data::kBellsPerShift) return {};
    return std::string(Trimmed(bells.At(start.shift, place)));
}

namespace {

// Fills a new page with the class's week, its texts taken from the week.
void FillSheet(ClassSheet& sheet, const std::string& className, data::WeekPlan& week,
               const TrimmedBells& bells) {
    sheet.className = className;
    for (int day = 1; day <= data::kDays; ++day) {
        data::DayPlan& plan = week.Day(day);
        SheetDay& d = sheet.days[static_cast<size_t>(day - 1)];
        d.day = day;
        d.caption = data::DayName(day);
        d.startTime = std::move(plan.startTime);
        for (int row = 1; row <= data::kLessonsPerDay; ++row) {
            std::string& line = plan.lessons[static_cast<size_t>(row - 1)];
            if (!line.empty()) d.lessonCount = row;
            d.lessons[static_cast<size_t>(row - 1)].name = std::move(line);
        }
        // Rows past the day's last lesson are no lessons and ring no bell on the page. Lesson k
        // rings the bell k - 1 places after the start's, as BellOf says, looked up once a day.
        const BellPlace start = bells.Find(d.startTime, d.lessonCount);
        for (int row = 1; start.shift != 0 && row <= d.lessonCount; ++row) {
            const int place = start.position + row - 1;
            if (place > data::kBellsPerShift) break;
            d.lessons[static_cast<size_t>(row - 1)].bell =
                std::string(bells.At(start.shift, place));
        }
    }
}

}  // namespace

ClassSheet MakeClassSheet(const std::string& className, data::WeekPlan week,
                          const data::BellTimes& bells) {
    ClassSheet sheet;
    FillSheet(sheet, className, week, TrimmedBells(bells));
    return sheet;
}

ClassSheet ProblemSheet(const std::string& className, const std::string& problem) {
    ClassSheet sheet;
    sheet.className = className;
    sheet.problem = problem;
    for (int day = 1; day <= data::kDays; ++day) {
        sheet.days[static_cast<size_t>(day - 1)].day = day;
        sheet.days[static_cast<size_t>(day - 1)].caption = data::DayName(day);
    }
    return sheet;
}

data::WeekPlan ReadClassWeek(const data::SchoolFolder& folder, const std::string& className) {
    std::string fileName = data::ClassFileName(className);
    // A name with a path separator would lead out of the school folder; its file is not there.
    if (className.find_first_of("/\\") != std::string::npos)
        throw data::FileError(fileName, data::FileOperation::Open, data::FileFailure::NotFound, 0);
    return data::ReadClassFile(folder, fileName);
}

std::string LessonWithRoom(const SheetLesson& lesson) {
    if (lesson.room.empty() || lesson.name.empty()) return lesson.name;
    std::string text = lesson.name;
    text += ", ";
    text += lesson.room;
    return text;
}

std::string LessonTime(const SheetLesson& lesson) {
    if (lesson.end.empty()) return lesson.bell;
    return lesson.bell + "–" + lesson.end;
}

ClassSheet ReadClassSheet(const data::SchoolFolder& folder, const std::string& className,
                          const data::BellTimes& bells) {
    return MakeClassSheet(className, ReadClassWeek(folder, className), bells);
}

std::vector<std::string> SchoolClasses(const std::vector<std::string>& registry) {
    std::vector<std::string> classes;
    std::unordered_set<std::string> seen;
    seen.reserve(registry.size());
    for (const std::string& name : registry) {
        if (name.empty() || !seen.insert(name).second) continue;
        classes.push_back(name);
    }
    return classes;
}

SchoolSheets MakeSchoolSheets(const data::SchoolFolder& folder,
                              const std::vector<std::string>& classes,
                              const data::BellTimes& bells) {
    SchoolSheets school;
    school.sheets.reserve(classes.size());
    const TrimmedBells trimmed(bells);
    for (const std::string& name : classes) {
        // Each page is made in its place in the list: a page holds a hundred texts.
        ClassSheet& sheet = school.sheets.emplace_back();
        try {
            data::WeekPlan week = ReadClassWeek(folder, name);
            FillSheet(sheet, name, week, trimmed);
        } catch (const data::FileError& error) {
            sheet = ProblemSheet(name, data::DescribeFileError(error));
            school.missing.push_back(error.fileName());
        }
    }
    return school;
}

}  // namespace week
