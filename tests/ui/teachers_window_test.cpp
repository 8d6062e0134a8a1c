// The teachers window: the classes and their lessons with teachers, what "Ок " writes into
// "uchitelya.txt", the lines kept, renaming a teacher, a teacher's week, and the questions.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "data/history.h"
#include "data/text_codec.h"
#include "tests/support/output_reading.h"
#include "tests/support/ui_test_bed.h"
#include "ui/support/export_menu.h"
#include "ui/support/overview_model.h"
#include "ui/windows/main_window.h"
#include "ui/windows/teachers_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::Entries;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

QByteArray Cp1251(const QString& text) {
    return QByteArray::fromStdString(data::EncodeCp1251(text.toStdString()).value());
}

// One picker of the table: its row, and the first (0) or second (1) teacher.
struct Typing {
    QString className;
    QString lesson;
    int slot;
    QString text;
};

}  // namespace

Q_DECLARE_METATYPE(Typing)

class TeachersWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheSchoolsClassesAndTheirLessons();
    void bytesAfterOk_data();
    void bytesAfterOk();
    void okWithoutChangesWritesNothing();
    void keptLinesAreCounted();
    void unstorableNameKeepsTheWindow();
    void failedWriteKeepsTheWindow();
    void cancelAsksWhenSomethingChanged();
    void renamedEverywhereAtOnce();
    void teachersWeekInTimeOrder();
    void teachersPdfFromTheWindow_data();
    void teachersPdfFromTheWindow();
    void openedFromTheMenu();
    void unreadableTeachersFileIsReported();
    void typedWithTabLandsOnTheRightLessons();
    void okAsksAboutATeacherInTwoPlaces_data();
    void okAsksAboutATeacherInTwoPlaces();
    void chooserOffersNamesJustTyped();
    void tableFillsTheWindowAndStartsAtTheTop();

  private:
    // The school: 5А and 6Б, with a removed class 1А still in the teachers file's lines.
    void WriteSchool();
    ui::TeachersWindow* Open();
    void ChooseClass(const QString& name);
    int RowOf(const QString& lesson) const;
    QComboBox* Picker(const QString& lesson, int slot) const;
    void Type(const Typing& typing);
    void PressOk();

    UiTestBed bed_;
    QPointer<ui::TeachersWindow> window_;
};

void TeachersWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    UiTestBed::SetUpApplication();
}

void TeachersWindowTest::init() { bed_.Begin(); }

void TeachersWindowTest::cleanup() { bed_.End(); }

void TeachersWindowTest::WriteSchool() {
    bed_.WriteText("raspisaniy.txt", "5А\r\n\r\n6Б\r\n5А\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nАнглийский язык\r\nФизика\r\n");
    bed_.WriteText("zvonki.txt",
                   "8:30\r\n9:25\r\n10:20\r\n11:20\r\n12:15\r\n13:10\r\n14:10\r\n15:00\r\n*\r\n"
                   "13:30\r\n14:25\r\n15:20\r\n16:15\r\n17:10\r\n18:00\r\n18:50\r\n19:40\r\n");
    bed_.WriteText("5А.txt",
                   "8:30\r\n 3\r\nМатематика\r\nАнглийский язык\r\n\"Кружок, шахматы\"\r\n"
                   "9:25\r\n 2\r\nМатематика\r\nФизика\r\n");
    bed_.WriteText("6Б.txt", "13:30\r\n 2\r\nФизика\r\nМатематика\r\n");
    bed_.WriteText("config.txt", "-2147483633\r\n 12648384 \r\n");
}

ui::TeachersWindow* TeachersWindowTest::Open() {
    window_ = new ui::TeachersWindow(bed_.ctx());
    if (!window_->Loaded()) return window_;
    window_->show();
    return window_;
}

void TeachersWindowTest::ChooseClass(const QString& name) {
    auto* list = Child<QListWidget>(window_, "classList");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    list->setCurrentItem(found[0]);
}

int TeachersWindowTest::RowOf(const QString& lesson) const {
    auto* table = Child<QTableWidget>(window_, "lessonTable");
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == lesson) return row;
    }
    return -1;
}

QComboBox* TeachersWindowTest::Picker(const QString& lesson, int slot) const {
    auto* table = Child<QTableWidget>(window_, "lessonTable");
    const int row = RowOf(lesson);
    return row < 0 ? nullptr : qobject_cast<QComboBox*>(table->cellWidget(row, 2 + slot));
}

