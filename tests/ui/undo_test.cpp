// Undoing a change through the windows: each kind of change made in its window, then undone from
// the "&Файл" menu (Ctrl+Z) or from the restore window, leaves every file of the school byte for
// byte as before it; the menu item names the newest change, the questions are asked first, and a
// change that later changes built on says which they are.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "data/backups.h"
#include "data/history.h"
#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/lesson_list_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/restore_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::ShownRestoreWindow;
using testing_support::UiTestBed;

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

const std::string kRegistry = Cp1251("\r\n5А\r\n\r\n6Б\r\n");
const std::string k5A = Cp1251("8:30\r\n 2\r\nМатематика\r\nФизика\r\n");
const std::string k6B = Cp1251("9:25\r\n 1\r\nИстория\r\n");
const std::string kBells = Cp1251(
    "8:00\r\n8:55\r\n9:50\r\n10:45\r\n11:40\r\n12:35\r\n13:30\r\n14:25\r\n*\r\n"
    "14:00\r\n14:55\r\n15:50\r\n16:45\r\n17:40\r\n18:35\r\n19:30\r\n20:25\r\n");
const std::string kLessons = Cp1251("Математика\r\nФизика\r\nИстория\r\n");
// An older week of 5А, in a copy made before the history was kept.
const std::string kOld5A = Cp1251("13:30\r\n 1\r\nТруд\r\n");
const std::string kOldCopy = "5А.2026-12-20_08-00-00.txt";

// The moment of the copies and changes: 24.12.2026 10:15:<second> local time.
std::chrono::system_clock::time_point At(int second) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 10;
    local.tm_min = 15;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

QAction* UndoAction(const QWidget* main) { return Child<QAction>(main, "undoAction"); }

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init();
    void cleanup();

    void menuItemNamesTheNewestChange();
    void undoesEachKindOfChange_data();
    void undoesEachKindOfChange();
    void answeringNoChangesNothing();
    void laterChangesOfTheSameFilesAreNamed();
    void restoreWindowListsTheChanges();
    void aChangeOutsideTheHistorySaysItCannotBeUndone();
    void openingTheRestoreWindowOnlyReads();

  private:
    // Every file of the school but the backup folder, with its bytes.
    std::map<std::string, std::string> School() const;
    // Makes the change of the kind named through its window.
    void Change(const QString& kind);
    // Chooses the menu item (Ctrl+Z), answering "Да".
    void PressUndo();
    // Opens the restore window from the menu.
    ui::RestoreWindow* OpenRestoreWindow();
    // Opens the restore window from the menu, picks the newest change and undoes it.
    void UndoInRestoreWindow();

    UiTestBed bed_;
    QPointer<ui::MainWindow> main_;
};

void UndoTest::init() {
    bed_.Begin();
    data::SetBackupClock([] { return At(3); });
    bed_.folder().Write("raspisaniy.txt", kRegistry);
    bed_.folder().Write("5А.txt", k5A);
    bed_.folder().Write("6Б.txt", k6B);
    bed_.folder().Write("zvonki.txt", kBells);
    bed_.folder().Write("uroki.txt", kLessons);
    bed_.folder().Write("config.txt", " 255 \r\n 0 \r\n");
    std::filesystem::create_directory(bed_.folder().PathOf("backup"));
    bed_.folder().Write("backup/" + kOldCopy, kOld5A);
    main_ = bed_.StartMainWindow();
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('\n')));
}

void UndoTest::cleanup() {
    data::SetBackupClock({});
    bed_.End();
}

std::map<std::string, std::string> UndoTest::School() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(bed_.folder().path())) {
        const std::string name = entry.path().filename().string();
        if (name != "backup") files[name] = bed_.folder().Read(name);
    }
    return files;
}

