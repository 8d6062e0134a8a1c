// The editor window's questions before typed work is lost: a day shown but not accepted, and a
// week accepted but not saved, answered each way, and an empty class name.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <string>

#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"

using testing_support::AcceptButton;
using testing_support::Button;
using testing_support::CancelButton;
using testing_support::Child;
using testing_support::ClassNameBox;
using testing_support::CreateButton;
using testing_support::DiscardClosedWindows;
using testing_support::EditorAction;
using testing_support::LessonPicker;
using testing_support::NextDayButton;
using testing_support::OkButton;
using testing_support::PreviousDayButton;
using testing_support::StartTimePicker;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

const std::string kBells = "8:00\r\n8:55\r\n*\r\n13:00\r\n";
// "Алгебра", "Физика".
const std::string kLessons = "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n";
// Monday at 8:55 with "Физика" and "Алгебра", as the class file holds it.
const std::string kMondaySaved =
    "8:55\r\n 2\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n";
// A week of which no day was accepted.
const std::string kEmptyWeekSaved = "";

const QString kMondayQuestion =
    QStringLiteral("Изменения дня «Понедельник» не приняты. Принять их?");

}  // namespace

class EditorQuestionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void unacceptedDayAsks_data();
    void unacceptedDayAsks();
    void unchangedDayAsksNothing_data();
    void unchangedDayAsksNothing();
    void unsavedWeekAsks_data();
    void unsavedWeekAsks();
    void emptyClassNameRefused();

  private:
    // The main window started on a school of no class, and the editor opened from its menu.
    ui::EditorWindow* OpenEditor();
    // "Создать расписание" and the name typed.
    static void NameClass(ui::EditorWindow* editor, const QString& name);
    // Monday filled on screen, not accepted: 8:55, "Физика", an empty row, "Алгебра".
    static void FillMonday(ui::EditorWindow* editor);
    // Leaves the editor's day or the editor itself the way the row names.
    static void Leave(ui::EditorWindow* editor, const QString& way);

    UiTestBed bed_;
};

ui::EditorWindow* EditorQuestionsTest::OpenEditor() {
    bed_.folder().Write("zvonki.txt", kBells);
    bed_.folder().Write("uroki.txt", kLessons);
    bed_.folder().Write("raspisaniy.txt", "");
    bed_.folder().Write("config.txt", " 16777215 \r\n 0 \r\n");
    ui::MainWindow* main = bed_.StartMainWindow();
    EditorAction(main)->trigger();
    return bed_.ctx().editorWindow;
}

void EditorQuestionsTest::NameClass(ui::EditorWindow* editor, const QString& name) {
    CreateButton(editor)->click();
    TypeText(ClassNameBox(editor), name);
}

void EditorQuestionsTest::FillMonday(ui::EditorWindow* editor) {
    StartTimePicker(editor)->setCurrentIndex(1);
    LessonPicker(editor, 0)->setCurrentIndex(1);
    LessonPicker(editor, 2)->setCurrentIndex(0);
}

void EditorQuestionsTest::Leave(ui::EditorWindow* editor, const QString& way) {
    if (way == QLatin1String("next day")) {
        NextDayButton(editor)->click();
    } else if (way == QLatin1String("previous day")) {
        PreviousDayButton(editor)->click();
    } else if (way == QLatin1String("save")) {
        OkButton(editor)->click();
    } else if (way == QLatin1String("cancel")) {
        CancelButton(editor)->click();
    } else if (way == QLatin1String("close box")) {
        editor->close();
    } else {
        QFAIL(qPrintable(way));
    }
}

