// The timetable editor: opening, the pickers, the days, and saving a class byte for byte.
#include "ui/editor_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <utility>

#include "data/text_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "ui/bell_window.h"
#include "ui/lesson_list_window.h"
#include "ui/main_window.h"

using testing_support::DiscardClosedWindows;
using testing_support::Entries;
using testing_support::Exists;
using testing_support::ListFolder;
using testing_support::ReadBytes;
using testing_support::TypeText;
using testing_support::UiTestBed;
using testing_support::WriteBytes;

namespace {

// "8:00", "8:55", the separator, "13:00": most of both shifts left out.
const std::string kBells = "8:00\r\n8:55\r\n*\r\n13:00\r\n";
// What savezvon writes for those times: sixteen lines and the separator.
const std::string kBellsSaved =
    "8:00\r\n8:55\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n13:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
// "Алгебра", "Физика", "История".
const std::string kLessons =
    "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n\xC8\xF1\xF2\xEE\xF0\xE8\xFF\r\n";
// One class, "5А", whose week is one lesson on Monday, "Физика".
const std::string kRegistry = "5\xC0\r\n";
const std::string kFirstClass = "8:00\r\n 1\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n";

const QStringList kLessonEntries = {QStringLiteral("Алгебра"), QStringLiteral("Физика"),
                                    QStringLiteral("История"), QString()};

}  // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingSequence();
    void pickerEntries_data();
    void pickerEntries();
    void missingFileEndsProgram_data();
    void missingFileEndsProgram();
    void classNameEnablesTheDay();
    void typedTextKeptExactly_data();
    void typedTextKeptExactly();
    void acceptPacksFilledRows();
    void dayNavigation_data();
    void dayNavigation();
    void reopeningShowsMondayAndEmptyPickers();
    void wholeRoad();
    void refusedName_data();
    void refusedName();
    void refusedText_data();
    void refusedText();
    void failedWriteKeepsEditorOpen_data();
    void failedWriteKeepsEditorOpen();
    void cancelWritesNothing();
    void smallerEditorsOpen();

  private:
    // Writes whichever sample files are missing.
    static void WriteSamples();
    // Writes the sample files and opens the editor, shown.
    ui::Form2* Open();
    // Writes the sample files and starts the main window as the program does.
    ui::Form1* StartMainWindow();
    // "Создать расписание" and a class name typed.
    void StartClass(ui::Form2* editor, const QString& name);
    void SetRow(ui::Form2* editor, int row, const QString& text);
    // The whole folder as "name=bytes" lines, to see that nothing was written.
    std::string Snapshot() const;

    UiTestBed bed_;
};

void EditorWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void EditorWindowTest::init() { bed_.Begin(); }

void EditorWindowTest::cleanup() { bed_.End(); }

void EditorWindowTest::WriteSamples() {
    const std::pair<const char*, std::string> samples[] = {
        {"zvonki.txt", kBells},
        {"uroki.txt", kLessons},
        {"raspisaniy.txt", kRegistry},
        {"5А.txt", kFirstClass},
        {"config.txt", " 16777215 \r\n 0 \r\n"},
    };
    for (const auto& [name, bytes] : samples) {
        if (!Exists(name)) WriteBytes(name, bytes);
    }
}

ui::Form1* EditorWindowTest::StartMainWindow() {
    WriteSamples();
    auto* main = new ui::Form1(bed_.ctx());
    main->Start();
    return main;
}

ui::Form2* EditorWindowTest::Open() {
    WriteSamples();
    auto* editor = new ui::Form2(bed_.ctx());
    editor->show();
    return editor;
}

void EditorWindowTest::StartClass(ui::Form2* editor, const QString& name) {
    editor->Command5->click();
    TypeText(editor->Text1, name);
}

void EditorWindowTest::SetRow(ui::Form2* editor, int row, const QString& text) {
    editor->Combo2[static_cast<size_t>(row)]->setEditText(text);
}

