// The teachers file "uchitelya.txt": who teaches each lesson of each class. One line per class and
// lesson name: the class, the lesson and one or two teachers (two for a class split into groups),
// as values of the program's own rules, so a name with a comma is quoted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// The most teachers one lesson of a class has: two groups of the class, one teacher each.
inline constexpr size_t kTeachersPerLesson = 2;

// Who teaches one lesson of one class.
struct LessonTeachers {
    std::string className;
    std::string lesson;
    std::vector<std::string> teachers;  // one or two names, none empty

    bool operator==(const LessonTeachers&) const = default;
};

// What the teachers file holds.
struct TeacherFile {
    std::vector<LessonTeachers> lessons;  // in file order, one per class and lesson name
    // The lines the program could not read (not three or four values, an empty class or lesson
    // name, a second line for a class and lesson already given), as they stand; they are written
    // back at the end so nothing typed by hand is lost.
    std::vector<std::string> keptLines;

    bool operator==(const TeacherFile&) const = default;
};

// Whether one name comes before another in the order of the Russian alphabet; the windows and
// pages hand in the toolkit's collation.
using NameLess = std::function<bool(const std::string&, const std::string&)>;

// The order the file is written in: the classes of the registry in its order, then any other
// class in the order its lines had; within a class, the lessons of the lesson list in its order,
// then the other lessons in Russian order.
struct TeacherFileOrder {
    std::vector<std::string> classes;  // the registry's entries
    std::vector<std::string> lessons;  // the lesson list's names
    NameLess russianLess;
};

// What teachers file bytes hold. A file of more than kMaxListValues lines throws
// FileError(kTeacherFile, Read, TooLarge).
TeacherFile ParseTeacherFile(std::string_view bytes);

// The bytes of a teachers file: the lessons that have a teacher in the order given, then the kept
// lines as they stood. Throws UnstorableValue for a name that cannot be read back unchanged.
std::string TeacherFileBytes(const TeacherFile& file, const TeacherFileOrder& order);

// The folder's teachers file, or nothing when the school has none yet. Throws FileError for a
// file that is there but cannot be read.
std::optional<TeacherFile> ReadTeacherFile(const SchoolFolder& folder);

// Replaces the teachers file (with a copy of the previous one, as every school file). Throws
// FileError or UnstorableValue (before anything is written).
void WriteTeacherFile(const SchoolFolder& folder, const TeacherFile& file,
                      const TeacherFileOrder& order);

}  // namespace data
