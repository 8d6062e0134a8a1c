// Lesson file bytes of any kind: LoadLessons keeps the first 101 names and counts them, and
// touches no position past them; the names, turned back into bytes, read again as themselves.
#include <algorithm>
#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// ReadValue never gives a line end, so a position still holding this was not touched.
const std::string kUntouched = "\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    std::vector<std::string> names = data::ParseLessonFile(bytes);
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    std::vector<std::string> expected;
    while (!reader.AtEnd()) expected.push_back(reader.ReadValue());
    fuzz::Check(names == expected, "ParseLessonFile gives other names than the file's values");

    data::LessonList list;
    list.names.fill(kUntouched);
    data::LoadLessons(bytes, list);
    const size_t kept = std::min(names.size(), list.names.size());
    fuzz::Check(list.count == kept, "the count is not the number of names kept");
    for (size_t i = 0; i < list.names.size(); ++i) {
        const std::string& want = i < kept ? names[i] : kUntouched;
        fuzz::Check(list.names[i] == want, "a position of the lesson list is wrong");
    }

    fuzz::Check(data::ParseLessonFile(data::LessonFileBytes(names)) == names,
                "the names written read differently");
    return 0;
}
