// Any sixteen bell times the bell schedule editor would accept (the first sixteen input lines;
// a refused text leaves its time empty), written by savezvon and read again, are the same.
#include <memory>
#include <string>
#include <vector>

#include "data/bell_file.h"
#include "data/text_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts = fuzz::TypedTexts(fuzz::AsBytes(data, size));
    auto module = std::make_unique<data::Module1>();
    size_t t = 0;
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellPositions; ++position, ++t) {
            if (t >= texts.size()) continue;
            if (data::CheckValue(texts[t], data::ValueKind::BellTime) == data::StoreProblem::None)
                module->Bell(shift, position) = texts[t];
        }
    }
    data::savezvon(*module);
    auto again = std::make_unique<data::Module1>();
    for (auto& shift : again->BellTimes) shift.fill("\n");
    data::ReadBellFile(*again);
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellPositions; ++position) {
            fuzz::Check(again->Bell(shift, position) == module->Bell(shift, position),
                        "a bell time did not come back in its place");
        }
    }
    return 0;
}
