// The classes to hand out, read from the school folder: their pages' content, and the class
// files among them that could not be read. Reading only: nothing in the school folder is written.
#pragma once

#include <string>
#include <vector>

#include "data/school_folder.h"
#include "week/class_sheet.h"

namespace output {

// The pages to hand out, one per class, and the class files among them that could not be read.
struct SchoolPages {
    std::vector<week::ClassSheet> sheets;
    std::vector<std::string> missing;
};

// Every class of the whole school (the registry's distinct non-empty names in order), with the
// bell times of the bell file. A class file that cannot be read gives a page saying so. Throws
// data::FileError when the registry or the bell file cannot be read, ExportRefusal (NoClasses)
// when the registry holds no class.
SchoolPages ReadWholeSchool(const data::SchoolFolder& folder);

// One class, with the bell times of the bell file. With `mustBeListed` a name the registry does
// not hold is refused (ExportRefusal, ClassNotListed). Throws data::FileError when a file cannot
// be read.
SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed);

}  // namespace output
