#include "data/school_changes.h"

#include <cerrno>

#include "data/class_removal.h"
#include "data/file_operations.h"
#include "data/lesson_file.h"
#include "data/school_files.h"
#include "data/text_values.h"

namespace data {
namespace {

// Appends the change's entry for the files it changed; what kept it from the history, or nothing.
std::optional<FileError> Record(FileChanges& change, const std::string& stamp,
                                const std::string& what) {
    if (change.files().empty()) return std::nullopt;
    try {
        AppendToHistory(change.folder(), {stamp, what, change.files()});
    } catch (const FileError& e) {
        return e;
    } catch (const UnstorableValue&) {
        // Not met for the program's own words and the names it stores; told as the history's
        // failure all the same.
        return FileError(kHistoryFile, FileOperation::Append, FileFailure::Other, EINVAL);
    }
    if (change.tookCopiesAway()) {
        const std::vector<std::string>& names = BackupFolderNames(change);
        ForgetSpentEntries(change.folder(), CopyNames(names.begin(), names.end()));
    }
    return std::nullopt;
}

// The registry's entries; a missing registry holds none.
std::vector<std::string> RegistryOrNone(const SchoolFolder& folder) {
    try {
        return ReadRegistry(folder);
    } catch (const FileError& e) {
        if (e.failure() != FileFailure::NotFound) throw;
    }
    return {};
}

}  // namespace

ChangeDone WriteChange(const SchoolFolder& folder, const std::string& what,
                       const std::vector<FileWrite>& writes) {
    FileChanges change(folder);
    const std::string stamp = StampNow();
    try {
        for (const FileWrite& write : writes) static_cast<void>(WriteWithBackup(change, write));
    } catch (const FileError&) {
        // The files written before the failure are changed and belong to the change; a failure
        // to record them is the history's alone and must not hide the write's own.
        static_cast<void>(Record(change, stamp, what));
        throw;
    }
    return ChangeDone{Record(change, stamp, what)};
}

ChangeDone SaveClass(const SchoolFolder& folder, std::string_view className, const WeekPlan& week,
                     const BellTimes& bells) {
    std::vector<FileWrite> writes{
        FileWrite::Replace(kBellFile, BellFileBytes(bells)),
        FileWrite::Replace(ClassFileName(className), ClassFileBytes(week)),
    };
    if (!RegistryHolds(RegistryOrNone(folder), className)) {
        writes.push_back(FileWrite::Append(kRegistryFile, RegistryEntryBytes(className)));
    }
    return WriteChange(folder, WhatClassSaved(className), writes);
}

ChangeDone RemoveClass(const SchoolFolder& folder, std::string_view className) {
    const std::string registry = ReadFileBytes(folder, kRegistryFile);
    std::vector<FileWrite> writes;
    if (std::string kept = RegistryWithout(registry, className); kept != registry) {
        writes.push_back(FileWrite::Replace(kRegistryFile, std::move(kept)));
    }
    writes.push_back(FileWrite::Remove(ClassFileName(className)));
    return WriteChange(folder, WhatClassRemoved(className), writes);
}

ChangeDone SaveBells(const SchoolFolder& folder, const BellTimes& bells) {
    return WriteChange(folder, WhatBellsChanged(),
                       {FileWrite::Replace(kBellFile, BellFileBytes(bells))});
}

ChangeDone SaveLessons(const SchoolFolder& folder, const std::vector<std::string>& names) {
    return WriteChange(folder, WhatLessonsChanged(),
                       {FileWrite::Replace(kLessonFile, LessonFileBytes(names))});
}

ChangeDone SaveTeachers(const SchoolFolder& folder, const TeacherFile& file,
                        const TeacherFileOrder& order, const std::vector<TeacherRename>& renamed) {
    std::vector<FileWrite> writes = {
        FileWrite::Replace(kTeacherFile, TeacherFileBytes(file, order))};
    if (!renamed.empty()) {
        if (std::optional<RoomFile> rooms = ReadRoomFile(folder)) {
            bool changed = false;
            for (const TeacherRename& rename : renamed)
                changed |= RenameTeacherInRooms(*rooms, rename.from, rename.to);
            if (changed) {
                const RoomFileOrder roomOrder{order.classes, order.lessons, order.russianLess};
                writes.push_back(FileWrite::Replace(kRoomFile, RoomFileBytes(*rooms, roomOrder)));
            }
        }
        // The substitutions name teachers too, absent and taking lessons: the whole file, kept
        // lines and all, gets the new names.
        SubstitutionFile substitutions = ReadSubstitutionFile(folder);
        const SubstitutionFile before = substitutions;
        for (const TeacherRename& rename : renamed)
            RenameTeacherIn(substitutions, rename.from, rename.to);
        if (substitutions != before) {
            writes.push_back(FileWrite::Replace(
                kSubstitutionFile, SubstitutionFileBytes(substitutions, order.classes)));
        }
    }
    return WriteChange(folder, WhatTeachersChanged(), writes);
}

ChangeDone SaveRooms(const SchoolFolder& folder, const RoomFile& file, const RoomFileOrder& order) {
    return WriteChange(folder, WhatRoomsChanged(),
                       {FileWrite::Replace(kRoomFile, RoomFileBytes(file, order))});
}

ChangeDone SaveSchoolDetails(const SchoolFolder& folder, const SchoolDetails& details) {
    return WriteChange(folder, WhatSchoolDetailsChanged(),
                       {FileWrite::Replace(kSchoolFile, SchoolDetailsBytes(details))});
}

std::optional<ChangeDone> SaveSubstitutions(const SchoolFolder& folder,
                                            const SubstitutionFile& before,
                                            const SubstitutionFile& after,
                                            const std::vector<std::string>& classes) {
    const std::vector<Date> dates = ChangedDates(before, after);
    if (dates.empty() && before.keptLines == after.keptLines) return std::nullopt;
    std::vector<std::string> named;
    for (const Date& date : dates) named.push_back(DateText(date));
    return WriteChange(
        folder, WhatSubstitutionsChanged(named),
        {FileWrite::Replace(kSubstitutionFile, SubstitutionFileBytes(after, classes))});
}

ChangeDone ImportSchool(const SchoolFolder& folder, const SchoolImport& import) {
    std::vector<std::string> registry = RegistryOrNone(folder);
    std::vector<FileWrite> writes;
    std::string added;
    for (const auto& [name, week] : import.classes) {
        writes.push_back(FileWrite::Replace(ClassFileName(name), ClassFileBytes(week)));
        if (!RegistryHolds(registry, name)) {
            added += RegistryEntryBytes(name);
            registry.push_back(name);
        }
    }
    if (!added.empty()) writes.push_back(FileWrite::Append(kRegistryFile, added));
    const std::vector<std::string> lessons = import.lessons ? *import.lessons : import.lessonOrder;
    if (import.lessons) writes.push_back(FileWrite::Replace(kLessonFile, LessonFileBytes(lessons)));
    if (import.teachers) {
        const TeacherFileOrder order{registry, lessons, import.russianLess};
        writes.push_back(
            FileWrite::Replace(kTeacherFile, TeacherFileBytes(*import.teachers, order)));
    }
    if (import.rooms) {
        const RoomFileOrder order{registry, lessons, import.russianLess};
        writes.push_back(FileWrite::Replace(kRoomFile, RoomFileBytes(*import.rooms, order)));
    }
    return WriteChange(folder, WhatImported(import.fileName, import.classes.size()), writes);
}

ChangeDone RestoreCopy(const SchoolFolder& folder, const Backup& backup) {
    std::vector<FileWrite> writes = RestoreWrites(folder, backup);
    return WriteChange(folder, WhatCopyRestored(*CopyNamed(backup.name)), writes);
}

ChangeDone UndoChange(const SchoolFolder& folder, const HistoryEntry& entry) {
    std::vector<FileWrite> writes = UndoWrites(folder, entry);
    return WriteChange(folder, WhatUndone(entry.what), writes);
}

}  // namespace data
