#include "ui/support/overview_model.h"

#include <QBrush>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ui {
namespace {

bool Tints(const week::FindingKind kind) {
    return kind == week::FindingKind::Problem || kind == week::FindingKind::Warning;
}

}  // namespace

const QColor OverviewModel::kProblemTint(0xF4, 0xC2, 0xC2);
const QColor OverviewModel::kWarningTint(0xFF, 0xF0, 0xB3);
const QColor OverviewModel::kHeadingFill(0xE4, 0xE4, 0xE4);

OverviewModel::OverviewModel(QObject* parent) : QAbstractTableModel(parent) {
    rows_ = week::GridRows(day_);
}

void OverviewModel::SetSchool(week::WholeSchool grid, const week::CalendarDate& date) {
    beginResetModel();
    grid_ = std::move(grid);
    week::CheckOptions options;
    options.date = date;
    check_ = week::CheckSchool(grid_, options);
    headings_.clear();
    headings_.reserve(grid_.sheets.size());
    for (const week::ClassSheet& sheet : grid_.sheets)
        headings_.push_back(QString::fromStdString(sheet.className));
    marks_.assign(grid_.sheets.size(), {});
    lessonMarks_.clear();
    std::unordered_map<std::string, size_t> columns;
    for (size_t c = 0; c < grid_.sheets.size(); ++c) columns.emplace(grid_.sheets[c].className, c);
    // The findings come class by class in the classes' order, so one walk pairs them.
    size_t column = 0;
    for (const week::Finding& finding : check_.findings) {
        // The bell file's findings are the school's, no class's: the summary counts them.
        if (finding.about == week::FindingAbout::Bells) continue;
        while (column < grid_.sheets.size() && grid_.sheets[column].className != finding.className)
            ++column;
        if (column == grid_.sheets.size()) break;
        if (finding.day < 0 || finding.day > data::kDays) continue;
        // A finding about lessons tints those lessons alone, in whichever classes they are.
        for (const week::FindingCell& cell : finding.cells) {
            auto found = columns.find(cell.className);
            if (found == columns.end()) continue;
            Mark& mark = lessonMarks_[{found->second, cell.day, cell.lesson}];
            if (!mark.tip.isEmpty()) mark.tip += QLatin1Char('\n');
            mark.tip += QString::fromStdString(finding.text);
            if (!mark.any || finding.kind < mark.worst) mark.worst = finding.kind;
            mark.any = true;
        }
        if (!finding.cells.empty()) continue;
        Mark& mark = marks_[column][static_cast<size_t>(finding.day)];
        if (!mark.tip.isEmpty()) mark.tip += QLatin1Char('\n');
        mark.tip += QString::fromStdString(finding.text);
        // The kinds run from the gravest: a day with a problem takes the problem's tint.
        if (!mark.any || finding.kind < mark.worst) mark.worst = finding.kind;
        mark.any = true;
    }
    endResetModel();
}

void OverviewModel::SetDay(int day) {
    if (day < 0 || day > data::kDays) day = 0;
    if (day == day_) return;
    beginResetModel();
    day_ = day;
    rows_ = week::GridRows(day_);
    endResetModel();
}

void OverviewModel::SetShowTimes(bool shown) {
    if (shown == showTimes_) return;
    showTimes_ = shown;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

week::GridRow OverviewModel::RowAt(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return {};
    return rows_[static_cast<size_t>(row)];
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.sheets.size());
}

const OverviewModel::Mark* OverviewModel::LessonMarkOf(int column, const week::GridRow& row) const {
    if (row.lesson == 0 || lessonMarks_.empty()) return nullptr;
    auto found = lessonMarks_.find({static_cast<size_t>(column), row.day, row.lesson});
    return found == lessonMarks_.end() ? nullptr : &found->second;
}

const OverviewModel::Mark& OverviewModel::MarkOf(int column, int day) const {
    return marks_[static_cast<size_t>(column)][static_cast<size_t>(day)];
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const week::ClassSheet& sheet = grid_.sheets[static_cast<size_t>(index.column())];
    const week::GridRow row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(week::GridCellText(sheet, row, showTimes_));
        case Qt::ToolTipRole: {
            if (!sheet.problem.empty()) return QString::fromStdString(sheet.problem);
            const Mark& mark = MarkOf(index.column(), row.day);
            const Mark* lesson = LessonMarkOf(index.column(), row);
            if (lesson && mark.any) return QVariant(lesson->tip + QLatin1Char('\n') + mark.tip);
            if (lesson) return QVariant(lesson->tip);
            return mark.any ? QVariant(mark.tip) : QVariant();
        }
        case Qt::BackgroundRole: {
            // The gravest of what is said of the lesson and of its day.
            std::optional<week::FindingKind> worst;
            if (const Mark* lesson = LessonMarkOf(index.column(), row);
                lesson && Tints(lesson->worst))
                worst = lesson->worst;
            const Mark& mark = MarkOf(index.column(), row.day);
            if (mark.any && Tints(mark.worst) && (!worst || mark.worst < *worst))
                worst = mark.worst;
            if (worst)
                return QBrush(*worst == week::FindingKind::Problem ? kProblemTint : kWarningTint);
            if (row.lesson == 0) return QBrush(kHeadingFill);
            return {};
        }
        case Qt::ForegroundRole:
            // The tints and the headings' fill are light: their text stays dark whatever the
            // system's colours.
            return QBrush(Qt::black);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        const Mark& week = MarkOf(section, 0);
        switch (role) {
            case Qt::DisplayRole:
                return headings_[static_cast<size_t>(section)];
            case Qt::ToolTipRole:
                return week.any ? QVariant(week.tip)
                                : QVariant(headings_[static_cast<size_t>(section)]);
            case Qt::BackgroundRole:
                if (week.any && Tints(week.worst))
                    return QBrush(week.worst == week::FindingKind::Problem ? kProblemTint
                                                                           : kWarningTint);
                return {};
            default:
                return {};
        }
    }
    if (section < 0 || section >= rowCount()) return {};
    const week::GridRow row = rows_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
        if (row.lesson == 0) return QString::fromStdString(data::DayName(row.day));
        return QString::number(row.lesson);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((row.lesson == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    return {};
}

}  // namespace ui
