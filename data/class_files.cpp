#include "data/class_files.h"

#include <algorithm>
#include <cctype>

#include "data/text_file.h"

namespace data {

std::vector<std::string> ReadRegistry() {
    TextReader reader(kRegistryFile);
    std::vector<std::string> entries;
    while (!reader.AtEnd()) entries.push_back(reader.ReadValue());
    return entries;
}

void AppendToRegistry(std::string_view name) {
    TextWriter writer;
    writer.PrintLine("\r\n" + FieldForFile(name));
    writer.AppendToFile(kRegistryFile);
}

std::string ClassFileName(std::string_view className) { return std::string(className) + ".txt"; }

void WriteClassFile(std::string_view className, const Module1& grid) {
    int lastDay = 0;
    for (int day = 1; day <= kDays; ++day) {
        for (int cell = 1; cell <= kCells; ++cell) {
            if (!grid.Grid(day, cell).empty()) lastDay = day;
        }
    }
    TextWriter writer;
    for (int day = 1; day <= lastDay; ++day) {
        writer.PrintLine(FieldForFile(grid.Grid(day, 1)));
        const std::string& count = grid.Grid(day, 2);
        writer.PrintLine(count.empty() ? CountText(0) : count);
        for (int cell = 3; cell <= kCells; ++cell) {
            const std::string& lesson = grid.Grid(day, cell);
            if (!lesson.empty()) writer.PrintLine(FieldForFile(lesson));
        }
    }
    writer.WriteFile(ClassFileName(className));
}

WeekTokens ReadClassFile(const std::string& fileName) {
    WeekTokens tokens;
    TextReader reader(fileName);
    for (size_t position = 0; position < tokens.size() && !reader.AtEnd(); ++position) {
        tokens[position] = reader.ReadValue();
    }
    return tokens;
}

ClassNameProblem CheckClassName(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos) return ClassNameProblem::PathSeparator;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return ClassNameProblem::ControlChar;
    }
    if (CheckValue(name, ValueKind::Field) != StoreProblem::None) {
        return ClassNameProblem::Unstorable;
    }
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* own : {"raspisaniy", "zvonki", "uroki", "config"}) {
        if (lower == own) return ClassNameProblem::ProgramFile;
    }
    return ClassNameProblem::None;
}

}  // namespace data
