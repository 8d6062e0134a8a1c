// Conversion between the files' Windows-1251 bytes and the UTF-8 text the program works in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data {

// Every byte decodes. Byte 0x98, which Windows-1251 leaves unassigned, becomes U+0098 so that
// it is written back as the same byte.
std::string DecodeCp1251(std::string_view bytes);

// The Windows-1251 bytes of a UTF-8 text, or nothing when a character has no place in the code
// page (or the text is not valid UTF-8).
[[nodiscard]] std::optional<std::string> EncodeCp1251(std::string_view utf8);

// Whether every character of the text can be written to a file.
[[nodiscard]] bool CanEncodeCp1251(std::string_view utf8);

}  // namespace data
