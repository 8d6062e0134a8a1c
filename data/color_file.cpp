/*
 * Reads and writes two colours in two ways: by value, when the colours themselves are wanted, and
 * by line, when the second line has to survive a change of the first. Every write builds the
 * complete bytes and then replaces the file, so changing one colour means reading the other first,
 * as RewriteBackColor does.
 */
#include "data/color_file.h"

#include "data/file_operations.h"
#include "data/text_values.h"

namespace data {
namespace {

// The first two values; they lie within the first two lines.
ColorPair FirstTwoValues(TextReader& reader) {
    std::optional<std::int32_t> back;
    // An absent value and one that is not a number both leave `back` without a value, and both end
    // as kButtonFace.
    if (!reader.AtEnd()) back = ColorFromText(reader.ReadValue());
    ColorPair pair;
    pair.back = back.value_or(kButtonFace);
    if (!reader.AtEnd()) pair.fore = reader.ReadValue();
    return pair;
}

std::string SecondLineOf(TextReader& reader, const std::string& foreIfMissing) {
    // The end is checked again after the first line, so `foreIfMissing` stands in only for a line
    // that is absent; one that is present but empty comes back as an empty string.
    if (!reader.AtEnd()) reader.ReadLine();
    return reader.AtEnd() ? foreIfMissing : reader.ReadLine();
}

}  // namespace

ColorPair ParseColorPair(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    return FirstTwoValues(reader);
}

std::string ColorFileBytes(std::int32_t back, std::int32_t fore) {
    TextWriter writer;
    writer.PrintLine(back);
    writer.PrintLine(fore);
    return writer.Bytes();
}

std::string ColorFileBytes(std::int32_t back, const std::string& fore) {
    // Only this overload takes free text, so only it needs the check; printed numbers cannot
    // contain a line end.
    RequireStorable(fore, ValueKind::Line);
    TextWriter writer;
    writer.PrintLine(back);
    writer.PrintLine(fore);
    return writer.Bytes();
}

std::string SecondLine(std::string_view bytes, const std::string& foreIfMissing) {
    TextReader reader = TextReader::FromBytes(bytes);
    return SecondLineOf(reader, foreIfMissing);
}

ColorPair ReadColorPair(const SchoolFolder& folder) {
    TextReader reader = TextReader::FromFile(folder, kColorFile, ReadExtent::AsNeeded);
    return FirstTwoValues(reader);
}

void WriteColorNumbers(const SchoolFolder& folder, std::int32_t back, std::int32_t fore) {
    ReplaceFile(folder, kColorFile, ColorFileBytes(back, fore));
}

std::string RewriteBackColor(const SchoolFolder& folder, std::int32_t color,
                             const std::string& foreIfMissing) {
    std::string fore;
    {
        TextReader reader = TextReader::FromFile(folder, kColorFile, ReadExtent::AsNeeded);
        fore = SecondLineOf(reader, foreIfMissing);
    }  // closed before the file is replaced
    // Text that cannot be stored throws while the bytes are being built, before ReplaceFile is
    // called, so the old file stays.
    WriteColorFile(folder, color, fore);
    return fore;
}

void WriteColorFile(const SchoolFolder& folder, std::int32_t back, const std::string& fore) {
    ReplaceFile(folder, kColorFile, ColorFileBytes(back, fore));
}

}  // namespace data
