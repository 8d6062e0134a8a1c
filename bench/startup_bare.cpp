// The references of start-up beside its floor (startup_floor.cpp): a bare window of the toolkit,
// of the size given on the command line (the main window's), shown and painted once; reports its
// first paint (see first_paint.h). With "text" after the size, the window holds one line of
// Russian text in the windows' usual font, so that the toolkit's fonts are set up before the
// paint as they are for any window that shows text. Without it, the window shows nothing and
// never sets up the fonts.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "text") != 0)) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT [text]\n", argv[0]);
        return 2;
    }
    const bool withText = argc == 4;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    QApplication app(argc, argv);
    if (withText) {
        // The face the windows' "MS Sans Serif" of 8.25 points comes to (ui/support/look.cpp):
        // Liberation Sans of 11 pixels, asked for by its own name, as the application's font.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        QApplication::setFont(font);
    }
    QWidget window;
    window.setFixedSize(width, height);
    if (withText) (new QLabel(QStringLiteral("Расписание уроков"), &window))->move(8, 8);
    bench::FirstPaint watch(&window);
    window.show();
    return app.exec();
}
