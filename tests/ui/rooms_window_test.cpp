// The rooms window: the rooms typed in its tables and what "Ок " writes into "kabinety.txt", the
// lines kept and the names no longer in the school, the free rooms of a lesson, a room's week
// and its PDF, the question before dropping changes, and the menu entry.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "data/history.h"
#include "data/text_codec.h"
#include "tests/support/output_reading.h"
#include "tests/support/ui_test_bed.h"
#include "ui/support/export_menu.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rooms_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::Entries;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

QByteArray Cp1251(const QString& text) {
    return QByteArray::fromStdString(data::EncodeCp1251(text.toStdString()).value());
}

// What to type into a cell of one of the tables.
struct Typing {
    QString table;  // the table's object name
    int row;
    int column;
    QString text;
};

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

}  // namespace

Q_DECLARE_METATYPE(Typing)

class RoomsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsClassesAndTeachersWithTheirRooms();
    void bytesAfterOk_data();
    void bytesAfterOk();
    void okWithoutChangesWritesNothing();
    void badRoomNameKeepsTheWindow();
    void cancelAsksWhenSomethingChanged();
    void freeRoomsOfALesson();
    void roomsPdfFromTheWindow();
    void openedFromTheMenu();

  private:
    // The school: 5А and 6Б with teachers; 5А at 8:30, 6Б in the second shift at 13:30.
    void WriteSchool();
    ui::RoomsWindow* Open();
    // Types into the cell with the table's own editor, as a user does, and presses Enter.
    void Type(const Typing& typing);
    void PressOk();

    UiTestBed bed_;
    QPointer<ui::RoomsWindow> window_;
};

void RoomsWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    UiTestBed::SetUpApplication();
}

void RoomsWindowTest::init() { bed_.Begin(); }

void RoomsWindowTest::cleanup() { bed_.End(); }

void RoomsWindowTest::WriteSchool() {
    bed_.WriteText("raspisaniy.txt", "5А\r\n6Б\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nФизкультура\r\nФизика\r\n");
    bed_.WriteText("zvonki.txt",
                   "8:30\r\n9:25\r\n10:20\r\n11:20\r\n12:15\r\n13:10\r\n14:10\r\n15:00\r\n*\r\n"
                   "13:30\r\n14:25\r\n15:20\r\n16:15\r\n17:10\r\n18:00\r\n18:50\r\n19:40\r\n");
    bed_.WriteText("5А.txt", "8:30\r\n 3\r\nМатематика\r\nФизкультура\r\nМатематика\r\n");
    bed_.WriteText("6Б.txt", "13:30\r\n 2\r\nФизика\r\nМатематика\r\n");
    bed_.WriteText("uchitelya.txt",
                   "5А,Математика,Иванова И. П.\r\n6Б,Математика,Иванова И. П.\r\n"
                   "6Б,Физика,Петров\r\n");
    bed_.WriteText("config.txt", "-2147483633\r\n 12648384 \r\n");
}

ui::RoomsWindow* RoomsWindowTest::Open() {
    window_ = new ui::RoomsWindow(bed_.ctx());
    if (!window_->Loaded()) return window_;
    window_->show();
    QApplication::setActiveWindow(window_);
    return window_;
}

void RoomsWindowTest::Type(const Typing& typing) {
    auto* table = Child<QTableWidget>(window_, typing.table.toUtf8().constData());
    auto* tabs = Child<QTabWidget>(window_, "roomTabs");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i) == table || tabs->widget(i)->isAncestorOf(table))
            tabs->setCurrentIndex(i);
    }
    QVERIFY2(typing.row < table->rowCount(), qPrintable(typing.table));
    table->setCurrentCell(typing.row, typing.column);
    table->editItem(table->item(typing.row, typing.column));
    // An editor closed before may still wait to be deleted: the open one is the visible one.
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>()) {
        if (open->isVisible()) editor = open;
    }
    QVERIFY2(editor, "the cell's editor is open");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    if (!typing.text.isEmpty()) TypeText(editor, typing.text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(table->item(typing.row, typing.column)->text(), typing.text);
}

void RoomsWindowTest::PressOk() { QTest::mouseClick(Button(window_, "okButton"), Qt::LeftButton); }

