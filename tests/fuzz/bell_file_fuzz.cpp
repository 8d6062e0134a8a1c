// Bell file bytes of any kind: each line up to the eighth of its shift lands in its place, a line
// that is exactly "*" switches to the second shift, reading stops at the second shift's eighth
// time, times that get no line keep what they held; the times read, turned back into bytes, read
// again as themselves.
#include <string>

#include "data/bell_file.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// No line of a file can hold a line end, so a time still holding this got no line.
const std::string kUntouched = "\n";

data::BellTimes Untouched() {
    data::BellTimes times;
    for (auto& shift : times.shifts) shift.fill(kUntouched);
    return times;
}

data::BellTimes Expected(std::string_view bytes) {
    data::BellTimes times = Untouched();
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    size_t shift = 0;
    size_t lesson = 0;
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine();
        if (line == "*") {
            shift = 1;
            lesson = 0;
        } else {
            if (lesson < data::kBellsPerShift) times.shifts[shift][lesson] = line;
            ++lesson;
            if (shift == 1 && lesson == data::kBellsPerShift) break;
        }
    }
    return times;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    data::BellTimes read = Untouched();
    data::ParseBellFile(bytes, read);
    fuzz::Check(read == Expected(bytes), "the bell times are not the file's lines");

    for (auto& shift : read.shifts) {
        for (std::string& time : shift) {
            if (time == kUntouched) time.clear();
            fuzz::Check(
                data::CheckValue(time, data::ValueKind::BellTime) == data::StoreProblem::None,
                "a bell time read cannot be written back");
        }
    }
    data::BellTimes again;
    data::ParseBellFile(data::BellFileBytes(read), again);
    fuzz::Check(again == read, "the bell times written read differently");
    return 0;
}
