// Colour file bytes of any kind: ParseColorPair takes a whole 32-bit first value as the
// background and the second value as the text colour, the design colours where they are missing
// or not numbers; a rewritten background keeps line 2 exactly as it stood.
#include <optional>
#include <string>

#include "data/color_file.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::int32_t kPicked = 8421504;  // a palette colour
const std::string kForeIfMissing = "-2147483630";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    const data::ColorPair pair = data::ParseColorPair(bytes);
    data::TextReader values = data::TextReader::FromBytes(bytes);
    std::optional<std::int32_t> back;
    if (!values.AtEnd()) back = data::ColorFromText(values.ReadValue());
    fuzz::Check(pair.back == back.value_or(data::kButtonFace), "the background read is wrong");
    std::string fore = values.AtEnd() ? std::to_string(data::kButtonText) : values.ReadValue();
    fuzz::Check(pair.fore == fore, "the text colour read is wrong");

    data::TextReader lines = data::TextReader::FromBytes(bytes);
    if (!lines.AtEnd()) lines.ReadLine();
    std::string secondLine = lines.AtEnd() ? kForeIfMissing : lines.ReadLine();
    fuzz::Check(data::SecondLine(bytes, kForeIfMissing) == secondLine,
                "SecondLine did not keep the second line");
    const std::string rewritten = data::ColorFileBytes(kPicked, secondLine);
    data::TextWriter expected;
    expected.PrintLine(std::int64_t{kPicked});
    expected.PrintLine(secondLine);
    fuzz::Check(rewritten == expected.Bytes(),
                "the colour file rewritten is not the colour and the old second line");
    fuzz::Check(data::SecondLine(rewritten, kForeIfMissing) == secondLine,
                "the second line rewritten does not read back");

    fuzz::Check(data::ParseColorPair(rewritten).back == kPicked,
                "the colour rewritten does not read back");
    return 0;
}
