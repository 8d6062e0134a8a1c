#include "week/text_case.h"

namespace week {
namespace {

// The character in lower case, for the letters names are compared by: Latin and Cyrillic.
std::string Lower(const std::string& character) {
    if (character.size() == 1) {
        char c = character[0];
        if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
        return character;
    }
    if (character.size() != 2) return character;
    unsigned code = (static_cast<unsigned char>(character[0]) & 0x1Fu) << 6 |
                    (static_cast<unsigned char>(character[1]) & 0x3Fu);
    if (code >= 0x410 && code <= 0x42F)
        code += 0x20;  // А..Я
    else if (code >= 0x400 && code <= 0x40F)
        code += 0x50;  // Ѐ..Џ, Ё among them
    else
        return character;
    std::string lower;
    lower += static_cast<char>(0xC0 | (code >> 6));
    lower += static_cast<char>(0x80 | (code & 0x3F));
    return lower;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80         ? 1
                        : byte >> 5 == 0x6  ? 2
                        : byte >> 4 == 0xE  ? 3
                        : byte >> 3 == 0x1E ? 4
                                            : 1;
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string FoldedCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (const std::string& c : Characters(text)) folded += Lower(c);
    return folded;
}

}  // namespace week
