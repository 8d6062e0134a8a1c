// Starts the main window exactly as the program does (app/main.cpp), in the current folder: the
// school folder's lock taken while the window is built, then the window started; reports its
// first paint (see first_paint.h), then ends.
#include <QApplication>
#include <cstdio>

#include "bench/first_paint.h"
#include "ui/support/app_context.h"
#include "ui/support/look.h"
#include "ui/support/school_lock.h"
#include "ui/windows/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    ui::AppContext context;
    const ui::SchoolLock lock(context.folder);
    ui::MainWindow window(context);
    if (!lock.held()) {
        std::fprintf(stderr, "%s\n", lock.problem().toLocal8Bit().constData());
        return 1;
    }
    bench::FirstPaint watch(&window);
    window.Start();
    return app.exec();
}
