// Loaded into the installed program by the package test (LD_PRELOAD): the program itself is
// untouched. Once the program shows a message box, writes to the file named by RASP_PROBE_OUT,
// one a line, "button <text>" for each of the box's buttons and "menu <text>" for each item of
// the toolkit's context menu of a text box made in the same process, and "text <text>" for the
// box's message; then presses the box's first button, as a user would. With RASP_PROBE_CLOSE
// set, a window shown without a message box is written down instead as "window <name>" for
// every window shown, and the first is closed.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace {

void Write(QFile& out, const char* kind, const QString& text) {
    out.write(kind);
    out.write(" ");
    out.write(text.toUtf8());
    out.write("\n");
}

// The windows shown, by their object names, and the first of them closed; false when none is.
bool CloseShownWindow() {
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip) shown.append(window);
    }
    if (shown.isEmpty()) return false;
    QFile out(qEnvironmentVariable("RASP_PROBE_OUT"));
    if (out.open(QIODevice::WriteOnly)) {
        for (QWidget* window : shown) Write(out, "window", window->objectName());
    }
    out.close();
    shown.first()->close();
    return true;
}

void LookForMessageBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || !box->isVisible() || box->buttons().isEmpty()) continue;
        QFile out(qEnvironmentVariable("RASP_PROBE_OUT"));
        if (out.open(QIODevice::WriteOnly)) {
            Write(out, "text", box->text());
            for (QAbstractButton* button : box->buttons()) Write(out, "button", button->text());
            QLineEdit edit;
            const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) Write(out, "menu", action->text());
            }
        }
        out.close();
        box->buttons().first()->click();
        return;
    }
    if (qEnvironmentVariableIsSet("RASP_PROBE_CLOSE") && CloseShownWindow()) return;
    QTimer::singleShot(100, LookForMessageBox);
}

// Runs when the program makes its application object; the looking starts with its event loop.
void Start() {
    QTimer::singleShot(0, [] { QTimer::singleShot(100, LookForMessageBox); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
