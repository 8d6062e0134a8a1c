#include "ui/windows/bell_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <optional>
#include <string>

#include "data/bell_file.h"
#include "data/school.h"
#include "data/school_changes.h"
#include "data/text_values.h"
#include "ui/support/apply_colors.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/widgets.h"

namespace ui {
namespace {

constexpr int kRows = data::kBellsPerShift;

// Width of the row label of a shift's row (1..8); 0 for the one sized to its text.
int LabelWidth(int shift, int row) {
    if (shift == 1 && row == 1) return 0;
    if (shift == 2 && row == 2) return 9;
    if (shift == 2 && row == 6) return 25;
    return 17;
}

QLabel* MakeRowLabel(QGroupBox* group, int shift, int row) {
    const QString name =
        shift == 1 ? QStringLiteral("firstShiftLabel%1") : QStringLiteral("secondShiftLabel%1");
    // The group's underlined caption font is for the caption only.
    QLabel* label = MakeLabel(group, name.arg(row), QStringLiteral("%1)").arg(row));
    // Text at the top, as in the label sized to its text, so that all eight rows line up.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int width = LabelWidth(shift, row);
    if (width > 0) {
        label->setGeometry(8, 24 * row, width, 17);
    } else {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->move(8, 24 * row);
        label->adjustSize();
    }
    return label;
}

// The minutes since midnight of a time written as hours and minutes, 0:00 to 23:59 with one or
// two digits for the hour; nothing for any other text.
std::optional<int> MinutesOf(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2}):(\\d\\d)$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

// "первая смена, 3-й урок": where a time stands, inside a sentence.
QString PlaceOf(int shift, int lesson) {
    QString name = QString::fromStdString(data::ShiftName(shift));
    if (!name.isEmpty()) name[0] = name[0].toLower();
    return QStringLiteral("%1, %2-й урок").arg(name).arg(lesson);
}

QLineEdit* MakeBellBox(QWidget* parent, int number, QPoint at) {
    return MakeTextBox(parent, QStringLiteral("bellBox%1").arg(number), QRect(at, QSize(81, 19)));
}

}  // namespace

