// The editor window: opening, the pickers, the days, and saving a class byte for byte.
#include "ui/windows/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <utility>

#include "data/class_files.h"
#include "data/school.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/lesson_list_window.h"
#include "ui/windows/main_window.h"

using testing_support::AcceptButton;
using testing_support::BellTimesButton;
using testing_support::Button;
using testing_support::CancelButton;
using testing_support::Child;
using testing_support::ClassNameBox;
using testing_support::CreateButton;
using testing_support::DayGroup;
using testing_support::DiscardClosedWindows;
using testing_support::EditorAction;
using testing_support::Entries;
using testing_support::LessonListButton;
using testing_support::LessonPicker;
using testing_support::NextDayButton;
using testing_support::OkButton;
using testing_support::PreviousDayButton;
using testing_support::StartTimePicker;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

// "8:00", "8:55", the separator, "13:00": most of both shifts left out.
const std::string kBells = "8:00\r\n8:55\r\n*\r\n13:00\r\n";
// What the bell file holds once those times are written back: sixteen lines and the separator.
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

std::array<QComboBox*, 8> LessonPickers(const QWidget* editor) {
    std::array<QComboBox*, 8> pickers{};
    for (int row = 0; row < 8; ++row) pickers[static_cast<size_t>(row)] = LessonPicker(editor, row);
    return pickers;
}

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
    void startTimeThatIsNoTimeIsAsked_data();
    void startTimeThatIsNoTimeIsAsked();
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
    void WriteSamples();
    // Writes the sample files and opens the editor, shown.
    ui::EditorWindow* Open();
    // Writes the sample files and starts the main window as the program does.
    ui::MainWindow* StartMainWindow();
    // "Создать расписание" and a class name typed.
    void StartClass(ui::EditorWindow* editor, const QString& name);
    // Open, then StartClass.
    ui::EditorWindow* OpenOnClass(const QString& name);
    void SetRow(ui::EditorWindow* editor, int row, const QString& text);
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
        if (!bed_.folder().Has(name)) bed_.folder().Write(name, bytes);
    }
}

ui::MainWindow* EditorWindowTest::StartMainWindow() {
    WriteSamples();
    return bed_.StartMainWindow();
}

ui::EditorWindow* EditorWindowTest::Open() {
    WriteSamples();
    auto* editor = new ui::EditorWindow(bed_.ctx());
    editor->show();
    return editor;
}

void EditorWindowTest::StartClass(ui::EditorWindow* editor, const QString& name) {
    CreateButton(editor)->click();
    TypeText(ClassNameBox(editor), name);
}

ui::EditorWindow* EditorWindowTest::OpenOnClass(const QString& name) {
    ui::EditorWindow* editor = Open();
    StartClass(editor, name);
    return editor;
}

void EditorWindowTest::SetRow(ui::EditorWindow* editor, int row, const QString& text) {
    LessonPicker(editor, row)->setEditText(text);
}

std::string EditorWindowTest::Snapshot() const {
    std::string all;
    std::istringstream names(bed_.folder().List());
    for (std::string name; names >> name;) {
        all +=
            name + "=" +
            (std::filesystem::is_directory(bed_.folder().PathOf(name)) ? "<folder>"
                                                                       : bed_.folder().Read(name)) +
            "\n";
    }
    return all;
}