std::string EditorWindowTest::Snapshot() const {
    std::string all;
    std::istringstream names(ListFolder());
    for (std::string name; names >> name;) {
        all += name + "=" + (std::filesystem::is_directory(name) ? "<folder>" : ReadBytes(name)) +
               "\n";
    }
    return all;
}

void EditorWindowTest::openingSequence() {
    // What an earlier opening and a longer lesson list left behind.
    bed_.ctx().module.CurrentDay = 4;
    bed_.ctx().module.Grid(3, 5) = "Черчение";
    bed_.ctx().module.LessonList[3] = "Пение";
    ui::Form2* editor = Open();

    QCOMPARE(bed_.ctx().form2.data(), editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Редактор расписаний"));
    QCOMPARE(editor->size(), QSize(426, 417));
    QVERIFY(!(editor->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(bed_.ctx().module.CurrentDay, 1);
    QCOMPARE(editor->Frame1->title(), QStringLiteral("Понедельник"));
    for (int day = 1; day <= data::kDays; ++day)
        for (int cell = 1; cell <= data::kCells; ++cell)
            QVERIFY(bed_.ctx().module.Grid(day, cell).empty());
    QCOMPARE(bed_.ctx().module.LessonCount, 3);

    // No stale name from the longer list, and every picker opens empty.
    for (QComboBox* combo : editor->Combo2) {
        QCOMPARE(Entries(combo), kLessonEntries);
        QCOMPARE(combo->currentText(), QString());
    }
    QCOMPARE(editor->Combo1->currentText(), QString());

    // Usable at design: only the five buttons on the right and at the bottom.
    for (QPushButton* button :
         {editor->Command5, editor->Command4, editor->Command9, editor->Command1, editor->Command2})
        QVERIFY(button->isEnabled());
    for (QWidget* control :
         {static_cast<QWidget*>(editor->Label10), static_cast<QWidget*>(editor->Text1),
          static_cast<QWidget*>(editor->Frame1), static_cast<QWidget*>(editor->Combo1),
          static_cast<QWidget*>(editor->Command8), static_cast<QWidget*>(editor->Command3),
          static_cast<QWidget*>(editor->Command7)})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(bed_.messages.isEmpty());
}

void EditorWindowTest::pickerEntries_data() {
    QTest::addColumn<QByteArray>("bells");
    QTest::addColumn<QByteArray>("lessons");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("lessonEntries");

    QStringList sixteen(16, QString());
    QStringList sample = sixteen;
    sample[0] = "8:00";
    sample[1] = "8:55";
    sample[8] = "13:00";
    QTest::newRow("sample files") << QByteArray::fromStdString(kBells)
                                  << QByteArray::fromStdString(kLessons) << sample
                                  << kLessonEntries;
    QTest::newRow("all times empty, no lessons")
        << QByteArray("\r\n\r\n*\r\n") << QByteArray("") << sixteen << QStringList{QString()};
}

void EditorWindowTest::pickerEntries() {
    QFETCH(QByteArray, bells);
    QFETCH(QByteArray, lessons);
    QFETCH(QStringList, times);
    QFETCH(QStringList, lessonEntries);
    WriteBytes("zvonki.txt", bells.toStdString());
    WriteBytes("uroki.txt", lessons.toStdString());
    ui::Form2* editor = Open();

    QCOMPARE(Entries(editor->Combo1), times);
    for (QComboBox* combo : editor->Combo2) QCOMPARE(Entries(combo), lessonEntries);
}

void EditorWindowTest::missingFileEndsProgram_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("times");
    QTest::newRow("bell file") << "zvonki.txt" << 0;
    QTest::newRow("lesson file") << "uroki.txt" << 16;
}

void EditorWindowTest::missingFileEndsProgram() {
    QFETCH(QString, missing);
    QFETCH(int, times);
    WriteBytes("zvonki.txt", kBells);
    WriteBytes("uroki.txt", kLessons);
    std::filesystem::remove(missing.toStdString());
    auto* editor = new ui::Form2(bed_.ctx());

    // One message naming the file, the program's end, and nothing done after the failure.
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(missing), qPrintable(bed_.messages[0]));
    QCOMPARE(bed_.endings.size(), 1);
    QVERIFY(bed_.endings[0] != 0);
    QCOMPARE(editor->Combo1->count(), times);
    QCOMPARE(editor->Combo2[0]->count(), 0);
}

void EditorWindowTest::classNameEnablesTheDay() {
    ui::Form2* editor = Open();
    editor->Command5->click();
    QVERIFY(editor->Text1->isEnabled());
    QVERIFY(editor->Label10->isEnabled());
    QVERIFY(!editor->Frame1->isEnabled());

    const QList<QWidget*> day = {
        editor->Frame1, editor->Command8, editor->Command3, editor->Command7,  editor->Label1,
        editor->Label5, editor->Label9,   editor->Combo1,   editor->Combo2[0], editor->Combo2[7]};
    TypeText(editor->Text1, QStringLiteral("7"));
    for (QWidget* control : day) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QTest::keyClick(editor->Text1, Qt::Key_Backspace);
    for (QWidget* control : day) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(editor->Text1->isEnabled());
}

void EditorWindowTest::typedTextKeptExactly_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    // The beginnings of listed entries: no completion may finish them.
    QTest::newRow("start time") << "Combo1"
                                << "8:5";
    QTest::newRow("lesson") << "Combo2_4"
                            << "Ист";
}

