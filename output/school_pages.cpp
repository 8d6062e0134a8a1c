#include "output/school_pages.h"

#include <algorithm>
#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/room_file.h"
#include "data/teacher_file.h"
#include "output/export_refusal.h"
#include "week/rooms.h"

namespace output {
week::WholeSchool ReadSchoolToHandOut(const data::SchoolFolder& folder) {
    week::WholeSchool school = week::ReadWholeSchool(folder);
    if (school.classes.empty()) throw ExportRefusal(ExportRefusal::Reason::NoClasses, {});
    return school;
}

SchoolPages PagesOf(week::WholeSchool&& school) {
    return SchoolPages{std::move(school.sheets), std::move(school.missing)};
}

SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed) {
    if (mustBeListed) {
        std::vector<std::string> registry = data::ReadRegistry(folder);
        if (std::find(registry.begin(), registry.end(), className) == registry.end())
            throw ExportRefusal(ExportRefusal::Reason::ClassNotListed, className);
    }
    data::BellTimes bells;
    data::ReadBellFile(folder, bells);
    SchoolPages pages{{week::ReadClassSheet(folder, className, bells)}, {}};
    // The class's lessons in their rooms, when the school has rooms.
    if (const std::optional<data::RoomFile> rooms = data::ReadRoomFile(folder)) {
        const std::optional<data::TeacherFile> teachers = data::ReadTeacherFile(folder);
        week::PutRooms(pages.sheets, *rooms, teachers ? &*teachers : nullptr);
    }
    if (const std::optional<data::SchoolDetails> details = data::ReadSchoolDetails(folder))
        week::PutSchoolDetails(pages.sheets, *details);
    return pages;
}

}  // namespace output
