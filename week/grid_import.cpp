#include "week/grid_import.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "data/text_values.h"
#include "week/text_case.h"

namespace week {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text folded for comparing: lower case, «ё» as «е».
std::string Folded(std::string_view text) {
    std::string folded = FoldedCase(Trimmed(text));
    for (size_t at = folded.find("ё"); at != std::string::npos; at = folded.find("ё", at))
        folded.replace(at, std::string("ё").size(), "е");
    return folded;
}

// Whether the text reads like a teacher's name with initials: «Иванова И. П.», «Иванова И.П.».
bool IsNameWithInitials(std::string_view text) {
    const std::vector<std::string> chars = Characters(Trimmed(text));
    size_t dots = 0;
    bool space = false;
    for (const std::string& c : chars) {
        if (c == ".") ++dots;
        if (c == " ") space = true;
        if (c.size() == 1 && IsDigit(c[0])) return false;
    }
    return space && dots >= 1 && chars.size() >= 4;
}

bool IsRoomNumberText(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with("каб.")) text = Trimmed(text.substr(std::string_view("каб.").size()));
    return !text.empty() && IsDigit(text.front()) && text.size() <= 8;
}

std::string RoomOfText(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with("каб.")) text = Trimmed(text.substr(std::string_view("каб.").size()));
    return std::string(text);
}

// A cell's lesson, and its teacher or room when the cell names them.
struct CellLesson {
    std::string lesson;
    std::string teacher;
    std::string room;
};

CellLesson ReadCell(std::string_view text) {
    CellLesson cell;
    std::string rest(Trimmed(text));
    auto takeTail = [&](std::string_view tail) {
        if (IsNameWithInitials(tail)) {
            cell.teacher = std::string(Trimmed(tail));
            return true;
        }
        if (IsRoomNumberText(tail)) {
            cell.room = RoomOfText(tail);
            return true;
        }
        return false;
    };
    const size_t slash = rest.rfind(" / ");
    if (slash != std::string::npos && takeTail(std::string_view(rest).substr(slash + 3))) {
        rest.resize(slash);
    } else if (!rest.empty() && rest.back() == ')') {
        const size_t open = rest.rfind('(');
        if (open != std::string::npos &&
            takeTail(std::string_view(rest).substr(open + 1, rest.size() - open - 2))) {
            rest.resize(open);
        }
    }
    cell.lesson = std::string(Trimmed(rest));
    return cell;
}

// Whether the text holds a letter: a lesson's name does; «???» or «-» does not.
bool HasLetter(std::string_view text) {
    for (const std::string& c : Characters(text)) {
        if (c.size() >= 2) return true;  // a Cyrillic letter or another non-ASCII character
        const char a = c[0];
        if ((a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z')) return true;
    }
    return false;
}

std::optional<int> LessonNumberOf(const std::string& text) {
    const std::string_view t = Trimmed(text);
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '8') return t[0] - '0';
    return std::nullopt;
}

}  // namespace

int DayOfCell(const std::string& text) {
    static const std::array<std::pair<const char*, const char*>, data::kDays> kDays = {{
        {"понедельник", "пн"},
        {"вторник", "вт"},
        {"среда", "ср"},
        {"четверг", "чт"},
        {"пятница", "пт"},
        {"суббота", "сб"},
    }};
    const std::string folded = Folded(text);
    for (size_t d = 0; d < kDays.size(); ++d) {
        if (folded == kDays[d].first || folded == kDays[d].second) return static_cast<int>(d) + 1;
    }
    return 0;
}

bool IsClassHeading(const std::string& text) {
    const std::vector<std::string> chars = Characters(Trimmed(text));
    size_t i = 0;
    int grade = 0;
    while (i < chars.size() && chars[i].size() == 1 && IsDigit(chars[i][0])) {
        grade = grade * 10 + (chars[i][0] - '0');
        ++i;
    }
    if (i == 0 || i > 2 || grade < 1 || grade > 11) return false;
    if (i < chars.size() && chars[i] == " ") ++i;
    // One Cyrillic letter, or a letter and a few more characters («10 А профиль» is no class).
    return i + 1 == chars.size() && chars[i].size() == 2;
}