void TeachersWindowTest::Type(const Typing& typing) {
    ChooseClass(typing.className);
    QComboBox* picker = Picker(typing.lesson, typing.slot);
    QVERIFY2(picker, qPrintable(typing.lesson));
    picker->lineEdit()->selectAll();
    QTest::keyClick(picker->lineEdit(), Qt::Key_Backspace);
    if (!typing.text.isEmpty()) TypeText(picker->lineEdit(), typing.text);
    QCOMPARE(picker->currentText(), typing.text);
}

void TeachersWindowTest::PressOk() {
    QTest::mouseClick(Button(window_, "okButton"), Qt::LeftButton);
}

void TeachersWindowTest::showsTheSchoolsClassesAndTheirLessons() {
    WriteSchool();
    bed_.WriteText("uchitelya.txt", "1А,Чтение,Андреева\r\n5А,Математика,Иванова И. П.\r\n");
    Open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Учителя"));
    auto* list = Child<QListWidget>(window_, "classList");
    QStringList classes;
    for (int i = 0; i < list->count(); ++i) classes << list->item(i)->text();
    // The whole school: each registry name once, no empty one, not the removed 1А.
    QCOMPARE(classes, (QStringList{QStringLiteral("5А"), QStringLiteral("6Б")}));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(Child<QLabel>(window_, "lessonsTitle")->text(), QStringLiteral("Уроки класса «5А»"));
    auto* table = Child<QTableWidget>(window_, "lessonTable");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        rows << table->item(row, 0)->text() + " " + table->item(row, 1)->text();
    }
    // The lesson list's order, then the alphabet's; how often the week holds each.
    QCOMPARE(rows, (QStringList{QStringLiteral("Математика 2"), QStringLiteral("Английский язык 1"),
                                QStringLiteral("Физика 1"), QStringLiteral("Кружок, шахматы 1")}));
    QCOMPARE(Picker(QStringLiteral("Математика"), 0)->currentText(),
             QStringLiteral("Иванова И. П."));
    QCOMPARE(Picker(QStringLiteral("Математика"), 1)->currentText(), QString());
    QVERIFY(Picker(QStringLiteral("Физика"), 0)->isEditable());
    // The pickers offer every teacher of the school.
    QCOMPARE(Entries(Picker(QStringLiteral("Физика"), 0)),
             QStringList{QStringLiteral("Иванова И. П.")});
    QVERIFY(!Child<QLabel>(window_, "keptLinesNote")->isVisibleTo(window_));
}

void TeachersWindowTest::bytesAfterOk_data() {
    QTest::addColumn<QByteArray>("before");  // empty: no file
    QTest::addColumn<QList<Typing>>("typed");
    QTest::addColumn<QByteArray>("after");

    const QString m = QStringLiteral("Математика"), e = QStringLiteral("Английский язык"),
                  f = QStringLiteral("Физика"), k = QStringLiteral("Кружок, шахматы");
    const QString a5 = QStringLiteral("5А"), b6 = QStringLiteral("6Б");
    QTest::newRow("file missing") << QByteArray()
                                  << QList<Typing>{{b6, f, 0, QStringLiteral("Петров")},
                                                   {a5, m, 0, QStringLiteral("Иванова И. П.")}}
                                  << Cp1251("5А,Математика,Иванова И. П.\r\n6Б,Физика,Петров\r\n");
    QTest::newRow("two teachers") << QByteArray()
                                  << QList<Typing>{{a5, e, 0, QStringLiteral("Петрова А. А.")},
                                                   {a5, e, 1, QStringLiteral("Смирнов Б. В.")}}
                                  << Cp1251("5А,Английский язык,Петрова А. А.,Смирнов Б. В.\r\n");
    QTest::newRow("commas and quotes in names")
        << QByteArray()
        << QList<Typing>{{a5, k, 0, QStringLiteral("Петров, П. И.")},
                         {a5, f, 0, QStringLiteral("Орлова \"младшая\"")},
                         {a5, m, 0, QStringLiteral("  Иванова  ")}}
        << Cp1251(
               "5А,Математика,Иванова\r\n5А,Физика,Орлова \"младшая\"\r\n"
               "5А,\"Кружок, шахматы\",\"Петров, П. И.\"\r\n");
    QTest::newRow("line that could not be read is kept at the end")
        << Cp1251("неразборчиво\r\n1А,Чтение,Андреева\r\n5А,Математика,Иванова\r\n")
        << QList<Typing>{{a5, m, 1, QStringLiteral("Зайцева")},
                         {b6, m, 0, QStringLiteral("Иванова")}}
        << Cp1251(
               "5А,Математика,Иванова,Зайцева\r\n6Б,Математика,Иванова\r\n"
               "1А,Чтение,Андреева\r\nнеразборчиво\r\n");
    QTest::newRow("teacher taken away")
        << Cp1251("5А,Математика,Иванова\r\n5А,Физика,Петров,Орлова\r\n")
        << QList<Typing>{{a5, m, 0, QString()}, {a5, f, 0, QString()}}
        << Cp1251("5А,Физика,Орлова\r\n");
}

