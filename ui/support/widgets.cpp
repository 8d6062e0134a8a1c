#include "ui/support/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

#include "ui/support/caption_frame.h"
#include "ui/support/colors.h"
#include "ui/support/look.h"
#include "ui/support/wrap_button.h"

namespace ui {
namespace {

// A control of the window's usual font, named.
template <class Control>
Control* MakeNamed(QWidget* parent, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setFont(SansSerif(8.25));
    return control;
}

}  // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QPushButton* MakeWrapButton(QWidget* parent, const QString& name, const QString& caption,
                            QRect rect) {
    auto* button = new WrapButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QGroupBox* MakeCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                            QRect rect, bool bold) {
    auto* group = new CaptionFrame(parent);
    group->setTitle(caption);
    group->setObjectName(name);
    group->setGeometry(rect);
    group->setFont(SansSerif(8.25, bold, false, true));
    return group;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = MakeNamed<QLabel>(parent, name);
    label->setText(caption);
    return label;
}

QComboBox* MakePicker(QWidget* parent, const QString& name, QRect rect) {
    auto* combo = MakeNamed<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    combo->setMaxVisibleItems(kVisibleEntries);
    combo->setGeometry(rect);
    return combo;
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, QRect rect) {
    // A group's caption font is not the box's.
    auto* box = MakeNamed<QLineEdit>(parent, name);
    box->setGeometry(rect);
    return box;
}

QWidget* MakeLine(QWidget* parent, QRect rect, std::int32_t color) {
    auto* line = new QWidget(parent);
    line->setGeometry(rect);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ScreenColor(color, QPalette::WindowText));
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    return line;
}

void EmptyPicker(QComboBox* combo) {
    combo->clear();
    combo->clearEditText();
}

void AddEntries(QComboBox* combo, const QStringList& entries) {
    const QString typed = combo->currentText();
    const bool wasEmpty = combo->count() == 0;
    combo->addItems(entries);
    if (wasEmpty) combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

bool PressFocusedButton(QWidget* window, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QAbstractButton*>(window->focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

void ShowCentred(QWidget* window) {
    window->show();
    CentreOnScreen(window);
}

}  // namespace ui
