// History file bytes of any kind: every entry read is one the program could have written (its
// time, its words, each file once, each copy a copy of its file), and the entries written again
// read back as themselves.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/backups.h"
#include "data/history.h"
#include "data/school_files.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<data::HistoryEntry> entries = data::ParseHistory(fuzz::AsBytes(data, size));
    std::string bytes;
    bool storable = true;
    for (const data::HistoryEntry& entry : entries) {
        fuzz::Check(data::IsCopyStamp(entry.stamp), "an entry without a copy's time");
        fuzz::Check(!entry.what.empty(), "an entry without its words");
        fuzz::Check(!entry.files.empty(), "an entry without a file");
        for (auto file = entry.files.begin(); file != entry.files.end(); ++file) {
            fuzz::Check(data::KeepsBackups(file->fileName), "a file that gets no copies");
            fuzz::Check(std::none_of(entry.files.begin(), file,
                                     [&](const data::ChangedFile& other) {
                                         return other.fileName == file->fileName;
                                     }),
                        "a file named twice in one entry");
            if (file->copyName.empty()) continue;
            const std::optional<data::Backup> copy = data::CopyNamed(file->copyName);
            fuzz::Check(copy && copy->fileName == file->fileName,
                        "a copy that is not a copy of its file");
        }
        try {
            bytes += data::HistoryEntryBytes(entry);
        } catch (const data::UnstorableValue&) {
            storable = false;  // refused before anything is written
        }
    }
    if (storable) {
        fuzz::Check(data::ParseHistory(bytes) == entries, "the entries written read differently");
    }
    return 0;
}