void TeachersWindowTest::bytesAfterOk() {
    QFETCH(QByteArray, before);
    QFETCH(QList<Typing>, typed);
    QFETCH(QByteArray, after);
    WriteSchool();
    if (!before.isEmpty()) bed_.folder().Write("uchitelya.txt", before.toStdString());
    Open();
    for (const Typing& typing : typed) Type(typing);
    PressOk();
    QVERIFY(window_.isNull() || !window_->isVisible());
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("uchitelya.txt")), after);
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.questions.isEmpty());
    // The change is in the history, with the file it changed or made.
    const std::vector<data::HistoryEntry> history = data::ReadHistory(bed_.ctx().folder);
    QCOMPARE(history.size(), size_t{1});
    QCOMPARE(history[0].what, std::string("Изменены учителя"));
    QCOMPARE(history[0].files.size(), size_t{1});
    QCOMPARE(history[0].files[0].fileName, std::string("uchitelya.txt"));
    QCOMPARE(history[0].files[0].copyName.empty(), before.isEmpty());
}

void TeachersWindowTest::okWithoutChangesWritesNothing() {
    WriteSchool();
    Open();
    Type({QStringLiteral("5А"), QStringLiteral("Физика"), 0, QStringLiteral("Петров")});
    Type({QStringLiteral("5А"), QStringLiteral("Физика"), 0, QString()});
    PressOk();
    QVERIFY(!bed_.folder().Has("uchitelya.txt"));
    QVERIFY(bed_.questions.isEmpty());
}

void TeachersWindowTest::keptLinesAreCounted() {
    WriteSchool();
    bed_.WriteText("uchitelya.txt", "5А\r\n5А,Математика,Иванова\r\n,Физика,Петров\r\n");
    Open();
    auto* note = Child<QLabel>(window_, "keptLinesNote");
    QVERIFY(note->isVisibleTo(window_));
    QCOMPARE(note->text(), QStringLiteral("Строк файла «uchitelya.txt», которые не удалось "
                                          "прочитать: 2. Они останутся в конце файла как есть."));
}

void TeachersWindowTest::unstorableNameKeepsTheWindow() {
    WriteSchool();
    bed_.WriteText("uchitelya.txt", "5А,Математика,Иванова\r\n");
    const std::string before = bed_.folder().Read("uchitelya.txt");
    Open();
    // Quoted for its comma, the name would hold its own quote.
    Type({QStringLiteral("5А"), QStringLiteral("Физика"), 0, QStringLiteral("\"Петров\", П.")});
    PressOk();
    QVERIFY(window_ && window_->isVisible());
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].startsWith(QStringLiteral("Учителя не сохранены.")),
             qPrintable(bed_.messages[0]));
    QCOMPARE(bed_.folder().Read("uchitelya.txt"), before);
}

void TeachersWindowTest::failedWriteKeepsTheWindow() {
    WriteSchool();
    Open();
    Type({QStringLiteral("5А"), QStringLiteral("Физика"), 0, QStringLiteral("Петров")});
    // A folder standing where the file goes, made after the window read the school.
    std::filesystem::create_directory(bed_.folder().PathOf("uchitelya.txt"));
    PressOk();
    QVERIFY(window_ && window_->isVisible());
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(QStringLiteral("uchitelya.txt")),
             qPrintable(bed_.messages[0]));
    QCOMPARE(Picker(QStringLiteral("Физика"), 0)->currentText(), QStringLiteral("Петров"));
}

