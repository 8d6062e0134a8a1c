// The class registry "raspisaniy.txt" and the class timetable files.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/module1.h"

namespace data {

inline constexpr const char* kRegistryFile = "raspisaniy.txt";
inline constexpr int kWeekTokenCount = 61;  // positions 0..60

// `WeekTokens`: the values of one class file.
using WeekTokens = std::array<std::string, kWeekTokenCount>;

// Every entry of the registry in file order, empty ones included.
std::vector<std::string> ReadRegistry();

// Appends CR LF, the name and CR LF to the registry, creating it when it is missing.
void AppendToRegistry(std::string_view name);

// The file that holds the week of a class: the name followed by ".txt".
std::string ClassFileName(std::string_view className);

// Writes the week of `grid` to the class's file. Each day from Monday up to the last day with
// any non-empty cell writes its start time (an empty line when empty), its count (CountText of 0
// when empty) and its non-empty lesson cells, so no later day is read early.
void WriteClassFile(std::string_view className, const Module1& grid);

// The first 61 values of a class file; missing ones are empty, values past position 60 ignored.
WeekTokens ReadClassFile(const std::string& fileName);

// Why a class name cannot be saved.
enum class ClassNameProblem {
    None,
    PathSeparator,  // "/" or "\": the file would leave the current folder
    ControlChar,    // a control character
    Unstorable,     // it would not read back from the registry as the same name
    ProgramFile,    // its file would be one of the program's own files
};

// Whether a class name typed in the editor can be saved under its own file.
ClassNameProblem CheckClassName(std::string_view name);

}  // namespace data
