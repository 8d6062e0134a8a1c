// A new empty school: the files a school folder starts with when it has no registry yet.
//
// The bytes (Windows-1251, CR LF), written by the format writers:
//   raspisaniy.txt  zero bytes: a registry of no classes.
//   zvonki.txt      the bell times of a two-shift school, lessons of 45 minutes, breaks of 10
//                   minutes but 20 after the second and the third lesson:
//                   8:00 8:55 10:00 11:05 12:00 12:55 13:50 14:45, "*",
//                   14:00 14:55 16:00 17:05 18:00 18:55 19:50 20:45, one time a line.
//   uroki.txt       21 usual school subjects, one a line, in the order the lesson list editor
//                   sorts them (NewSchoolLessons).
//   config.txt      the windows' design colours, button face and button text, as a run that
//                   never changed them writes the file at its end: "-2147483633 \r\n-2147483630
//                   \r\n".
#pragma once

#include <string>
#include <vector>

#include "data/school.h"
#include "data/school_folder.h"

namespace data {

// The bell times of the new school.
BellTimes NewSchoolBellTimes();

// The lesson names of the new school, sorted.
std::vector<std::string> NewSchoolLessons();

// When the folder has no registry, writes the new school's files into it and returns true; a
// file that is already there (or anything standing under its name) is never replaced. The
// registry is written last, so a start that fails part-way completes the school the next time.
// A folder that has a registry, or whose registry cannot even be looked for, is left as it is
// and gives false: reading it then reports what is wrong. Throws FileError from the writers.
bool CreateNewSchool(const SchoolFolder& folder);

}  // namespace data