void TeachersWindowTest::cancelAsksWhenSomethingChanged() {
    WriteSchool();
    Open();
    // Nothing changed: no question.
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QVERIFY(bed_.questions.isEmpty());
    QVERIFY(window_.isNull() || !window_->isVisible());

    Open();
    Type({QStringLiteral("6Б"), QStringLiteral("Физика"), 0, QStringLiteral("Петров")});
    bed_.answer = false;
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QCOMPARE(bed_.questions,
             QStringList{QStringLiteral("Изменения учителей не сохранены. Закрыть окно?")});
    QVERIFY(window_ && window_->isVisible());
    bed_.answer = true;
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QVERIFY(window_.isNull() || !window_->isVisible());
    QVERIFY(!bed_.folder().Has("uchitelya.txt"));
}

void TeachersWindowTest::renamedEverywhereAtOnce() {
    WriteSchool();
    bed_.WriteText("uchitelya.txt",
                   "5А,Математика,Иванова\r\n5А,Английский язык,Петрова,Иванова\r\n"
                   "6Б,Математика,Иванова\r\n1А,Чтение,Иванова\r\n6Б,Физика,Орлова\r\n");
    // The substitutions name her absent and taking a lesson; a line kept as it stands is not
    // touched.
    bed_.WriteText("zameny.txt",
                   "12.01.2027,отсутствует,Орлова,болезнь\r\n"
                   "12.01.2027,6Б,2,Орлова,Иванова,,\r\nИванова от руки\r\n");
    Open();
    auto* chooser = Child<QComboBox>(window_, "teacherChooser");
    QCOMPARE(Entries(chooser), (QStringList{QStringLiteral("Иванова"), QStringLiteral("Орлова"),
                                            QStringLiteral("Петрова")}));
    chooser->setCurrentIndex(0);
    TypeText(Child<QLineEdit>(window_, "newNameBox"), QStringLiteral("Иванова-Петрова И. П."));
    QTest::mouseClick(Button(window_, "renameButton"), Qt::LeftButton);
    QCOMPARE(Entries(chooser), (QStringList{QStringLiteral("Иванова-Петрова И. П."),
                                            QStringLiteral("Орлова"), QStringLiteral("Петрова")}));
    QCOMPARE(chooser->currentText(), QStringLiteral("Иванова-Петрова И. П."));
    QCOMPARE(Picker(QStringLiteral("Английский язык"), 1)->currentText(),
             QStringLiteral("Иванова-Петрова И. П."));
    // Renamed into a teacher of the same lesson: the lesson names her once.
    chooser->setCurrentIndex(2);
    TypeText(Child<QLineEdit>(window_, "newNameBox"), QStringLiteral("Иванова-Петрова И. П."));
    QTest::mouseClick(Button(window_, "renameButton"), Qt::LeftButton);
    PressOk();
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("uchitelya.txt")),
             Cp1251("5А,Математика,Иванова-Петрова И. П.\r\n"
                    "5А,Английский язык,Иванова-Петрова И. П.\r\n"
                    "6Б,Математика,Иванова-Петрова И. П.\r\n6Б,Физика,Орлова\r\n"
                    "1А,Чтение,Иванова-Петрова И. П.\r\n"));
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("zameny.txt")),
             Cp1251("12.01.2027,отсутствует,Орлова,болезнь\r\n"
                    "12.01.2027,6Б,2,Орлова,Иванова-Петрова И. П.,,\r\nИванова от руки\r\n"));
}

void TeachersWindowTest::teachersWeekInTimeOrder() {
    WriteSchool();
    bed_.WriteText("uchitelya.txt", "5А,Математика,Иванова\r\n6Б,Физика,Иванова\r\n");
    Open();
    auto* week = Child<QListWidget>(window_, "teacherWeek");
    auto lines = [week] {
        QStringList texts;
        for (int i = 0; i < week->count(); ++i) texts << week->item(i)->text().trimmed();
        return texts;
    };
    QCOMPARE(lines(),
             (QStringList{QStringLiteral("Понедельник"), QStringLiteral("8:30 5А Математика"),
                          QStringLiteral("13:30 6Б Физика"), QStringLiteral("Вторник"),
                          QStringLiteral("9:25 5А Математика"), QStringLiteral("Среда"),
                          QStringLiteral("нет уроков"), QStringLiteral("Четверг"),
                          QStringLiteral("нет уроков"), QStringLiteral("Пятница"),
                          QStringLiteral("нет уроков"), QStringLiteral("Суббота"),
                          QStringLiteral("нет уроков")}));
    // What is typed shows in the week at once, before it is saved.
    Type({QStringLiteral("5А"), QStringLiteral("Физика"), 0, QStringLiteral("Иванова")});
    QCOMPARE(lines().mid(3, 3),
             (QStringList{QStringLiteral("Вторник"), QStringLiteral("9:25 5А Математика"),
                          QStringLiteral("10:20 5А Физика")}));
}

