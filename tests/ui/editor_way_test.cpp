// The way through the editor by the keyboard: where the focus goes after «Создать расписание»
// and a change of day, Ctrl+Enter, Ctrl+PgDown and Ctrl+PgUp, Ctrl+D, the accepted day's mark,
// and a whole class week typed with two clicks.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/windows/editor_window.h"

using testing_support::AcceptButton;
using testing_support::ClassNameBox;
using testing_support::CreateButton;
using testing_support::DayGroup;
using testing_support::LessonPicker;
using testing_support::OkButton;
using testing_support::StartTimePicker;
using testing_support::UiTestBed;

namespace {

const std::string kLessons =
    "Русский язык\r\nМатематика\r\nЛитература\r\nИстория\r\nФизика\r\nХимия\r\nБиология\r\n"
    "География\r\nАнглийский язык\r\n";

}  // namespace

class EditorWayTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init();
    void cleanup() { bed_.End(); }

    void wholeWeekFromTheKeyboard();
    void acceptedDayIsMarked();
    void earlierStartTime();
    void keysWaitForTheClassName();

  private:
    // The editor shown and active.
    ui::EditorWindow* Open();
    // A key (with its modifiers) where the focus is, counted.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Letters typed where the focus is, each counted.
    void Type(const QString& text);
    QWidget* Focused() const { return QApplication::focusWidget(); }

    UiTestBed bed_;
    QPointer<ui::EditorWindow> editor_;
    int keys_ = 0;
};

void EditorWayTest::init() {
    bed_.Begin();
    bed_.WriteText("zvonki.txt", "8:30\r\n9:25\r\n*\r\n13:30\r\n");
    bed_.WriteText("uroki.txt", kLessons);
    bed_.WriteText("raspisaniy.txt", "");
    keys_ = 0;
}

ui::EditorWindow* EditorWayTest::Open() {
    editor_ = new ui::EditorWindow(bed_.ctx());
    editor_->show();
    QApplication::setActiveWindow(editor_);
    if (!QTest::qWaitForWindowActive(editor_)) return nullptr;
    return editor_;
}

void EditorWayTest::Press(int key, Qt::KeyboardModifiers modifiers) {
    ++keys_;
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
}

void EditorWayTest::Type(const QString& text) {
    keys_ += static_cast<int>(text.size());
    testing_support::TypeText(Focused(), text);
}

void EditorWayTest::wholeWeekFromTheKeyboard() {
    QVERIFY(Open());
    int clicks = 1;
    QTest::mouseClick(CreateButton(editor_), Qt::LeftButton);
    QCOMPARE(Focused(), ClassNameBox(editor_));
    Type(QStringLiteral("5А"));
    Press(Qt::Key_Tab);
    QCOMPARE(Focused(), StartTimePicker(editor_));
    const QStringList beginnings = {
        QStringLiteral("Ру"), QStringLiteral("Ма"), QStringLiteral("Ли"),
        QStringLiteral("Ис"), QStringLiteral("Фи"), QStringLiteral("Хи"),
        QStringLiteral("Би"), QStringLiteral("Ге"), QStringLiteral("Ан")};
    const QStringList names = {QStringLiteral("Русский язык"),   QStringLiteral("Математика"),
                               QStringLiteral("Литература"),     QStringLiteral("История"),
                               QStringLiteral("Физика"),         QStringLiteral("Химия"),
                               QStringLiteral("Биология"),       QStringLiteral("География"),
                               QStringLiteral("Английский язык")};
    std::string expected;
    for (int day = 1; day <= 6; ++day) {
        QCOMPARE(Focused(), StartTimePicker(editor_));
        if (day == 1) {
            Type(QStringLiteral("8:30"));
        } else {
            // The day before's start time.
            Press(Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(StartTimePicker(editor_)->currentText(), QStringLiteral("8:30"));
        }
        Press(Qt::Key_Tab);
        expected += "8:30\r\n 6\r\n";
        // Six lessons a day, each by two letters and Tab.
        for (int row = 0; row < 6; ++row) {
            const auto lesson = (day + row) % names.size();
            QCOMPARE(Focused(), LessonPicker(editor_, row));
            Type(beginnings[lesson]);
            Press(Qt::Key_Tab);
            QCOMPARE(LessonPicker(editor_, row)->currentText(), names[lesson]);
            expected += data::EncodeCp1251(names[lesson].toStdString()).value() + "\r\n";
        }
        Press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(DayGroup(editor_)->title(),
                 QString::fromStdString(data::DayName(day)) + QStringLiteral(" ✓"));
        if (day < 6) {
            Press(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(DayGroup(editor_)->title(), QString::fromStdString(data::DayName(day + 1)));
        }
    }
    ++clicks;
    QTest::mouseClick(OkButton(editor_), Qt::LeftButton);
    QVERIFY2(bed_.questions.isEmpty(), qPrintable(bed_.questions.join('|')));
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    QCOMPARE(bed_.folder().Read("5А.txt"), expected);
    qInfo("A class week of six days of six lessons: %d clicks, %d keys.", clicks, keys_);
}

void EditorWayTest::acceptedDayIsMarked() {
    QVERIFY(Open());
    QTest::mouseClick(CreateButton(editor_), Qt::LeftButton);
    Type(QStringLiteral("7Б"));
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Понедельник"));
    LessonPicker(editor_, 0)->setFocus();
    Type(QStringLiteral("Физика"));
    // Ctrl and the keypad's Enter accept too.
    Press(Qt::Key_Enter, Qt::ControlModifier);
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Понедельник ✓"));
    // Changed after accepting: not what was accepted any more, until it is again.
    Type(QStringLiteral("!"));
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Понедельник"));
    Press(Qt::Key_Backspace);
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Понедельник ✓"));
    // Back past Monday to Saturday, never accepted, with the focus on its start time; and back.
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Суббота"));
    QCOMPARE(Focused(), StartTimePicker(editor_));
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Понедельник ✓"));
    QCOMPARE(LessonPicker(editor_, 0)->currentText(), QStringLiteral("Физика"));
}

void EditorWayTest::earlierStartTime() {
    QVERIFY(Open());
    QTest::mouseClick(CreateButton(editor_), Qt::LeftButton);
    Type(QStringLiteral("7Б"));
    StartTimePicker(editor_)->setFocus();
    // Monday has no day before it.
    Press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(StartTimePicker(editor_)->currentText(), QString());
    Type(QStringLiteral("9:25"));
    Press(Qt::Key_Return, Qt::ControlModifier);
    // Tuesday left empty: Wednesday takes Monday's, the nearest day before that has one.
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Среда"));
    Press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(StartTimePicker(editor_)->currentText(), QStringLiteral("9:25"));
    QVERIFY(bed_.questions.isEmpty());
}

void EditorWayTest::keysWaitForTheClassName() {
    QVERIFY(Open());
    QVERIFY(!AcceptButton(editor_)->isEnabled());
    for (int key : {Qt::Key_Return, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_D}) {
        QTest::keyClick(editor_, static_cast<Qt::Key>(key), Qt::ControlModifier);
    }
    QCOMPARE(DayGroup(editor_)->title(), QStringLiteral("Понедельник"));
    QCOMPARE(bed_.ctx().state.editorDay, 1);
    QCOMPARE(bed_.ctx().state.week.Day(1).lessonCount, std::string());
    QVERIFY(bed_.questions.isEmpty());
}

QTEST_MAIN(EditorWayTest)
#include "editor_way_test.moc"
