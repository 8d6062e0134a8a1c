// A lesson file of any bytes: LoadLessons keeps the first 101 names and counts them, and touches
// no position past them; the names, written back, read again as themselves.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "data/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// ReadValue never gives a line end, so a position still holding this was not touched.
const std::string kUntouched = "\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);
    fuzz::PutFile(data::kLessonFile, bytes);

    std::vector<std::string> names = data::ReadLessonFile();
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    std::vector<std::string> expected;
    while (!reader.AtEnd()) expected.push_back(reader.ReadValue());
    fuzz::Check(names == expected, "ReadLessonFile gives other names than the file's values");

    auto module = std::make_unique<data::Module1>();
    module->LessonList.fill(kUntouched);
    data::LoadLessons(*module);
    const size_t kept = std::min(names.size(), static_cast<size_t>(data::kLessonSlots));
    fuzz::Check(module->LessonCount == kept, "LessonCount is not the number of names kept");
    for (size_t i = 0; i < module->LessonList.size(); ++i) {
        const std::string& want = i < kept ? names[i] : kUntouched;
        fuzz::Check(module->LessonList[i] == want, "a LessonList position is wrong");
    }

    data::WriteLessonFile(names);
    fuzz::Check(data::ReadLessonFile() == names, "the names written read differently");
    return 0;
}
