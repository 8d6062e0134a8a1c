#include "data/new_school.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/color_file.h"
#include "data/file_operations.h"
#include "data/lesson_file.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// Unknown is kept apart from Missing so that a name that could not be looked up is never written
// over.
enum class Presence { Missing, Present, Unknown };

// Whether anything stands under the file's name in the folder (a dangling link counts).
Presence PresenceOf(const SchoolFolder& folder, const char* fileName) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder.PathOf(fileName), ec);
    // Tested before ec, because a missing file may set ec as well and would otherwise count as
    // Unknown.
    if (status.type() == fs::file_type::not_found) return Presence::Missing;
    if (ec || status.type() == fs::file_type::none) return Presence::Unknown;
    return Presence::Present;
}

bool IsMissing(const SchoolFolder& folder, const char* fileName) {
    return PresenceOf(folder, fileName) == Presence::Missing;
}

}  // namespace

BellTimes NewSchoolBellTimes() {
    // Breaks of 10 minutes and two of 20 after the second and the third lesson, by the usual
    // 45-minute lesson; six lessons of the second shift end at 19:00.
    static constexpr std::array<std::array<const char*, kBellsPerShift>, kShifts> kTimes{{
        {"8:00", "8:55", "10:00", "11:05", "12:00", "12:55", "13:50", "14:45"},
        {"13:20", "14:15", "15:20", "16:25", "17:20", "18:15", "19:10", "20:05"},
    }};
    BellTimes times;
    for (int shift = 1; shift <= kShifts; ++shift) {
        for (int lesson = 1; lesson <= kBellsPerShift; ++lesson) {
            times.At(shift, lesson) =
                kTimes[static_cast<size_t>(shift - 1)][static_cast<size_t>(lesson - 1)];
        }
    }
    return times;
}

std::vector<std::string> NewSchoolLessons() {
    return {
        "Алгебра",        "Английский язык",
        "Биология",       "География",
        "Геометрия",      "ИЗО",
        "Информатика",    "История",
        "Литература",     "Литературное чтение",
        "Математика",     "Музыка",
        "Немецкий язык",  "ОБЖ",
        "Обществознание", "Окружающий мир",
        "Русский язык",   "Технология",
        "Физика",         "Физкультура",
        "Химия",
    };
}

bool CreateNewSchool(const SchoolFolder& folder) {
    // An Unknown registry also ends here, before any write.
    if (!IsMissing(folder, kRegistryFile)) return false;
    if (IsMissing(folder, kBellFile)) WriteBellFile(folder, NewSchoolBellTimes());
    if (IsMissing(folder, kLessonFile)) WriteLessonFile(folder, NewSchoolLessons());
    if (IsMissing(folder, kColorFile)) WriteColorNumbers(folder, kButtonFace, kButtonText);
    // Last: until the registry is there the folder counts as having no school yet.
    ReplaceFile(folder, kRegistryFile, "");
    return true;
}

}  // namespace data
