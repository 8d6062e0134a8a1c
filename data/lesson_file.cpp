#include "data/lesson_file.h"

#include "data/text_file.h"

namespace data {

std::vector<std::string> ParseLessonFile(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    std::vector<std::string> names;
    while (!reader.AtEnd()) names.push_back(reader.ReadValue());
    return names;
}

void LoadLessons(std::string_view bytes, LessonList& list) {
    TextReader reader = TextReader::FromBytes(bytes);
    size_t position = 0;
    while (!reader.AtEnd() && position < list.names.size()) {
        list.names[position] = reader.ReadValue();
        ++position;
    }
    list.count = static_cast<std::uint8_t>(position);
}

std::string LessonFileBytes(const std::vector<std::string>& names) {
    TextWriter writer;
    for (const std::string& name : names) writer.PrintLine(FieldForFile(name));
    return writer.Bytes();
}

std::vector<std::string> ReadLessonFile(const SchoolFolder& folder) {
    return ParseLessonFile(ReadFileBytes(folder, kLessonFile));
}

void LoadLessons(const SchoolFolder& folder, LessonList& list) {
    LoadLessons(ReadFileBytes(folder, kLessonFile), list);
}

void WriteLessonFile(const SchoolFolder& folder, const std::vector<std::string>& names) {
    ReplaceFile(folder, kLessonFile, LessonFileBytes(names));
}

}  // namespace data
