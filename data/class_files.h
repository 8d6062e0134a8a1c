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

inline constexpr int kWeekTokenCount = 61;  // positions 0..60

// The values of one class file as the week picture lays them out.
using WeekTokens = std::array<std::string, kWeekTokenCount>;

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

// The class the main window shows after reading the registry: its last entry, or `previous`
// when the registry has none.
std::string LastRegistryClass(const std::vector<std::string>& entries, std::string previous);

// The first 61 values of class file bytes; missing ones are empty, values past position 60
// ignored.
WeekTokens ParseClassFile(std::string_view bytes);

// The bytes of a class file for the week. Each day from Monday up to the last day with any
// non-empty field gives its start time (an empty line when empty), its count (CountText of 0
// when empty) and its non-empty lessons, so no later day is read early. Throws UnstorableValue.
std::string ClassFileBytes(const WeekPlan& week);

// The first 61 values of the named class file of the folder; nothing past them is read. Throws
// FileError.
WeekTokens ReadClassFile(const SchoolFolder& folder, const std::string& fileName);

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
};

// Whether a class name typed in the editor can be saved under its own file.
[[nodiscard]] ClassNameProblem CheckClassName(std::string_view name);

}  // namespace data
