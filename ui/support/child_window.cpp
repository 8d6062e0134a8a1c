#include "ui/support/child_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "ui/support/widgets.h"
#include "ui/support/window_hints.h"

namespace ui {

ChildWindow::ChildWindow(const QString& name, const QString& title, Kind kind, QWidget* parent)
    : QWidget(parent, (kind == Kind::Tool ? Qt::Tool : Qt::Window) | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_ &&
        cancelButton_->isEnabled()) {
        cancelButton_->click();
        return;
    }
    if (PressFocusedButton(this, event)) return;
    QWidget::keyPressEvent(event);
}

void ChildWindow::showEvent(QShowEvent* event) {
    // A window that asks for neither box gets neither; one of fixed size is not resized by the
    // window manager either.
    if (!event->spontaneous() && !(windowFlags() & Qt::WindowMinMaxButtonsHint))
        TellNoMinMaxBoxes(this, minimumSize() != maximumSize());
    QWidget::showEvent(event);
}

void ChildWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    if (windowFlags() & Qt::WindowMinimizeButtonHint) return;
    // After the window manager has finished minimising, not while it still is.
    QTimer::singleShot(0, this, [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

}  // namespace ui