void UndoTest::Change(const QString& kind) {
    using namespace testing_support;
    bed_.answer = true;
    if (kind == "class removed") {
        Child<QAction>(main_, "removeClassAction")->trigger();  // 6Б, the registry's last
        return;
    }
    if (kind == "copy restored") {
        auto* restore = OpenRestoreWindow();
        QVERIFY(restore);
        QTreeWidget* list = Child<QTreeWidget>(restore, "backupList");
        list->setCurrentItem(list->topLevelItem(0));
        QCOMPARE(list->currentItem()->toolTip(0), QString::fromStdString("backup/" + kOldCopy));
        Button(restore, "restoreButton")->click();
        restore->close();
        DiscardClosedWindows();
        return;
    }
    EditorAction(main_)->trigger();
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor);
    if (kind == "bells") {
        BellTimesButton(editor)->click();
        QWidget* bells = bed_.ctx().bellWindow.data();
        QVERIFY(bells);
        auto* box = Child<QLineEdit>(bells, "bellBox2");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        TypeText(box, QStringLiteral("9:00"));
        OkButton(bells)->click();
        CancelButton(editor)->click();
    } else if (kind == "lessons") {
        LessonListButton(editor)->click();
        QWidget* lessons = bed_.ctx().lessonListWindow.data();
        QVERIFY(lessons);
        auto* list = Child<QComboBox>(lessons, "lessonList");
        list->lineEdit()->selectAll();
        TypeText(list->lineEdit(), QStringLiteral("Астрономия"));
        Button(lessons, "addButton")->click();
        OkButton(lessons)->click();
        CancelButton(editor)->click();
    } else if (kind == "class saved") {
        CreateButton(editor)->click();
        TypeText(ClassNameBox(editor), kind == "class saved" ? QStringLiteral("7В") : QString());
        StartTimePicker(editor)->setCurrentIndex(1);
        LessonPicker(editor, 0)->setCurrentIndex(0);
        AcceptButton(editor)->click();
        OkButton(editor)->click();
    }
    DiscardClosedWindows();
    QTRY_VERIFY(main_->isVisible());
}

void UndoTest::PressUndo() {
    bed_.answer = true;
    // The menu as the user opens it reads the history again; the item is chosen from it.
    emit Child<QMenu>(main_, "fileMenu")->aboutToShow();
    UndoAction(main_)->trigger();
}

ui::RestoreWindow* UndoTest::OpenRestoreWindow() {
    Child<QAction>(main_, "restoreAction")->trigger();
    return ShownRestoreWindow();
}

void UndoTest::UndoInRestoreWindow() {
    bed_.answer = true;
    auto* restore = OpenRestoreWindow();
    QVERIFY(restore);
    QTreeWidget* list = Child<QTreeWidget>(restore, "backupList");
    list->setCurrentItem(list->topLevelItem(0));
    QPushButton* undo = Button(restore, "undoButton");
    QCOMPARE(undo->text(), QStringLiteral("Отменить это изменение"));
    QVERIFY(undo->isEnabled());
    undo->click();
    restore->close();
    testing_support::DiscardClosedWindows();
}

void UndoTest::menuItemNamesTheNewestChange() {
    // Nothing done yet: the item says so and cannot be used, Ctrl+Z does nothing.
    QCOMPARE(UndoAction(main_)->text(), QStringLiteral("&Отменить последнее изменение"));
    QVERIFY(!UndoAction(main_)->isEnabled());
    QCOMPARE(UndoAction(main_)->shortcut(), QKeySequence(QKeySequence::Undo));
    const auto before = School();
    PressUndo();
    QVERIFY(bed_.questions.isEmpty());
    QCOMPARE(School(), before);

    Change(QStringLiteral("class removed"));
    QCOMPARE(UndoAction(main_)->text(), QStringLiteral("&Отменить: Удалён класс «6Б»"));
    QVERIFY(UndoAction(main_)->isEnabled());
    bed_.questions.clear();
    PressUndo();
    QCOMPARE(bed_.questions,
             QStringList(QStringLiteral("Отменить «Удалён класс «6Б»» от 24.12.2026 10:15? Файлы "
                                        "станут такими, какими были до него.")));
    QCOMPARE(School(), before);
    // The undo is the newest change now, and can be undone in turn.
    QCOMPARE(UndoAction(main_)->text(), QStringLiteral("&Отменить: Отменено: Удалён класс «6Б»"));
    // The main window shows the class put back, the registry's last.
    QCOMPARE(testing_support::ClassList(main_)->currentText(), QStringLiteral("6Б"));
}

void UndoTest::undoesEachKindOfChange_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("fromMenu");
    for (bool fromMenu : {true, false}) {
        const char* where = fromMenu ? " from the menu" : " in the restore window";
        for (const auto& [kind, what] : std::map<QString, QString>{
                 {"class saved", "Сохранено расписание класса «7В»"},
                 {"class removed", "Удалён класс «6Б»"},
                 {"bells", "Изменено время звонков"},
                 {"lessons", "Изменён список уроков"},
                 {"copy restored", "Восстановлена копия «5А.txt» от 20.12.2026 08:00:00"}}) {
            QTest::newRow(qPrintable(kind + where)) << kind << what << fromMenu;
        }
    }
}

