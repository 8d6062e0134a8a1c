#include "data/lesson_file.h"

#include "data/text_file.h"

namespace data {

void LoadLessons(Module1& module) {
    TextReader reader(kLessonFile);
    int position = 0;
    while (!reader.AtEnd() && position < kLessonSlots) {
        module.LessonList[static_cast<size_t>(position)] = reader.ReadValue();
        ++position;
    }
    module.LessonCount = static_cast<std::uint8_t>(position);
}

std::vector<std::string> ReadLessonFile() {
    TextReader reader(kLessonFile);
    std::vector<std::string> names;
    while (!reader.AtEnd()) names.push_back(reader.ReadValue());
    return names;
}

void WriteLessonFile(const std::vector<std::string>& names) {
    TextWriter writer;
    for (const std::string& name : names) writer.PrintLine(FieldForFile(name));
    writer.WriteFile(kLessonFile);
}

}  // namespace data