void TeachersWindowTest::teachersPdfFromTheWindow_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("the teacher chosen") << false;
    QTest::newRow("every teacher") << true;
}

void TeachersWindowTest::teachersPdfFromTheWindow() {
    QFETCH(bool, all);
    WriteSchool();
    bed_.WriteText("uchitelya.txt", "5А,Математика,Иванова\r\n6Б,Физика,Петров\r\n");
    Open();
    // Typed and not saved: the pages show the week as the window holds it.
    Type({QStringLiteral("6Б"), QStringLiteral("Математика"), 0, QStringLiteral("Иванова")});
    Child<QComboBox>(window_, "teacherChooser")->setCurrentIndex(0);
    const ui::ExportDialogs saved = ui::Dialogs();
    QString offered;
    QString suggested;
    ui::Dialogs().askTeachers = [&](QWidget*, const QString&, const QString& chosen) {
        offered = chosen;
        return std::optional<ui::ExportScope>(all ? ui::ExportScope::WholeSchool
                                                  : ui::ExportScope::ClassShown);
    };
    const QString pdf = QString::fromStdString(bed_.folder().PathOf("out.pdf"));
    ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString& start, const QString&,
                                    const QString&) {
        suggested = QFileInfo(start).fileName();
        return pdf;
    };
    QTest::mouseClick(Button(window_, "pdfButton"), Qt::LeftButton);
    ui::Dialogs() = saved;
    QCOMPARE(offered, QStringLiteral("Иванова"));
    QCOMPARE(suggested, all ? QStringLiteral("Учителя.pdf") : QStringLiteral("Иванова.pdf"));
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    QCOMPARE(testing_support::PdfPages(pdf), all ? 2 : 1);
    const QString first = testing_support::PageText(pdf, 1);
    QVERIFY2(testing_support::InOrder(first, {"Расписание учителя", "Иванова", "Понедельник",
                                              "8:30 5А Математика", "14:25 6Б Математика"}),
             qPrintable(first));
    if (all) {
        QVERIFY2(testing_support::PageText(pdf, 2).contains("13:30 6Б Физика"),
                 qPrintable(testing_support::PageText(pdf, 2)));
    }
    // The window stays, with what was typed.
    QVERIFY(window_ && window_->isVisible());
    QCOMPARE(bed_.folder().Read("uchitelya.txt"),
             data::EncodeCp1251("5А,Математика,Иванова\r\n6Б,Физика,Петров\r\n").value());
}

void TeachersWindowTest::openedFromTheMenu() {
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    QAction* action = Child<QAction>(main, "teachersAction");
    QCOMPARE(action->text(), QStringLiteral("У&чителя…"));
    action->trigger();
    QVERIFY(!main->isVisible());
    ui::TeachersWindow* teachers = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ui::TeachersWindow*>(widget)) teachers = found;
    }
    QVERIFY(teachers && teachers->isVisible());
    QTest::mouseClick(Button(teachers, "cancelButton"), Qt::LeftButton);
    QVERIFY(main->isVisible());
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
}

void TeachersWindowTest::unreadableTeachersFileIsReported() {
    WriteSchool();
    std::filesystem::create_directory(bed_.folder().PathOf("uchitelya.txt"));
    ui::MainWindow* main = bed_.StartMainWindow();
    Child<QAction>(main, "teachersAction")->trigger();
    QVERIFY2(bed_.messages.size() == 1, qPrintable(bed_.messages.join('|')));
    QVERIFY2(bed_.messages[0].contains(QStringLiteral("uchitelya.txt")),
             qPrintable(bed_.messages[0]));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(main->isVisible());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QVERIFY(!qobject_cast<ui::TeachersWindow*>(widget));
    }
}

