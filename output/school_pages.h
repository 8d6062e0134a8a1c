// The classes to hand out, read from the school folder: the whole school, or the one class
// shown, and the class files among them that could not be read. Reading only: nothing in the
// school folder is written.
#pragma once

#include <string>
#include <vector>

#include "data/school_folder.h"
#include "week/class_sheet.h"
#include "week/whole_school.h"

namespace output {

// The pages to hand out, one per class, and the class files among them that could not be read.
struct SchoolPages {
    std::vector<week::ClassSheet> sheets;
    std::vector<std::string> missing;
};

// The whole school to hand out (week::ReadWholeSchool), refused (ExportRefusal, NoClasses) when
// the registry holds no class. Throws data::FileError when the registry, the bell file or the
// teachers file cannot be read.
week::WholeSchool ReadSchoolToHandOut(const data::SchoolFolder& folder);

// The pages of the whole school read, taken out of it.
SchoolPages PagesOf(week::WholeSchool&& school);

// One class, with the bell times of the bell file. With `mustBeListed` a name the registry does
// not hold is refused (ExportRefusal, ClassNotListed). Throws data::FileError when a file cannot
// be read.
SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed);

}  // namespace output