void EditorWindowTest::typedTextKeptExactly() {
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7Б"));
    auto* combo = editor->findChild<QComboBox*>(picker);
    QVERIFY(combo);
    const QStringList before = Entries(combo);
    // Completion acts only in the focused box of the active window.
    QApplication::setActiveWindow(editor);
    combo->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(editor));

    TypeText(combo->lineEdit(), typed);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(Entries(combo), before);
}

void EditorWindowTest::acceptPacksFilledRows() {
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7Б"));
    const auto& grid = bed_.ctx().module.EditGrid[1];
    editor->Combo1->setCurrentIndex(0);
    editor->Combo2[0]->setCurrentIndex(0);
    editor->Combo2[2]->setCurrentIndex(1);
    SetRow(editor, 5, QStringLiteral("  "));  // spaces count as a lesson
    editor->Command3->click();

    QCOMPARE(grid[1], "8:00");
    QCOMPARE(grid[2], " 3");
    QCOMPARE(grid[3], "Алгебра");
    QCOMPARE(grid[4], "Физика");
    QCOMPARE(grid[5], "  ");
    for (int cell = 6; cell <= 10; ++cell) QVERIFY(grid[static_cast<size_t>(cell)].empty());
    // Accepting leaves the screen as it was.
    QCOMPARE(bed_.ctx().module.CurrentDay, 1);
    QCOMPARE(editor->Combo2[2]->currentText(), QStringLiteral("Физика"));
    QCOMPARE(editor->Combo2[1]->currentText(), QString());

    // Away and back: the rows come back packed.
    editor->Command7->click();
    editor->Command8->click();
    const QStringList shown = {"Алгебра", "Физика", "  ", "", "", "", "", ""};
    for (int row = 0; row < 8; ++row)
        QCOMPARE(editor->Combo2[static_cast<size_t>(row)]->currentText(), shown[row]);

    // Accepting again with fewer lessons empties the cells past them.
    SetRow(editor, 1, QString());
    SetRow(editor, 2, QString());
    editor->Command3->click();
    QCOMPARE(grid[2], " 1");
    for (int cell = 4; cell <= 10; ++cell) QVERIFY(grid[static_cast<size_t>(cell)].empty());
}

void EditorWindowTest::dayNavigation_data() {
    QTest::addColumn<QString>("clicks");  // n: next day, p: previous day
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("caption");
    QTest::newRow("next") << "n" << 2 << "Вторник";
    QTest::newRow("Saturday to Monday") << "nnnnnn" << 1 << "Понедельник";
    QTest::newRow("Monday to Saturday") << "p" << 6 << "Суббота";
    QTest::newRow("back and forth") << "ppnnn" << 2 << "Вторник";
}