namespace {

// Keys typed where the focus is, as the user types them.
void TypeAtFocus(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    if (!text.isEmpty()) TypeText(focused, text);
}

void TabAtFocus() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

}  // namespace

void TeachersWindowTest::typedWithTabLandsOnTheRightLessons() {
    WriteSchool();
    Open();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // The first teacher of the first row, then only the keyboard: name, Tab, name, Tab.
    QTest::mouseClick(Picker(QStringLiteral("Математика"), 0)->lineEdit(), Qt::LeftButton);
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Иванова И. П."), QString()},
        {QStringLiteral("Петрова"), QStringLiteral("Смирнов")},
        {QStringLiteral("Орлова"), QString()},
        {QStringLiteral("Зайцева"), QStringLiteral("Ильин")}};
    const QStringList lessons = {QStringLiteral("Математика"), QStringLiteral("Английский язык"),
                                 QStringLiteral("Физика"), QStringLiteral("Кружок, шахматы")};
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(QApplication::focusWidget(), Picker(lessons[row], 0));
        TypeAtFocus(rows[row].first);
        TabAtFocus();
        QCOMPARE(QApplication::focusWidget(), Picker(lessons[row], 1));
        TypeAtFocus(rows[row].second);
        TabAtFocus();
    }
    // After the last row the teacher's week, and the rows never moved.
    QCOMPARE(QApplication::focusWidget(), Child<QComboBox>(window_, "teacherChooser"));
    QCOMPARE(RowOf(QStringLiteral("Математика")), 0);
    PressOk();
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("uchitelya.txt")),
             Cp1251("5А,Математика,Иванова И. П.\r\n5А,Английский язык,Петрова,Смирнов\r\n"
                    "5А,Физика,Орлова\r\n5А,\"Кружок, шахматы\",Зайцева,Ильин\r\n"));
    QVERIFY2(bed_.questions.isEmpty(), qPrintable(bed_.questions.join('|')));
}

void TeachersWindowTest::okAsksAboutATeacherInTwoPlaces_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    const QByteArray none;
    QTest::newRow("new collision, Нет keeps the window") << none << false << true;
    QTest::newRow("new collision, Да saves") << none << true << true;
    // 5А's Математика and 6Б's Физика both at 8:30 on Monday with Иванова already.
    QTest::newRow("collision the file had")
        << Cp1251("5А,Математика,Иванова\r\n6Б,Физика,Иванова\r\n") << false << false;
}

void TeachersWindowTest::okAsksAboutATeacherInTwoPlaces() {
    QFETCH(QByteArray, before);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    WriteSchool();
    bed_.WriteText("6Б.txt", "8:30\r\n 2\r\nФизика\r\nМатематика\r\n");
    if (!before.isEmpty()) bed_.folder().Write("uchitelya.txt", before.toStdString());
    Open();
    if (before.isEmpty()) {
        Type({QStringLiteral("5А"), QStringLiteral("Математика"), 0, QStringLiteral("Иванова")});
        Type({QStringLiteral("6Б"), QStringLiteral("Физика"), 0, QStringLiteral("Иванова")});
    } else {
        Type({QStringLiteral("5А"), QStringLiteral("Физика"), 0, QStringLiteral("Петров")});
    }
    bed_.answer = answer;
    PressOk();
    if (!asked) {
        QVERIFY2(bed_.questions.isEmpty(), qPrintable(bed_.questions.join('|')));
        QVERIFY(window_.isNull() || !window_->isVisible());
        return;
    }
    // The editor's question, «Нет» its default.
    QCOMPARE(bed_.questions,
             QStringList{QStringLiteral(
                 "В расписании классов «5А», «6Б» учитель окажется в двух местах сразу:\n\n"
                 "Иванова, понедельник 8:30: 5А (Математика) и 6Б (Физика).\n\n"
                 "Всё равно сохранить?")});
    QCOMPARE(bed_.folder().Has("uchitelya.txt"), answer);
    QCOMPARE(window_.isNull() || !window_->isVisible(), answer);
}

