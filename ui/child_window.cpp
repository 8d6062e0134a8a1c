/*
 * Builds a top-level window that deletes itself once closed and emits closed() only if the base
 * handler left the close accepted, so a refused close stays silent.
 */
#include "ui/child_window.h"

#include <QCloseEvent>

namespace ui {

ChildWindow::ChildWindow(const QString& name, const QString& title, Kind kind, QWidget* parent)
    : QWidget(parent, (kind == Kind::Tool ? Qt::Tool : Qt::Window) | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

}  // namespace ui
