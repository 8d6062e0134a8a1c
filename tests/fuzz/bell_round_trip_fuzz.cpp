// Any sixteen bell times the bell window would accept (the first sixteen input lines;
// a refused text leaves its time empty), turned into bell file bytes and read again, are the
// same.
#include <string>
#include <vector>

#include "data/bell_file.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts = fuzz::TypedTexts(fuzz::AsBytes(data, size));
    data::BellTimes times;
    size_t t = 0;
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int lesson = 1; lesson <= data::kBellsPerShift; ++lesson, ++t) {
            if (t >= texts.size()) continue;
            if (data::CheckValue(texts[t], data::ValueKind::BellTime) == data::StoreProblem::None)
                times.At(shift, lesson) = texts[t];
        }
    }
    const std::string bytes = data::BellFileBytes(times);
    data::BellTimes again;
    for (auto& shift : again.shifts) shift.fill("\n");
    data::ParseBellFile(bytes, again);
    fuzz::Check(again == times, "a bell time did not come back in its place");
    return 0;
}
