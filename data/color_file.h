// The colour file "config.txt": the background colour on line 1, the text colour on line 2.
#pragma once

#include <cstdint>
#include <string>

#include "data/module1.h"

namespace data {

inline constexpr const char* kColorFile = "config.txt";

// `LoadOptions`: reads the pair into PendingBackColor (a number) and PendingForeColor (the text
// read). A missing line or a first value that is not a number leaves that colour at the
// windows' design colour (button face, button text).
void LoadOptions(Module1& module);

// Writes both colours as numbers, with PrintLine's spaces (used at the end of a run).
void WriteColorNumbers(std::int32_t back, std::int32_t fore);

// Replaces line 1 with `color` and writes line 2 back exactly as it stood; a file without a
// second line gets `foreIfMissing` there. Returns the second line written.
std::string RewriteBackColor(std::int32_t color, const std::string& foreIfMissing);

// Writes `back` as a number and `fore` as the text given.
void WriteColorFile(std::int32_t back, const std::string& fore);

}  // namespace data
