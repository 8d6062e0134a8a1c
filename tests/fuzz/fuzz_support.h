// What the fuzz targets share: a private scratch folder for the files they read and write, and
// a check that stops the run, with the broken property, when it does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Makes a fresh temporary folder the current folder for the rest of the run; it is removed
// when the run ends.
void EnterScratchFolder();

// Replaces the file in the current folder with exactly these bytes (not through the program's
// own writer, which is under test).
void PutFile(const std::string& fileName, std::string_view bytes);

// The file's bytes as they stand.
std::string FileBytes(const std::string& fileName);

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
