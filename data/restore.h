// Putting a copy from the backup folder back in place of its file.
#pragma once

#include "data/backups.h"
#include "data/school_folder.h"

namespace data {

// Puts the copy back in place of its file: the current file is copied first (so a restore can
// be undone the same way), then replaced whole. For a class file whose name the registry no
// longer holds, the name is appended to the registry as the editor does. What the copy's name
// says is taken over what the caller says of it; a name that is no copy's reads nothing. Throws
// FileError, or UnstorableValue for a class name the registry cannot hold (before anything
// changes).
void Restore(const SchoolFolder& folder, const Backup& backup);

}  // namespace data