void EditorQuestionsTest::unacceptedDayAsks_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("dayAfter");       // the day shown after; 0: the editor closed
    QTest::addColumn<bool>("accepted");      // Monday holds what was on screen
    QTest::addColumn<QString>("classFile");  // the bytes of "7Б.txt"; "-" for none

    QTest::newRow("next day, yes") << "next day"
                                   << "Да" << 2 << true << "-";
    QTest::newRow("next day, no") << "next day"
                                  << "Нет" << 2 << false << "-";
    QTest::newRow("next day, cancel") << "next day"
                                      << "Отмена" << 1 << false << "-";
    QTest::newRow("previous day, yes") << "previous day"
                                       << "Да" << 6 << true << "-";
    QTest::newRow("previous day, cancel") << "previous day"
                                          << "Отмена" << 1 << false << "-";
    QTest::newRow("save, yes") << "save"
                               << "Да" << 0 << true << QString::fromLatin1(kMondaySaved);
    QTest::newRow("save, no") << "save"
                              << "Нет" << 0 << false << QString::fromLatin1(kEmptyWeekSaved);
    QTest::newRow("save, cancel") << "save"
                                  << "Отмена" << 1 << false << "-";
    // Accepting makes the week unsaved, so closing then asks once more; it is answered "Да".
    QTest::newRow("cancel, yes") << "cancel"
                                 << "Да" << 0 << true << "-";
    QTest::newRow("cancel, no") << "cancel"
                                << "Нет" << 0 << false << "-";
    QTest::newRow("cancel, cancel") << "cancel"
                                    << "Отмена" << 1 << false << "-";
    QTest::newRow("close box, yes") << "close box"
                                    << "Да" << 0 << true << "-";
    QTest::newRow("close box, cancel") << "close box"
                                       << "Отмена" << 1 << false << "-";
}

void EditorQuestionsTest::unacceptedDayAsks() {
    QFETCH(QString, way);
    QFETCH(QString, reply);
    QFETCH(int, dayAfter);
    QFETCH(bool, accepted);
    QFETCH(QString, classFile);
    ui::EditorWindow* editor = OpenEditor();
    QVERIFY(editor);
    NameClass(editor, QStringLiteral("7Б"));
    FillMonday(editor);
    bed_.reply = reply;
    bed_.answer = true;

    Leave(editor, way);
    QVERIFY(!bed_.choices.isEmpty());
    const ui::Choice& asked = bed_.choices.front();
    QCOMPARE(asked.text, kMondayQuestion);
    QCOMPARE(asked.buttons, (QStringList{"Да", "Нет", "Отмена"}));
    QCOMPARE(asked.buttons[asked.defaultButton], QStringLiteral("Да"));
    QCOMPARE(asked.buttons[asked.escapeButton], QStringLiteral("Отмена"));
    QCOMPARE(bed_.choices.size(), 1);
    QVERIFY(bed_.messages.isEmpty());

    const data::DayPlan& monday = bed_.ctx().state.week.Day(1);
    if (accepted) {
        QCOMPARE(monday.startTime, "8:55");
        QCOMPARE(monday.lessonCount, " 2");
        QCOMPARE(monday.lessons[0], "Физика");
        QCOMPARE(monday.lessons[1], "Алгебра");
    } else {
        QVERIFY(monday == data::DayPlan{});
    }
    DiscardClosedWindows();
    if (dayAfter == 0) {
        QVERIFY(bed_.ctx().editorWindow.isNull());
    } else {
        QCOMPARE(bed_.ctx().editorWindow.data(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(bed_.ctx().state.editorDay, dayAfter);
    }
    // Staying keeps what was typed on screen.
    if (dayAfter == 1) {
        QCOMPARE(StartTimePicker(editor)->currentText(), QStringLiteral("8:55"));
        QCOMPARE(LessonPicker(editor, 2)->currentText(), QStringLiteral("Алгебра"));
    }
    // The week is saved only through "Ок ", and closing after accepting asks about it.
    const bool unsavedAsked = bed_.questions.size() > 1;
    QCOMPARE(unsavedAsked, accepted && (way == "cancel" || way == "close box"));
    if (classFile == QLatin1String("-")) {
        QVERIFY(!bed_.folder().Has("7Б.txt"));
    } else {
        QCOMPARE(bed_.folder().Read("7Б.txt"), classFile.toLatin1().toStdString());
        // The registry's own append starts with a line end.
        QCOMPARE(bed_.folder().Read("raspisaniy.txt"), "\r\n7\xC1\r\n");
    }
}

void EditorQuestionsTest::unchangedDayAsksNothing_data() {
    QTest::addColumn<bool>("accept");  // Monday filled and accepted, else left untouched
    QTest::newRow("untouched day") << false;
    QTest::newRow("accepted with an empty row between lessons") << true;
}

void EditorQuestionsTest::unchangedDayAsksNothing() {
    QFETCH(bool, accept);
    ui::EditorWindow* editor = OpenEditor();
    NameClass(editor, QStringLiteral("7Б"));
    if (accept) {
        FillMonday(editor);
        AcceptButton(editor)->click();
    }
    NextDayButton(editor)->click();
    PreviousDayButton(editor)->click();
    QCOMPARE(bed_.ctx().state.editorDay, 1);
    // Saving after the day was accepted: nothing is asked and the day is written as accepted.
    OkButton(editor)->click();
    QVERIFY(bed_.questions.isEmpty());
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(bed_.folder().Read("7Б.txt"), accept ? kMondaySaved : kEmptyWeekSaved);
}

void EditorQuestionsTest::unsavedWeekAsks_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptDay");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");  // empty: nothing is asked
    QTest::addColumn<bool>("closes");

    const QString named = QStringLiteral("Расписание класса «7Б» не сохранено. Закрыть редактор?");
    const QString nameless = QStringLiteral("Расписание не сохранено. Закрыть редактор?");
    QTest::newRow("cancel, nothing accepted") << "cancel"
                                              << "7Б" << false << false << QString() << true;
    QTest::newRow("cancel, accepted, stay") << "cancel"
                                            << "7Б" << true << false << named << false;
    QTest::newRow("cancel, accepted, close") << "cancel"
                                             << "7Б" << true << true << named << true;
    QTest::newRow("close box, accepted, stay") << "close box"
                                               << "7Б" << true << false << named << false;
    QTest::newRow("close box, accepted, close") << "close box"
                                                << "7Б" << true << true << named << true;
    QTest::newRow("cancel, accepted, name emptied") << "cancel"
                                                    << "" << true << true << nameless << true;
}

