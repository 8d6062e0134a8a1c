#include "data/class_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "data/backups.h"
#include "data/text_values.h"

namespace data {
namespace {

// The week from the first 61 values; nothing past them is read. All 61 are read before the week
// is made of them, so a file is refused for the same values whatever its counts say.
WeekPlan ReadWeek(TextReader& reader) {
    std::array<std::string, kClassFileValues> values;
    for (size_t position = 0; position < values.size() && !reader.AtEnd(); ++position) {
        values[position] = reader.ReadValue();
    }
    size_t next = 0;
    auto take = [&]() -> std::string {
        return next < values.size() ? std::move(values[next++]) : std::string();
    };
    WeekPlan week;
    for (int day = 1; day <= kDays; ++day) {
        DayPlan& plan = week.Day(day);
        plan.startTime = take();
        plan.lessonCount = take();
        // No count can take more names than there are values; one that is no number takes none.
        const double count = NumberOf(plan.lessonCount);
        const size_t names = count >= kClassFileValues ? values.size()
                             : count >= 1              ? static_cast<size_t>(std::trunc(count))
                                                       : 0;
        for (size_t row = 0; row < names; ++row) {
            std::string name = take();
            if (row < plan.lessons.size()) plan.lessons[row] = std::move(name);
        }
    }
    return week;
}

}  // namespace

std::vector<std::string> ParseRegistry(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    return ReadEveryValue(reader, kRegistryFile);
}

std::string RegistryEntryBytes(std::string_view name) {
    TextWriter writer;
    writer.PrintLine("\r\n" + FieldForFile(name));
    return writer.Bytes();
}

std::vector<std::string> ReadRegistry(const SchoolFolder& folder) {
    TextReader reader = TextReader::FromFile(folder, kRegistryFile, ReadExtent::Whole);
    return ReadEveryValue(reader, kRegistryFile);
}

void AppendToRegistry(const SchoolFolder& folder, std::string_view name) {
    const std::string bytes = RegistryEntryBytes(name);
    AppendWithBackup(folder, kRegistryFile, bytes);
}

WeekPlan ParseClassFile(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    return ReadWeek(reader);
}

WeekPlan PackedWeek(const WeekPlan& read) {
    WeekPlan week;
    for (int day = 1; day <= kDays; ++day) {
        const DayPlan& from = read.Day(day);
        DayPlan& to = week.Day(day);
        to.startTime = from.startTime;
        unsigned count = 0;
        for (const std::string& lesson : from.lessons) {
            if (!lesson.empty()) to.lessons[count++] = lesson;
        }
        // A day with nothing in it stays empty, so that it is written only before a later day.
        if (count > 0 || !to.startTime.empty()) to.lessonCount = CountText(count);
    }
    return week;
}

namespace {

bool IsEmpty(const DayPlan& day) {
    return day.startTime.empty() && day.lessonCount.empty() &&
           std::all_of(day.lessons.begin(), day.lessons.end(),
                       [](const std::string& lesson) { return lesson.empty(); });
}

}  // namespace

std::string ClassFileBytes(const WeekPlan& week) {
    int lastDay = 0;
    for (int day = 1; day <= kDays; ++day) {
        if (!IsEmpty(week.Day(day))) lastDay = day;
    }
    TextWriter writer;
    for (int day = 1; day <= lastDay; ++day) {
        const DayPlan& plan = week.Day(day);
        writer.PrintLine(FieldForFile(plan.startTime));
        writer.PrintLine(plan.lessonCount.empty() ? CountText(0) : plan.lessonCount);
        for (const std::string& lesson : plan.lessons) {
            if (!lesson.empty()) writer.PrintLine(FieldForFile(lesson));
        }
    }
    return writer.Bytes();
}

WeekPlan ReadClassFile(const SchoolFolder& folder, const std::string& fileName) {
    TextReader reader = TextReader::FromFile(folder, fileName, ReadExtent::AsNeeded);
    return ReadWeek(reader);
}

void WriteClassFile(const SchoolFolder& folder, std::string_view className, const WeekPlan& week) {
    const std::string bytes = ClassFileBytes(week);
    const std::string fileName = ClassFileName(className);
    ReplaceWithBackup(folder, fileName, bytes);
}

ClassNameProblem CheckClassName(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos) return ClassNameProblem::PathSeparator;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return ClassNameProblem::ControlChar;
    }
    if (CheckValue(name, ValueKind::Field) != StoreProblem::None) {
        return ClassNameProblem::Unstorable;
    }
    if (IsOwnFileInAnyCase(ClassFileName(name))) return ClassNameProblem::ProgramFile;
    if (ClassFileName(name).size() > kLongestCopiedName) return ClassNameProblem::TooLong;
    return ClassNameProblem::None;
}

}  // namespace data