void EditorWindowTest::dayNavigation() {
    QFETCH(QString, clicks);
    QFETCH(int, day);
    QFETCH(QString, caption);
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7Б"));
    // Every day but Wednesday accepted with its own start time and a lesson in cell 4.
    for (int d = 1; d <= data::kDays; ++d) {
        if (d == 3) continue;
        bed_.ctx().module.Grid(d, 1) = std::to_string(d) + ":00";
        bed_.ctx().module.Grid(d, 2) = " 2";
        bed_.ctx().module.Grid(d, 3) = "Урок";
        bed_.ctx().module.Grid(d, 4) = "День " + std::to_string(d);
    }
    // Typed on Monday and never accepted: dropped by moving away.
    SetRow(editor, 7, QStringLiteral("Черновик"));

    for (QChar c : clicks) (c == u'n' ? editor->Command7 : editor->Command8)->click();
    QCOMPARE(bed_.ctx().module.CurrentDay, day);
    QCOMPARE(editor->Frame1->title(), caption);
    QCOMPARE(editor->Combo1->currentText(), QStringLiteral("%1:00").arg(day));
    QCOMPARE(editor->Combo2[1]->currentText(), QStringLiteral("День %1").arg(day));
    for (int row = 2; row < 8; ++row)
        QVERIFY(editor->Combo2[static_cast<size_t>(row)]->currentText().isEmpty());
    // The lists stay as they were filled.
    QCOMPARE(Entries(editor->Combo2[1]), kLessonEntries);

    // A day never accepted shows nine empty pickers.
    while (bed_.ctx().module.CurrentDay != 3) editor->Command7->click();
    QCOMPARE(editor->Combo1->currentText(), QString());
    for (QComboBox* combo : editor->Combo2) QVERIFY(combo->currentText().isEmpty());
}

void EditorWindowTest::reopeningShowsMondayAndEmptyPickers() {
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7Б"));
    editor->Command7->click();
    editor->Command7->click();
    editor->Combo1->setCurrentIndex(1);
    editor->Combo2[0]->setCurrentIndex(2);
    editor->Command3->click();
    editor->Command2->click();
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().form2.isNull());

    editor = Open();
    QCOMPARE(bed_.ctx().module.CurrentDay, 1);
    QCOMPARE(editor->Frame1->title(), QStringLiteral("Понедельник"));
    QVERIFY(bed_.ctx().module.Grid(3, 1).empty());
    QVERIFY(bed_.ctx().module.Grid(3, 3).empty());
    QCOMPARE(editor->Text1->text(), QString());
    QVERIFY(!editor->Text1->isEnabled());
    QCOMPARE(editor->Combo1->currentText(), QString());
    for (QComboBox* combo : editor->Combo2) QCOMPARE(combo->currentText(), QString());
}

