// Any lesson list the lesson list window would accept (each input line one name), turned into
// lesson file bytes and read again, is the same list; LoadLessons gives its first 101 names.
#include <algorithm>
#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> names;
    for (std::string& text : fuzz::TypedTexts(fuzz::AsBytes(data, size))) {
        if (data::CheckValue(text, data::ValueKind::Field) == data::StoreProblem::None)
            names.push_back(std::move(text));
    }
    const std::string bytes = data::LessonFileBytes(names);
    fuzz::Check(data::ParseLessonFile(bytes) == names, "the lesson list did not come back");

    data::LessonList list;
    data::LoadLessons(bytes, list);
    const size_t kept = std::min(names.size(), list.names.size());
    fuzz::Check(list.count == kept, "the count is not the number of names kept");
    fuzz::Check(
        std::equal(names.begin(), names.begin() + static_cast<long>(kept), list.names.begin()),
        "LoadLessons did not keep the first names");
    return 0;
}