void RoomsWindowTest::showsClassesAndTeachersWithTheirRooms() {
    WriteSchool();
    bed_.WriteText("kabinety.txt",
                   "класс,5А,12\r\nкласс,1А,7\r\nучитель,Петров,21\r\nучитель,Сидоров,22\r\n"
                   "неразборчиво\r\n");
    Open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Кабинеты"));
    auto* classes = Child<QTableWidget>(window_, "classRoomTable");
    QCOMPARE(classes->rowCount(), 3);
    QCOMPARE(classes->item(0, 0)->text(), QStringLiteral("5А"));
    QCOMPARE(classes->item(0, 1)->text(), QStringLiteral("12"));
    QCOMPARE(classes->item(1, 1)->text(), QString());
    // A class that is no longer in the school keeps its room, marked.
    QCOMPARE(classes->item(2, 0)->text(), QStringLiteral("1А (нет в списке классов)"));
    auto* teachers = Child<QTableWidget>(window_, "teacherRoomTable");
    QStringList rows;
    for (int r = 0; r < teachers->rowCount(); ++r)
        rows << teachers->item(r, 0)->text() + "=" + teachers->item(r, 1)->text();
    QCOMPARE(rows, (QStringList{QStringLiteral("Иванова И. П.="), QStringLiteral("Петров=21"),
                                QStringLiteral("Сидоров (нет среди учителей)=22")}));
    auto* note = Child<QLabel>(window_, "keptLinesNote");
    QVERIFY(note->isVisibleTo(window_));
    QVERIFY2(note->text().contains(QStringLiteral("«kabinety.txt»")), qPrintable(note->text()));
}

void RoomsWindowTest::bytesAfterOk_data() {
    QTest::addColumn<QByteArray>("before");  // empty: no file
    QTest::addColumn<QList<Typing>>("typed");
    QTest::addColumn<QByteArray>("after");

    const QString c = QStringLiteral("classRoomTable"), t = QStringLiteral("teacherRoomTable");
    QTest::newRow("file missing")
        << QByteArray()
        << QList<Typing>{{t, 0, 1, QStringLiteral("21")},
                         {c, 1, 1, QStringLiteral("14")},
                         {c, 0, 1, QStringLiteral("  12 ")}}
        << Cp1251("класс,5А,12\r\nкласс,6Б,14\r\nучитель,Иванова И. П.,21\r\n");
    QTest::newRow("kept lines and other classes stay, a room taken away")
        << Cp1251("неразборчиво\r\nкласс,1А,7\r\nкласс,5А,12\r\nобщий,Спортзал\r\n")
        << QList<Typing>{{c, 0, 1, QString()}, {c, 1, 1, QStringLiteral("Кабинет, левое крыло")}}
        << Cp1251(
               "класс,6Б,\"Кабинет, левое крыло\"\r\nкласс,1А,7\r\nобщий,Спортзал\r\n"
               "неразборчиво\r\n");
}

void RoomsWindowTest::bytesAfterOk() {
    QFETCH(QByteArray, before);
    QFETCH(QList<Typing>, typed);
    QFETCH(QByteArray, after);
    WriteSchool();
    if (!before.isEmpty()) bed_.folder().Write("kabinety.txt", before.toStdString());
    Open();
    for (const Typing& typing : typed) Type(typing);
    PressOk();
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    QVERIFY(window_.isNull() || !window_->isVisible());
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("kabinety.txt")), after);
    QVERIFY(bed_.questions.isEmpty());
    const std::vector<data::HistoryEntry> history = data::ReadHistory(bed_.ctx().folder);
    QCOMPARE(history.size(), size_t{1});
    QCOMPARE(history[0].what, std::string("Изменены кабинеты"));
    QCOMPARE(history[0].files.size(), size_t{1});
    QCOMPARE(history[0].files[0].copyName.empty(), before.isEmpty());
}

void RoomsWindowTest::okWithoutChangesWritesNothing() {
    WriteSchool();
    Open();
    Type({QStringLiteral("classRoomTable"), 0, 1, QStringLiteral("12")});
    Type({QStringLiteral("classRoomTable"), 0, 1, QString()});
    PressOk();
    QVERIFY(!bed_.folder().Has("kabinety.txt"));
    QVERIFY(bed_.questions.isEmpty());
}

void RoomsWindowTest::badRoomNameKeepsTheWindow() {
    WriteSchool();
    Open();
    // Quoted for its comma, the name would hold its own quote.
    Type({QStringLiteral("classRoomTable"), 0, 1, QStringLiteral("\"12\", левое")});
    PressOk();
    QVERIFY(window_ && window_->isVisible());
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(QStringLiteral("Кабинеты не сохранены.")),
             qPrintable(bed_.messages[0]));
    QVERIFY(!bed_.folder().Has("kabinety.txt"));
}

void RoomsWindowTest::cancelAsksWhenSomethingChanged() {
    WriteSchool();
    Open();
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QVERIFY(bed_.questions.isEmpty());
    QVERIFY(window_.isNull() || !window_->isVisible());

    Open();
    Type({QStringLiteral("classRoomTable"), 1, 1, QStringLiteral("14")});
    bed_.answer = false;
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QCOMPARE(bed_.questions,
             QStringList{QStringLiteral("Изменения кабинетов не сохранены. Закрыть окно?")});
    QVERIFY(window_ && window_->isVisible());
    bed_.answer = true;
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QVERIFY(window_.isNull() || !window_->isVisible());
    QVERIFY(!bed_.folder().Has("kabinety.txt"));
}