void EditorWindowTest::wholeRoad() {
    ui::Form1* main = StartMainWindow();
    QCOMPARE(main->Label1[0]->text(), QStringLiteral("Физика"));
    main->mnuFileDopRas->trigger();
    QVERIFY(!main->isVisible());
    ui::Form2* editor = bed_.ctx().form2;
    QVERIFY(editor && editor->isVisible());
    StartClass(editor, QStringLiteral("7Б"));

    // Monday: a picked time, two picked lessons around a typed one, an empty row between.
    editor->Combo1->setCurrentIndex(1);
    editor->Combo2[0]->setCurrentIndex(0);
    TypeText(editor->Combo2[1]->lineEdit(), QStringLiteral("Труд"));
    editor->Combo2[3]->setCurrentIndex(2);
    editor->Command3->click();

    // Tuesday starts empty; the second shift and one lesson.
    editor->Command7->click();
    QCOMPARE(editor->Combo2[0]->currentText(), QString());
    editor->Combo1->setCurrentIndex(8);
    editor->Combo2[0]->setCurrentIndex(1);
    editor->Command3->click();

    editor->Command8->click();
    QCOMPARE(editor->Frame1->title(), QStringLiteral("Понедельник"));
    QCOMPARE(editor->Combo1->currentText(), QStringLiteral("8:55"));
    QCOMPARE(editor->Combo2[1]->currentText(), QStringLiteral("Труд"));
    QCOMPARE(editor->Combo2[2]->currentText(), QStringLiteral("История"));

    editor->Command1->click();
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(ReadBytes("zvonki.txt"), kBellsSaved);
    // 8:55, 3 lessons: Алгебра, Труд, История; 13:00, 1 lesson: Физика.
    QCOMPARE(ReadBytes("7Б.txt"),
             "8:55\r\n 3\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD2\xF0\xF3\xE4\r\n"
             "\xC8\xF1\xF2\xEE\xF0\xE8\xFF\r\n13:00\r\n 1\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
    QCOMPARE(ReadBytes("raspisaniy.txt"), kRegistry + "\r\n7\xC1\r\n");
    QVERIFY(!editor->isVisible());
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().form2.isNull());

    // The main window is back and shows the new class, the last of the registry.
    QVERIFY(main->isVisible());
    const QStringList monday = {"Алгебра", "Труд", "История", ""};
    for (int line = 0; line < monday.size(); ++line)
        QCOMPARE(main->Label1[static_cast<size_t>(line)]->text(), monday[line]);
    QCOMPARE(main->Label1[8]->text(), QStringLiteral("Физика"));
    QCOMPARE(main->Label1[16]->text(), QString());
}

void EditorWindowTest::refusedName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "7/Б";
    QTest::newRow("backslash") << "..\\7Б";
    QTest::newRow("control character") << "7\tБ";
    QTest::newRow("reads back as another name") << "\"7Б\" ";
    QTest::newRow("outside the code page") << "7日";
    QTest::newRow("the registry") << "raspisaniy";
    QTest::newRow("the bell file") << "Zvonki";
    QTest::newRow("the lesson file") << "UROKI";
    QTest::newRow("the colour file") << "config";
}

void EditorWindowTest::refusedName() {
    QFETCH(QString, name);
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7"));
    editor->Text1->setText(name);
    editor->Combo1->setCurrentIndex(0);
    editor->Command3->click();
    bed_.ctx().module.Bell(1, 1) = "9:00";
    const std::string before = Snapshot();

    editor->Command1->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(name), qPrintable(bed_.messages[0]));
    QCOMPARE(Snapshot(), before);
    QVERIFY(editor->isVisible());
    QCOMPARE(bed_.ctx().module.Grid(1, 1), "8:00");
}

void EditorWindowTest::refusedText_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("text");
    // Needs quotes for its comma and holds a quote of its own.
    QTest::newRow("start time with quote and comma") << "Combo1"
                                                     << "\"8\", 30";
    QTest::newRow("lesson outside the code page") << "Combo2_2"
                                                  << "日本語";
}

void EditorWindowTest::refusedText() {
    QFETCH(QString, picker);
    QFETCH(QString, text);
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7Б"));
    editor->Command7->click();
    editor->Combo1->setCurrentIndex(0);
    editor->Combo2[0]->setCurrentIndex(1);
    editor->Command3->click();
    const auto accepted = bed_.ctx().module.EditGrid;

    editor->findChild<QComboBox*>(picker)->setEditText(text);
    editor->Command3->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(
        bed_.messages[0].contains(QStringLiteral("Вторник")) && bed_.messages[0].contains(text),
        qPrintable(bed_.messages[0]));
    QVERIFY(bed_.ctx().module.EditGrid == accepted);

    // The week saved is the one accepted before.
    editor->Command1->click();
    QCOMPARE(bed_.messages.size(), 1);
    QCOMPARE(ReadBytes("7Б.txt"), "\r\n 0\r\n8:00\r\n 1\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
}

void EditorWindowTest::failedWriteKeepsEditorOpen_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("folder");  // a folder where the file goes, else a full disk
    QTest::addColumn<bool>("bellsWritten");
    QTest::addColumn<bool>("classWritten");
    QTest::newRow("bell file") << "zvonki.txt" << false << false << false;
    QTest::newRow("class file under a folder") << "7Б.txt" << true << true << false;
    QTest::newRow("class file on a full disk") << "7Б.txt" << false << true << false;
    QTest::newRow("registry") << "raspisaniy.txt" << false << true << true;
}

