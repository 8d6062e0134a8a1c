// What the fuzz targets share: a check that stops the run, with the broken property, when it does
// not hold, and the input cut into typed texts. The targets work on bytes and touch no disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Reports a broken property and aborts; libFuzzer keeps the input that did it.
[[noreturn]] void Broken(const char* what, std::string_view detail = {});

inline void Check(bool holds, const char* what) {
    if (!holds) Broken(what);
}

inline std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each LF (a CR just before it dropped), each piece read as Windows-1251: the
// texts a user could type, one a line, so that the data files serve as seeds.
std::vector<std::string> TypedTexts(std::string_view bytes);

}  // namespace fuzz
