#include "ui/windows/school_details_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "data/school_changes.h"
#include "data/text_values.h"
#include "ui/support/failure.h"
#include "ui/support/widgets.h"

namespace ui {
namespace {

struct Field {
    const char* name;     // the box's object name
    const char* caption;  // the label before it
    const char* hint;     // shown in an empty box
};

constexpr Field kFields[data::kSchoolDetailLines] = {
    {"schoolNameBox", "Название школы:", "МБОУ «Средняя школа № 1»"},
    {"directorPositionBox", "Должность директора:", "Директор"},
    {"directorNameBox", "Директор (инициалы, фамилия):", "И. П. Иванова"},
    {"approvalBox", "Приказ об утверждении:", "Приказ № 45 от 30.08.2026"},
    {"lessonLengthBox", "Длительность урока, минут:", "45"},
    {"weeklyLimitBox", "Уроков у учителя в неделю, не больше:", "без предела"},
};

// The lines from which on the particulars are numbers: the lesson's length and the limit.
constexpr size_t kNumberLines = 5;

constexpr int kLabelWidth = 232;
constexpr int kBoxLeft = 8 + kLabelWidth + 8;
constexpr int kBoxWidth = 300;
constexpr int kRowStep = 28;
constexpr int kTop = 10;
constexpr int kWidth = kBoxLeft + kBoxWidth + 8;

QString WithCapital(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

}  // namespace

SchoolDetailsWindow::SchoolDetailsWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("schoolDetailsWindow"), QStringLiteral("Сведения о школе"),
                  Kind::Window, parent),
      ctx_(context) {
    const int buttonTop = kTop + kRowStep * static_cast<int>(data::kSchoolDetailLines) + 6;
    setFixedSize(kWidth, buttonTop + 25 + 10);
    for (size_t i = 0; i < data::kSchoolDetailLines; ++i) {
        const int top = kTop + kRowStep * static_cast<int>(i);
        labels_[i] = MakeLabel(this, QStringLiteral("%1Label").arg(kFields[i].name),
                               QString::fromUtf8(kFields[i].caption));
        labels_[i]->setGeometry(8, top + 2, kLabelWidth, 17);
        boxes_[i] = MakeTextBox(this, QString::fromLatin1(kFields[i].name),
                                QRect(kBoxLeft, top, kBoxWidth, 21));
        boxes_[i]->setPlaceholderText(QString::fromUtf8(kFields[i].hint));
        labels_[i]->setBuddy(boxes_[i]);
    }
    okButton_ = MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "),
                           QRect(kWidth - 8 - 2 * 81 - 8, buttonTop, 81, 25));
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                               QRect(kWidth - 8 - 81, buttonTop, 81, 25));
    for (size_t i = 1; i < boxes_.size(); ++i) setTabOrder(boxes_[i - 1], boxes_[i]);
    setTabOrder(boxes_.back(), okButton_);
    setTabOrder(okButton_, cancelButton_);
    boxes_[0]->setFocus();

    connect(okButton_, &QPushButton::clicked, this, [this] {
        stored_ = Store();
        if (stored_) close();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);

    std::optional<data::SchoolDetailTexts> texts;
    loaded_ = RunOrReport(this, [&] { texts = data::ReadSchoolDetailTexts(ctx_.folder); });
    if (loaded_ && texts) {
        shown_ = *texts;
        // Wrong lines are told now and shown as they stand, so they can be put right.
        static_cast<void>(RunOrReport(this, [&] { data::SchoolDetailsOf(*texts); }));
    }
    for (size_t i = 0; i < data::kSchoolDetailLines; ++i)
        boxes_[i]->setText(QString::fromStdString(shown_.lines[i]));

    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

ColoredElements SchoolDetailsWindow::coloredElements() const {
    ColoredElements elements = {{const_cast<SchoolDetailsWindow*>(this), true, true}};
    for (QLabel* label : labels_) elements.push_back({label, true, true, /*fill=*/false});
    return elements;
}

data::SchoolDetailTexts SchoolDetailsWindow::TypedTexts() const {
    data::SchoolDetailTexts texts;
    for (size_t i = 0; i < data::kSchoolDetailLines; ++i)
        texts.lines[i] = boxes_[i]->text().toStdString();
    texts.laterLines = shown_.laterLines;
    return texts;
}

bool SchoolDetailsWindow::Changed() const { return TypedTexts() != shown_; }

bool SchoolDetailsWindow::Store() {
    if (!Changed()) return true;
    const data::SchoolDetailTexts texts = TypedTexts();
    for (size_t i = 0; i < data::kSchoolDetailLines; ++i) {
        const QString caption = QString::fromUtf8(kFields[i].caption).chopped(1);
        const QString problem =
            QString::fromStdString(data::SchoolDetailProblem(i + 1, texts.lines[i]));
        bool fine = problem.isEmpty();
        if (!fine) {
            // A number's problem names its particular; any other is told after the box's caption.
            ShowError(this, i + 1 >= kNumberLines
                                ? WithCapital(problem) + QStringLiteral(".")
                                : QStringLiteral("%1: %2.").arg(caption, problem));
        } else {
            fine = CheckStorable(this, boxes_[i]->text(), data::ValueKind::Line,
                                 WithCapital(caption) + QStringLiteral("."));
        }
        if (fine) continue;
        boxes_[i]->setFocus();
        boxes_[i]->selectAll();
        return false;
    }
    data::SchoolDetails details;
    if (!RunOrReport(this, [&] { details = data::SchoolDetailsOf(texts); })) return false;
    return RunChange(this, [&] { return data::SaveSchoolDetails(ctx_.folder, details); });
}

void SchoolDetailsWindow::closeEvent(QCloseEvent* event) {
    if (!stored_ && Changed() && !AskYesNo(this, kUnsavedQuestion)) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

}  // namespace ui