std::string CellAddress(size_t column, size_t row) {
    std::string letters;
    size_t n = column + 1;
    while (n > 0) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return letters + std::to_string(row + 1);
}

GridImport ReadGrid(const std::vector<std::vector<std::string>>& rows,
                    const std::vector<std::string>& lessons, const data::BellTimes& bells,
                    const std::vector<std::string>& secondShift) {
    GridImport found;
    // The header: the first row that names classes.
    size_t header = rows.size();
    std::vector<size_t> classColumns;
    for (size_t r = 0; r < rows.size() && header == rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (IsClassHeading(rows[r][c])) classColumns.push_back(c);
        }
        if (!classColumns.empty()) header = r;
    }
    if (classColumns.empty()) return found;
    std::map<std::string, std::string> listed;  // folded name → the list's spelling
    for (const std::string& name : lessons) listed.emplace(Folded(name), name);

    // Each class's lessons by day and number, as the cells give them.
    std::vector<
        std::array<std::array<std::optional<CellLesson>, data::kLessonsPerDay>, data::kDays>>
        cells(classColumns.size());
    int day = 0;
    for (size_t r = header + 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        std::optional<int> number;
        for (size_t c = 0; c < row.size() && c < classColumns.front(); ++c) {
            if (const int named = DayOfCell(row[c])) day = named;
            if (!number) number = LessonNumberOf(row[c]);
        }
        if (day == 0 || !number) continue;
        for (size_t k = 0; k < classColumns.size(); ++k) {
            const size_t c = classColumns[k];
            if (c >= row.size() || Trimmed(row[c]).empty()) continue;
            CellLesson lesson = ReadCell(row[c]);
            if (!HasLetter(lesson.lesson)) {
                found.notUnderstood.push_back(CellAddress(c, r) + ": «" + row[c] + "»");
                continue;
            }
            auto spelled = listed.find(Folded(lesson.lesson));
            if (spelled != listed.end()) {
                lesson.lesson = spelled->second;
            } else if (std::find(found.newLessons.begin(), found.newLessons.end(), lesson.lesson) ==
                       found.newLessons.end()) {
                found.newLessons.push_back(lesson.lesson);
            }
            cells[k][static_cast<size_t>(day - 1)][static_cast<size_t>(*number - 1)] =
                std::move(lesson);
        }
    }

    for (size_t k = 0; k < classColumns.size(); ++k) {
        GridClass grid;
        grid.name = std::string(Trimmed(rows[header][classColumns[k]]));
        grid.shift =
            std::find(secondShift.begin(), secondShift.end(), grid.name) != secondShift.end() ? 2
                                                                                              : 1;
        std::map<std::string, std::string> teacherOf, roomOf;
        for (int d = 0; d < data::kDays; ++d) {
            const auto& day = cells[k][static_cast<size_t>(d)];
            int first = 0, last = 0;
            for (int n = 1; n <= data::kLessonsPerDay; ++n) {
                if (!day[static_cast<size_t>(n - 1)]) continue;
                if (first == 0) first = n;
                last = n;
            }
            if (first == 0) continue;
            data::DayPlan& plan = grid.week.Day(d + 1);
            plan.startTime = bells.At(grid.shift, first);
            plan.lessonCount = data::CountText(static_cast<unsigned>(last - first + 1));
            for (int n = first; n <= last; ++n) {
                const auto& lesson = day[static_cast<size_t>(n - 1)];
                plan.lessons[static_cast<size_t>(n - first)] = lesson ? lesson->lesson : " ";
                if (lesson && !lesson->teacher.empty())
                    teacherOf.emplace(lesson->lesson, lesson->teacher);
                if (lesson && !lesson->room.empty()) roomOf.emplace(lesson->lesson, lesson->room);
            }
        }
        for (const auto& [lesson, teacher] : teacherOf)
            found.teachers.push_back({grid.name, lesson, {teacher}});
        for (const auto& [lesson, room] : roomOf) found.rooms.push_back({grid.name, lesson, room});
        found.classes.push_back(std::move(grid));
    }
    return found;
}

}  // namespace week
