// A bell file of any bytes: each line up to the eighth of its shift lands in its place, a line
// that is exactly "*" switches to the second shift, cells that get no line keep what they held;
// the times read, written back by savezvon, read again as themselves.
#include <memory>
#include <string>

#include "data/bell_file.h"
#include "data/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// No line of a file can hold a line end, so a cell still holding this got no line.
const std::string kUntouched = "\n";

using Bells = decltype(data::Module1::BellTimes);

Bells Expected(std::string_view bytes) {
    Bells bells;
    for (auto& shift : bells) shift.fill(kUntouched);
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    size_t shift = 1;
    size_t position = 1;
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine();
        if (line == "*") {
            shift = 2;
            position = 1;
        } else {
            if (position <= data::kBellPositions) bells[shift][position] = line;
            ++position;
        }
    }
    return bells;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);
    fuzz::PutFile(data::kBellFile, bytes);

    auto module = std::make_unique<data::Module1>();
    for (auto& shift : module->BellTimes) shift.fill(kUntouched);
    data::ReadBellFile(*module);
    Bells read = module->BellTimes;
    fuzz::Check(read == Expected(bytes), "the bell times are not the file's lines");

    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellPositions; ++position) {
            std::string& time = module->Bell(shift, position);
            if (time == kUntouched) time.clear();
            fuzz::Check(
                data::CheckValue(time, data::ValueKind::BellTime) == data::StoreProblem::None,
                "a bell time read cannot be written back");
        }
    }
    data::savezvon(*module);
    auto again = std::make_unique<data::Module1>();
    data::ReadBellFile(*again);
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellPositions; ++position) {
            fuzz::Check(again->Bell(shift, position) == module->Bell(shift, position),
                        "the bell times written read differently");
        }
    }
    return 0;
}
