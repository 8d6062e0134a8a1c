// The school's particulars, "shkola.txt": one particular a line, each line read whole as one text
// (commas and quotes belong to it): the school's name, the director's position, the director's
// name, the approval text («Приказ № 45 от 30.08.2026»), the lesson's length in minutes (45 when
// the line is empty or missing) and the most lessons a teacher may have in a week (none when
// empty). Lines after the sixth are kept as they stand. The file is changed by SaveSchoolDetails
// (data/school_changes.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/school_files.h"
#include "data/school_folder.h"

namespace data {

// The usual lesson, for a school whose file gives no length.
inline constexpr int kDefaultLessonMinutes = 45;
// The lesson lengths a school can have, in minutes.
inline constexpr int kShortestLesson = 10;
inline constexpr int kLongestLesson = 120;
// A teacher's weekly limit: at most every bell of both shifts on every day.
inline constexpr int kMostWeeklyLessons = 96;
// The particulars' lines; the file holds a few short lines, so a larger file is no such file.
inline constexpr size_t kSchoolDetailLines = 6;
inline constexpr size_t kMaxSchoolFileBytes = 64 * 1024;

// What the school's file gives.
struct SchoolDetails {
    std::string schoolName;
    std::string directorPosition;  // «Директор»
    std::string directorName;      // «И. П. Иванова»
    std::string approval;          // «Приказ № 45 от 30.08.2026»
    int lessonMinutes = kDefaultLessonMinutes;
    std::optional<int> weeklyLessonLimit;  // none: no limit
    std::vector<std::string> laterLines;   // lines after the sixth, as they stand

    // Whether the pages carry the approval block: the director or the approval is given.
    [[nodiscard]] bool HasApproval() const;

    bool operator==(const SchoolDetails&) const = default;
};

// The file's lines as texts, as they stand: the six particulars' lines (a missing one empty)
// and the later ones. This is what the window shows, before the numbers are checked.
struct SchoolDetailTexts {
    std::array<std::string, kSchoolDetailLines> lines;
    std::vector<std::string> laterLines;

    bool operator==(const SchoolDetailTexts&) const = default;
};

// The lines of the file's bytes (ending in CR LF, CR or LF), decoded. Throws FileError
// (kSchoolFile, BadContent) for bytes larger than kMaxSchoolFileBytes.
SchoolDetailTexts SchoolDetailTextsOf(std::string_view bytes);

// What is wrong with a text as the particular of line 1..6, in words that end a sentence
// ("длительность урока «abc» — не целое число минут"); empty when it can be that particular.
// A control character (a tab among them) is wrong in every line.
[[nodiscard]] std::string SchoolDetailProblem(size_t line, std::string_view text);

// The particulars the texts give. Throws FileError(kSchoolFile, BadContent) naming the first line
// that cannot be its particular, "в строке 5 …".
SchoolDetails SchoolDetailsOf(const SchoolDetailTexts& texts);

// The particulars of file bytes: SchoolDetailsOf(SchoolDetailTextsOf(bytes)).
SchoolDetails ParseSchoolDetails(std::string_view bytes);

// The texts the particulars are written as: the length always in digits, the limit in digits or
// empty.
SchoolDetailTexts TextsOf(const SchoolDetails& details);

// The file's bytes: the six lines, then the later lines. Throws FileError(BadContent) for a
// particular SchoolDetailProblem refuses and UnstorableValue for a text outside the code page.
std::string SchoolDetailsBytes(const SchoolDetails& details);

// The folder's file as texts, or nothing when the school has none. Throws FileError.
std::optional<SchoolDetailTexts> ReadSchoolDetailTexts(const SchoolFolder& folder);

// The folder's particulars, or nothing when the school has no such file: the school then prints
// as it always has. Throws FileError, BadContent for a file the particulars cannot come from.
std::optional<SchoolDetails> ReadSchoolDetails(const SchoolFolder& folder);

// The lesson's length of a school: its file's, or kDefaultLessonMinutes without one. What the
// teachers' collisions, the breaks and the end of the day are counted by.
[[nodiscard]] int LessonMinutes(const std::optional<SchoolDetails>& details);

}  // namespace data
