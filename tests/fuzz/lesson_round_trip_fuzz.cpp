// Any lesson list the lesson list editor would accept (each input line one name), written and
// read again, is the same list; LoadLessons gives its first 101 names.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "data/text_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> names;
    for (std::string& text : fuzz::TypedTexts(fuzz::AsBytes(data, size))) {
        if (data::CheckValue(text, data::ValueKind::Field) == data::StoreProblem::None)
            names.push_back(std::move(text));
    }
    data::WriteLessonFile(names);
    fuzz::Check(data::ReadLessonFile() == names, "the lesson list did not come back");

    auto module = std::make_unique<data::Module1>();
    data::LoadLessons(*module);
    const size_t kept = std::min(names.size(), static_cast<size_t>(data::kLessonSlots));
    fuzz::Check(module->LessonCount == kept, "LessonCount is not the number of names kept");
    fuzz::Check(std::equal(names.begin(), names.begin() + static_cast<long>(kept),
                           module->LessonList.begin()),
                "LoadLessons did not keep the first names");
    return 0;
}
