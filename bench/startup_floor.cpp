// The floor of the main window's start-up: the same window built bare with the toolkit's plain
// widgets, shown and painted once, reporting its first paint (see first_paint.h). It has the
// main window's controls (kinds, count, positions, sizes, faces and captions), its menu bar with
// both menus and their items, and the class list holding the sample school's entries, with the
// sample's last class shown; it reads no file, loads no translation, sets no icon and no
// colours, takes no lock, and uses none of the program's code. What a start costs on top of
// this is the program's own.
//
// The window is written down here by hand: when the main window changes what it shows (a menu
// item added, a control moved), this table must follow. tests/bench/startup_floor_test.cpp
// compares the two windows control by control and fails until it does.
//
// With "--outline", prints the window control by control (see window_outline.h) instead of
// waiting for its paint, and ends.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstring>

#include "bench/first_paint.h"
#include "bench/window_outline.h"

namespace {

constexpr int kClientWidth = 740;
constexpr int kClientHeight = 351;

// The items of the "&Файл" menu, top to bottom; a null text is a separator.
struct MenuItem {
    const char* text;
    QKeySequence::StandardKey shortcut;
};
constexpr MenuItem kFileMenu[] = {
    {"&Редактор расписаний", QKeySequence::UnknownKey},
    {"&Изменить расписание класса…", QKeySequence::UnknownKey},
    {"&Удалить класс…", QKeySequence::UnknownKey},
    {nullptr, QKeySequence::UnknownKey},
    {"&Сводное расписание…", QKeySequence::UnknownKey},
    {"Пров&ерка расписания…", QKeySequence::UnknownKey},
    {"У&чителя…", QKeySequence::UnknownKey},
    {"Ка&бинеты…", QKeySequence::UnknownKey},
    {"&Замены…", QKeySequence::UnknownKey},
    {"Сведения о &школе…", QKeySequence::UnknownKey},
    {nullptr, QKeySequence::UnknownKey},
    {"&Печать…", QKeySequence::Print},
    {"Пред&варительный просмотр…", QKeySequence::UnknownKey},
    {"Сохра&нить в PDF…", QKeySequence::UnknownKey},
    {"Сохранить &для Excel…", QKeySequence::UnknownKey},
    {"Опубликовать для са&йта…", QKeySequence::UnknownKey},
    {nullptr, QKeySequence::UnknownKey},
    {"&Отменить последнее изменение", QKeySequence::Undo},
    {"Восстановить из &копии…", QKeySequence::UnknownKey},
    {nullptr, QKeySequence::UnknownKey},
    {"Вы&ход", QKeySequence::UnknownKey},
};

// The week of the sample school's last class (11А) as the main window shows it after its start:
// each day's caption and its eight lesson lines.
struct Day {
    const char* caption;
    std::array<const char*, 8> lines;
};
constexpr Day kWeek[] = {
    {"Понедельник",
     {"Алгебра", "Физика", "Химия", "Русский язык", "Литература", "История", "Физическая культура",
      ""}},
    {"Вторник",
     {"Геометрия", "Алгебра", "Информатика", "Информатика", "Биология", "Обществознание",
      "Английский язык", ""}},
    {"Среда", {"Литература", "Русский язык", "Физика", "Алгебра", "Химия", "История", "ОБЖ", ""}},
    {"Четверг",
     {"Геометрия", "Английский язык", "Обществознание", "Литература", "Физическая культура",
      "Биология", "", ""}},
    {"Пятница", {"Алгебра", "Физика", "Информатика", "История", "География", "", "", ""}},
    {"Суббота", {"Литература", "Алгебра", "Обществознание", "Физическая культура", "", "", "", ""}},
};
// Where each day's group stands in the client area, Monday to Saturday.
constexpr std::array<QPoint, 6> kDayCorners = {
    QPoint(8, 16),  QPoint(208, 16),  QPoint(408, 16),
    QPoint(8, 184), QPoint(208, 184), QPoint(408, 184),
};

// The sample school's class list, its registry's names, with the last class (the one shown)
// chosen.
constexpr const char* kClassList[] = {"5А", "7Б", "9В", "11А"};
constexpr int kShownClass = 3;

QString Text(const char* text) { return QString::fromUtf8(text); }

void BuildMenu(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    for (const MenuItem& item : kFileMenu) {
        if (!item.text) {
            file->addSeparator();
            continue;
        }
        QAction* action = file->addAction(Text(item.text));
        if (item.shortcut != QKeySequence::UnknownKey) action->setShortcut(item.shortcut);
    }
    bar->addAction(QStringLiteral("&Настройка"));
}

void BuildControls(QMainWindow& window) {
    auto* client = new QWidget(&window);
    client->setFixedSize(kClientWidth, kClientHeight);
    window.setCentralWidget(client);

    // The days' captions are bold and underlined, their lines in the window's own face.
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    captionFont.setUnderline(true);
    QFont lineFont = QApplication::font();
    lineFont.setBold(false);
    lineFont.setUnderline(false);
    for (size_t d = 0; d < std::size(kWeek); ++d) {
        auto* group = new QGroupBox(Text(kWeek[d].caption), client);
        group->setGeometry(QRect(kDayCorners[d], QSize(185, 153)));
        group->setFont(captionFont);
        for (size_t row = 0; row < kWeek[d].lines.size(); ++row) {
            auto* line = new QLabel(Text(kWeek[d].lines[row]), group);
            line->setGeometry(8, 16 + 16 * static_cast<int>(row), 169, 17);
            line->setFont(lineFont);
            line->setTextFormat(Qt::PlainText);
        }
    }

    auto* divider = new QFrame(client);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setGeometry(600, 0, 1, kClientHeight);

    (new QPushButton(QStringLiteral("Отобразить время начала уроков"), client))
        ->setGeometry(616, 24, 113, 41);

    auto* listLabel = new QLabel(QStringLiteral("Список классов"), client);
    listLabel->setGeometry(616, 104, 113, 17);
    listLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* classList = new QComboBox(client);
    classList->setGeometry(616, 120, 113, 21);
    classList->setToolTip(QStringLiteral("список расписаний"));
    // Opens as a list of thirty, as the program's does.
    classList->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    QStringList entries;
    for (const char* entry : kClassList) entries.append(Text(entry));
    classList->addItems(entries);
    classList->setCurrentIndex(kShownClass);

    (new QPushButton(QStringLiteral("Выход"), client))->setGeometry(624, 304, 97, 33);
}

}  // namespace

int main(int argc, char** argv) {
    const bool outline = argc == 2 && std::strcmp(argv[1], "--outline") == 0;
    if (argc != 1 && !outline) {
        std::fprintf(stderr, "usage: %s [--outline]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    // The face the windows' usual font comes to, asked for by its own name.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    QMainWindow window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Расписание уроков"));
    BuildMenu(window);
    BuildControls(window);
    window.setFixedSize(kClientWidth, window.menuBar()->sizeHint().height() + kClientHeight);

    bench::FirstPaint watch(&window);
    window.show();
    // Centred once shown, as the program places its windows.
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    if (outline) {
        for (const QString& line : bench::OutlineWindow(&window))
            std::printf("%s\n", line.toUtf8().constData());
        return 0;
    }
    return app.exec();
}
