// Where the school's files are: a folder named at start-up, or the user's own school folder,
// "Расписание" inside the user's documents folder. Each check throws FileError naming the folder
// when it cannot be used; DescribeFolderError gives the Russian message that start-up prints
// before it ends with status 1.
#pragma once

#include <QString>
#include <iosfwd>

#include "app/command_line.h"
#include "data/file_error.h"

namespace app {

// The user's own school folder: "Расписание" inside the documents folder the system names for
// the user; the empty text when it names none.
QString MySchoolPath();

// Makes `path` ready as the user's own school folder: creates it, and the folders above it,
// when missing, then checks it as RequireSchoolFolder does. Throws FileError: Write naming the
// folder when it cannot be made, Write naming no folder ("") for an empty path (the documents
// folder is unknown), or RequireSchoolFolder's.
void PrepareMySchool(const QString& path);

// Refuses a folder named at start-up that cannot be the school folder: FileError(the path, Open)
// when it is missing (NotFound), is a file (FolderIsFile), or the program may not read and enter
// it (the system's reason). A folder it may read but not write is a school opened for reading.
void RequireSchoolFolder(const QString& path);

// Whether the program may not write into the folder (its rights, or a disk mounted for reading
// only): the school is then opened for reading, and nothing is written or locked.
[[nodiscard]] bool FolderReadOnly(const QString& path);

// The Russian message for a folder that PrepareMySchool or RequireSchoolFolder refused:
// «Не удалось открыть папку «…»: такой папки нет.» and its kin.
QString DescribeFolderError(const data::FileError& error);

// The school folder a command line works in: the user's own ("--my-school", prepared and given
// a new school when it has no registry yet), the folder named, or the current one. Sets
// `command.folder`; a folder that cannot be used is reported on `err` naming it and the reason,
// and kExitFailed is returned (kExitDone otherwise).
int ChooseSchoolFolder(CommandLine& command, std::ostream& err);

}  // namespace app
