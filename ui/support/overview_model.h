// The whole school's timetable as a table model: a column per class, and for each day shown a
// heading row and the rows of lessons 1 to 8. The cells of a day the check finds fault with are
// tinted and their tool tip says what it found.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "week/school_check.h"
#include "week/school_grid.h"
#include "week/whole_school.h"

namespace ui {

class OverviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The tint of a day with a problem, of one with only a warning, and of the days' headings.
    static const QColor kProblemTint;
    static const QColor kWarningTint;
    static const QColor kHeadingFill;

    explicit OverviewModel(QObject* parent = nullptr);

    // Shows the school and checks it for the date.
    void SetSchool(week::WholeSchool grid, const week::CalendarDate& date);
    // Shows day 1..6, or the whole week for 0.
    void SetDay(int day);
    // Starts every lesson's cell with its bell time, or not.
    void SetShowTimes(bool shown);

    const week::WholeSchool& school() const { return grid_; }
    const week::SchoolCheck& check() const { return check_; }
    int day() const { return day_; }
    bool timesShown() const { return showTimes_; }
    // The grid row a model row shows.
    week::GridRow RowAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    // What the check says about one day of one class (day 0: its week or the class itself).
    struct Mark {
        week::FindingKind worst = week::FindingKind::Note;
        bool any = false;
        QString tip;  // the findings, one a line
    };
    const Mark& MarkOf(int column, int day) const;
    // The mark of one lesson of a class's day (a teacher's lesson at once with another class's),
    // or nullptr.
    const Mark* LessonMarkOf(int column, const week::GridRow& row) const;

    week::WholeSchool grid_;
    week::SchoolCheck check_;
    std::vector<week::GridRow> rows_;
    std::vector<std::array<Mark, 1 + data::kDays>> marks_;  // per class, day 0..6
    std::vector<QString> headings_;                         // the class names
    // The marks of single lessons, by class column, day and lesson row.
    std::map<std::tuple<size_t, int, int>, Mark> lessonMarks_;
    int day_ = 0;
    bool showTimes_ = false;
};

}  // namespace ui
