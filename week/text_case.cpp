#include "week/text_case.h"

namespace week {
namespace {

// The small letter of a capital written with two bytes in UTF-8 (U+0080 to U+07FF), or the code
// itself: Latin-1 and Latin Extended-A, Greek, and all of Cyrillic.
unsigned LowerCode(unsigned code) {
    auto inPairs = [&](unsigned first, unsigned last) {
        // Capitals and small letters alternate, each capital first.
        return code >= first && code <= last && (code - first) % 2 == 0;
    };
    if ((code >= 0xC0 && code <= 0xDE && code != 0xD7) ||
        (code >= 0x391 && code <= 0x3AB && code != 0x3A2) || (code >= 0x410 && code <= 0x42F))
        return code + 0x20;                                  // À..Þ, Α..Ϋ, А..Я
    if (code >= 0x400 && code <= 0x40F) return code + 0x50;  // Ѐ..Џ, Ё among them
    if (code == 0x4C0) return 0x4CF;                         // Ӏ
    if (inPairs(0x100, 0x137) || inPairs(0x14A, 0x177) || inPairs(0x460, 0x481) ||
        inPairs(0x48A, 0x4BF) || inPairs(0x4D0, 0x52F))
        return code + 1;  // Ā..ķ, Ŋ..ŷ, Ѡ..ҁ, Ҋ..ҿ (Ґ among them), Ӑ..ԯ
    if (inPairs(0x139, 0x148) || inPairs(0x179, 0x17E) || inPairs(0x4C1, 0x4CE))
        return code + 1;  // Ĺ..ň, Ź..ž, Ӂ..ӎ
    return code;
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
    // Byte by byte: an ASCII capital or a two-byte Cyrillic capital is changed in place, every
    // other byte (a longer sequence, or a byte that starts none) is kept as it is.
    std::string folded(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
            continue;
        }
        if (byte >> 5 != 0x6 || i + 1 >= folded.size() ||
            (static_cast<unsigned char>(folded[i + 1]) & 0xC0) != 0x80)
            continue;
        const unsigned code =
            (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(folded[i + 1]) & 0x3Fu);
        const unsigned lower = LowerCode(code);
        folded[i] = static_cast<char>(0xC0 | (lower >> 6));
        folded[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
        ++i;
    }
    return folded;
}

bool FoldsTo(std::string_view text, std::string_view folded) {
    // Folding keeps every text's length, and changes the bytes as FoldedCase does.
    if (text.size() != folded.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            if (folded[i] != static_cast<char>(byte - 'A' + 'a')) return false;
            continue;
        }
        if (byte >> 5 != 0x6 || i + 1 >= text.size() ||
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) {
            if (folded[i] != text[i]) return false;
            continue;
        }
        const unsigned code =
            (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        const unsigned lower = LowerCode(code);
        if (folded[i] != static_cast<char>(0xC0 | (lower >> 6)) ||
            folded[i + 1] != static_cast<char>(0x80 | (lower & 0x3F)))
            return false;
        ++i;
    }
    return true;
}

std::string FoldedName(std::string_view name) {
    const std::string lower = FoldedCase(name);
    std::string folded;
    folded.reserve(lower.size());
    for (size_t i = 0; i < lower.size(); ++i) {
        const auto byte = static_cast<unsigned char>(lower[i]);
        if (byte < 0x80) {
            if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
                folded.push_back(static_cast<char>(byte));
            continue;
        }
        // A letter of the two-byte codes is kept (Latin, Greek, Cyrillic); every other sign,
        // a dash, a quote or a no-break space among them, is dropped with its bytes.
        if (byte >> 5 == 0x6 && i + 1 < lower.size() &&
            (static_cast<unsigned char>(lower[i + 1]) & 0xC0) == 0x80) {
            const unsigned code =
                (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(lower[i + 1]) & 0x3Fu);
            ++i;
            const bool letter = (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) ||
                                (code >= 0x370 && code <= 0x3FF) ||
                                (code >= 0x400 && code <= 0x52F);
            if (!letter) continue;
            if (code == 0x451) {  // ё
                folded += "е";
                continue;
            }
            folded.push_back(lower[i - 1]);
            folded.push_back(lower[i]);
            continue;
        }
        // The continuation bytes of a longer sequence go with it.
        while (i + 1 < lower.size() && (static_cast<unsigned char>(lower[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
    return folded;
}

}  // namespace week
