// The builders every window makes its controls with, so that a button, a group or a picker
// looks and behaves the same wherever it stands.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <cstdint>

class QKeyEvent;

namespace ui {

// Entries a drop-down list shows before it scrolls: the lessons of a school at a glance.
inline constexpr int kVisibleEntries = 30;

// A push button with its caption on one line.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect rect);
// A push button whose caption wraps onto a second line where the button is narrower than it.
QPushButton* MakeWrapButton(QWidget* parent, const QString& name, const QString& caption,
                            QRect rect);
// A group frame with its caption on the top edge, its caption in the windows' usual font
// underlined (and bold where asked, as the main window's days).
QGroupBox* MakeCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                            QRect rect, bool bold = false);
// A transparent label in the windows' usual font.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption);
// An editable picker that keeps what is typed exactly: Enter adds nothing to the list and no
// completion changes the text.
QComboBox* MakePicker(QWidget* parent, const QString& name, QRect rect);
// Lets an editable picker complete a name to one of `names` as it is typed, case ignored in
// matching: the completion only adds the rest of the name, selected, so Tab or Enter keeps it
// and typing on replaces it; the letters typed keep their case, and a name typed in full stays
// exactly as typed. Called again, it completes to the new names.
void CompleteFrom(QComboBox* combo, QStringList names);
// A one-line text box in the windows' usual font.
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, QRect rect);
// A straight line one pixel wide in the colour given.
QWidget* MakeLine(QWidget* parent, QRect rect, std::int32_t color);

// Empties a picker's list and its typed text.
void EmptyPicker(QComboBox* combo);
// Adds entries to a picker's list without changing its typed text (the first entry added to an
// empty list would otherwise become the text).
void AddEntries(QComboBox* combo, const QStringList& entries);

// Enter or Return on a push button that has the focus presses it, as Space does; true when the
// key was taken. Buttons outside dialogs leave Enter to their window, which calls this.
bool PressFocusedButton(QWidget* window, QKeyEvent* event);

// Shows a window that has just been built, centred on its screen. Every window of the program
// is shown first this way. It is centred once it is shown: a window placed before it is mapped
// can leave the toolkit believing it stands in the screen's corner, and its menus and drop-down
// lists would then open there.
void ShowCentred(QWidget* window);

}  // namespace ui
