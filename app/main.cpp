// Start-up: creates the main window and starts it; the program ends from its "Выход". A command
// line that asks for an export, help or the version runs without a window.
#include <QApplication>

#include "app/command_line.h"
#include "ui/app_context.h"
#include "ui/look.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    const app::CommandLine command = app::ParseCommandLine(argc, argv);
    if (command.action != app::CommandLine::Action::StartWindow)
        return app::RunWithoutWindow(command, argc, argv);
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    // The school's files are those of the current folder.
    ui::AppContext context;
    ui::MainWindow window(context);
    window.Start();
    return app.exec();
}
