/*
 * Reports a broken property on stderr and aborts, so that the fuzzer records a crash, and cuts raw
 * input into UTF-8 texts, one a line.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "data/text_codec.h"

namespace fuzz {

void Broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "property broken: %s", what);
    if (!detail.empty())
        std::fprintf(stderr, " [%.*s]", static_cast<int>(detail.size()), detail.data());
    std::fprintf(stderr, "\n");
    std::abort();
}

std::vector<std::string> TypedTexts(std::string_view bytes) {
    std::vector<std::string> texts;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view piece = bytes.substr(0, end);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        texts.push_back(data::DecodeCp1251(piece));
        if (end == std::string_view::npos) break;
        // A final line feed leaves nothing here, so "a\n" gives one text, while "\n" gives one
        // empty text.
        bytes.remove_prefix(end + 1);
    }
    return texts;
}

}  // namespace fuzz
