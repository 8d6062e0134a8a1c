#include "week/school_grid.h"

#include "week/rooms.h"

namespace week {

std::vector<GridRow> GridRows(int day) {
    std::vector<GridRow> rows;
    bool oneDay = day >= 1 && day <= data::kDays;
    rows.reserve(static_cast<size_t>(kGridRowsPerDay * (oneDay ? 1 : data::kDays)));
    for (int d = 1; d <= data::kDays; ++d) {
        if (oneDay && d != day) continue;
        for (int lesson = 0; lesson <= data::kLessonsPerDay; ++lesson) rows.push_back({d, lesson});
    }
    return rows;
}

std::string GridCellText(const ClassSheet& sheet, const GridRow& row, bool showTimes) {
    if (row.day < 1 || row.day > data::kDays || row.lesson < 0 || row.lesson > data::kLessonsPerDay)
        return {};
    if (row.lesson == 0) return sheet.problem.empty() ? std::string() : kUnreadableColumn;
    const SheetLesson& lesson =
        sheet.days[static_cast<size_t>(row.day - 1)].lessons[static_cast<size_t>(row.lesson - 1)];
    std::string text = LessonWithRoom(lesson);
    if (!showTimes || lesson.bell.empty()) return text;
    if (text.empty()) return lesson.bell;
    return lesson.bell + " " + text;
}

}  // namespace week
