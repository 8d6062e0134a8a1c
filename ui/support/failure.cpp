#include "ui/support/failure.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <utility>

#include "ui/support/shown_text.h"

namespace ui {
QPoint MessagePosition(const QWidget* parent, QSize size) {
    const QWidget* window = parent ? parent->window() : nullptr;
    QRect over;
    if (window && window->isVisible()) {
        over = window->frameGeometry();
    } else {
        // A window not shown yet (one whose opening failed) will stand centred on its screen.
        QScreen* screen =
            window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen) over = screen->availableGeometry();
    }
    return over.center() - QRect(QPoint(0, 0), size).center();
}

namespace {

// Makes the box wide enough for its whole title: the window manager draws the title beside its
// own buttons, and a box as narrow as a short message would cut «Расписание уроков».
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

std::function<void()>& BeforeEnding() {
    static std::function<void()> cleanup;
    return cleanup;
}

}  // namespace

void SetBeforeEnding(std::function<void()> cleanup) { BeforeEnding() = std::move(cleanup); }

FailureSeams& Seams() {
    static FailureSeams seams{
        [](QWidget* parent, const QString& text) {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Расписание уроков"), text,
                            QMessageBox::Ok, parent);
            FitTitle(box);
            box.adjustSize();
            box.move(MessagePosition(parent, box.size()));
            box.exec();
        },
        [](int status) {
            if (BeforeEnding()) BeforeEnding()();
            std::_Exit(status);
        },
        [](QWidget* parent, const QString& question) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Расписание уроков"), question,
                            QMessageBox::Yes | QMessageBox::No, parent);
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            FitTitle(box);
            box.adjustSize();
            box.move(MessagePosition(parent, box.size()));
            return box.exec() == QMessageBox::Yes;
        },
        [](QWidget* parent, const Choice& choice) {
            const QMessageBox::Icon icon = choice.error    ? QMessageBox::Critical
                                           : choice.notice ? QMessageBox::Information
                                                           : QMessageBox::Question;
            QMessageBox box(icon, QStringLiteral("Расписание уроков"), choice.text,
                            QMessageBox::NoButton, parent);
            QList<QAbstractButton*> buttons;
            for (const QString& caption : choice.buttons)
                buttons.append(box.addButton(caption, QMessageBox::ActionRole));
            if (buttons.isEmpty()) buttons.append(box.addButton(QMessageBox::Ok));
            const auto at = [&](int index) { return buttons.value(index, buttons.front()); };
            box.setDefaultButton(qobject_cast<QPushButton*>(at(choice.defaultButton)));
            box.setEscapeButton(at(choice.escapeButton));
            FitTitle(box);
            box.adjustSize();
            box.move(MessagePosition(parent, box.size()));
            box.exec();
            const auto pressed = buttons.indexOf(box.clickedButton());
            return pressed < 0 ? choice.escapeButton : static_cast<int>(pressed);
        },
    };
    return seams;
}

bool CheckStorable(QWidget* parent, const QString& text, data::ValueKind kind,
                   const QString& context) {
    const data::StoreProblem problem = data::CheckValue(text.toStdString(), kind);
    if (problem == data::StoreProblem::None) return true;
    const QString description = DescribeStoreProblem(text, problem);
    ShowError(parent, context.isEmpty() ? description : context + QLatin1Char(' ') + description);
    return false;
}

void ReportUnrecorded(QWidget* parent, const data::ChangeDone& done) {
    if (done.Recorded()) return;
    ShowError(parent, QStringLiteral("Изменение сохранено, но отменить его будет нельзя: его не "
                                     "удалось записать в историю изменений. ") +
                          Text(data::DescribeFileError(*done.unrecorded)));
}

void ShowError(QWidget* parent, const QString& text) { Seams().showMessage(parent, text); }

bool AskYesNo(QWidget* parent, const QString& question) { return Seams().ask(parent, question); }

int Choose(QWidget* parent, const Choice& choice) { return Seams().choose(parent, choice); }

Answer AskYesNoCancel(QWidget* parent, const QString& question) {
    const Choice choice{
        question, {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}, 0, 2};
    switch (Choose(parent, choice)) {
        case 0:
            return Answer::Yes;
        case 1:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

void FailFatal(QWidget* parent, const QString& text) {
    ShowError(parent, text);
    Seams().endProgram(1);
}

}  // namespace ui