void EditorWindowTest::openingSequence() {
    // What an earlier opening and a longer lesson list left behind.
    bed_.ctx().state.editorDay = 4;
    bed_.ctx().state.week.Day(3).lessons[2] = "Черчение";
    bed_.ctx().state.lessons.names[3] = "Пение";
    ui::EditorWindow* editor = Open();

    QCOMPARE(bed_.ctx().editorWindow.data(), editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Редактор расписаний"));
    QCOMPARE(editor->size(), QSize(426, 417));
    QVERIFY(!(editor->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(bed_.ctx().state.editorDay, 1);
    QCOMPARE(DayGroup(editor)->title(), QStringLiteral("Понедельник"));
    // Every field of every day is empty.
    QVERIFY(bed_.ctx().state.week == data::WeekPlan{});
    QCOMPARE(bed_.ctx().state.lessons.count, 3);

    // No stale name from the longer list, and every picker opens empty.
    for (QComboBox* combo : LessonPickers(editor)) {
        QCOMPARE(Entries(combo), kLessonEntries);
        QCOMPARE(combo->currentText(), QString());
    }
    QCOMPARE(StartTimePicker(editor)->currentText(), QString());

    // Usable at design: only the five buttons on the right and at the bottom.
    for (const char* name :
         {"createButton", "lessonListButton", "bellTimesButton", "okButton", "cancelButton"})
        QVERIFY2(Button(editor, name)->isEnabled(), name);
    for (QWidget* control :
         {static_cast<QWidget*>(Child<QLabel>(editor, "classNameLabel")),
          static_cast<QWidget*>(ClassNameBox(editor)), static_cast<QWidget*>(DayGroup(editor)),
          static_cast<QWidget*>(StartTimePicker(editor)),
          static_cast<QWidget*>(PreviousDayButton(editor)),
          static_cast<QWidget*>(AcceptButton(editor)),
          static_cast<QWidget*>(NextDayButton(editor))})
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
    bed_.folder().Write("zvonki.txt", bells.toStdString());
    bed_.folder().Write("uroki.txt", lessons.toStdString());
    ui::EditorWindow* editor = Open();

    QCOMPARE(Entries(StartTimePicker(editor)), times);
    for (QComboBox* combo : LessonPickers(editor)) QCOMPARE(Entries(combo), lessonEntries);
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
    bed_.folder().Write("zvonki.txt", kBells);
    bed_.folder().Write("uroki.txt", kLessons);
    std::filesystem::remove(bed_.folder().PathOf(missing.toStdString()));
    auto* editor = new ui::EditorWindow(bed_.ctx());

    // One message naming the file, the program's end, and nothing done after the failure.
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(missing), qPrintable(bed_.messages[0]));
    QCOMPARE(bed_.endings.size(), 1);
    QVERIFY(bed_.endings[0] != 0);
    QCOMPARE(StartTimePicker(editor)->count(), times);
    QCOMPARE(LessonPicker(editor, 0)->count(), 0);
}

void EditorWindowTest::classNameEnablesTheDay() {
    ui::EditorWindow* editor = Open();
    CreateButton(editor)->click();
    QVERIFY(ClassNameBox(editor)->isEnabled());
    QVERIFY(Child<QLabel>(editor, "classNameLabel")->isEnabled());
    QVERIFY(!DayGroup(editor)->isEnabled());

    const QList<QWidget*> day = {DayGroup(editor),
                                 PreviousDayButton(editor),
                                 AcceptButton(editor),
                                 NextDayButton(editor),
                                 Child<QLabel>(editor, "startTimeLabel"),
                                 Child<QLabel>(editor, "lessonLabel4"),
                                 Child<QLabel>(editor, "lessonLabel8"),
                                 StartTimePicker(editor),
                                 LessonPicker(editor, 0),
                                 LessonPicker(editor, 7)};
    TypeText(ClassNameBox(editor), QStringLiteral("7"));
    for (QWidget* control : day) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QTest::keyClick(ClassNameBox(editor), Qt::Key_Backspace);
    for (QWidget* control : day) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(ClassNameBox(editor)->isEnabled());
}

void EditorWindowTest::typedTextKeptExactly_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");  // what ends the typing: Tab or Enter
    QTest::addColumn<QString>("kept");
    // The start time is picked or typed, never completed.
    QTest::newRow("start time") << "startTimePicker"
                                << "8:5" << int(Qt::Key_Return) << "8:5";
    // A lesson completes to the list's name; only the rest is added, the letters typed stay.
    QTest::newRow("beginning, Tab") << "lessonPicker5"
                                    << "Ист" << int(Qt::Key_Tab) << "История";
    QTest::newRow("beginning, Enter") << "lessonPicker5"
                                      << "Ф" << int(Qt::Key_Return) << "Физика";
    QTest::newRow("small letters") << "lessonPicker5"
                                   << "ист" << int(Qt::Key_Tab) << "история";
    QTest::newRow("capitals") << "lessonPicker5"
                              << "ИСТ" << int(Qt::Key_Return) << "ИСТория";
    // Typed in full, in another case than the list's, or not in the list: kept as typed.
    QTest::newRow("whole name in its own case, Tab") << "lessonPicker5"
                                                     << "алгебра" << int(Qt::Key_Tab) << "алгебра";
    QTest::newRow("whole name in its own case, Enter")
        << "lessonPicker5"
        << "АЛГЕБРА" << int(Qt::Key_Return) << "АЛГЕБРА";
    QTest::newRow("not in the list") << "lessonPicker5"
                                     << "Черчение" << int(Qt::Key_Tab) << "Черчение";
}

void EditorWindowTest::typedTextKeptExactly() {
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, kept);
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    auto* combo = Child<QComboBox>(editor, picker);
    const QStringList before = Entries(combo);
    // Completion acts only in the focused box of the active window.
    QApplication::setActiveWindow(editor);
    combo->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(editor));

    TypeText(combo->lineEdit(), typed);
    QTest::keyClick(combo->lineEdit(), static_cast<Qt::Key>(key));
    QCOMPARE(combo->currentText(), kept);
    QCOMPARE(Entries(combo), before);
    // Tab went on to the next picker, and the text stays when the focus leaves.
    if (key == Qt::Key_Tab) QVERIFY(!combo->hasFocus());
    // "8:5" is no time of day: accepting it is asked about, and "Да" keeps it.
    bed_.answer = true;
    AcceptButton(editor)->click();
    QCOMPARE(combo->currentText(), kept);
    QCOMPARE(bed_.questions.size(), picker == QLatin1String("startTimePicker") ? 1 : 0);
    const data::DayPlan& monday = bed_.ctx().state.week.Day(1);
    QCOMPARE(QString::fromStdString(picker == QLatin1String("startTimePicker") ? monday.startTime
                                                                               : monday.lessons[0]),
             kept);
}

