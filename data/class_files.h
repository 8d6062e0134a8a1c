// The class registry "raspisaniy.txt" and the class timetable files.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/school.h"
#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// The values of a class file its week is read from, positions 0..60; later ones are never read.
inline constexpr int kClassFileValues = 61;

// Every entry of registry bytes in file order, empty ones included.
std::vector<std::string> ParseRegistry(std::string_view bytes);

// The bytes one class adds to the registry: CR LF, the name (quoted where it needs it) and CR LF.
// Throws UnstorableValue.
std::string RegistryEntryBytes(std::string_view name);

// Every entry of the folder's registry. Throws FileError (TooLarge past kMaxFileBytes).
std::vector<std::string> ReadRegistry(const SchoolFolder& folder);

// Appends the class's entry to the registry, creating it when it is missing. Throws FileError or
// UnstorableValue.
void AppendToRegistry(const SchoolFolder& folder, std::string_view name);

// The week of class file bytes, from their first 61 values (missing ones are empty). Day by day,
// Monday first: the start time, the count, and the names the count takes. The count is taken
// toward zero: below 1 it takes no names; above 8 the first eight fill the day's rows and the
// rest are skipped, so every day keeps its own place in the file. Each day keeps its start time
// and its count as the values read, and its lessons in the rows the count fills, an empty name
// leaving its row empty. Values after Saturday's and names past a day's eighth are not kept.
WeekPlan ParseClassFile(std::string_view bytes);

// The week a read week is edited as: each day's lessons packed from the first and counted with
// CountText, a day with neither a lesson nor a start time left empty. Saving it writes back a
// file the program wrote byte for byte, but for days accepted empty at the end of the week,
// which are left out.
WeekPlan PackedWeek(const WeekPlan& read);

// The bytes of a class file for the week. Each day from Monday up to the last day with any
// non-empty field gives its start time (an empty line when empty), its count (CountText of 0
// when empty) and its non-empty lessons, so no later day is read early. Throws UnstorableValue.
std::string ClassFileBytes(const WeekPlan& week);

// The week of the named class file of the folder, as ParseClassFile reads it; nothing past its
// first 61 values is read. Throws FileError.
WeekPlan ReadClassFile(const SchoolFolder& folder, const std::string& fileName);

// Replaces the class's file with the week. Throws FileError or UnstorableValue (before anything
// is written).
void WriteClassFile(const SchoolFolder& folder, std::string_view className, const WeekPlan& week);

// Why a class name cannot be saved.
enum class ClassNameProblem {
    None,
    PathSeparator,  // "/" or "\": the file would leave the school folder
    ControlChar,    // a control character
    Unstorable,     // it would not read back from the registry as the same name
    ProgramFile,    // its file would be one of the program's own files
    TooLong,        // its file's copies would have names longer than a file name can be
};

// Whether a class name typed in the editor can be saved under its own file.
[[nodiscard]] ClassNameProblem CheckClassName(std::string_view name);

}  // namespace data
