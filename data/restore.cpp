#include "data/restore.h"

#include <optional>
#include <string>
#include <vector>

#include "data/class_files.h"
#include "data/class_removal.h"

namespace data {

void Restore(const SchoolFolder& folder, const Backup& backup) {
    const std::string bytes = ReadBackup(folder, backup);  // refuses a name that is no copy's
    const Backup copy = *CopyNamed(backup.name);
    // A class the registry no longer holds comes back into it; whether it must, and whether its
    // name can be written there, is known before anything changes.
    bool listed = true;
    if (KindOfFile(copy.fileName) == SchoolFileKind::ClassFile) {
        std::vector<std::string> entries;
        try {
            entries = ReadRegistry(folder);
        } catch (const FileError& e) {
            if (e.failure() != FileFailure::NotFound) throw;
        }
        listed = RegistryHolds(entries, copy.className);
        // Only the refusal matters here: the entry is made again when it is appended.
        if (!listed) static_cast<void>(RegistryEntryBytes(copy.className));
    }
    ReplaceWithBackup(folder, copy.fileName, bytes);
    if (!listed) AppendToRegistry(folder, copy.className);
}

}  // namespace data