void EditorWindowTest::startTimeThatIsNoTimeIsAsked_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");
    QTest::newRow("25:99, Нет") << "25:99" << true << false;
    QTest::newRow("25:99, Да") << "25:99" << true << true;
    QTest::newRow("a word, Нет") << "утро" << true << false;
    QTest::newRow("hours and minutes") << "9:25" << false << false;
    QTest::newRow("with a point") << "9.25" << false << false;
    QTest::newRow("with a comma") << "9,25" << false << false;
    QTest::newRow("two digits of hours") << "08:05" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void EditorWindowTest::startTimeThatIsNoTimeIsAsked() {
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    QApplication::setActiveWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    StartTimePicker(editor)->setFocus();
    TypeText(StartTimePicker(editor)->lineEdit(), typed);
    SetRow(editor, 0, QStringLiteral("Физика"));
    bed_.answer = answer;
    AcceptButton(editor)->click();
    const QString question = QStringLiteral(
                                 "Время «%1» (начало уроков, понедельник) не похоже на время "
                                 "урока (нужно часы и минуты, например 8:30). Принять день всё "
                                 "равно?")
                                 .arg(typed);
    QCOMPARE(bed_.questions, asked ? QStringList{question} : QStringList());
    const bool accepted = !asked || answer;
    const data::DayPlan& monday = bed_.ctx().state.week.Day(1);
    // Stored as typed, or not at all, with the focus back in the start time.
    QCOMPARE(QString::fromStdString(monday.startTime), accepted ? typed : QString());
    QCOMPARE(monday.lessonCount, accepted ? std::string(" 1") : std::string());
    if (!accepted) QCOMPARE(QApplication::focusWidget(), StartTimePicker(editor));
    if (!accepted) return;
    // The class file gives the start time back as it was typed.
    QTest::mouseClick(OkButton(editor), Qt::LeftButton);
    const data::WeekPlan read =
        data::PackedWeek(data::ParseClassFile(bed_.folder().Read("7Б.txt")));
    QCOMPARE(QString::fromStdString(read.Day(1).startTime), typed);
}