void EditorQuestionsTest::unsavedWeekAsks() {
    QFETCH(QString, way);
    QFETCH(QString, name);
    QFETCH(bool, acceptDay);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(bool, closes);
    ui::EditorWindow* editor = OpenEditor();
    NameClass(editor, QStringLiteral("7Б"));
    if (acceptDay) {
        FillMonday(editor);
        AcceptButton(editor)->click();
    }
    ClassNameBox(editor)->setText(name);
    bed_.answer = answer;

    Leave(editor, way);
    QCOMPARE(bed_.questions, question.isEmpty() ? QStringList() : QStringList{question});
    QVERIFY(bed_.choices.isEmpty());
    DiscardClosedWindows();
    QCOMPARE(bed_.ctx().editorWindow.isNull(), closes);
    if (!closes) QCOMPARE(bed_.ctx().state.week.Day(1).startTime, "8:55");
    QVERIFY(!bed_.folder().Has("7Б.txt"));
}

void EditorQuestionsTest::emptyClassNameRefused() {
    ui::EditorWindow* editor = OpenEditor();
    NameClass(editor, QStringLiteral("7Б"));
    FillMonday(editor);
    AcceptButton(editor)->click();
    ClassNameBox(editor)->clear();
    const std::string registry = bed_.folder().Read("raspisaniy.txt");
    const std::string bells = bed_.folder().Read("zvonki.txt");

    OkButton(editor)->click();
    QCOMPARE(bed_.messages, QStringList{QStringLiteral("Введите имя класса.")});
    QVERIFY(bed_.questions.isEmpty());
    DiscardClosedWindows();
    QCOMPARE(bed_.ctx().editorWindow.data(), editor);
    QCOMPARE(bed_.ctx().state.week.Day(1).startTime, "8:55");
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), registry);
    QVERIFY(!bed_.folder().Has(".txt"));
    QCOMPARE(bed_.folder().Read("zvonki.txt"), bells);
}

QTEST_MAIN(EditorQuestionsTest)
#include "editor_questions_test.moc"
