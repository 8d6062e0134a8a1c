// The main window says which class it shows: the class list's choice after each way the week on
// the screen changes, and the menu reachable from a Russian keyboard.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <string>

#include "data/backups.h"
#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/widgets.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"

using testing_support::AcceptButton;
using testing_support::Button;
using testing_support::Child;
using testing_support::ClassList;
using testing_support::ClassNameBox;
using testing_support::CreateButton;
using testing_support::DiscardClosedWindows;
using testing_support::EditorAction;
using testing_support::Entries;
using testing_support::LessonListButton;
using testing_support::LessonPicker;
using testing_support::OkButton;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

// The copies' clock: 22.12.2026 10:15:03 at each test's first copy, a second later each time.
int copiesMade = 0;
std::chrono::system_clock::time_point CopyTime() {
    return std::chrono::sys_days(std::chrono::year(2026) / 12 / 22) + std::chrono::hours(10) +
           std::chrono::minutes(15) + std::chrono::seconds(3 + copiesMade++);
}

}  // namespace

class ClassShownTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init();
    void cleanup();

    // After reading the registry the window shows its last class, or keeps the one it showed
    // when the registry lists none.
    void lastClassIsShownAfterReading() {
        QCOMPARE(ui::ClassShownAfterReading({"5А", "8Б"}, "7В"), std::string("8Б"));
        QCOMPARE(ui::ClassShownAfterReading({"5А"}, ""), std::string("5А"));
        QCOMPARE(ui::ClassShownAfterReading({}, "7В"), std::string("7В"));
    }

    void listChoosesTheClassShown_data();
    void listChoosesTheClassShown();
    void accessKeysAreCyrillicAndUnique();
    void dropDownsShowThirtyEntries();

  private:
    ui::MainWindow* main_ = nullptr;
    QString Line(int k) const {
        return Child<QLabel>(main_, QStringLiteral("lessonLine%1").arg(k))->text();
    }
    QComboBox* ClassList() const { return testing_support::ClassList(main_); }
    void Choose(const QString& name);
    // The editor opened from the menu item, a Monday of one lesson accepted and saved as `name`.
    void SaveFromEditor(const char* action, const QString& name);
    // Puts back the one copy of the school with the restore window, then closes it.
    void RestoreTheCopy();

    UiTestBed bed_;
};

void ClassShownTest::init() {
    bed_.Begin();
    copiesMade = 0;
    data::SetBackupClock(CopyTime);
    const testing_support::TempFolder& folder = bed_.folder();
    // The registry's own appends put an empty line before each class.
    folder.Write("raspisaniy.txt", Cp1251("\r\n5А\r\n\r\n7Б\r\n"));
    bed_.WriteText("5А.txt", "8:30\r\n 1\r\nЧтение\r\n");
    bed_.WriteText("7Б.txt", "10:20\r\n 1\r\nХимия\r\n");
    folder.Write("zvonki.txt", "8:30\r\n*\r\n");
    bed_.WriteText("uroki.txt", "Физика\r\n");
    folder.Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

void ClassShownTest::cleanup() {
    data::SetBackupClock({});
    bed_.End();
}

void ClassShownTest::Choose(const QString& name) {
    const int index = ClassList()->findText(name);
    QVERIFY(index >= 0);
    ClassList()->setCurrentIndex(index);
    emit ClassList()->activated(index);
}

void ClassShownTest::SaveFromEditor(const char* action, const QString& name) {
    Child<QAction>(main_, action)->trigger();
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor);
    auto* nameBox = ClassNameBox(editor);
    if (nameBox->text().isEmpty()) {
        CreateButton(editor)->click();
        TypeText(nameBox, name);
    }
    LessonPicker(editor, 0)->setCurrentIndex(0);
    AcceptButton(editor)->click();
    OkButton(editor)->click();
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().editorWindow.isNull());
}

void ClassShownTest::RestoreTheCopy() {
    Child<QAction>(main_, "restoreAction")->trigger();
    QWidget* restore = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("restoreWindow") && w->isVisible()) restore = w;
    }
    QVERIFY(restore);
    auto* list = Child<QTreeWidget>(restore, "backupList");
    QTreeWidgetItem* copy = nullptr;
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if ((*it)->toolTip(0).startsWith(QStringLiteral("backup/7Б."))) copy = *it;
    }
    QVERIFY(copy);
    list->setCurrentItem(copy);
    bed_.answer = true;
    Button(restore, "restoreButton")->click();
    restore->close();
}

