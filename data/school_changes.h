// Every change the program makes to the school's files, one function each, named for what the
// user did. Each writes its files with a copy of their bytes from before (data/backups.h) as one
// change, and appends one entry naming them all to the history (data/history.h), so that the
// change can be undone whole. The windows change the school only through these.
//
// A new kind of change is a few lines: the bytes of its files as FileWrite values, handed to
// WriteChange with the history's words for it (a What… function beside those of history.h):
//
//   ChangeDone SaveRooms(const SchoolFolder& folder, const RoomFile& rooms) {
//       return WriteChange(folder, WhatRoomsChanged(),
//                          {FileWrite::Replace(kRoomFile, RoomFileBytes(rooms))});
//   }
//
// Every file written must be one that gets copies (GetsCopies in data/school_files.h). What
// the windows read of the copies and the history (ListBackups, KeptHistory, CanUndo, …) comes
// with this header; reading never writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/backups.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/file_error.h"
#include "data/history.h"
#include "data/restore.h"
#include "data/room_file.h"
#include "data/school_details.h"
#include "data/school_folder.h"
#include "data/substitution_file.h"
#include "data/teacher_file.h"

namespace data {

// A change that went through. When its entry could not be written to the history, the change
// stands all the same but cannot be undone from the history (its copies are still listed one
// by one); `unrecorded` then says why, for the window to tell the user.
struct ChangeDone {
    std::optional<FileError> unrecorded;

    bool Recorded() const { return !unrecorded; }
};

// Writes the files in order as one change called `what`: each with a copy of its bytes from
// before (FileWrite: ReplaceWithBackup, AppendWithBackup, RemoveWithBackup), the backup folder
// listed once for all of them, then one entry of the history naming every file changed. A file
// that already holds its new bytes is not part of the change; a change that changed no file
// gets no entry. When old copies were taken away to keep the newest, the history is then
// written anew without the changes none of whose copies is left.
//
// A write that fails stops the change: the files written before it stay written and get their
// entry, and the write's FileError is thrown.
[[nodiscard]] ChangeDone WriteChange(const SchoolFolder& folder, const std::string& what,
                                     const std::vector<FileWrite>& writes);

// The editor's save of a class: the bell times, the class's week, and its name appended to the
// registry when the registry does not hold it yet (a missing registry is made). Throws
// FileError (the registry's when it cannot be read, before anything is written).
[[nodiscard]] ChangeDone SaveClass(const SchoolFolder& folder, std::string_view className,
                                   const WeekPlan& week, const BellTimes& bells);

// Takes the class out of the registry (RegistryWithout) and its class file into the copies.
// The registry goes first: a class file taken away without it would leave a name in the list
// whose file is gone. Throws FileError (a missing registry is NotFound at Open).
[[nodiscard]] ChangeDone RemoveClass(const SchoolFolder& folder, std::string_view className);

// The bell times of both shifts.
[[nodiscard]] ChangeDone SaveBells(const SchoolFolder& folder, const BellTimes& bells);

// The lesson names the editor offers.
[[nodiscard]] ChangeDone SaveLessons(const SchoolFolder& folder,
                                     const std::vector<std::string>& names);

// A teacher renamed in the teachers window: the name before and after.
struct TeacherRename {
    std::string from;
    std::string to;
};

// Who teaches each lesson, in the order given (TeacherFileBytes). The teachers `renamed`, in the
// order they were renamed, are renamed in the rooms file too, when the school has one, in the
// same change (RenameTeacherInRooms), and so in the substitutions file (RenameTeacherIn). Throws
// FileError (the rooms or substitutions file's when it cannot be read,
// before anything is written) or UnstorableValue.
[[nodiscard]] ChangeDone SaveTeachers(const SchoolFolder& folder, const TeacherFile& file,
                                      const TeacherFileOrder& order,
                                      const std::vector<TeacherRename>& renamed = {});

// The rooms: «Изменены кабинеты», the file in the order given (RoomFileBytes). Throws FileError
// or UnstorableValue (before anything is written).
[[nodiscard]] ChangeDone SaveRooms(const SchoolFolder& folder, const RoomFile& file,
                                   const RoomFileOrder& order);

// The user's change of the substitutions: «Изменены замены на 12.01.2027» naming the dates
// whose lines differ between `before` (what the file held) and `after`, the file written with
// `after`. Nothing, writing nothing, when nothing differs. Throws FileError or UnstorableValue.
[[nodiscard]] std::optional<ChangeDone> SaveSubstitutions(const SchoolFolder& folder,
                                                          const SubstitutionFile& before,
                                                          const SubstitutionFile& after,
                                                          const std::vector<std::string>& classes);

// What an import brings into the school.
struct SchoolImport {
    std::string fileName;  // the table's file name, for the history's words
    // The classes and their weeks; a class the registry does not hold is added to it in order.
    std::vector<std::pair<std::string, WeekPlan>> classes;
    // The whole lesson list to write, or nothing when the import adds no lesson name.
    std::optional<std::vector<std::string>> lessons;
    // The teachers and the rooms files to write (the school's own with the imported lines in
    // them), or nothing when the import found none.
    std::optional<TeacherFile> teachers;
    std::optional<RoomFile> rooms;
    std::vector<std::string> lessonOrder;  // the lesson list the teachers and rooms files follow
    NameLess russianLess;
};

// The import as one change, «Импорт из «школа.csv»: классов 33»: every class file, the registry
// (the new classes appended), the lesson list, the teachers and the rooms, undone together.
// Throws FileError (before anything is written when the registry cannot be read) or
// UnstorableValue.
[[nodiscard]] ChangeDone ImportSchool(const SchoolFolder& folder, const SchoolImport& import);

// The school's particulars (SchoolDetailsBytes): «Изменены сведения о школе». Throws FileError
// (BadContent for a particular the file cannot hold) or UnstorableValue before anything is
// written.
[[nodiscard]] ChangeDone SaveSchoolDetails(const SchoolFolder& folder,
                                           const SchoolDetails& details);

// Puts the copy back in place of its file (RestoreWrites): «Восстановлена копия …». Throws
// FileError or UnusableCopy before anything changes when the copy cannot be put back.
[[nodiscard]] ChangeDone RestoreCopy(const SchoolFolder& folder, const Backup& backup);

// Undoes the change of the history (UndoWrites): «Отменено: …», itself a change that can be
// undone. Throws FileError or UnusableCopy before anything changes when a copy is missing or
// cannot be put back.
[[nodiscard]] ChangeDone UndoChange(const SchoolFolder& folder, const HistoryEntry& entry);

}  // namespace data
