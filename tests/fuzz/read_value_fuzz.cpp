// The value and line reader over any bytes: it always comes to an end, a value read can always
// be written back and reads again as itself, and the lines read are the input's own lines.
#include <string>
#include <vector>

#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using data::TextReader;
using data::TextWriter;

std::vector<std::string> Values(TextReader reader, size_t limit) {
    std::vector<std::string> values;
    while (!reader.AtEnd()) {
        values.push_back(reader.ReadValue());
        // Every value takes at least one character, and one byte is one character.
        fuzz::Check(values.size() <= limit, "ReadValue makes no progress");
    }
    return values;
}

// The input with every line end (CR LF, a lone CR or a lone LF) made CR LF, and one added after
// a last line without it: what the lines must print as.
std::string WithLineEnds(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += c;
        }
    }
    if (!out.empty() && !out.ends_with("\r\n")) out += "\r\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);

    std::vector<std::string> values = Values(TextReader::FromBytes(bytes), size);
    TextWriter fields;
    for (const std::string& value : values) {
        fuzz::Check(value.find_first_of("\r\n") == std::string::npos, "a value holds a line end");
        fuzz::Check(data::CheckValue(value, data::ValueKind::Field) == data::StoreProblem::None,
                    "a value read cannot be written back");
        fields.PrintLine(data::FieldForFile(value));
    }
    std::string written = fields.Bytes();
    fuzz::Check(Values(TextReader::FromBytes(written), written.size()) == values,
                "values written back read differently");

    TextReader lines = TextReader::FromBytes(bytes);
    TextWriter printed;
    size_t count = 0;
    while (!lines.AtEnd()) {
        printed.PrintLine(lines.ReadLine());
        fuzz::Check(++count <= size, "ReadLine makes no progress");
    }
    fuzz::Check(printed.Bytes() == WithLineEnds(bytes), "the lines read are not the input's lines");
    return 0;
}