void EditorWindowTest::acceptPacksFilledRows() {
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    const data::DayPlan& monday = bed_.ctx().state.week.Day(1);
    StartTimePicker(editor)->setCurrentIndex(0);
    LessonPicker(editor, 0)->setCurrentIndex(0);
    LessonPicker(editor, 2)->setCurrentIndex(1);
    SetRow(editor, 5, QStringLiteral("  "));  // spaces count as a lesson
    AcceptButton(editor)->click();

    QCOMPARE(monday.startTime, "8:00");
    QCOMPARE(monday.lessonCount, " 3");
    QCOMPARE(monday.lessons[0], "Алгебра");
    QCOMPARE(monday.lessons[1], "Физика");
    QCOMPARE(monday.lessons[2], "  ");
    for (size_t row = 3; row < 8; ++row) QVERIFY(monday.lessons[row].empty());
    // Accepting leaves the screen as it was.
    QCOMPARE(bed_.ctx().state.editorDay, 1);
    QCOMPARE(LessonPicker(editor, 2)->currentText(), QStringLiteral("Физика"));
    QCOMPARE(LessonPicker(editor, 1)->currentText(), QString());

    // Away and back: the rows come back packed.
    NextDayButton(editor)->click();
    PreviousDayButton(editor)->click();
    const QStringList shown = {"Алгебра", "Физика", "  ", "", "", "", "", ""};
    for (int row = 0; row < 8; ++row)
        QCOMPARE(LessonPicker(editor, row)->currentText(), shown[row]);

    // Accepting again with fewer lessons empties the rows past them.
    SetRow(editor, 1, QString());
    SetRow(editor, 2, QString());
    AcceptButton(editor)->click();
    QCOMPARE(monday.lessonCount, " 1");
    for (size_t row = 1; row < 8; ++row) QVERIFY(monday.lessons[row].empty());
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
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    // Every day but Wednesday accepted with its own start time and a second lesson of its own.
    for (int d = 1; d <= data::kDays; ++d) {
        if (d == 3) continue;
        data::DayPlan& plan = bed_.ctx().state.week.Day(d);
        plan.startTime = std::to_string(d) + ":00";
        plan.lessonCount = " 2";
        plan.lessons[0] = "Урок";
        plan.lessons[1] = "День " + std::to_string(d);
    }
    // Typed on Monday and never accepted: dropped by moving away when the question about it is
    // answered "Нет".
    SetRow(editor, 7, QStringLiteral("Черновик"));
    bed_.reply = QStringLiteral("Нет");

    QPushButton* next = NextDayButton(editor);
    QPushButton* previous = PreviousDayButton(editor);
    for (QChar c : clicks) (c == u'n' ? next : previous)->click();
    // Only leaving Monday as typed asks; the days shown as stored ask nothing.
    QCOMPARE(bed_.questions.size(), 1);
    QCOMPARE(bed_.ctx().state.editorDay, day);
    QCOMPARE(DayGroup(editor)->title(), caption);
    QCOMPARE(StartTimePicker(editor)->currentText(), QStringLiteral("%1:00").arg(day));
    QCOMPARE(LessonPicker(editor, 1)->currentText(), QStringLiteral("День %1").arg(day));
    for (int row = 2; row < 8; ++row) QVERIFY(LessonPicker(editor, row)->currentText().isEmpty());
    // The lists stay as they were filled.
    QCOMPARE(Entries(LessonPicker(editor, 1)), kLessonEntries);

    // A day never accepted shows nine empty pickers.
    while (bed_.ctx().state.editorDay != 3) next->click();
    QCOMPARE(StartTimePicker(editor)->currentText(), QString());
    for (QComboBox* combo : LessonPickers(editor)) QVERIFY(combo->currentText().isEmpty());
}

void EditorWindowTest::reopeningShowsMondayAndEmptyPickers() {
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    NextDayButton(editor)->click();
    NextDayButton(editor)->click();
    StartTimePicker(editor)->setCurrentIndex(1);
    LessonPicker(editor, 0)->setCurrentIndex(2);
    AcceptButton(editor)->click();
    bed_.answer = true;  // closing the editor with the day accepted and not saved
    CancelButton(editor)->click();
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().editorWindow.isNull());

    editor = Open();
    QCOMPARE(bed_.ctx().state.editorDay, 1);
    QCOMPARE(DayGroup(editor)->title(), QStringLiteral("Понедельник"));
    QVERIFY(bed_.ctx().state.week.Day(3).startTime.empty());
    QVERIFY(bed_.ctx().state.week.Day(3).lessons[0].empty());
    QCOMPARE(ClassNameBox(editor)->text(), QString());
    QVERIFY(!ClassNameBox(editor)->isEnabled());
    QCOMPARE(StartTimePicker(editor)->currentText(), QString());
    for (QComboBox* combo : LessonPickers(editor)) QCOMPARE(combo->currentText(), QString());
}