void UndoTest::undoesEachKindOfChange() {
    QFETCH(QString, kind);
    QFETCH(QString, what);
    QFETCH(bool, fromMenu);
    const auto before = School();
    Change(kind);
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('\n')));
    const auto after = School();
    QVERIFY(after != before);
    QCOMPARE(UndoAction(main_)->text(), "&Отменить: " + what);
    bed_.questions.clear();
    if (fromMenu) {
        PressUndo();
    } else {
        UndoInRestoreWindow();
    }
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('\n')));
    QCOMPARE(bed_.questions.size(), 1);
    QVERIFY2(bed_.questions[0].startsWith("Отменить «" + what + "» от 24.12.2026 10:15? "),
             qPrintable(bed_.questions[0]));
    QCOMPARE(School(), before);

    // The undo undone brings the change back, byte for byte.
    PressUndo();
    QCOMPARE(School(), after);
}

void UndoTest::answeringNoChangesNothing() {
    Change(QStringLiteral("class removed"));
    const auto after = School();
    bed_.answer = false;
    UndoAction(main_)->trigger();
    QCOMPARE(bed_.questions.size(), 2);  // the removal's own, then the undo's
    QCOMPARE(School(), after);
    QCOMPARE(UndoAction(main_)->text(), QStringLiteral("&Отменить: Удалён класс «6Б»"));
}

void UndoTest::laterChangesOfTheSameFilesAreNamed() {
    const auto before = School();
    Change(QStringLiteral("class saved"));
    Change(QStringLiteral("class removed"));  // 7В, now the registry's last
    // Undoing the older change from the restore window names the later one and asks first.
    bed_.questions.clear();
    bed_.answer = true;
    auto* restore = OpenRestoreWindow();
    QVERIFY(restore);
    QTreeWidget* list = Child<QTreeWidget>(restore, "backupList");
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Удалён класс «7В»"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Сохранено расписание класса «7В»"));
    list->setCurrentItem(list->topLevelItem(1));
    Button(restore, "undoButton")->click();
    QCOMPARE(bed_.questions.size(), 2);
    QCOMPARE(bed_.questions[0],
             QStringLiteral("После «Сохранено расписание класса «7В»» от 24.12.2026 10:15 те же "
                            "файлы менялись ещё: «Удалён класс «7В»» от 24.12.2026 10:15. Отмена "
                            "вернёт их к тому, какими они были до «Сохранено расписание класса "
                            "«7В»» от 24.12.2026 10:15, и эти изменения в них пропадут. "
                            "Продолжить?"));
    QVERIFY2(bed_.questions[1].startsWith("Отменить «Сохранено расписание класса «7В»» от "),
             qPrintable(bed_.questions[1]));
    QCOMPARE(School(), before);

    // "Нет" to the first question asks nothing more and changes nothing.
    restore->close();
    testing_support::DiscardClosedWindows();
    Change(QStringLiteral("class saved"));
    Change(QStringLiteral("class removed"));
    const auto after = School();
    bed_.questions.clear();
    bed_.answer = false;
    restore = OpenRestoreWindow();
    list = Child<QTreeWidget>(restore, "backupList");
    list->setCurrentItem(list->topLevelItem(1));
    Button(restore, "undoButton")->click();
    QCOMPARE(bed_.questions.size(), 1);
    QCOMPARE(School(), after);
    restore->close();
}