void EditorWindowTest::failedWriteKeepsEditorOpen() {
    QFETCH(QString, failing);
    QFETCH(bool, folder);
    QFETCH(bool, bellsWritten);
    QFETCH(bool, classWritten);
    WriteBytes("7Б.txt", "old\r\n");
    ui::Form2* editor = Open();
    StartClass(editor, QStringLiteral("7Б"));
    editor->Combo1->setCurrentIndex(1);
    editor->Combo2[0]->setCurrentIndex(0);
    editor->Command3->click();
    const auto accepted = bed_.ctx().module.EditGrid;
    const std::string failingFile = failing.toStdString();
    if (folder) {
        std::filesystem::remove(failingFile);
        std::filesystem::create_directory(failingFile);
    } else {
        data::SetWriteFaultHook([failingFile](data::WriteStep step, const std::string& file) {
            return step == data::WriteStep::Write && file == failingFile ? ENOSPC : 0;
        });
    }

    editor->Command1->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(failing), qPrintable(bed_.messages[0]));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(editor->isVisible());
    DiscardClosedWindows();
    QCOMPARE(bed_.ctx().form2.data(), editor);
    QVERIFY(bed_.ctx().module.EditGrid == accepted);
    QCOMPARE(editor->Text1->text(), QStringLiteral("7Б"));
    QCOMPARE(ReadBytes("zvonki.txt"), bellsWritten ? kBellsSaved : kBells);
    if (!folder)
        QCOMPARE(ReadBytes("7Б.txt"),
                 classWritten ? "8:55\r\n 1\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n" : "old\r\n");
    QCOMPARE(ReadBytes("raspisaniy.txt"), kRegistry);

    // Once the fault is gone, "Ок " saves the week and registers the class once.
    data::SetWriteFaultHook(nullptr);
    if (folder) std::filesystem::remove(failingFile);
    editor->Command1->click();
    QCOMPARE(bed_.messages.size(), 1);
    QCOMPARE(ReadBytes("7Б.txt"), "8:55\r\n 1\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n");
    QCOMPARE(ReadBytes("raspisaniy.txt"), kRegistry + "\r\n7\xC1\r\n");
    QVERIFY(!editor->isVisible());
}

void EditorWindowTest::cancelWritesNothing() {
    ui::Form1* main = StartMainWindow();
    main->mnuFileDopRas->trigger();
    ui::Form2* editor = bed_.ctx().form2;
    QVERIFY(editor);
    StartClass(editor, QStringLiteral("7Б"));
    editor->Combo1->setCurrentIndex(0);
    editor->Command3->click();
    bed_.ctx().module.Bell(2, 8) = "19:00";  // as the bell schedule editor would change it
    const std::string before = Snapshot();

    editor->Command2->click();
    QCOMPARE(Snapshot(), before);
    QVERIFY(!editor->isVisible());
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().form2.isNull());
    QVERIFY(main->isVisible());
    QCOMPARE(main->Label1[0]->text(), QStringLiteral("Физика"));
}

void EditorWindowTest::smallerEditorsOpen() {
    ui::Form2* editor = Open();
    auto opened = [](auto* kind) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<decltype(kind)>(w) && w->isVisible()) return true;
        }
        return false;
    };

    editor->Command4->click();
    QVERIFY(!editor->isEnabled());
    QVERIFY(editor->isVisible());
    QVERIFY(opened(static_cast<ui::Form4*>(nullptr)));
    // Meanwhile the window's own close box does not close it either.
    QVERIFY(!editor->close());
    DiscardClosedWindows();
    QCOMPARE(bed_.ctx().form2.data(), editor);

    editor->setEnabled(true);
    editor->Command9->click();
    QVERIFY(!editor->isVisible());
    QVERIFY(opened(static_cast<ui::Form5*>(nullptr)));
    editor->ShowAgain();
    QVERIFY(editor->isVisible());
}

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
