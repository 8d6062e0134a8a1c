#include "output/school_pages.h"

#include <algorithm>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "output/export_messages.h"
#include "output/export_refusal.h"

namespace output {
namespace {

data::BellTimes BellsOf(const data::SchoolFolder& folder) {
    data::BellTimes bells;
    data::ReadBellFile(folder, bells);
    return bells;
}

}  // namespace

SchoolPages ReadWholeSchool(const data::SchoolFolder& folder) {
    std::vector<std::string> classes = week::SchoolClasses(data::ReadRegistry(folder));
    if (classes.empty()) throw ExportRefusal(ExportRefusal::Reason::NoClasses, {});
    data::BellTimes bells = BellsOf(folder);
    week::SchoolSheets school = week::MakeSchoolSheets(
        folder, classes, bells,
        [](const data::FileError& error) { return DescribeFileError(error).toStdString(); });
    return SchoolPages{std::move(school.sheets), std::move(school.missing)};
}

SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed) {
    if (mustBeListed) {
        std::vector<std::string> registry = data::ReadRegistry(folder);
        if (std::find(registry.begin(), registry.end(), className) == registry.end())
            throw ExportRefusal(ExportRefusal::Reason::ClassNotListed, className);
    }
    data::BellTimes bells = BellsOf(folder);
    return SchoolPages{{week::ReadClassSheet(folder, className, bells)}, {}};
}

}  // namespace output
