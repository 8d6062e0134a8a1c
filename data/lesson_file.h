// The lesson file "uroki.txt": one lesson name per line.
#pragma once

#include <string>
#include <vector>

#include "data/module1.h"

namespace data {

inline constexpr const char* kLessonFile = "uroki.txt";

// Reads the lesson file into LessonList from position 0 and sets LessonCount; keeps the first
// 101 names. Positions from LessonCount on are not touched.
void LoadLessons(Module1& module);

// Every name of the lesson file in file order.
std::vector<std::string> ReadLessonFile();

// Replaces the lesson file with the names in the order given. A name that cannot be stored
// raises UnstorableValue before anything is written.
void WriteLessonFile(const std::vector<std::string>& names);

}  // namespace data
