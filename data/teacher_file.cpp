#include "data/teacher_file.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/backups.h"
#include "data/file_operations.h"
#include "data/text_codec.h"
#include "data/text_values.h"

namespace data {
namespace {

// The values of one line of the file's bytes by the value rules; the line end is put back so
// that a comma at the end of the line gives its empty last value, as it does in a file.
std::vector<std::string> ValuesOfLine(std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    TextReader reader = TextReader::FromBytes(bytes);
    std::vector<std::string> values;
    while (!reader.AtEnd() && values.size() <= kTeachersPerLesson + 2) {
        values.push_back(reader.ReadValue());
    }
    return values;
}

// The lesson a line gives, or nothing when the program cannot read it.
std::optional<LessonTeachers> LessonOfLine(std::string_view line) {
    std::vector<std::string> values = ValuesOfLine(line);
    if (values.size() < 3 || values.size() > 2 + kTeachersPerLesson) return std::nullopt;
    if (values[0].empty() || values[1].empty()) return std::nullopt;
    LessonTeachers lesson{std::move(values[0]), std::move(values[1]), {}};
    for (size_t i = 2; i < values.size(); ++i) {
        if (!values[i].empty()) lesson.teachers.push_back(std::move(values[i]));
    }
    return lesson;
}

// The position of each name at its first occurrence.
std::unordered_map<std::string, size_t> Positions(const std::vector<std::string>& names) {
    std::unordered_map<std::string, size_t> positions;
    for (size_t i = 0; i < names.size(); ++i) positions.emplace(names[i], i);
    return positions;
}

}  // namespace

TeacherFile ParseTeacherFile(std::string_view bytes) {
    TeacherFile file;
    std::unordered_set<std::string> seen;
    size_t lines = 0;
    // Line by line as ReadLine takes them: a line ends at CR LF, CR or LF.
    size_t start = 0;
    while (start < bytes.size()) {
        if (++lines > kMaxListValues) {
            throw FileError(kTeacherFile, FileOperation::Read, FileFailure::TooManyLines, 0);
        }
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end;
        if (start < bytes.size()) {
            const bool carriageReturn = bytes[start] == '\r';
            ++start;
            if (carriageReturn && start < bytes.size() && bytes[start] == '\n') ++start;
        }
        std::optional<LessonTeachers> lesson = LessonOfLine(line);
        if (lesson && seen.insert(std::to_string(lesson->className.size()) + ':' +
                                  lesson->className + lesson->lesson)
                          .second) {
            file.lessons.push_back(std::move(*lesson));
        } else {
            file.keptLines.push_back(DecodeCp1251(line));
        }
    }
    return file;
}

std::string TeacherFileBytes(const TeacherFile& file, const TeacherFileOrder& order) {
    const auto classPlaces = Positions(order.classes);
    const auto lessonPlaces = Positions(order.lessons);
    // A class not in the registry keeps the place its first line had, after every registered one.
    std::unordered_map<std::string, size_t> otherClasses;
    for (const LessonTeachers& lesson : file.lessons) {
        if (!classPlaces.contains(lesson.className)) {
            otherClasses.emplace(lesson.className, order.classes.size() + otherClasses.size());
        }
    }
    auto classPlace = [&](const std::string& name) {
        auto found = classPlaces.find(name);
        return found != classPlaces.end() ? found->second : otherClasses.at(name);
    };
    auto lessonPlace = [&](const std::string& name) {
        auto found = lessonPlaces.find(name);
        return found != lessonPlaces.end() ? found->second : order.lessons.size();
    };
    std::vector<const LessonTeachers*> lines;
    for (const LessonTeachers& lesson : file.lessons) {
        if (!lesson.teachers.empty()) lines.push_back(&lesson);
    }
    std::stable_sort(
        lines.begin(), lines.end(), [&](const LessonTeachers* a, const LessonTeachers* b) {
            const size_t classA = classPlace(a->className), classB = classPlace(b->className);
            if (classA != classB) return classA < classB;
            const size_t lessonA = lessonPlace(a->lesson), lessonB = lessonPlace(b->lesson);
            if (lessonA != lessonB) return lessonA < lessonB;
            return lessonA == order.lessons.size() && order.russianLess &&
                   order.russianLess(a->lesson, b->lesson);
        });
    TextWriter writer;
    for (const LessonTeachers* lesson : lines) {
        // Built by appending: `"," + value` makes the optimised build warn, wrongly, of an
        // overlapping copy.
        std::string line = FieldForFile(lesson->className);
        line += ',';
        line += FieldForFile(lesson->lesson);
        for (size_t i = 0; i < lesson->teachers.size() && i < kTeachersPerLesson; ++i) {
            line += ',';
            line += FieldForFile(lesson->teachers[i]);
        }
        writer.PrintLine(line);
    }
    for (const std::string& line : file.keptLines) writer.PrintLine(line);
    return writer.Bytes();
}

std::optional<TeacherFile> ReadTeacherFile(const SchoolFolder& folder) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(folder, kTeacherFile);
    } catch (const FileError& error) {
        if (error.operation() == FileOperation::Open && error.failure() == FileFailure::NotFound) {
            return std::nullopt;
        }
        throw;
    }
    return ParseTeacherFile(bytes);
}

void WriteTeacherFile(const SchoolFolder& folder, const TeacherFile& file,
                      const TeacherFileOrder& order) {
    const std::string bytes = TeacherFileBytes(file, order);
    ReplaceWithBackup(folder, kTeacherFile, bytes);
}

}  // namespace data
