// The command line's arguments as the program takes them: what each asks for, the school folder,
// and every kind of wrong call, which ends in the usage.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Action = app::CommandLine::Action;

// One row of the table: the arguments and what the parsed command must hold. Rows are filled by
// position, so a row stops at the last field that differs from its default, and one that needs a
// later field spells out those between: the "teachers to pdf" row writes "", "", false, false
// before its true. A new field belongs at the end, or the values of existing rows shift onto other
// fields.
struct ParseCase {
    // Printed with a failed check, since the rows share one loop and the line number alone would
    // not tell which row failed.
    const char* what;
    std::vector<std::string> arguments;
    Action action;
    // The folder expected when the arguments name none: the current one.
    std::string folder = ".";
    std::string pdf = "";
    // Empty also means that no class was given; the loop derives the expected classGiven from it.
    std::string className = "";
    std::string xlsx = "";
    bool mySchool = false;
    bool overview = false;
    bool teachers = false;
};

// Runs each row through the parser alone; nothing is exported and no window opens.
TEST(CommandLineTest, ArgumentsSayWhatToDo) {
    const ParseCase cases[] = {
        {"nothing: the main window", {}, Action::StartWindow},
        {"a folder alone: the main window on it",
         {"/srv/школа"},
         Action::StartWindow,
         "/srv/школа"},
        {"my school flag", {"--my-school"}, Action::StartWindow, ".", "", "", "", true},
        {"whole school pdf", {"--pdf", "out.pdf"}, Action::Export, ".", "out.pdf"},
        {"one class", {"--pdf", "a.pdf", "--class", "7Б"}, Action::Export, ".", "a.pdf", "7Б"},
        {"class before pdf",
         {"--class", "7Б", "--pdf", "a.pdf"},
         Action::Export,
         ".",
         "a.pdf",
         "7Б"},
        {"value after =",
         {"--pdf=a.pdf", "--xlsx=b.xlsx"},
         Action::Export,
         ".",
         "a.pdf",
         "",
         "b.xlsx"},
        {"folder and both files",
         {"--xlsx", "b.xlsx", "школа", "--pdf", "a.pdf"},
         Action::Export,
         "школа",
         "a.pdf",
         "",
         "b.xlsx"},
        {"a file named like an option after --",
         {"--pdf", "a.pdf", "--", "--odd"},
         Action::Export,
         "--odd",
         "a.pdf"},
        {"the school's overview as the pdf",
         {"--overview", "--pdf", "a.pdf"},
         Action::Export,
         ".",
         "a.pdf",
         "",
         "",
         false,
         true},
        {"teachers to pdf",
         {"--teachers", "--pdf", "t.pdf"},
         Action::Export,
         ".",
         "t.pdf",
         "",
         "",
         false,
         false,
         true},
        {"the check", {"школа", "--check"}, Action::Check, "школа"},
        {"help wins over the check", {"--check", "--help"}, Action::Help},
        {"overview without pdf", {"--overview"}, Action::Usage},
        {"overview with the xlsx alone", {"--xlsx", "b.xlsx", "--overview"}, Action::Usage},
        {"overview of one class", {"--pdf", "a.pdf", "--overview", "--class", "7Б"}, Action::Usage},
        {"the check with an export", {"--check", "--xlsx", "b.xlsx"}, Action::Usage},
        {"the check with a value", {"--check=all"}, Action::Usage},
        {"teachers without pdf", {"--xlsx", "b.xlsx", "--teachers"}, Action::Usage},
        {"teachers and a class", {"--pdf", "a.pdf", "--class", "7Б", "--teachers"}, Action::Usage},
        {"teachers and the overview",
         {"--pdf", "a.pdf", "--overview", "--teachers"},
         Action::Usage},
        {"teachers with a value", {"--pdf", "a.pdf", "--teachers=да"}, Action::Usage},
        {"help wins over an export", {"--pdf", "a.pdf", "--help"}, Action::Help, ".", "a.pdf"},
        {"restore: the restore window alone", {"--restore"}, Action::Restore},
        {"restore in a folder named", {"--restore", "/srv/школа"}, Action::Restore, "/srv/школа"},
        {"restore in my school",
         {"--my-school", "--restore"},
         Action::Restore,
         ".",
         "",
         "",
         "",
         true},
        {"help wins over restore", {"--restore", "--help"}, Action::Help},
        {"version", {"--version"}, Action::Version},
        {"help before version", {"--version", "--help"}, Action::Help},
        {"unknown option", {"--print"}, Action::Usage},
        {"a single-dash option", {"-p"}, Action::Usage},
        {"pdf without its file", {"--pdf"}, Action::Usage},
        {"pdf followed by an option", {"--pdf", "--xlsx", "b.xlsx"}, Action::Usage},
        {"empty value", {"--pdf="}, Action::Usage},
        {"class without pdf", {"--xlsx", "b.xlsx", "--class", "7Б"}, Action::Usage},
        {"class without its name", {"--pdf", "a.pdf", "--class"}, Action::Usage},
        {"pdf twice", {"--pdf", "a.pdf", "--pdf", "b.pdf"}, Action::Usage},
        {"two folders", {"one", "two"}, Action::Usage},
        {"restore with an export", {"--restore", "--pdf", "a.pdf"}, Action::Usage},
        {"restore with the check", {"--check", "--restore"}, Action::Usage},
        {"restore with a value", {"--restore=x"}, Action::Usage},
        {"a flag with a value", {"--version=2"}, Action::Usage},
        {"an unknown option even with help", {"--help", "--bogus"}, Action::Usage},
    };
    for (const ParseCase& c : cases) {
        // The arguments come without the program's name, so an empty list is a start with nothing
        // typed.
        app::CommandLine command = app::ParseCommandLine(c.arguments);
        EXPECT_EQ(command.action, c.action) << c.what;
        // For a wrong call only the action and the presence of a message are checked. The other
        // fields are not compared, so Usage rows leave them at their defaults.
        if (c.action == Action::Usage) {
            EXPECT_FALSE(command.problem.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(command.folder, c.folder) << c.what;
        // Checked for Help too: with --pdf a.pdf --help the action is Help, yet the file name is
        // still expected in the command.
        EXPECT_EQ(command.pdfFile, c.pdf) << c.what;
        EXPECT_EQ(command.className, c.className) << c.what;
        EXPECT_EQ(command.classGiven, !c.className.empty()) << c.what;
        EXPECT_EQ(command.xlsxFile, c.xlsx) << c.what;
        EXPECT_EQ(command.mySchool, c.mySchool) << c.what;
        EXPECT_EQ(command.teachers, c.teachers) << c.what;
        EXPECT_EQ(command.overview, c.overview) << c.what;
    }
}

// Takes a wrong call through both steps: the parser puts the problem into the command, and
// RunCommand prints it and returns the status.
TEST(CommandLineTest, UsageNamesWhatWasWrongAndEndsWithTwo) {
    std::ostringstream out;
    std::ostringstream err;
    int status = app::RunCommand(app::ParseCommandLine({"--print"}), out, err);
    EXPECT_EQ(status, app::kExitUsage);
    // Standard output stays empty, so a caller that redirects it does not get the error mixed into
    // its data.
    EXPECT_EQ(out.str(), "");
    // rfind with position 0 can match only at the very start, so 0 means the text begins with this
    // message and its blank line.
    EXPECT_EQ(err.str().rfind("raspisanie: неизвестный параметр «--print»\n\n", 0), 0u)
        << err.str();
    EXPECT_NE(err.str().find(app::UsageText()), std::string::npos);
}

// Both calls write to the same two streams, so the single check of err at the end covers help and
// version together.
TEST(CommandLineTest, HelpAndVersionGoToStandardOutput) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunCommand(app::ParseCommandLine({"--help"}), out, err), app::kExitDone);
    EXPECT_EQ(out.str(), app::UsageText());
    // Empties the stream; otherwise the version would follow the help text and the exact
    // comparison below would fail.
    out.str("");
    EXPECT_EQ(app::RunCommand(app::ParseCommandLine({"--version"}), out, err), app::kExitDone);
    EXPECT_EQ(out.str(), app::VersionText());
    // VersionText is also the expected value above, so this literal is what pins the program's
    // name at the start.
    EXPECT_EQ(out.str().rfind("raspisanie ", 0), 0u);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
