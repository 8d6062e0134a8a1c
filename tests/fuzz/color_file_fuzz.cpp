// A colour file of any bytes: LoadOptions takes a whole 32-bit first value as the background and
// the second value as the text colour, the design colours where they are missing or not numbers;
// RewriteBackColor replaces line 1 and writes line 2 back exactly as it stood.
#include <memory>
#include <optional>
#include <string>

#include "data/color_file.h"
#include "data/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::int32_t kPicked = 8421504;  // a palette colour
const std::string kForeIfMissing = "-2147483630";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);
    fuzz::PutFile(data::kColorFile, bytes);

    auto module = std::make_unique<data::Module1>();
    module->PendingBackColor = kPicked;
    module->PendingForeColor = "\n";
    data::LoadOptions(*module);
    data::TextReader values = data::TextReader::FromBytes(bytes);
    std::optional<std::int32_t> back;
    if (!values.AtEnd()) back = data::ColorFromText(values.ReadValue());
    fuzz::Check(module->PendingBackColor == back.value_or(data::kButtonFace),
                "the background read is wrong");
    std::string fore = values.AtEnd() ? std::to_string(data::kButtonText) : values.ReadValue();
    fuzz::Check(module->PendingForeColor == fore, "the text colour read is wrong");

    data::TextReader lines = data::TextReader::FromBytes(bytes);
    if (!lines.AtEnd()) lines.ReadLine();
    std::string secondLine = lines.AtEnd() ? kForeIfMissing : lines.ReadLine();
    fuzz::Check(data::RewriteBackColor(kPicked, kForeIfMissing) == secondLine,
                "RewriteBackColor did not keep the second line");
    data::TextWriter expected;
    expected.PrintLine(std::int64_t{kPicked});
    expected.PrintLine(secondLine);
    fuzz::Check(fuzz::FileBytes(data::kColorFile) == expected.Bytes(),
                "the colour file rewritten is not the colour and the old second line");

    data::LoadOptions(*module);
    fuzz::Check(module->PendingBackColor == kPicked, "the colour rewritten does not read back");
    return 0;
}
