#include "data/lesson_file.h"

#include "data/backups.h"
#include "data/text_values.h"

namespace data {
namespace {

// Reads the first names into a copy, so that a file that fails midway changes nothing.
void FirstNames(TextReader& reader, LessonList& list) {
    LessonList read = list;
    size_t position = 0;
    while (position < read.names.size() && !reader.AtEnd()) {
        read.names[position] = reader.ReadValue();
        ++position;
    }
    read.count = static_cast<std::uint8_t>(position);
    list = std::move(read);
}

}  // namespace

std::vector<std::string> ParseLessonFile(std::string_view bytes) {
    TextReader reader = TextReader::FromBytes(bytes);
    return ReadEveryValue(reader, kLessonFile);
}

void LoadLessons(std::string_view bytes, LessonList& list) {
    TextReader reader = TextReader::FromBytes(bytes);
    FirstNames(reader, list);
}

std::string LessonFileBytes(const std::vector<std::string>& names) {
    TextWriter writer;
    for (const std::string& name : names) writer.PrintLine(FieldForFile(name));
    return writer.Bytes();
}

std::vector<std::string> ReadLessonFile(const SchoolFolder& folder) {
    TextReader reader = TextReader::FromFile(folder, kLessonFile, ReadExtent::Whole);
    return ReadEveryValue(reader, kLessonFile);
}

void LoadLessons(const SchoolFolder& folder, LessonList& list) {
    // Only the first names are needed, but the file is refused past the size limit as when it
    // is read whole, so the lesson list window and the editor agree about it.
    TextReader reader = TextReader::FromFile(folder, kLessonFile, ReadExtent::Whole);
    FirstNames(reader, list);
}

void WriteLessonFile(const SchoolFolder& folder, const std::vector<std::string>& names) {
    const std::string bytes = LessonFileBytes(names);
    ReplaceWithBackup(folder, kLessonFile, bytes);
}

}  // namespace data