void ClassShownTest::listChoosesTheClassShown_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");  // the list's choice afterwards
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("start: the registry's last class") << ""
                                                      << "7Б"
                                                      << "Химия";
    QTest::newRow("a class chosen") << "choose"
                                    << "5А"
                                    << "Чтение";
    QTest::newRow("a new class saved") << "save new"
                                       << "9В"
                                       << "Физика";
    QTest::newRow("the class shown saved again") << "save shown"
                                                 << "5А"
                                                 << "Физика";
    QTest::newRow("the class shown removed") << "remove"
                                             << "5А"
                                             << "Чтение";
    QTest::newRow("a removed class restored") << "remove, restore"
                                              << "7Б"
                                              << "Химия";
}

void ClassShownTest::listChoosesTheClassShown() {
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, firstLine);
    main_ = bed_.StartMainWindow();
    if (action == QLatin1String("choose")) {
        Choose(QStringLiteral("5А"));
    } else if (action == QLatin1String("save new")) {
        SaveFromEditor("editorAction", QStringLiteral("9В"));
    } else if (action == QLatin1String("save shown")) {
        Choose(QStringLiteral("5А"));
        SaveFromEditor("editClassAction", QString());
    } else if (action.startsWith(QLatin1String("remove"))) {
        bed_.answer = true;
        Child<QAction>(main_, "removeClassAction")->trigger();
        QCOMPARE(Entries(ClassList()), QStringList{QStringLiteral("5А")});
        QCOMPARE(ClassList()->currentIndex(), 0);
        if (action.endsWith(QLatin1String("restore"))) {
            bed_.questions.clear();
            RestoreTheCopy();
            // The file the copy puts back is not there: nothing of it goes among the copies.
            QCOMPARE(bed_.questions.size(), 1);
            const QRegularExpression question(QStringLiteral(
                "^Восстановить «7Б\\.txt» из копии от 22\\.12\\.2026 10:15:0\\d\\?$"));
            QVERIFY2(question.match(bed_.questions[0]).hasMatch(), qPrintable(bed_.questions[0]));
        }
    }
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join(u'\n')));
    QVERIFY(main_->isVisible());
    QCOMPARE(ClassList()->currentText(), chosen);
    QCOMPARE(Line(0), firstLine);
    // Empty registry lines are never listed.
    QVERIFY(!Entries(ClassList()).contains(QString()));
    QVERIFY(Child<QAction>(main_, "editClassAction")->isEnabled());
}

void ClassShownTest::accessKeysAreCyrillicAndUnique() {
    main_ = bed_.StartMainWindow();
    QList<QList<QAction*>> menus = {main_->menuBar()->actions()};
    for (QMenu* menu : main_->findChildren<QMenu*>()) menus.append(menu->actions());
    for (const QList<QAction*>& actions : menus) {
        QString keys;
        for (QAction* action : actions) {
            if (action->isSeparator()) continue;
            const QString text = action->text();
            const qsizetype amp = text.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            const QChar key = text[amp + 1].toLower();
            QVERIFY2(key.script() == QChar::Script_Cyrillic, qPrintable(text));
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.append(key);
        }
    }
    QCOMPARE(EditorAction(main_)->text(), QStringLiteral("&Редактор расписаний"));
}

void ClassShownTest::dropDownsShowThirtyEntries() {
    main_ = bed_.StartMainWindow();
    EditorAction(main_)->trigger();
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor);
    LessonListButton(editor)->click();
    int seen = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            QVERIFY2(combo->maxVisibleItems() == ui::kVisibleEntries,
                     qPrintable(combo->objectName()));
            ++seen;
        }
    }
    QCOMPARE(ui::kVisibleEntries, 30);
    // The class list, the start time and eight lessons, the lesson list.
    QCOMPARE(seen, 11);
}

QTEST_MAIN(ClassShownTest)
#include "class_shown_test.moc"
