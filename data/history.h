// The history of changes: every change the program makes to the school's files is one entry of
// "backup/izmeneniya.txt", saying what was done in the school's words, when, and the copies it
// made of the files it touched and the files it made. An entry is undone by putting every one
// of its files back together.
//
// The file is Windows-1251 with CR LF, like the school's files, and only ever appended to, one
// entry at a time, each written whole or not at all:
//
//   change 2026-12-24_10-15-03             when it was done, as a copy's name holds the time
//   what Удалён класс «6А»                  what was done
//   copy raspisaniy.2026-12-24_10-15-03.txt a copy the change made, by its bare name in backup/
//   copy 6А.2026-12-24_10-15-03.txt         (the name tells the file it is a copy of)
//   new 7Б.txt                              a file the change made, which had no copy to make
//   end
//
// Entries follow each other in the order they were made. Reading takes what it can: a line
// that is none of these, an entry cut short or one naming no file or a name that is no copy's
// is passed over, and a file that cannot be read at all gives no entries; the copies stay
// usable one by one either way.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/backups.h"
#include "data/school_folder.h"

namespace data {

// One change of the history.
struct HistoryEntry {
    std::string stamp;  // when it was done: "2026-12-24_10-15-03"
    std::string what;   // what was done: «Удалён класс «6А»»
    // The files it touched, in the order it touched them: each with the copy of its bytes
    // before the change, or no copy when the change made the file.
    std::vector<ChangedFile> files;

    bool operator==(const HistoryEntry&) const = default;
};

// What the school calls its changes.
std::string WhatClassSaved(std::string_view className);  // «Сохранено расписание класса «5А»»
std::string WhatClassRemoved(std::string_view className);  // «Удалён класс «6А»»
std::string WhatBellsChanged();     // «Изменено время звонков»
std::string WhatLessonsChanged();   // «Изменён список уроков»
std::string WhatTeachersChanged();  // «Изменены учителя»
// «Изменены замены на 12.01.2027», or on several dates «… на 12.01.2027, 13.01.2027».
std::string WhatSubstitutionsChanged(const std::vector<std::string>& dates);
// «Импорт из «школа.csv»: классов 33»
std::string WhatImported(std::string_view fileName, size_t classes);
std::string WhatRoomsChanged();          // «Изменены кабинеты»
std::string WhatSchoolDetailsChanged();  // «Изменены сведения о школе»
std::string WhatUndone(std::string_view what);  // «Отменено: …»
// «Восстановлена копия «5А.txt» от 24.12.2026 10:15:03»
std::string WhatCopyRestored(const Backup& backup);

// The history's entries, oldest first; see above for what is passed over. Never throws.
std::vector<HistoryEntry> ReadHistory(const SchoolFolder& folder);
// The entries the history file's bytes hold, as ReadHistory reads them. Never throws.
std::vector<HistoryEntry> ParseHistory(std::string_view bytes);

// The bytes of an entry in the history file. Throws UnstorableValue for a text outside the
// code page.
std::string HistoryEntryBytes(const HistoryEntry& entry);

// Appends the entry to the history file, making the backup folder and the file when missing.
// Throws FileError or UnstorableValue.
void AppendToHistory(const SchoolFolder& folder, const HistoryEntry& entry);

// Writes the history anew with only `entries`, replacing the file whole. Throws FileError or
// UnstorableValue.
void RewriteHistory(const SchoolFolder& folder, const std::vector<HistoryEntry>& entries);

// The bare names of copies, as ListBackups gives them, to look names up in.
using CopyNames = std::unordered_set<std::string>;
CopyNames NamesOf(const std::vector<Backup>& copies);

// Whether every copy of the entry is still in the backup folder, among `copies`: only then can
// it be undone.
[[nodiscard]] bool CanUndo(const HistoryEntry& entry, const CopyNames& copies);

// The history as ReadHistory reads it, less the spent entries (IsSpent among `copies`). Only
// reads; never throws.
std::vector<HistoryEntry> KeptHistory(const SchoolFolder& folder, const CopyNames& copies);

// Writes the history anew without its spent entries (IsSpent among `copies`) once they are at
// least as many as the others, as far as it can be; until then, and when it cannot be written,
// they stay in the file and are left out at each reading. A change does this after it took old
// copies away: waiting until half are spent keeps the file within twice what it holds, without
// writing it whole at every change. Never throws.
void ForgetSpentEntries(const SchoolFolder& folder, const CopyNames& copies);

// The entries after `entry` in `history` (oldest first) that touched any of its files, oldest
// first: undoing `entry` takes back what they did to those files too.
std::vector<HistoryEntry> LaterChangesOfItsFiles(const std::vector<HistoryEntry>& history,
                                                 size_t entry);

// Whether the entry had copies and none of them is left, among `copies`: the history no longer
// needs it.
[[nodiscard]] bool IsSpent(const HistoryEntry& entry, const CopyNames& copies);

}  // namespace data
