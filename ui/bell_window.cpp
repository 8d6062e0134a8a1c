#include "ui/bell_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <string>

#include "data/module1.h"
#include "data/text_file.h"
#include "ui/apply_colors.h"
#include "ui/caption_frame.h"
#include "ui/editor_window.h"
#include "ui/failure.h"
#include "ui/look.h"

namespace ui {
namespace {

constexpr int kRows = data::kBellPositions;

QString ShiftName(int shift) {
    return shift == 1 ? QStringLiteral("Первая смена") : QStringLiteral("Вторая смена");
}

// Width of the row label of a shift's row (1..8); 0 for the one sized to its text.
int LabelWidth(int shift, int row) {
    if (shift == 1 && row == 1) return 0;
    if (shift == 2 && row == 2) return 9;
    if (shift == 2 && row == 6) return 25;
    return 17;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, int shift, int x) {
    auto* group = new CaptionFrame(parent);
    group->setTitle(ShiftName(shift));
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(x, 8, 113, 225);
    group->setFont(SansSerif(8.25, false, false, true));
    return group;
}

QLabel* MakeRowLabel(QGroupBox* group, int shift, int row) {
    auto* label = new QLabel(QStringLiteral("%1)").arg(row), group);
    label->setObjectName(QStringLiteral("Label%1_%2").arg(shift).arg(row - 1));
    // The group's underlined caption font is for the caption only.
    label->setFont(SansSerif(8.25));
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

QLineEdit* MakeTimeBox(QWidget* parent, int number, QPoint at) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(number));
    box->setFont(SansSerif(8.25));
    box->setGeometry(at.x(), at.y(), 81, 19);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, 248, x == 8 ? 65 : 73, 25);
    return button;
}

}  // namespace

Form5::Form5(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), ctx_(context) {
    setObjectName(QStringLiteral("Form5"));
    setAttribute(Qt::WA_DeleteOnClose);
    ctx_.form5 = this;
    setWindowTitle(QStringLiteral("Расписание звонков"));
    setFixedSize(266, 283);

    Frame1 = MakeGroup(this, "Frame1", 1, 8);
    Frame2 = MakeGroup(this, "Frame2", 2, 144);
    for (int row = 1; row <= kRows; ++row) {
        Label1[row - 1] = MakeRowLabel(Frame1, 1, row);
        Label2[row - 1] = MakeRowLabel(Frame2, 2, row);
    }
    for (int row = 1; row <= kRows; ++row) {
        const QPoint inGroup(24, 24 * row);
        // Text1 belongs to the window itself, laid exactly over the first row of its group.
        QWidget* owner = row == 1 ? static_cast<QWidget*>(this) : Frame1;
        QPoint at = row == 1 ? Frame1->mapToParent(inGroup) : inGroup;
        Text[row - 1] = MakeTimeBox(owner, row, at);
        Text[kRows + row - 1] = MakeTimeBox(Frame2, kRows + row, inGroup);
    }
    Text[0]->raise();

    Command1 = MakeButton(this, "Command1", QStringLiteral("Ok"), 8);
    Command2 = MakeButton(this, "Command2", QStringLiteral("Отмена "), 80);

    for (size_t i = 1; i < Text.size(); ++i) setTabOrder(Text[i - 1], Text[i]);
    setTabOrder(Text.back(), Command1);
    setTabOrder(Command1, Command2);
    Text[0]->setFocus();

    connect(Command1, &QPushButton::clicked, this, [this] {
        if (StoreTimes()) close();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    CentreOnScreen(this);
    ColorNewWindow(ctx_, this);
}

void Form5::ShowTimes() {
    for (int row = 1; row <= kRows; ++row) {
        Text[row - 1]->setText(QString::fromStdString(ctx_.module.Bell(1, row)));
        Text[kRows + row - 1]->setText(QString::fromStdString(ctx_.module.Bell(2, row)));
    }
}

bool Form5::StoreTimes() {
    // Every time is checked before any is stored: the bell file must be writable when the
    // timetable is saved, and "*" alone would read back as the shift separator.
    for (size_t i = 0; i < Text.size(); ++i) {
        const QString text = Text[i]->text();
        data::StoreProblem problem =
            data::CheckValue(text.toStdString(), data::ValueKind::BellTime);
        if (problem == data::StoreProblem::None) continue;
        const int shift = i < kRows ? 1 : 2;
        const int lesson = static_cast<int>(i % kRows) + 1;
        ShowError(this, QStringLiteral("%1, %2-й урок. %3")
                            .arg(ShiftName(shift))
                            .arg(lesson)
                            .arg(DescribeStoreProblem(text, problem)));
        Text[i]->setFocus();
        Text[i]->selectAll();
        return false;
    }
    for (int row = 1; row <= kRows; ++row) {
        ctx_.module.Bell(1, row) = Text[row - 1]->text().toStdString();
        ctx_.module.Bell(2, row) = Text[kRows + row - 1]->text().toStdString();
    }
    if (ctx_.form2) ctx_.form2->RefillStartTimes();
    return true;
}

void Form5::showEvent(QShowEvent* event) {
    // Each time the window is shown, not when the user comes back from another program.
    if (!event->spontaneous()) ShowTimes();
    QWidget::showEvent(event);
}

void Form5::closeEvent(QCloseEvent* event) {
    if (ctx_.form2) ctx_.form2->ShowAgain();
    QWidget::closeEvent(event);
}

}  // namespace ui
