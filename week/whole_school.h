// The whole school in one value, read once: the registry, the bell times, each class's week as
// its page shows it, the teachers and the rooms. Every output, check and window that shows the
// whole school (the spreadsheet, the overview's and the teachers' pages, the pages of every class,
// the check on the command line and in its window, the overview window) makes its pages, sheets or
// findings from this value, so each file of the school is read once for all of them.
//
// A school file that the whole school shows beside these (the substitutions of "zameny.txt",
// the school's particulars of "shkola.txt", ...) becomes one more member here, read in
// ReadWholeSchool with the others, as the rooms of "kabinety.txt" are: a member, its reader's
// call, and the outputs that show it take it from the value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/room_file.h"
#include "data/school.h"
#include "data/school_details.h"
#include "data/school_folder.h"
#include "data/substitution_file.h"
#include "data/teacher_file.h"
#include "week/class_sheet.h"

namespace week {

struct WholeSchool {
    // The registry as its file lists the classes, blank entries and repeats included.
    std::vector<std::string> registry;
    // The classes of the whole school (SchoolClasses of the registry), in registry order.
    std::vector<std::string> classes;
    // As the bell file gives them.
    data::BellTimes bells;
    // One page per class, in the order of `classes`; a class whose file could not be read has a
    // page whose problem says why (data::DescribeFileError).
    std::vector<ClassSheet> sheets;
    // The class files that could not be read, in page order.
    std::vector<std::string> missing;
    // Who teaches what; nothing when the school has no teachers file.
    std::optional<data::TeacherFile> teachers;
    // Where each class has its lessons; nothing when the school has no rooms file. With rooms,
    // each lesson's room is on its page (PutRooms).
    std::optional<data::RoomFile> rooms;
    // Who is absent on each date and who takes their lessons; none without the file.
    data::SubstitutionFile substitutions;
    // The school's particulars; nothing when the school has no "shkola.txt", and then its pages
    // are as they always were.
    std::optional<data::SchoolDetails> details;
};

// Reads the registry, the bell file, every class of the whole school, the teachers file, the
// rooms file, the substitutions file and the school's particulars, each once. A class file that
// cannot be read becomes a page saying so and is listed among the missing ones. Raises
// data::FileError when the registry, the bell file, the teachers file, the rooms file, the
// substitutions file or the particulars cannot be read.
WholeSchool ReadWholeSchool(const data::SchoolFolder& folder);

// The lines of the approval block of the particulars: «УТВЕРЖДАЮ», the director's position, the
// signature line before the director's name and the approval, the empty ones left out; none when
// the particulars give no director and no approval.
std::vector<std::string> ApprovalLines(const data::SchoolDetails& details);

// Puts the school's particulars on its pages: the name, the approval block and each lesson's end
// by the lesson length («9:15» of a lesson at 8:30 in a school of 45 minutes).
void PutSchoolDetails(std::vector<ClassSheet>& sheets, const data::SchoolDetails& details);

}  // namespace week
