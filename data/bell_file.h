// The bell file "zvonki.txt": eight times of the first shift, "*", eight of the second.
#pragma once

#include <string>
#include <string_view>

#include "data/school.h"
#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// Reads bell file bytes into `times`, line by line; a line that is exactly "*" starts the second
// shift. Times that get no line keep what they held; lines past the eighth of a shift are
// ignored, and reading stops at the second shift's eighth time (a later "*", which would start
// that shift again, is not looked for).
void ParseBellFile(std::string_view bytes, BellTimes& times);

// The bytes of the bell file for the times. A time that cannot be stored (among them "*", which
// would read back as the separator) raises UnstorableValue.
std::string BellFileBytes(const BellTimes& times);

// Reads the folder's bell file into `times` as ParseBellFile reads bytes, reading no further into
// the file than that; a file that cannot be read changes nothing. Throws FileError.
void ReadBellFile(const SchoolFolder& folder, BellTimes& times);

// Replaces the bell file with the times. Throws FileError or UnstorableValue (before anything is
// written).
void WriteBellFile(const SchoolFolder& folder, const BellTimes& times);

}  // namespace data