void EditorWindowTest::wholeRoad() {
    ui::MainWindow* main = StartMainWindow();
    auto line = [main](int k) {
        return Child<QLabel>(main, QStringLiteral("lessonLine%1").arg(k))->text();
    };
    QCOMPARE(line(0), QStringLiteral("Физика"));
    EditorAction(main)->trigger();
    QVERIFY(!main->isVisible());
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor && editor->isVisible());
    StartClass(editor, QStringLiteral("7Б"));

    // Monday: a picked time, two picked lessons around a typed one, an empty row between.
    StartTimePicker(editor)->setCurrentIndex(1);
    LessonPicker(editor, 0)->setCurrentIndex(0);
    TypeText(LessonPicker(editor, 1)->lineEdit(), QStringLiteral("Труд"));
    LessonPicker(editor, 3)->setCurrentIndex(2);
    AcceptButton(editor)->click();

    // Tuesday starts empty; the second shift and one lesson.
    NextDayButton(editor)->click();
    QCOMPARE(LessonPicker(editor, 0)->currentText(), QString());
    StartTimePicker(editor)->setCurrentIndex(8);
    LessonPicker(editor, 0)->setCurrentIndex(1);
    AcceptButton(editor)->click();

    PreviousDayButton(editor)->click();
    QCOMPARE(DayGroup(editor)->title(), QStringLiteral("Понедельник ✓"));
    QCOMPARE(StartTimePicker(editor)->currentText(), QStringLiteral("8:55"));
    QCOMPARE(LessonPicker(editor, 1)->currentText(), QStringLiteral("Труд"));
    QCOMPARE(LessonPicker(editor, 2)->currentText(), QStringLiteral("История"));

    OkButton(editor)->click();
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(bed_.folder().Read("zvonki.txt"), kBellsSaved);
    // 8:55, 3 lessons: Алгебра, Труд, История; 13:00, 1 lesson: Физика.
    QCOMPARE(bed_.folder().Read("7Б.txt"),
             "8:55\r\n 3\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD2\xF0\xF3\xE4\r\n"
             "\xC8\xF1\xF2\xEE\xF0\xE8\xFF\r\n13:00\r\n 1\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), kRegistry + "\r\n7\xC1\r\n");
    QVERIFY(!editor->isVisible());
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().editorWindow.isNull());

    // The main window is back and shows the new class, the last of the registry.
    QVERIFY(main->isVisible());
    const QStringList monday = {"Алгебра", "Труд", "История", ""};
    for (int k = 0; k < monday.size(); ++k) QCOMPARE(line(k), monday[k]);
    QCOMPARE(line(8), QStringLiteral("Физика"));
    QCOMPARE(line(16), QString());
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
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7"));
    ClassNameBox(editor)->setText(name);
    StartTimePicker(editor)->setCurrentIndex(0);
    AcceptButton(editor)->click();
    bed_.ctx().state.bellTimes.At(1, 1) = "9:00";
    const std::string before = Snapshot();

    OkButton(editor)->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(name), qPrintable(bed_.messages[0]));
    QCOMPARE(Snapshot(), before);
    QVERIFY(editor->isVisible());
    QCOMPARE(bed_.ctx().state.week.Day(1).startTime, "8:00");
}

void EditorWindowTest::refusedText_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("text");
    // Needs quotes for its comma and holds a quote of its own.
    QTest::newRow("start time with quote and comma") << "startTimePicker"
                                                     << "\"8\", 30";
    QTest::newRow("lesson outside the code page") << "lessonPicker3"
                                                  << "日本語";
}

