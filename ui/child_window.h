// What the four windows opened from another have in common: they are discarded when closed and
// say so, as the toolkit's own dialogs do, so that the window that opened them comes back.
#pragma once

#include <QWidget>

namespace ui {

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
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace ui
