// Start-up: creates the main window and starts it; the program ends from its "Выход".
#include <QApplication>

#include "ui/app_context.h"
#include "ui/look.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    // The school's files are those of the current folder.
    ui::AppContext context;
    ui::MainWindow window(context);
    window.Start();
    return app.exec();
}
