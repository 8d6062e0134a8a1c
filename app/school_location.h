// Where the school's files are: a folder named at start-up, or the user's own school folder,
// "Расписание" inside the user's documents folder. Each check gives the Russian message that
// start-up prints before it ends with status 1, or the empty text when the folder can be used.
#pragma once

#include <QString>
#include <iosfwd>

#include "app/command_line.h"

namespace app {

// The user's own school folder: "Расписание" inside the documents folder the system names for
// the user; the empty text when it names none.
QString MySchoolPath();

// Makes `path` ready as the user's own school folder: creates it, and the folders above it,
// when missing, then checks it as SchoolFolderProblem does. An empty path is the message that
// the documents folder is unknown.
QString PrepareMySchool(const QString& path);

// Why the folder named at start-up cannot be the school folder: it is missing, it is not a
// folder, or the program may not read, write and enter it.
QString SchoolFolderProblem(const QString& path);

// The school folder a command line works in: the user's own ("--my-school", prepared and given
// a new school when it has no registry yet), the folder named, or the current one. Sets
// `command.folder`; a folder that cannot be used is reported on `err` naming it and the reason,
// and kExitFailed is returned (kExitDone otherwise).
int ChooseSchoolFolder(CommandLine& command, std::ostream& err);

}  // namespace app