BellWindow::BellWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("bellWindow"), QStringLiteral("Расписание звонков"), Kind::Window,
                  parent),
      ctx_(context) {
    ctx_.bellWindow = this;
    setFixedSize(266, 283);

    firstShiftGroup_ =
        MakeCaptionFrame(this, QStringLiteral("firstShiftGroup"),
                         QString::fromStdString(data::ShiftName(1)), QRect(8, 8, 113, 225));
    secondShiftGroup_ =
        MakeCaptionFrame(this, QStringLiteral("secondShiftGroup"),
                         QString::fromStdString(data::ShiftName(2)), QRect(144, 8, 113, 225));
    for (int row = 1; row <= kRows; ++row) {
        const auto r = static_cast<size_t>(row - 1);
        firstShiftLabels_[r] = MakeRowLabel(firstShiftGroup_, 1, row);
        secondShiftLabels_[r] = MakeRowLabel(secondShiftGroup_, 2, row);
    }
    for (int row = 1; row <= kRows; ++row) {
        const auto r = static_cast<size_t>(row - 1);
        const QPoint inGroup(24, 24 * row);
        // The first bell box belongs to the window itself, laid exactly over the first row of
        // its group.
        QWidget* owner = row == 1 ? static_cast<QWidget*>(this) : firstShiftGroup_;
        const QPoint at = row == 1 ? firstShiftGroup_->mapToParent(inGroup) : inGroup;
        bellBoxes_[r] = MakeBellBox(owner, row, at);
        bellBoxes_[kRows + r] = MakeBellBox(secondShiftGroup_, kRows + row, inGroup);
    }
    bellBoxes_[0]->raise();

    okButton_ =
        MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ok"), QRect(8, 248, 65, 25));
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена "),
                               QRect(80, 248, 73, 25));

    for (size_t i = 1; i < bellBoxes_.size(); ++i) setTabOrder(bellBoxes_[i - 1], bellBoxes_[i]);
    setTabOrder(bellBoxes_.back(), okButton_);
    setTabOrder(okButton_, cancelButton_);
    bellBoxes_[0]->setFocus();

    connect(okButton_, &QPushButton::clicked, this, [this] {
        stored_ = StoreTimes();
        if (stored_) close();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);

    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

ColoredElements BellWindow::coloredElements() const {
    ColoredElements elements = {{const_cast<BellWindow*>(this), true, true},
                                {firstShiftGroup_, true, true},
                                {secondShiftGroup_, true, true}};
    for (QLabel* label : firstShiftLabels_) elements.push_back({label, true, true});
    for (QLabel* label : secondShiftLabels_) elements.push_back({label, true, true});
    return elements;
}

void BellWindow::ShowTimes() {
    const data::BellTimes& times = ctx_.state.bellTimes;
    for (int row = 1; row <= kRows; ++row) {
        const auto r = static_cast<size_t>(row - 1);
        bellBoxes_[r]->setText(QString::fromStdString(times.At(1, row)));
        bellBoxes_[kRows + r]->setText(QString::fromStdString(times.At(2, row)));
    }
}

bool BellWindow::StoreTimes() {
    // Every time is checked before any is stored: "*" alone would read back as the shift
    // separator.
    for (size_t i = 0; i < bellBoxes_.size(); ++i) {
        const QString text = bellBoxes_[i]->text();
        const int shift = i < kRows ? 1 : 2;
        const int lesson = static_cast<int>(i % kRows) + 1;
        const QString where = QStringLiteral("%1, %2-й урок.")
                                  .arg(QString::fromStdString(data::ShiftName(shift)))
                                  .arg(lesson);
        if (CheckStorable(this, text, data::ValueKind::BellTime, where)) continue;
        FocusBox(i);
        return false;
    }
    if (!ConfirmTimes()) return false;
    data::BellTimes times = ctx_.state.bellTimes;
    for (int row = 1; row <= kRows; ++row) {
        const auto r = static_cast<size_t>(row - 1);
        times.At(1, row) = bellBoxes_[r]->text().toStdString();
        times.At(2, row) = bellBoxes_[kRows + r]->text().toStdString();
    }
    // The bell times are the school's as soon as they are confirmed, whether or not a class is
    // saved afterwards; a file that cannot be written keeps the window open with what was typed.
    const bool written = RunChange(this, [&] { return data::SaveBells(ctx_.folder, times); });
    if (!written) return false;
    ctx_.state.bellTimes = times;
    emit timesStored();
    return true;
}

bool BellWindow::ConfirmTimes() {
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        std::optional<int> before;
        for (int lesson = 1; lesson <= kRows; ++lesson) {
            const auto i = static_cast<size_t>((shift - 1) * kRows + lesson - 1);
            const QString text = bellBoxes_[i]->text();
            if (text.isEmpty()) continue;
            const std::optional<int> minutes = MinutesOf(text);
            QString question;
            if (!minutes) {
                question = QStringLiteral(
                               "Время «%1» (%2) не похоже на время урока (нужно часы и минуты, "
                               "например 8:30). Сохранить всё равно?")
                               .arg(text, PlaceOf(shift, lesson));
            } else if (before && *minutes <= *before) {
                question =
                    QStringLiteral("Время «%1» (%2) не позже предыдущего. Сохранить всё равно?")
                        .arg(text, PlaceOf(shift, lesson));
            }
            // A time that is not a time cannot be compared with the next one.
            before = minutes;
            if (question.isEmpty() || AskYesNo(this, question)) continue;
            FocusBox(i);
            return false;
        }
    }
    return true;
}

void BellWindow::FocusBox(size_t i) {
    bellBoxes_[i]->setFocus();
    bellBoxes_[i]->selectAll();
}

bool BellWindow::Changed() const {
    const data::BellTimes& times = ctx_.state.bellTimes;
    for (int row = 1; row <= kRows; ++row) {
        const auto r = static_cast<size_t>(row - 1);
        if (bellBoxes_[r]->text().toStdString() != times.At(1, row) ||
            bellBoxes_[kRows + r]->text().toStdString() != times.At(2, row))
            return true;
    }
    return false;
}

void BellWindow::closeEvent(QCloseEvent* event) {
    if (!stored_ && Changed() && !AskYesNo(this, kUnsavedQuestion)) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

void BellWindow::showEvent(QShowEvent* event) {
    // Each time the window is shown, not when the user comes back from another program.
    if (!event->spontaneous()) ShowTimes();
    ChildWindow::showEvent(event);
}

}  // namespace ui
