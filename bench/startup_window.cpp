// Starts the main window exactly as the program does, in the current folder, and reports its
// first paint (see first_paint.h); then ends.
#include <QApplication>

#include "bench/first_paint.h"
#include "ui/app_context.h"
#include "ui/look.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    ui::AppContext context;
    ui::MainWindow window(context);
    bench::FirstPaint watch(&window);
    window.Start();
    return app.exec();
}
