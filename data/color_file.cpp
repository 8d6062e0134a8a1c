#include "data/color_file.h"

#include "data/text_file.h"

namespace data {

ColorPair ParseColorPair(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    std::optional<std::int32_t> back;
    if (!reader.AtEnd()) back = ColorFromText(reader.ReadValue());
    ColorPair pair;
    pair.back = back.value_or(kButtonFace);
    if (!reader.AtEnd()) pair.fore = reader.ReadValue();
    return pair;
}

std::string ColorFileBytes(std::int32_t back, std::int32_t fore) {
    TextWriter writer;
    writer.PrintLine(back);
    writer.PrintLine(fore);
    return writer.Bytes();
}

std::string ColorFileBytes(std::int32_t back, const std::string& fore) {
    RequireStorable(fore, ValueKind::Line);
    TextWriter writer;
    writer.PrintLine(back);
    writer.PrintLine(fore);
    return writer.Bytes();
}

std::string SecondLine(std::string_view bytes, const std::string& foreIfMissing) {
    TextReader reader = TextReader::FromBytes(bytes);
    if (!reader.AtEnd()) reader.ReadLine();
    return reader.AtEnd() ? foreIfMissing : reader.ReadLine();
}

ColorPair ReadColorPair(const SchoolFolder& folder) {
    return ParseColorPair(ReadFileBytes(folder, kColorFile));
}

void WriteColorNumbers(const SchoolFolder& folder, std::int32_t back, std::int32_t fore) {
    ReplaceFile(folder, kColorFile, ColorFileBytes(back, fore));
}

std::string RewriteBackColor(const SchoolFolder& folder, std::int32_t color,
                             const std::string& foreIfMissing) {
    std::string fore = SecondLine(ReadFileBytes(folder, kColorFile), foreIfMissing);
    WriteColorFile(folder, color, fore);
    return fore;
}

void WriteColorFile(const SchoolFolder& folder, std::int32_t back, const std::string& fore) {
    ReplaceFile(folder, kColorFile, ColorFileBytes(back, fore));
}

}  // namespace data
