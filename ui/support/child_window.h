// What the windows opened from another have in common: they are discarded when closed and
// say so, as the toolkit's own dialogs do, so that the window that opened them comes back.
#pragma once

#include <QWidget>

class QPushButton;

namespace ui {

// What a small window asks before it closes with changes that were not saved.
inline const QString kUnsavedQuestion = QStringLiteral("Изменения не сохранены. Закрыть окно?");

class ChildWindow : public QWidget {
    Q_OBJECT
  public:
    // A window of its own in the task bar, or a tool window standing over its opener.
    enum class Kind { Window, Tool };

    // A top-level window of the given kind with a title bar and no system buttons, named and
    // titled, discarded once closed.
    ChildWindow(const QString& name, const QString& title, Kind kind, QWidget* parent = nullptr);

  signals:
    // The window has closed; its opener comes back.
    void closed();

  protected:
    // The button Escape presses: the window's cancel button.
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
    void closeEvent(QCloseEvent* event) override;
    // Escape presses the cancel button; Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // The window manager learns which boxes the window has before it first sees the window.
    void showEvent(QShowEvent* event) override;
    // A window without a minimise box that a window manager minimises all the same comes back:
    // its opener would otherwise wait, disabled or hidden, with nothing to click.
    void changeEvent(QEvent* event) override;

  private:
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace ui
