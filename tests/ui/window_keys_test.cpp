// Windows behave as desktop users expect: Escape does what the cancel button does, Enter presses
// the button that has the focus, the lesson list window stands over the editor that opened it, a
// window without a minimise box does not stay minimised, a frame's underlined caption font
// underlines no button, picker or text box inside it, and no control is drawn over by another.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "tests/support/ui_test_bed.h"
#include "ui/support/widgets.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/check_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/lesson_list_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"
#include "ui/windows/restore_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/teachers_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::DiscardClosedWindows;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

const std::string kBells = "8:00\r\n8:55\r\n*\r\n13:00\r\n";

}  // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init();
    void cleanup() { bed_.End(); }

    void escapeDoesWhatCancelDoes_data();
    void escapeDoesWhatCancelDoes();
    void smallWindowsAskBeforeDroppingChanges_data();
    void smallWindowsAskBeforeDroppingChanges();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void lessonListStandsOverTheEditor();
    void noControlUnderlinedByItsFrame_data();
    void noControlUnderlinedByItsFrame();
    void noControlDrawnOver_data() { noControlUnderlinedByItsFrame_data(); }
    void noControlDrawnOver();

  private:
    // The window the row names, shown; the editor for the smaller ones is `editor_`.
    QWidget* Open(const QString& window);

    UiTestBed bed_;
    QPointer<ui::EditorWindow> editor_;
};

void WindowKeysTest::init() {
    bed_.Begin();
    bed_.folder().Write("zvonki.txt", kBells);
    bed_.WriteText("uroki.txt", "Физика\r\nХимия\r\n");
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n");
    bed_.WriteText("5А.txt", "8:00\r\n 1\r\nФизика\r\n");
    bed_.folder().Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

QWidget* WindowKeysTest::Open(const QString& window) {
    if (window == QLatin1String("main")) return bed_.StartMainWindow();
    if (window == QLatin1String("overview")) {
        auto* overview = new ui::OverviewWindow(bed_.ctx());
        if (!overview->Refresh()) return nullptr;
        ui::ShowCentred(overview);
        return overview;
    }
    if (window == QLatin1String("check")) {
        auto* check = new ui::CheckWindow(bed_.ctx());
        if (!check->Refresh()) return nullptr;
        ui::ShowCentred(check);
        return check;
    }
    if (window == QLatin1String("teachers")) {
        auto* teachers = new ui::TeachersWindow(bed_.ctx());
        if (!teachers->Loaded()) return nullptr;
        ui::ShowCentred(teachers);
        return teachers;
    }
    editor_ = new ui::EditorWindow(bed_.ctx());
    ui::ShowCentred(editor_);
    if (window == QLatin1String("editor")) return editor_;
    QWidget* opened = nullptr;
    if (window == QLatin1String("bells")) {
        Button(editor_, "bellTimesButton")->click();
        opened = bed_.ctx().bellWindow;
    } else if (window == QLatin1String("lessons")) {
        Button(editor_, "lessonListButton")->click();
        opened = bed_.ctx().lessonListWindow;
    } else if (window == QLatin1String("settings")) {
        opened = new ui::SettingsWindow(bed_.ctx());
        ui::ShowCentred(opened);
    } else if (window == QLatin1String("restore")) {
        opened = new ui::RestoreWindow(bed_.ctx());
        ui::ShowCentred(opened);
    }
    return opened;
}

void WindowKeysTest::escapeDoesWhatCancelDoes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typeInto");  // a text box typed into first, the key sent there
    QTest::addColumn<bool>("acceptDay");    // in the editor: a day accepted first
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("question");
    QTest::newRow("bell window, a time typed")
        << "bells"
        << "bellBox2" << false << false << QStringLiteral("Изменения не сохранены. Закрыть окно?");
    QTest::newRow("lesson list, a name typed") << "lessons"
                                               << "lessonList" << false << true << QString();
    QTest::newRow("settings") << "settings" << QString() << false << true << QString();
    QTest::newRow("restore window") << "restore" << QString() << false << true << QString();
    QTest::newRow("school overview") << "overview" << QString() << false << true << QString();
    QTest::newRow("timetable check") << "check" << QString() << false << true << QString();
    QTest::newRow("teachers, nothing changed")
        << "teachers" << QString() << false << true << QString();
    QTest::newRow("teachers, a new name typed") << "teachers"
                                                << "newNameBox" << false << true << QString();
    QTest::newRow("editor, nothing accepted")
        << "editor" << QString() << false << true << QString();
    QTest::newRow("editor, a day accepted and not saved")
        << "editor" << QString() << true << false
        << QStringLiteral("Расписание класса «7Б» не сохранено. Закрыть редактор?");
}

