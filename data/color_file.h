// The colour file "config.txt": the background colour on line 1, the text colour on line 2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/school.h"
#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// The pair colour file bytes hold: the first value as a number, the second value as the text
// read. A missing value or a first value that is not a number gives that colour of the
// windows' design (button face, button text).
ColorPair ParseColorPair(std::string_view bytes);

// The bytes of a colour file of two numbers, with PrintLine's spaces.
std::string ColorFileBytes(std::int32_t back, std::int32_t fore);

// The bytes of a colour file of `back` as a number and `fore` as the text given. Throws
// UnstorableValue when `fore` cannot be a line.
std::string ColorFileBytes(std::int32_t back, const std::string& fore);

// The second line of colour file bytes exactly as it stands, or `foreIfMissing` when there is
// none.
std::string SecondLine(std::string_view bytes, const std::string& foreIfMissing);

// The pair the folder's colour file holds. Throws FileError.
ColorPair ReadColorPair(const SchoolFolder& folder);

// Replaces the colour file with both colours as numbers (at the end of a run). Throws FileError.
void WriteColorNumbers(const SchoolFolder& folder, std::int32_t back, std::int32_t fore);

// Replaces line 1 of the colour file with `color` and writes line 2 back exactly as it stood; a
// file without a second line gets `foreIfMissing` there. Returns the second line written.
// Throws FileError or UnstorableValue.
std::string RewriteBackColor(const SchoolFolder& folder, std::int32_t color,
                             const std::string& foreIfMissing);

// Replaces the colour file with `back` as a number and `fore` as the text given. Throws
// FileError or UnstorableValue (before anything is written).
void WriteColorFile(const SchoolFolder& folder, std::int32_t back, const std::string& fore);

}  // namespace data
