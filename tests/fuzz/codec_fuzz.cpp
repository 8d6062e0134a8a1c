// The Windows-1251 conversion both ways: every byte string decodes and encodes back to itself;
// a text that encodes decodes back to itself, and a plain ASCII text always encodes.
#include <algorithm>
#include <optional>
#include <string>

#include "data/text_codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    std::string text = data::DecodeCp1251(bytes);
    std::optional<std::string> back = data::EncodeCp1251(text);
    fuzz::Check(back.has_value(), "a decoded text does not encode");
    fuzz::Check(*back == bytes, "bytes do not survive a decode and an encode");

    // The same input taken as the UTF-8 text the windows hand over.
    std::optional<std::string> encoded = data::EncodeCp1251(bytes);
    fuzz::Check(data::CanEncodeCp1251(bytes) == encoded.has_value(),
                "CanEncodeCp1251 disagrees with EncodeCp1251");
    if (encoded) {
        fuzz::Check(encoded->size() <= bytes.size(), "an encoded text grew");
        fuzz::Check(data::DecodeCp1251(*encoded) == bytes, "a text does not survive an encode");
    }
    bool ascii = std::all_of(bytes.begin(), bytes.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) fuzz::Check(encoded == bytes, "an ASCII text does not encode as itself");
    return 0;
}