void UndoTest::restoreWindowListsTheChanges() {
    Change(QStringLiteral("class removed"));
    auto* restore = OpenRestoreWindow();
    QVERIFY(restore);
    QTreeWidget* list = Child<QTreeWidget>(restore, "backupList");
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Изменение"));
    // The change first, the copy made before the history after it.
    QCOMPARE(list->topLevelItemCount(), 2);
    QTreeWidgetItem* change = list->topLevelItem(0);
    QCOMPARE(change->text(0), QStringLiteral("Удалён класс «6Б»"));
    QCOMPARE(change->text(1), QStringLiteral("24.12.2026 10:15:03"));
    QCOMPARE(list->topLevelItem(1)->toolTip(0), QString::fromStdString("backup/" + kOldCopy));
    // Its details: the files it touched, each copy restorable alone.
    list->setCurrentItem(change);
    QVERIFY(change->isExpanded());
    QCOMPARE(change->childCount(), 2);
    QCOMPARE(change->child(0)->text(0), QStringLiteral("Список классов (raspisaniy.txt)"));
    QCOMPARE(change->child(1)->text(0), QStringLiteral("Класс 6Б"));
    QVERIFY(Button(restore, "undoButton")->isEnabled());
    QVERIFY(!Button(restore, "restoreButton")->isEnabled());
    QVERIFY(Child<QLabel>(restore, "previewTitle")->text().startsWith("Удалён класс «6Б», "));
    // Shown whole: the change's title and its first copy's, and the change's files in the list.
    auto* title = Child<QLabel>(restore, "previewTitle");
    const QRect needed = title->fontMetrics().boundingRect(QRect(0, 0, title->width(), 1000),
                                                           Qt::TextWordWrap, title->text());
    QVERIFY2(needed.width() <= title->width() && needed.height() <= title->height(),
             qPrintable(title->text()));
    // A file is indented once under its change; the cell keeps a few pixels on either side.
    constexpr int kCellMargins = 8;
    for (QTreeWidgetItem* file : {change->child(0), change->child(1)}) {
        QVERIFY2(list->fontMetrics().horizontalAdvance(file->text(0)) + kCellMargins <=
                     list->columnWidth(0) - list->indentation(),
                 qPrintable(file->text(0)));
    }
    list->setCurrentItem(change->child(1));
    QVERIFY(Button(restore, "restoreButton")->isEnabled());
    QVERIFY(!Button(restore, "undoButton")->isEnabled());
    QCOMPARE(restore->windowTitle(), QStringLiteral("Восстановление из копии"));

    // A change whose copies were pruned can no longer be undone.
    std::filesystem::remove(
        bed_.folder().PathOf("backup/" + change->child(1)->toolTip(0).mid(7).toStdString()));
    restore->close();
    testing_support::DiscardClosedWindows();
    restore = OpenRestoreWindow();
    list = Child<QTreeWidget>(restore, "backupList");
    list->setCurrentItem(list->topLevelItem(0));
    QVERIFY(!Button(restore, "undoButton")->isEnabled());
    QVERIFY(!UndoAction(main_)->isEnabled() ||
            UndoAction(main_)->text() != QStringLiteral("&Отменить: Удалён класс «6Б»"));
    restore->close();
}

// The history cannot be written (a folder stands in its place): the class is removed all the
// same, and the user is told that this removal cannot be undone.
void UndoTest::aChangeOutsideTheHistorySaysItCannotBeUndone() {
    std::filesystem::create_directory(bed_.folder().PathOf("backup/izmeneniya.txt"));
    Change(QStringLiteral("class removed"));
    QVERIFY(!bed_.folder().Has("6Б.txt"));
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].startsWith(QStringLiteral(
                 "Изменение сохранено, но отменить его будет нельзя: его не удалось записать в "
                 "историю изменений. ")),
             qPrintable(bed_.messages[0]));
    QVERIFY2(bed_.messages[0].contains(QStringLiteral("«backup/izmeneniya.txt»")),
             qPrintable(bed_.messages[0]));
    QCOMPARE(UndoAction(main_)->text(), QStringLiteral("&Отменить последнее изменение"));
}

// A change none of whose copies is left is not listed, and the history file keeps it until the
// next change takes old copies away.
void UndoTest::openingTheRestoreWindowOnlyReads() {
    Change(QStringLiteral("class removed"));
    for (const auto& entry : std::filesystem::directory_iterator(bed_.folder().PathOf("backup"))) {
        if (entry.path().filename().string().starts_with("raspisaniy.") ||
            entry.path().filename().string().starts_with("6Б."))
            std::filesystem::remove(entry.path());
    }
    const std::string history = bed_.folder().Read("backup/izmeneniya.txt");
    auto* restore = OpenRestoreWindow();
    QVERIFY(restore);
    QTreeWidget* list = Child<QTreeWidget>(restore, "backupList");
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Файл"));
    QCOMPARE(list->topLevelItemCount(), 1);
    restore->close();
    testing_support::DiscardClosedWindows();
    QCOMPARE(bed_.folder().Read("backup/izmeneniya.txt"), history);
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
