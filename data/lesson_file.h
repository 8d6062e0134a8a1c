// The lesson file "uroki.txt": one lesson name per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/school.h"
#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// Every name of lesson file bytes in file order.
std::vector<std::string> ParseLessonFile(std::string_view bytes);

// Reads lesson file bytes into the list from position 0 and sets its count; keeps the first 101
// names. Positions from the count on are not touched.
void LoadLessons(std::string_view bytes, LessonList& list);

// The bytes of a lesson file with the names in the order given. Throws UnstorableValue.
std::string LessonFileBytes(const std::vector<std::string>& names);

// Every name of the folder's lesson file. Throws FileError (TooLarge past kMaxFileBytes).
std::vector<std::string> ReadLessonFile(const SchoolFolder& folder);

// Reads the folder's lesson file into the list; a file that cannot be read changes nothing.
// Throws FileError (TooLarge past kMaxFileBytes, as ReadLessonFile).
void LoadLessons(const SchoolFolder& folder, LessonList& list);

// Replaces the lesson file with the names in the order given. Throws FileError or
// UnstorableValue (before anything is written).
void WriteLessonFile(const SchoolFolder& folder, const std::vector<std::string>& names);

}  // namespace data
