#include "data/color_file.h"

#include "data/text_file.h"

namespace data {

void LoadOptions(Module1& module) {
    TextReader reader(kColorFile);
    std::optional<std::int32_t> back;
    if (!reader.AtEnd()) back = ColorFromText(reader.ReadValue());
    module.PendingBackColor = back.value_or(kButtonFace);
    module.PendingForeColor = reader.AtEnd() ? std::to_string(kButtonText) : reader.ReadValue();
}

void WriteColorNumbers(std::int32_t back, std::int32_t fore) {
    TextWriter writer;
    writer.PrintLine(back);
    writer.PrintLine(fore);
    writer.WriteFile(kColorFile);
}

std::string RewriteBackColor(std::int32_t color, const std::string& foreIfMissing) {
    TextReader reader(kColorFile);
    if (!reader.AtEnd()) reader.ReadLine();
    std::string fore = reader.AtEnd() ? foreIfMissing : reader.ReadLine();
    WriteColorFile(color, fore);
    return fore;
}

void WriteColorFile(std::int32_t back, const std::string& fore) {
    StoreProblem problem = CheckValue(fore, ValueKind::Line);
    if (problem != StoreProblem::None) throw UnstorableValue(fore, problem);
    TextWriter writer;
    writer.PrintLine(back);
    writer.PrintLine(fore);
    writer.WriteFile(kColorFile);
}

}  // namespace data
