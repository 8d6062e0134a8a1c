// Start-up: chooses the school folder from the command line, then creates the main window and
// starts it; the program ends from its "Выход". With --restore the restore window opens alone
// instead, and its closing ends the program. A command line that asks for an export, help or
// the version runs without a window.
#include <QApplication>
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/school_location.h"
#include "ui/support/app_context.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/restore_alone.h"
#include "ui/support/school_lock.h"
#include "ui/windows/main_window.h"

int main(int argc, char** argv) {
    app::CommandLine command = app::ParseCommandLine(argc, argv);
    using Action = app::CommandLine::Action;
    const bool windowed =
        command.action == Action::StartWindow || command.action == Action::Restore;
    if (windowed || command.action == Action::Export) {
        if (const int failed = app::ChooseSchoolFolder(command, std::cerr)) return failed;
    }
    if (!windowed) return app::RunWithoutWindow(command, argc, argv);
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    ui::AppContext context;
    context.folder = data::SchoolFolder(command.folder);
    // A folder the program may only read is opened for reading: nothing is written there, the
    // lock not either.
    context.readOnly = context.folder.ReadOnly();
    // One program per school folder: a second one reads and writes nothing. The lock is taken
    // while the main window is built, which reads and writes no file; it is looked at before any
    // window starts.
    std::optional<ui::SchoolLock> lock;
    if (!context.readOnly) lock.emplace(context.folder);
    std::optional<ui::MainWindow> window;
    if (command.action == Action::StartWindow) window.emplace(context);
    if (lock && !lock->held()) {
        std::cerr << lock->problem().toStdString() << '\n';
        ui::ShowError(nullptr, lock->problem());
        return 1;
    }
    if (command.action == Action::Restore) {
        ui::OpenRestoreAlone(context, [] { QApplication::exit(0); });
        return app.exec();
    }
    window->Start();
    return app.exec();
}