void EditorWindowTest::refusedText() {
    QFETCH(QString, picker);
    QFETCH(QString, text);
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    NextDayButton(editor)->click();
    StartTimePicker(editor)->setCurrentIndex(0);
    LessonPicker(editor, 0)->setCurrentIndex(1);
    AcceptButton(editor)->click();
    const data::WeekPlan accepted = bed_.ctx().state.week;

    Child<QComboBox>(editor, picker)->setEditText(text);
    AcceptButton(editor)->click();
    bed_.reply = QStringLiteral("Нет");  // the day not accepted is dropped when saving
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(
        bed_.messages[0].contains(QStringLiteral("Вторник")) && bed_.messages[0].contains(text),
        qPrintable(bed_.messages[0]));
    QVERIFY(bed_.ctx().state.week == accepted);

    // The week saved is the one accepted before.
    OkButton(editor)->click();
    QCOMPARE(bed_.messages.size(), 1);
    QCOMPARE(bed_.folder().Read("7Б.txt"), "\r\n 0\r\n8:00\r\n 1\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n");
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
    bed_.folder().Write("7Б.txt", "old\r\n");
    ui::EditorWindow* editor = OpenOnClass(QStringLiteral("7Б"));
    StartTimePicker(editor)->setCurrentIndex(1);
    LessonPicker(editor, 0)->setCurrentIndex(0);
    AcceptButton(editor)->click();
    const data::WeekPlan accepted = bed_.ctx().state.week;
    const std::string failingFile = failing.toStdString();
    const std::string failingPath = bed_.folder().PathOf(failingFile);
    if (folder) {
        std::filesystem::remove(failingPath);
        std::filesystem::create_directory(failingPath);
    } else {
        data::SetWriteFaultHook([failingFile](data::WriteStep step, const std::string& file) {
            return step == data::WriteStep::Write && file == failingFile ? ENOSPC : 0;
        });
    }

    OkButton(editor)->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(failing), qPrintable(bed_.messages[0]));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(editor->isVisible());
    DiscardClosedWindows();
    QCOMPARE(bed_.ctx().editorWindow.data(), editor);
    QVERIFY(bed_.ctx().state.week == accepted);
    QCOMPARE(ClassNameBox(editor)->text(), QStringLiteral("7Б"));
    QCOMPARE(bed_.folder().Read("zvonki.txt"), bellsWritten ? kBellsSaved : kBells);
    if (!folder)
        QCOMPARE(bed_.folder().Read("7Б.txt"),
                 classWritten ? "8:55\r\n 1\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n" : "old\r\n");
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), kRegistry);

    // Once the fault is gone, "Ок " saves the week and registers the class once.
    data::SetWriteFaultHook(nullptr);
    if (folder) std::filesystem::remove(failingPath);
    OkButton(editor)->click();
    QCOMPARE(bed_.messages.size(), 1);
    QCOMPARE(bed_.folder().Read("7Б.txt"), "8:55\r\n 1\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n");
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), kRegistry + "\r\n7\xC1\r\n");
    QVERIFY(!editor->isVisible());
}

void EditorWindowTest::cancelWritesNothing() {
    ui::MainWindow* main = StartMainWindow();
    EditorAction(main)->trigger();
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor);
    StartClass(editor, QStringLiteral("7Б"));
    StartTimePicker(editor)->setCurrentIndex(0);
    AcceptButton(editor)->click();
    bed_.ctx().state.bellTimes.At(2, 8) = "19:00";  // as the bell window would change it
    const std::string before = Snapshot();
    bed_.answer = true;  // closing with the day accepted and not saved

    CancelButton(editor)->click();
    QCOMPARE(Snapshot(), before);
    QVERIFY(!editor->isVisible());
    DiscardClosedWindows();
    QVERIFY(bed_.ctx().editorWindow.isNull());
    QVERIFY(main->isVisible());
    QCOMPARE(Child<QLabel>(main, "lessonLine0")->text(), QStringLiteral("Физика"));
}

void EditorWindowTest::smallerEditorsOpen() {
    ui::EditorWindow* editor = Open();
    auto opened = [](auto* kind) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<decltype(kind)>(w) && w->isVisible()) return true;
        }
        return false;
    };

    LessonListButton(editor)->click();
    QVERIFY(!editor->isEnabled());
    QVERIFY(editor->isVisible());
    QVERIFY(opened(static_cast<ui::LessonListWindow*>(nullptr)));
    // Meanwhile the window's own close box does not close it either.
    QVERIFY(!editor->close());
    DiscardClosedWindows();
    QCOMPARE(bed_.ctx().editorWindow.data(), editor);

    // Closing the lesson list window makes the editor usable again.
    QVERIFY(bed_.ctx().lessonListWindow);
    QVERIFY(bed_.ctx().lessonListWindow->close());
    QVERIFY(editor->isEnabled());
    BellTimesButton(editor)->click();
    QVERIFY(!editor->isVisible());
    QVERIFY(opened(static_cast<ui::BellWindow*>(nullptr)));
    // Closing the bell window shows the editor again.
    QVERIFY(bed_.ctx().bellWindow);
    QVERIFY(bed_.ctx().bellWindow->close());
    QVERIFY(editor->isVisible());
}

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
