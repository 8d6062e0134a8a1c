// Start-up: chooses the school folder from the command line, then creates the main window and
// starts it; the program ends from its "Выход". A command line that asks for an export, help or
// the version runs without a window.
#include <QApplication>
#include <iostream>

#include "app/command_line.h"
#include "app/school_location.h"
#include "ui/app_context.h"
#include "ui/failure.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/school_lock.h"

int main(int argc, char** argv) {
    app::CommandLine command = app::ParseCommandLine(argc, argv);
    using Action = app::CommandLine::Action;
    if (command.action == Action::StartWindow || command.action == Action::Export) {
        if (const int failed = app::ChooseSchoolFolder(command, std::cerr)) return failed;
    }
    if (command.action != Action::StartWindow) return app::RunWithoutWindow(command, argc, argv);
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    ui::AppContext context;
    context.folder = data::SchoolFolder(command.folder);
    // One program per school folder: a second one reads and writes nothing. The lock is taken
    // while the main window is built, which reads and writes no file; it is looked at before the
    // window starts.
    const ui::SchoolLock lock(context.folder);
    ui::MainWindow window(context);
    if (!lock.held()) {
        std::cerr << lock.problem().toStdString() << '\n';
        ui::ShowError(nullptr, lock.problem());
        return 1;
    }
    window.Start();
    return app.exec();
}
