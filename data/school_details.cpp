#include "data/school_details.h"

#include <utility>

#include "data/file_error.h"
#include "data/file_operations.h"
#include "data/text_codec.h"
#include "data/text_values.h"

namespace data {
namespace {

constexpr size_t kLengthLine = 5;
constexpr size_t kLimitLine = 6;
// The most characters of a wrong text a message repeats.
constexpr size_t kShownCharacters = 40;

// The code of the first control character of a UTF-8 text (C0, DEL or C1), or nothing.
std::optional<unsigned> ControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return c;
        // U+0080..U+009F are C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return next;
        }
    }
    return std::nullopt;
}

// The text as a message repeats it: its first kShownCharacters characters, "…" after a longer one.
std::string Shown(std::string_view text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (++characters > kShownCharacters) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A whole number of digits alone, spaces around allowed; nothing for any other text or one too
// long to be a count of minutes or lessons.
std::optional<int> WholeNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.empty() || text.size() > 6) return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

struct NumberLine {
    const char* what;  // «длительность урока»
    const char* unit;  // «минут»
    int least;
    int most;
};

std::string NumberProblem(std::string_view text, const NumberLine& line) {
    if (Trimmed(text).empty()) return {};
    const std::optional<int> number = WholeNumber(text);
    if (!number) {
        return std::string(line.what) + " «" + Shown(Trimmed(text)) + "» — не целое число " +
               line.unit;
    }
    if (*number < line.least || *number > line.most) {
        return std::string(line.what) + " — " + std::to_string(*number) + ", а может быть от " +
               std::to_string(line.least) + " до " + std::to_string(line.most) + " " + line.unit;
    }
    return {};
}

constexpr NumberLine kLength{"длительность урока", "минут", kShortestLesson, kLongestLesson};
constexpr NumberLine kLimit{"недельная нагрузка учителя", "уроков", 1, kMostWeeklyLessons};

[[noreturn]] void RefuseLargeFile() {
    throw FileError(kSchoolFile, "файл больше " + std::to_string(kMaxSchoolFileBytes / 1024) +
                                     " КБ, а сведения о школе — несколько коротких строк");
}

}  // namespace

bool SchoolDetails::HasApproval() const {
    return !directorPosition.empty() || !directorName.empty() || !approval.empty();
}

SchoolDetailTexts SchoolDetailTextsOf(std::string_view bytes) {
    if (bytes.size() > kMaxSchoolFileBytes) RefuseLargeFile();
    SchoolDetailTexts texts;
    size_t line = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string text = DecodeCp1251(bytes.substr(start, end - start));
        if (line < kSchoolDetailLines) {
            texts.lines[line] = std::move(text);
        } else {
            texts.laterLines.push_back(std::move(text));
        }
        ++line;
        start = end;
        if (start < bytes.size()) {
            const bool carriageReturn = bytes[start] == '\r';
            ++start;
            if (carriageReturn && start < bytes.size() && bytes[start] == '\n') ++start;
        }
    }
    return texts;
}

std::string SchoolDetailProblem(size_t line, std::string_view text) {
    if (const std::optional<unsigned> control = ControlCharacter(text)) {
        return "в тексте управляющий символ (код " + std::to_string(*control) + ")";
    }
    if (line == kLengthLine) return NumberProblem(text, kLength);
    if (line == kLimitLine) return NumberProblem(text, kLimit);
    return {};
}

SchoolDetails SchoolDetailsOf(const SchoolDetailTexts& texts) {
    for (size_t i = 0; i < kSchoolDetailLines; ++i) {
        const std::string problem = SchoolDetailProblem(i + 1, texts.lines[i]);
        if (!problem.empty()) {
            throw FileError(kSchoolFile, "в строке " + std::to_string(i + 1) + " " + problem);
        }
    }
    for (size_t i = 0; i < texts.laterLines.size(); ++i) {
        if (const std::optional<unsigned> control = ControlCharacter(texts.laterLines[i])) {
            throw FileError(kSchoolFile, "в строке " + std::to_string(kSchoolDetailLines + i + 1) +
                                             " управляющий символ (код " +
                                             std::to_string(*control) + ")");
        }
    }
    SchoolDetails details;
    details.schoolName = texts.lines[0];
    details.directorPosition = texts.lines[1];
    details.directorName = texts.lines[2];
    details.approval = texts.lines[3];
    details.lessonMinutes =
        WholeNumber(texts.lines[kLengthLine - 1]).value_or(kDefaultLessonMinutes);
    details.weeklyLessonLimit = WholeNumber(texts.lines[kLimitLine - 1]);
    details.laterLines = texts.laterLines;
    return details;
}

SchoolDetails ParseSchoolDetails(std::string_view bytes) {
    return SchoolDetailsOf(SchoolDetailTextsOf(bytes));
}

SchoolDetailTexts TextsOf(const SchoolDetails& details) {
    SchoolDetailTexts texts;
    texts.lines = {details.schoolName,
                   details.directorPosition,
                   details.directorName,
                   details.approval,
                   std::to_string(details.lessonMinutes),
                   details.weeklyLessonLimit ? std::to_string(*details.weeklyLessonLimit) : ""};
    texts.laterLines = details.laterLines;
    return texts;
}

std::string SchoolDetailsBytes(const SchoolDetails& details) {
    const SchoolDetailTexts texts = TextsOf(details);
    TextWriter writer;
    for (const std::string& line : texts.lines) {
        RequireStorable(line, ValueKind::Line);
        writer.PrintLine(line);
    }
    for (const std::string& line : texts.laterLines) {
        RequireStorable(line, ValueKind::Line);
        writer.PrintLine(line);
    }
    // What is written reads back as the same particulars: a text no reading takes is refused here.
    SchoolDetailsOf(texts);
    return writer.Bytes();
}

std::optional<SchoolDetailTexts> ReadSchoolDetailTexts(const SchoolFolder& folder) {
    std::string bytes;
    try {
        FileToRead file(folder, kSchoolFile, ReadExtent::AsNeeded);
        // A file larger than the particulars can be is refused from its size, unread.
        if (file.size() > kMaxSchoolFileBytes) RefuseLargeFile();
        char buffer[4096];
        while (bytes.size() <= kMaxSchoolFileBytes) {
            const size_t read = file.ReadSome(buffer, sizeof buffer);
            if (read == 0) break;
            bytes.append(buffer, read);
        }
    } catch (const FileError& error) {
        if (error.operation() == FileOperation::Open && error.failure() == FileFailure::NotFound) {
            return std::nullopt;
        }
        throw;
    }
    return SchoolDetailTextsOf(bytes);
}

std::optional<SchoolDetails> ReadSchoolDetails(const SchoolFolder& folder) {
    std::optional<SchoolDetailTexts> texts = ReadSchoolDetailTexts(folder);
    if (!texts) return std::nullopt;
    return SchoolDetailsOf(*texts);
}

int LessonMinutes(const std::optional<SchoolDetails>& details) {
    return details ? details->lessonMinutes : kDefaultLessonMinutes;
}

}  // namespace data