void TeachersWindowTest::chooserOffersNamesJustTyped() {
    WriteSchool();
    bed_.WriteText("6Б.txt", "8:30\r\n 2\r\nФизика\r\nМатематика\r\n");
    Open();
    auto* chooser = Child<QComboBox>(window_, "teacherChooser");
    auto* week = Child<QListWidget>(window_, "teacherWeek");
    QCOMPARE(chooser->count(), 0);
    QCOMPARE(week->item(0)->text(), QStringLiteral("В школе ещё нет учителей."));
    // Typed and not saved, without switching class: the chooser has her and shows her week.
    Type({QStringLiteral("5А"), QStringLiteral("Математика"), 0, QStringLiteral("Иванова")});
    QCOMPARE(Entries(chooser), QStringList{QStringLiteral("Иванова")});
    QCOMPARE(week->item(1)->text().trimmed(), QStringLiteral("8:30 5А Математика"));
    QVERIFY(week->item(1)->background().color() != ui::OverviewModel::kProblemTint);
    // Booked in 6Б at the same time: both lessons of her week say so.
    Type({QStringLiteral("6Б"), QStringLiteral("Физика"), 0, QStringLiteral("Иванова")});
    QStringList marked;
    for (int i = 0; i < week->count(); ++i) {
        if (week->item(i)->background().color() == ui::OverviewModel::kProblemTint)
            marked << week->item(i)->text().trimmed();
    }
    QCOMPARE(marked, (QStringList{QStringLiteral("8:30 5А Математика — в двух местах"),
                                  QStringLiteral("8:30 6Б Физика — в двух местах")}));
    QVERIFY(week->item(1)->toolTip().contains(QStringLiteral("5А (Математика) и 6Б (Физика)")));
    // Her name taken away again: no teacher left, and the week says so.
    Type({QStringLiteral("6Б"), QStringLiteral("Физика"), 0, QString()});
    Type({QStringLiteral("5А"), QStringLiteral("Математика"), 0, QString()});
    QCOMPARE(chooser->count(), 0);
    QCOMPARE(week->item(0)->text(), QStringLiteral("В школе ещё нет учителей."));
}

void TeachersWindowTest::tableFillsTheWindowAndStartsAtTheTop() {
    WriteSchool();
    // Sixteen lessons in 5А's week: more than the old table's eight rows.
    std::string monday = "8:30\r\n 8\r\n", tuesday = "8:30\r\n 8\r\n";
    for (int i = 1; i <= 16; ++i) {
        const std::string name = "Урок " + std::to_string(i);
        (i <= 8 ? monday : tuesday) += name + "\r\n";
    }
    bed_.WriteText("5А.txt", monday + tuesday);
    Open();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    auto* table = Child<QTableWidget>(window_, "lessonTable");
    QCOMPARE(table->rowCount(), 16);
    const QString first = table->item(0, 0)->text(), last = table->item(15, 0)->text();
    // Every row of the sixteen is on show at once.
    const int bottom = table->rowViewportPosition(15) + table->rowHeight(15);
    QVERIFY2(table->rowViewportPosition(0) >= 0 && bottom <= table->viewport()->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(bottom).arg(table->viewport()->height())));
    // Tab from picker to picker down the whole table reaches the last row.
    QTest::mouseClick(Picker(first, 0)->lineEdit(), Qt::LeftButton);
    for (int i = 0; i < 31; ++i) TabAtFocus();
    QCOMPARE(QApplication::focusWidget(), Picker(last, 1));
    // Scrolled away in a small table and back: a class starts at its top.
    table->setFixedHeight(120);
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QVERIFY(table->verticalScrollBar()->value() > 0);
    ChooseClass(QStringLiteral("6Б"));
    ChooseClass(QStringLiteral("5А"));
    QCOMPARE(table->verticalScrollBar()->value(), 0);
    // Tab down to a row below the ones on show brings it into view.
    QCoreApplication::processEvents();
    QVERIFY(Picker(first, 0)->isVisible());
    QTest::mouseClick(Picker(first, 0)->lineEdit(), Qt::LeftButton);
    for (int i = 0; i < 30; ++i) TabAtFocus();
    QCOMPARE(QApplication::focusWidget(), Picker(last, 0));
    QVERIFY(table->verticalScrollBar()->value() > 0);
    QVERIFY(table->rowViewportPosition(15) + table->rowHeight(15) <= table->viewport()->height());
}

QTEST_MAIN(TeachersWindowTest)
#include "teachers_window_test.moc"
