// The command line's import of a timetable kept in a table: `--import ФАЙЛ [--second-shift
// КЛАСС,КЛАСС…] [--replace]` reads the grid of a .csv file into the school as one change.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

inline constexpr int kExitClassesExist = 5;  // --import found classes the school has already

struct ImportRequest {
    std::string folder;
    std::string file;
    std::vector<std::string> secondShift;
    bool replace = false;
};

// Runs the import; prints what was imported and returns 0, 5 naming the classes that exist
// when `replace` is not given (nothing changed), 1 with a message for a file it cannot read or
// one in which it recognises nothing.
int RunImport(const ImportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
