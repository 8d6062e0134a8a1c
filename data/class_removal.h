// Removing a class from the school: its entries taken out of the registry "raspisaniy.txt" and
// its class file moved into the copies of the backup folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/school_folder.h"

namespace data {

// The registry bytes without the named class. A line whose line end is CR LF, CR or LF alone (or
// the last line, which may have none) is an entry of the class when, read alone with its line
// end as ParseRegistry reads it, it gives exactly one value and that value is `name` (UTF-8,
// compared after decoding the line's Windows-1251 bytes). Each such line goes with its line end,
// and so does the empty line (nothing but its line end) directly before it in the bytes given,
// if there is one; a line of blanks is not empty and stays. Every other byte stays as it was: a
// line of several values ("5А,6Б") stays, and when the last line goes the bytes end with the
// line end before it.
//
// The empty name is the class whose name is empty: every line that reads as the one value ""
// goes, that is every empty line, every line of blanks only and every line holding just `""`.
//
// Lines are never joined, but a CR that ended a kept line may come to stand before an LF that
// began a kept empty line; the two then read as one CR LF, and that empty entry is no longer
// read.
std::string RegistryWithout(std::string_view bytes, std::string_view name);

// Whether the class is among the registry's entries.
[[nodiscard]] bool RegistryHolds(const std::vector<std::string>& entries, std::string_view name);

// Takes the class's entries out of the folder's registry (RegistryWithout) and replaces it
// through a temporary file and a rename; when the registry does not hold the class nothing is
// written. Throws FileError: a missing registry is NotFound at Open.
void RemoveFromRegistry(const SchoolFolder& folder, std::string_view name);

// Moves the class's file "<класс>.txt" into the copies: it is copied into the backup folder as
// before any change (RemoveWithBackup), then taken out of the school folder. Returns the copy's
// bare name, or "" when there is no class file. Throws FileError: the copy's when it cannot be
// made, the class file's (Rename) when it cannot be taken away.
std::string SetClassFileAside(const SchoolFolder& folder, std::string_view className);

}  // namespace data