void RoomsWindowTest::freeRoomsOfALesson() {
    WriteSchool();
    bed_.WriteText("kabinety.txt",
                   "класс,5А,12\r\nкласс,6Б,14\r\nучитель,Иванова И. П.,21\r\n"
                   "урок,5А,Физкультура,Спортзал\r\nобщий,Спортзал\r\n");
    Open();
    auto* list = Child<QListWidget>(window_, "freeRoomList");
    // Monday's second lesson of the first shift, 9:25: 5А is in the gym, 21 and 12 are free.
    Child<QComboBox>(window_, "freeLessonPicker")->setCurrentIndex(1);
    QCOMPARE(
        Lines(list),
        (QStringList{QStringLiteral("Кабинет 12"), QStringLiteral("    уроков в этот день нет"),
                     QStringLiteral("Кабинет 14"), QStringLiteral("    13:30 6Б Физика (Петров)"),
                     QStringLiteral("Кабинет 21"),
                     QStringLiteral("    8:30 5А Математика (Иванова И. П.)"),
                     QStringLiteral("    10:20 5А Математика (Иванова И. П.)"),
                     QStringLiteral("    14:25 6Б Математика (Иванова И. П.)")}));
    // A room typed and not saved counts at once: 6Б's own room is now 15.
    Type({QStringLiteral("classRoomTable"), 1, 1, QStringLiteral("15")});
    QVERIFY(Lines(list).contains(QStringLiteral("Кабинет 15")));
    // The second shift's first lesson, 13:30: 6Б is at physics in 15.
    Child<QComboBox>(window_, "freeShiftPicker")->setCurrentIndex(1);
    Child<QComboBox>(window_, "freeLessonPicker")->setCurrentIndex(0);
    QVERIFY(!Lines(list).contains(QStringLiteral("Кабинет 15")));
    QVERIFY(Lines(list).contains(QStringLiteral("Спортзал")));
}

void RoomsWindowTest::roomsPdfFromTheWindow() {
    WriteSchool();
    bed_.WriteText("kabinety.txt", "класс,5А,12\r\nучитель,Иванова И. П.,21\r\n");
    Open();
    auto* chooser = Child<QComboBox>(window_, "roomChooser");
    QCOMPARE(Entries(chooser),
             (QStringList{QStringLiteral("Кабинет 12"), QStringLiteral("Кабинет 21")}));
    chooser->setCurrentIndex(1);
    QVERIFY(Lines(Child<QListWidget>(window_, "roomWeek"))
                .contains(QStringLiteral("    14:25 6Б Математика (Иванова И. П.)")));
    const ui::ExportDialogs saved = ui::Dialogs();
    QString offered, suggested;
    ui::Dialogs().askRooms = [&](QWidget*, const QString&, const QString& chosen) {
        offered = chosen;
        return std::optional<ui::ExportScope>(ui::ExportScope::ClassShown);
    };
    const QString pdf = QString::fromStdString(bed_.folder().PathOf("out.pdf"));
    ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString& start, const QString&,
                                    const QString&) {
        suggested = QFileInfo(start).fileName();
        return pdf;
    };
    QTest::mouseClick(Button(window_, "pdfButton"), Qt::LeftButton);
    ui::Dialogs() = saved;
    QCOMPARE(offered, QStringLiteral("Кабинет 21"));
    QCOMPARE(suggested, QStringLiteral("Кабинет 21.pdf"));
    QCOMPARE(testing_support::PdfPages(pdf), 1);
    const QString page = testing_support::PageText(pdf, 1);
    QVERIFY2(testing_support::InOrder(
                 page, {"Расписание кабинета", "Кабинет 21", "Понедельник",
                        "8:30 5А Математика (Иванова И. П.)", "10:20 5А Математика"}),
             qPrintable(page));
}

void RoomsWindowTest::openedFromTheMenu() {
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    QAction* action = Child<QAction>(main, "roomsAction");
    QCOMPARE(action->text(), QStringLiteral("Ка&бинеты…"));
    action->trigger();
    auto* rooms = main->findChild<ui::RoomsWindow*>();
    if (!rooms) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ui::RoomsWindow*>(top)) rooms = found;
        }
    }
    QVERIFY(rooms && rooms->isVisible());
    QVERIFY(!main->isVisible());
    QTest::mouseClick(Button(rooms, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(main->isVisible());
}

QTEST_MAIN(RoomsWindowTest)
#include "rooms_window_test.moc"
