// The program's command line: `raspisanie [ПАПКА] [--my-school] [--pdf FILE [--class NAME |
// --overview | --teachers | --rooms | --substitutions ДАТА]] [--xlsx FILE] [--check [--date
// ДД.ММ.ГГГГ]] [--help]
// [--version]`, or `raspisanie [ПАПКА]
// [--my-school] --restore`. Without arguments the program starts with its main window;
// --restore opens the restore window alone; an export opens no window and needs no display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Exit statuses of the command line.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;    // a school file could not be read or the output written
inline constexpr int kExitUsage = 2;     // an unknown option or a missing value
inline constexpr int kExitPartial = 3;   // exported or checked, but some class files could not
                                         // be read
inline constexpr int kExitProblems = 4;  // the check found problems

struct CommandLine {
    enum class Action {
        StartWindow,  // no export asked for: the main window as always
        Restore,      // --restore: the restore window alone, the school folder locked
        Export,       // --pdf, --xlsx and/or --html
        Check,        // --check: the check against the sanitary norms on standard output
        Import,       // --import: a timetable grid of a table read into the school
        Help,         // --help: the usage on standard output
        Version,      // --version
        Usage,        // the arguments are wrong: `problem` says how
    };
    Action action = Action::StartWindow;
    std::string folder = ".";  // the school folder: the one named, or the current one
    bool folderGiven = false;
    bool mySchool = false;  // --my-school
    std::string pdfFile;    // --pdf FILE
    std::string className;  // --class NAME: only this class in the PDF
    bool classGiven = false;
    bool overview = false;  // --overview: the PDF holds the school's grid, not the class pages
    bool teachers = false;  // --teachers: the teachers' pages in the PDF instead of the classes'
    bool rooms = false;     // --rooms: the rooms' pages in the PDF instead of the classes'
    std::string substitutions;  // --substitutions ДД.ММ.ГГГГ: the PDF holds that day's sheet
    std::string date;      // --date ДД.ММ.ГГГГ: the day the check checks for, today if none
    std::string xlsxFile;  // --xlsx FILE
    std::string htmlFolder;                // --html FOLDER: the web pages for the school's site
                                           // for Action::Usage, in Russian
    std::string importFile;                // --import FILE
    std::string sheet;                     // --sheet NAME
    std::vector<std::string> secondShift;  // --second-shift CLASS,CLASS…
    bool secondShiftGiven = false;
    bool replace = false;  // --replace: classes the school has are replaced by the import
    std::string problem;   // for Action::Usage, in Russian
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
CommandLine ParseCommandLine(int argc, char** argv);

// How the program is called, in Russian, one option a line.
std::string UsageText();
// "raspisanie " and the version the program was built as.
std::string VersionText();

// Runs a command line that is not StartWindow: help, version, usage, the check or an export. An
// export needs the toolkit's application object made first (see RunWithoutWindow). Returns the exit
// status.
int RunCommand(const CommandLine& command, std::ostream& out, std::ostream& err);

// Everything that is not StartWindow, from main: makes the toolkit's application object for an
// export, on the offscreen platform unless one is set, and runs the command.
int RunWithoutWindow(const CommandLine& command, int argc, char** argv);

}  // namespace app