void WindowKeysTest::escapeDoesWhatCancelDoes() {
    QFETCH(QString, window);
    QFETCH(QString, typeInto);
    QFETCH(bool, acceptDay);
    QFETCH(bool, closes);
    QFETCH(QString, question);
    QPointer<QWidget> opened = Open(window);
    QVERIFY(opened);
    QWidget* target = opened;
    if (!typeInto.isEmpty()) {
        target = Child<QWidget>(opened, typeInto);
        if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
        TypeText(target, QStringLiteral("9:10"));
    }
    if (acceptDay) {
        Button(editor_, "createButton")->click();
        TypeText(Child<QLineEdit>(editor_, "classNameBox"), QStringLiteral("7Б"));
        Child<QComboBox>(editor_, "lessonPicker1")->setCurrentIndex(0);
        Button(editor_, "acceptButton")->click();
    }
    const std::string bells = bed_.folder().Read("zvonki.txt");
    const std::string lessons = bed_.folder().Read("uroki.txt");

    const std::string storedBell = bed_.ctx().state.bellTimes.At(1, 2);

    QTest::keyClick(target, Qt::Key_Escape);
    DiscardClosedWindows();
    QCOMPARE(opened.isNull(), closes);
    QCOMPARE(bed_.questions, question.isEmpty() ? QStringList() : QStringList{question});
    // As the cancel buttons do, nothing is stored or written.
    QCOMPARE(bed_.ctx().state.bellTimes.At(1, 2), storedBell);
    QCOMPARE(bed_.folder().Read("zvonki.txt"), bells);
    QCOMPARE(bed_.folder().Read("uroki.txt"), lessons);
    QVERIFY(bed_.messages.isEmpty());
}

void WindowKeysTest::smallWindowsAskBeforeDroppingChanges_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("how");  // the cancel button, the close box or Escape
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("answer");
    for (const char* window : {"bells", "lessons"}) {
        for (const char* how : {"cancel", "close box", "escape"}) {
            QTest::addRow("%s, %s, nothing changed", window, how)
                << window << how << false << false;
            QTest::addRow("%s, %s, changed, Нет", window, how) << window << how << true << false;
            QTest::addRow("%s, %s, changed, Да", window, how) << window << how << true << true;
        }
    }
}

void WindowKeysTest::smallWindowsAskBeforeDroppingChanges() {
    QFETCH(QString, window);
    QFETCH(QString, how);
    QFETCH(bool, changed);
    QFETCH(bool, answer);
    QPointer<QWidget> opened = Open(window);
    QVERIFY(opened);
    const bool bells = window == QLatin1String("bells");
    auto* box = bells ? Child<QLineEdit>(opened, "bellBox2")
                      : Child<QComboBox>(opened, "lessonList")->lineEdit();
    if (changed) {
        box->selectAll();
        TypeText(box, QStringLiteral("9:10"));
        if (!bells) Button(opened, "addButton")->click();
    }
    const QString typed = box->text();
    const std::string files = bed_.folder().Read("zvonki.txt") + bed_.folder().Read("uroki.txt");
    bed_.answer = answer;
    if (how == QLatin1String("cancel")) {
        Button(opened, "cancelButton")->click();
    } else if (how == QLatin1String("close box")) {
        opened->close();
    } else {
        QTest::keyClick(box, Qt::Key_Escape);
    }
    DiscardClosedWindows();
    QCOMPARE(bed_.questions,
             changed ? QStringList{QStringLiteral("Изменения не сохранены. Закрыть окно?")}
                     : QStringList());
    const bool closes = !changed || answer;
    QCOMPARE(opened.isNull(), closes);
    // Kept open, the window keeps what was typed; closed or not, nothing is written.
    if (!closes) QCOMPARE(box->text(), typed);
    QCOMPARE(bed_.folder().Read("zvonki.txt") + bed_.folder().Read("uroki.txt"), files);
    if (!closes) {
        bed_.answer = true;
        opened->close();
    }
}

void WindowKeysTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("bell window's Ok") << "bells"
                                      << "okButton" << int(Qt::Key_Return);
    QTest::newRow("bell window's cancel, keypad Enter") << "bells"
                                                        << "cancelButton" << int(Qt::Key_Enter);
    QTest::newRow("lesson list's add") << "lessons"
                                       << "addButton" << int(Qt::Key_Return);
    QTest::newRow("restore window's close") << "restore"
                                            << "closeButton" << int(Qt::Key_Return);
    QTest::newRow("a colour swatch") << "settings"
                                     << "backSwatch3" << int(Qt::Key_Return);
    QTest::newRow("overview's close") << "overview"
                                      << "closeButton" << int(Qt::Key_Return);
    QTest::newRow("check window's close") << "check"
                                          << "closeButton" << int(Qt::Key_Return);
    QTest::newRow("teachers' Ok") << "teachers"
                                  << "okButton" << int(Qt::Key_Return);
    QTest::newRow("editor's day button") << "editor"
                                         << "createButton" << int(Qt::Key_Return);
    QTest::newRow("main window's start times") << "main"
                                               << "timesButton" << int(Qt::Key_Return);
}

void WindowKeysTest::enterPressesTheFocusedButton() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QWidget* opened = Open(window);
    QVERIFY(opened);
    auto* pressed = Child<QPushButton>(opened, button);
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    pressed->setFocus();
    QCOMPARE(opened->focusWidget(), pressed);
    QTest::keyClick(pressed, Qt::Key(key));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(bed_.messages.isEmpty());
}

void WindowKeysTest::lessonListStandsOverTheEditor() {
    QWidget* lessons = Open(QStringLiteral("lessons"));
    QVERIFY(lessons && lessons->windowHandle() && editor_->windowHandle());
    QCOMPARE(lessons->windowHandle()->transientParent(), editor_->windowHandle());
    QVERIFY(!editor_->isEnabled());

    // A window manager that minimises it all the same gets it back.
    lessons->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!(lessons->windowState() & Qt::WindowMinimized));
    QVERIFY(lessons->isVisible());
}

void WindowKeysTest::noControlUnderlinedByItsFrame_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"main", "editor", "bells", "lessons", "settings", "restore",
                               "overview", "check", "teachers"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void WindowKeysTest::noControlUnderlinedByItsFrame() {
    QFETCH(QString, window);
    QWidget* opened = Open(window);
    QVERIFY(opened);
    for (QWidget* child : opened->findChildren<QWidget*>()) {
        // A colour swatch has no caption to underline.
        auto* button = qobject_cast<QAbstractButton*>(child);
        if (button ? button->text().isEmpty()
                   : !qobject_cast<QComboBox*>(child) && !qobject_cast<QLineEdit*>(child))
            continue;
        QVERIFY2(!child->font().underline(), qPrintable(child->objectName()));
    }
}

void WindowKeysTest::noControlDrawnOver() {
    QFETCH(QString, window);
    QWidget* opened = Open(window);
    QVERIFY(opened);
    auto isControl = [](const QObject* object) {
        return qobject_cast<const QAbstractButton*>(object) ||
               qobject_cast<const QComboBox*>(object) || qobject_cast<const QLineEdit*>(object);
    };
    // The colour swatches share their borders, as the design draws them; they show no text.
    auto showsText = [&](const QObject* object) {
        auto* button = qobject_cast<const QAbstractButton*>(object);
        return button ? !button->text().isEmpty() : isControl(object);
    };
    // A sibling later in the stacking order is drawn over an earlier one where they meet.
    QList<QWidget*> parents = opened->findChildren<QWidget*>();
    parents.prepend(opened);
    for (QWidget* parent : parents) {
        const QObjectList& siblings = parent->children();
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            auto* below = qobject_cast<QWidget*>(siblings[i]);
            if (!below || below->isWindow() || below->isHidden() || !showsText(below)) continue;
            for (qsizetype j = i + 1; j < siblings.size(); ++j) {
                auto* above = qobject_cast<QWidget*>(siblings[j]);
                if (!above || above->isWindow() || above->isHidden()) continue;
                if (!isControl(above) && !qobject_cast<QGroupBox*>(above)) continue;
                QVERIFY2(!above->geometry().intersects(below->geometry()),
                         qPrintable(above->objectName() + QStringLiteral(" over ") +
                                    below->objectName()));
            }
        }
    }
    // Nor over a frame's border: a frame draws its etched border on its two outer lines.
    for (QGroupBox* frame : opened->findChildren<QGroupBox*>()) {
        const QRect inside = frame->rect().adjusted(2, 0, -3, -3);
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden() || !showsText(child)) continue;
            QVERIFY2(inside.contains(child->geometry()),
                     qPrintable(child->objectName() + QStringLiteral(" over the border of ") +
                                frame->objectName()));
        }
    }
}

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
