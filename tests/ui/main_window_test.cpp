// The main window: its design, the start-up refresh, choosing a class, the start-time switch,
// the refresh when the window is shown again, a missing file ending the program, the empty
// class name, and "Выход" writing the colour file.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "data/backups.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/school.h"
#include "data/school_folder.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/support/colors.h"
#include "ui/support/wrap_button.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"

using testing_support::Child;
using testing_support::ClassList;
using testing_support::DayGroup;
using testing_support::EditorAction;
using testing_support::Entries;
using testing_support::SettingsAction;
using testing_support::TempFolder;
using testing_support::UiTestBed;

namespace {

const std::string kFirstClass = "8:30\r\n 2\r\nМатематика\r\nЧтение\r\n";
// Monday one lesson, Tuesday an empty day, Wednesday two, nothing after.
const std::string kSecondClass =
    "9:25\r\n 1\r\nФизика\r\n8:30\r\n 0\r\n10:20\r\n 2\r\nХимия\r\nАлгебра\r\n";
const std::string kDesignColors = "-2147483633 \r\n-2147483630 \r\n";
// A value reading the colour file never leaves in the pending pair by itself.
constexpr std::int32_t kUntouched = 4242;

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design();
    void startShowsLastClassOfRegistry();
    void choosingClass();
    void toggleAndRefreshWhileTimesShown();
    void shownAgainRereadsFiles();
    void missingFileEnds_data();
    void missingFileEnds();
    void choosingMissingClassEnds();
    void emptyClassName_data();
    void emptyClassName();
    void exitWritesColourFile_data();
    void exitWritesColourFile();
    void exitReportsFailedWrite();
    void menuOpensWindows_data();
    void menuOpensWindows();
    void sampleSchoolOpens();
    void classListShowsAtMostThirty();
    void sampleSchoolIsWhatTheProgramWrites();

  private:
    // Copies the shipped sample school into the test's folder; returns the sample's folder.
    QString CopySample();
    // The registry holds 5А and 7Б, both class files and the design's colours exist.
    void WriteTwoClasses();
    // Creates the main window and starts it as the program does.
    ui::MainWindow& StartForm();
    // The controls of the main window, by their names.
    QGroupBox* DayGroup(int day) const {
        return Child<QGroupBox>(form_, QStringLiteral("dayGroup%1").arg(day));
    }
    QLabel* LessonLine(int k) const {
        return Child<QLabel>(form_, QStringLiteral("lessonLine%1").arg(k));
    }
    QComboBox* ClassList() const { return testing_support::ClassList(form_); }
    QPushButton* TimesButton() const { return Child<QPushButton>(form_, "timesButton"); }
    QString Caption(int day) const { return DayGroup(day)->title(); }
    QString Line(int k) const { return LessonLine(k)->text(); }

    UiTestBed bed_;
    QPointer<ui::MainWindow> form_;
};

void MainWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void MainWindowTest::init() { bed_.Begin(); }

void MainWindowTest::cleanup() { bed_.End(); }

void MainWindowTest::WriteTwoClasses() {
    bed_.WriteText("raspisaniy.txt", "5А\r\n7Б\r\n");
    bed_.WriteText("5А.txt", kFirstClass);
    bed_.WriteText("7Б.txt", kSecondClass);
    bed_.folder().Write("config.txt", kDesignColors);
}

ui::MainWindow& MainWindowTest::StartForm() {
    form_ = bed_.StartMainWindow();
    return *form_;
}

void MainWindowTest::design() {
    WriteTwoClasses();
    form_ = new ui::MainWindow(bed_.ctx());
    ui::MainWindow& form = *form_;
    // The design's colours, before any stored pair is put in effect.
    QCOMPARE(ui::ForeColorOf(&form), 0x00C0FFC0);
    QCOMPARE(ui::BackColorOf(&form), -2147483633);
    QCOMPARE(ui::ForeColorOf(DayGroup(3)), 0);
    form.Start();

    QCOMPARE(bed_.ctx().mainWindow.data(), &form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Расписание уроков"));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form.windowType(), Qt::Tool);
    QVERIFY(!form.windowIcon().isNull());
    // The client area below the menu bar, and the window centred on the screen.
    QCOMPARE(form.centralWidget()->geometry(), QRect(0, form.menuBar()->height(), 740, 351));
    QCOMPARE(form.size(), QSize(740, form.menuBar()->height() + 351));
    const QPoint offset =
        form.frameGeometry().center() - form.screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, "not centred");

    // The names that colouring finds, and the lesson lines inside their day's group.
    const QPoint corners[] = {{8, 16}, {208, 16}, {408, 16}, {8, 184}, {208, 184}, {408, 184}};
    for (int day = 1; day <= 6; ++day) {
        QGroupBox* frame = DayGroup(day);
        QCOMPARE(frame->geometry(), QRect(corners[day - 1], QSize(185, 153)));
        QVERIFY(frame->font().bold() && frame->font().underline());
        for (int row = 0; row < 8; ++row) {
            const int k = 8 * (day - 1) + row;
            auto* line = Child<QLabel>(frame, QStringLiteral("lessonLine%1").arg(k));
            QCOMPARE(line->parentWidget(), frame);
            QCOMPARE(line->geometry(), QRect(8, 16 + 16 * row, 169, 17));
            QVERIFY(!line->autoFillBackground());
            QVERIFY(!line->font().bold() && !line->font().underline());
        }
    }
    QCOMPARE(Child<QLabel>(&form, "classListLabel")->text(), QStringLiteral("Список классов"));
    // The start-time switch is the button whose caption wraps.
    auto* timesButton = Child<ui::WrapButton>(&form, "timesButton");
    QCOMPARE(timesButton->geometry(), QRect(616, 24, 113, 41));
    QCOMPARE(Child<QPushButton>(&form, "exitButton")->text(), QStringLiteral("Выход"));
    QVERIFY(!ClassList()->isEditable());
    QCOMPARE(ClassList()->toolTip(), QStringLiteral("список расписаний"));

    // "&Настройка" sits in the menu bar itself and opens nothing of its own.
    auto* fileMenu = Child<QMenu>(&form, "fileMenu");
    auto* editorAction = EditorAction(&form);
    auto* exitAction = Child<QAction>(&form, "exitAction");
    auto* settingsAction = SettingsAction(&form);
    QCOMPARE(fileMenu->title(), QStringLiteral("&Файл"));
    QList<QAction*> items;
    for (QAction* action : fileMenu->actions()) {
        if (!action->isSeparator()) items << action;
    }
    QCOMPARE(items.first(), editorAction);
    QCOMPARE(items.last(), exitAction);
    QCOMPARE(editorAction->text(), QStringLiteral("&Редактор расписаний"));
    QCOMPARE(exitAction->text(), QStringLiteral("Вы&ход"));
    QVERIFY(form.menuBar()->actions().contains(settingsAction));
    QCOMPARE(settingsAction->text(), QStringLiteral("&Настройка"));
    QVERIFY(!settingsAction->menu());

    // The wrapped caption of the start-time switch needs two lines and they fit the button.
    const QFontMetrics metrics(timesButton->font());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, 113 - 8, 1000), Qt::TextWordWrap, timesButton->text());
    QVERIFY(needed.height() > metrics.height());
    QVERIFY(needed.height() <= 41 - 4);
}

void MainWindowTest::startShowsLastClassOfRegistry() {
    WriteTwoClasses();
    bed_.folder().Write("config.txt", " 255 \r\n 65280 \r\n");
    bed_.ctx().state.week.Day(3).lessons[2] = "left over";
    ui::MainWindow& form = StartForm();

    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(form.isVisible());
    QCOMPARE(bed_.ctx().state.week.Day(3).lessons[2], std::string());
    QCOMPARE(Entries(ClassList()), (QStringList{"5А", "7Б"}));
    // The list's choice is the class shown.
    QCOMPARE(ClassList()->currentIndex(), 1);
    QCOMPARE(form.week().classFile, std::string("7Б.txt"));
    // Monday's one lesson, the empty Tuesday, Wednesday starting in its own group.
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    QCOMPARE(Line(1), QString());
    QCOMPARE(Line(8), QString());
    QCOMPARE(Line(16), QStringLiteral("Химия"));
    QCOMPARE(Line(17), QStringLiteral("Алгебра"));
    QCOMPARE(Line(47), QString());
    QCOMPARE(Caption(1), QStringLiteral("Понедельник"));
    QCOMPARE(Caption(6), QStringLiteral("Суббота"));
    QCOMPARE(TimesButton()->text(), QStringLiteral("Отобразить время начала уроков"));
    // The colour file was read into the pending pair.
    QCOMPARE(bed_.ctx().state.pending.back, 255);
    QCOMPARE(bed_.ctx().state.pending.fore, std::string("65280"));

    // The window remembers 7Б as the last class read from the registry: a registry that holds
    // none leaves it shown.
    bed_.WriteText("raspisaniy.txt", "");
    QVERIFY(form.Refresh());
    QCOMPARE(form.week().classFile, std::string("7Б.txt"));
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    QCOMPARE(ClassList()->count(), 0);
    QCOMPARE(ClassList()->currentIndex(), -1);
    QVERIFY(Child<QAction>(&form, "editClassAction")->isEnabled());
    QVERIFY(bed_.messages.isEmpty());
}

void MainWindowTest::choosingClass() {
    WriteTwoClasses();
    ui::MainWindow& form = StartForm();

    ClassList()->setCurrentIndex(0);
    emit ClassList()->activated(0);
    QCOMPARE(form.week().classFile, std::string("5А.txt"));
    QCOMPARE(Line(0), QStringLiteral("Математика"));
    QCOMPARE(Line(1), QStringLiteral("Чтение"));
    QCOMPARE(Line(16), QString());

    // Choosing the entry already chosen reads its file again.
    bed_.WriteText("5А.txt", "8:30\r\n 1\r\nПение\r\n");
    emit ClassList()->activated(0);
    QCOMPARE(Line(0), QStringLiteral("Пение"));
    QCOMPARE(Line(1), QString());
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.endings.isEmpty());
}

void MainWindowTest::toggleAndRefreshWhileTimesShown() {
    WriteTwoClasses();
    ui::MainWindow& form = StartForm();

    QTest::mouseClick(TimesButton(), Qt::LeftButton);
    QCOMPARE(Caption(1), QStringLiteral("Понедельник (9:25)"));
    QCOMPARE(Caption(3), QStringLiteral("Среда (10:20)"));
    QCOMPARE(Caption(4), QStringLiteral("Четверг ()"));
    QCOMPARE(TimesButton()->text(), QStringLiteral("Скрыть время начала уроков"));

    // A refresh while the times are shown brings back the bare names; the next click shows the
    // times of the class read anew.
    bed_.WriteText("7Б.txt", "11:20\r\n 1\r\nФизика\r\n");
    QVERIFY(form.Refresh());
    QCOMPARE(Caption(1), QStringLiteral("Понедельник"));
    QCOMPARE(TimesButton()->text(), QStringLiteral("Отобразить время начала уроков"));
    QTest::mouseClick(TimesButton(), Qt::LeftButton);
    QCOMPARE(Caption(1), QStringLiteral("Понедельник (11:20)"));
    QCOMPARE(Caption(3), QStringLiteral("Среда ()"));

    // So does choosing a class; two clicks give the bare names again.
    emit ClassList()->activated(0);
    QCOMPARE(Caption(1), QStringLiteral("Понедельник"));
    QTest::mouseClick(TimesButton(), Qt::LeftButton);
    QTest::mouseClick(TimesButton(), Qt::LeftButton);
    for (int day = 1; day <= 6; ++day)
        QCOMPARE(Caption(day), QString::fromStdString(data::DayName(day)));
    QCOMPARE(TimesButton()->text(), QStringLiteral("Отобразить время начала уроков"));
}

void MainWindowTest::shownAgainRereadsFiles() {
    bed_.WriteText("raspisaniy.txt", "5А\r\n");
    bed_.WriteText("5А.txt", kFirstClass);
    bed_.folder().Write("config.txt", kDesignColors);
    ui::MainWindow& form = StartForm();
    // Another window of the program opened: the main window is hidden, and disabled too, so
    // that coming back has to enable it.
    SettingsAction(&form)->trigger();
    QPointer<ui::SettingsWindow> settings = bed_.ctx().settingsWindow;
    QVERIFY(settings);
    QVERIFY(!form.isVisible());
    form.setEnabled(false);

    // What the editor leaves behind after saving a class, and another colour.
    data::AppendToRegistry(bed_.ctx().folder, "7Б");
    bed_.WriteText("7Б.txt", kSecondClass);
    bed_.folder().Write("config.txt", " 16777215 \r\n 0 \r\n");

    // The window manager's activation is not the program's: nothing is read again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    QCOMPARE(ClassList()->count(), 1);
    QCOMPARE(Line(0), QStringLiteral("Математика"));

    // Closing the other window brings the main window back, refreshed.
    QVERIFY(settings->close());
    QVERIFY(form.isVisible());
    QVERIFY(form.isEnabled());
    QCOMPARE(Entries(ClassList()), (QStringList{"5А", "7Б"}));
    QCOMPARE(ClassList()->currentIndex(), 1);
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    QCOMPARE(bed_.ctx().state.pending.back, 16777215);
    QCOMPARE(bed_.ctx().state.pending.fore, std::string("0"));
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.endings.isEmpty());
}

void MainWindowTest::missingFileEnds_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("entries");  // what the list holds when the program ends
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("registry") << "raspisaniy.txt" << 0 << "";
    QTest::newRow("class file") << "7Б.txt" << 2 << "";
    QTest::newRow("colour file") << "config.txt" << 2 << "Физика";
}

void MainWindowTest::missingFileEnds() {
    QFETCH(QString, missing);
    QFETCH(int, entries);
    QFETCH(QString, firstLine);
    WriteTwoClasses();
    QVERIFY(std::remove(bed_.folder().PathOf(missing.toStdString()).c_str()) == 0);
    const std::string before = bed_.folder().List();
    bed_.ctx().state.pending.back = kUntouched;
    StartForm();

    QCOMPARE(
        bed_.messages,
        QStringList{QStringLiteral("Не удалось открыть файл «%1»: файл не найден.").arg(missing)});
    QCOMPARE(bed_.endings, QList<int>{1});
    // Nothing after the failed step ran: no later read, no colours put in effect, no file written.
    QCOMPARE(ClassList()->count(), entries);
    QCOMPARE(Line(0), firstLine);
    QCOMPARE(bed_.ctx().state.pending.back, kUntouched);
    QVERIFY(!bed_.ctx().state.appliedBack.has_value());
    QCOMPARE(bed_.folder().List(), before);
    QCOMPARE(bed_.folder().Has("config.txt"), missing != QStringLiteral("config.txt"));
}

void MainWindowTest::choosingMissingClassEnds() {
    WriteTwoClasses();
    StartForm();
    QVERIFY(std::remove(bed_.folder().PathOf("5А.txt").c_str()) == 0);

    emit ClassList()->activated(0);
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «5А.txt»: файл не найден.")});
    QCOMPARE(bed_.endings, QList<int>{1});
    // The week was emptied before the file was read: the message stands over no class.
    QCOMPARE(Line(0), QString());
}

void MainWindowTest::emptyClassName_data() {
    QTest::addColumn<QString>("registry");
    QTest::addColumn<bool>("namelessFile");  // whether ".txt" exists
    QTest::addColumn<QString>("firstLine");
    // Empty lines of the registry are not listed, so none can be chosen: a registry of only empty
    // lines holds no class, as an empty one.
    QTest::newRow("empty registry") << "" << false << "";
    QTest::newRow("only empty lines") << "\r\n\r\n" << false << "";
    QTest::newRow("empty registry, nameless class saved") << "" << true << "Пение";
    QTest::newRow("only empty lines, nameless class saved") << "\r\n\r\n" << true << "Пение";
}

void MainWindowTest::emptyClassName() {
    QFETCH(QString, registry);
    QFETCH(bool, namelessFile);
    QFETCH(QString, firstLine);
    bed_.WriteText("raspisaniy.txt", registry.toStdString());
    bed_.WriteText("5А.txt", kFirstClass);
    bed_.folder().Write("config.txt", kDesignColors);
    if (namelessFile) bed_.WriteText(".txt", "7:45\r\n 1\r\nПение\r\n");
    ui::MainWindow& form = StartForm();

    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.endings.isEmpty());
    QCOMPARE(form.week().classFile, std::string(".txt"));
    QCOMPARE(ClassList()->count(), 0);
    // No class is shown: the items that act on the class shown cannot be chosen.
    for (const char* name :
         {"editClassAction", "removeClassAction", "printAction", "previewAction", "pdfAction"})
        QVERIFY2(!Child<QAction>(&form, name)->isEnabled(), name);
    QVERIFY(EditorAction(&form)->isEnabled());
    QCOMPARE(Line(0), firstLine);
    for (int k = 1; k < 48; ++k) QCOMPARE(Line(k), QString());
    QTest::mouseClick(TimesButton(), Qt::LeftButton);
    QCOMPARE(Caption(1), namelessFile ? QStringLiteral("Понедельник (7:45)")
                                      : QStringLiteral("Понедельник ()"));
}

void MainWindowTest::exitWritesColourFile_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("foreApplied");  // whether a text colour is in effect
    QTest::addColumn<int>("fore");
    QTest::addColumn<QByteArray>("written");
    const QByteArray design(kDesignColors.c_str());
    QTest::newRow("button, nothing applied") << false << -2147483633 << false << 0 << design;
    QTest::newRow("menu, nothing applied") << true << -2147483633 << false << 0 << design;
    QTest::newRow("button, pair applied")
        << false << 16777215 << true << 255 << QByteArray(" 16777215 \r\n 255 \r\n");
    QTest::newRow("menu, system text colour applied")
        << true << 0 << true << -2147483640 << QByteArray(" 0 \r\n-2147483640 \r\n");
}

void MainWindowTest::exitWritesColourFile() {
    QFETCH(bool, fromMenu);
    QFETCH(int, back);
    QFETCH(bool, foreApplied);
    QFETCH(int, fore);
    QFETCH(QByteArray, written);
    WriteTwoClasses();
    bed_.folder().Write("config.txt", " 12345 \r\n 54321 \r\n");
    ui::MainWindow& form = StartForm();
    ui::SetBackColor(&form, back);
    bed_.ctx().state.appliedFore =
        foreApplied ? std::optional<std::int32_t>(fore) : std::optional<std::int32_t>();
    QAction* exitAction = Child<QAction>(&form, "exitAction");
    QPushButton* exitButton = Child<QPushButton>(&form, "exitButton");

    QTimer::singleShot(0, &form, [exitAction, exitButton, fromMenu] {
        if (fromMenu)
            exitAction->trigger();
        else
            QTest::mouseClick(exitButton, Qt::LeftButton);
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("config.txt")), written);
    QVERIFY(bed_.messages.isEmpty());
}

void MainWindowTest::exitReportsFailedWrite() {
    WriteTwoClasses();
    ui::MainWindow& form = StartForm();
    data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
        return step == data::WriteStep::Write ? ENOSPC : 0;
    });
    QPushButton* exitButton = Child<QPushButton>(&form, "exitButton");

    QTimer::singleShot(0, &form, [exitButton] { QTest::mouseClick(exitButton, Qt::LeftButton); });
    // The program still ends, and says that it did not end well.
    QVERIFY(QApplication::exec() != 0);
    QCOMPARE(
        bed_.messages,
        QStringList{QStringLiteral("Не удалось записать файл «config.txt»: на диске нет места.")});
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("config.txt")),
             QByteArray(kDesignColors.c_str()));
}

void MainWindowTest::menuOpensWindows_data() {
    QTest::addColumn<bool>("settings");
    QTest::newRow("Редактор расписаний") << false;
    QTest::newRow("Настройка") << true;
}

void MainWindowTest::menuOpensWindows() {
    QFETCH(bool, settings);
    WriteTwoClasses();
    bed_.WriteText("zvonki.txt",
                   "8:30\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nФизика\r\n");
    ui::MainWindow& form = StartForm();

    Child<QAction>(&form, settings ? "settingsAction" : "editorAction")->trigger();
    QWidget* opened = settings ? static_cast<QWidget*>(bed_.ctx().settingsWindow.data())
                               : static_cast<QWidget*>(bed_.ctx().editorWindow.data());
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QVERIFY(!form.isVisible());
    QVERIFY(bed_.messages.isEmpty());

    // Closing the window brings the main window back.
    opened->close();
    QVERIFY(form.isVisible());
    QVERIFY(form.isEnabled());
}

QString MainWindowTest::CopySample() {
    const QString sample = QFINDTESTDATA("../../sample/raspisaniy.txt");
    if (sample.isEmpty()) return {};
    const std::filesystem::path folder = std::filesystem::path(sample.toStdString()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt")
            std::filesystem::copy_file(entry.path(),
                                       bed_.folder().PathOf(entry.path().filename().string()));
    }
    return QString::fromStdString(folder.string());
}

void MainWindowTest::sampleSchoolOpens() {
    QVERIFY(!CopySample().isEmpty());
    ui::MainWindow& form = StartForm();

    QVERIFY(bed_.messages.isEmpty());
    // Each class was appended to the registry, so an empty line stands before each name; the
    // empty lines are not listed.
    QCOMPARE(Entries(ClassList()), (QStringList{"5А", "7Б", "9В", "11А"}));
    QCOMPARE(ClassList()->currentText(), QStringLiteral("11А"));
    QCOMPARE(form.week().classFile, std::string("11А.txt"));
    // Monday's seven lessons, as many as grade 11 may have.
    for (int row = 0; row < 7; ++row) QVERIFY(!Line(row).isEmpty());
    QCOMPARE(Line(7), QString());
    QCOMPARE(bed_.ctx().state.pending.back, data::kButtonFace);
    QCOMPARE(bed_.ctx().state.pending.fore, std::to_string(data::kButtonText));
    // Every class shows some lessons on Monday; 5А has no lessons on Saturday.
    for (int index : {0, 1, 2}) {
        emit ClassList()->activated(index);
        QVERIFY2(!Line(0).isEmpty(), qPrintable(ClassList()->itemText(index)));
    }
    emit ClassList()->activated(0);
    for (int row = 0; row < 8; ++row) QCOMPARE(Line(40 + row), QString());
    QVERIFY(bed_.messages.isEmpty());
}

void MainWindowTest::sampleSchoolIsWhatTheProgramWrites() {
    QVERIFY(!CopySample().isEmpty());
    const data::SchoolFolder& sample = bed_.ctx().folder;
    data::BellTimes bells;
    data::ReadBellFile(sample, bells);
    const std::vector<std::string> lessons = data::ReadLessonFile(sample);
    const std::vector<std::string> classes = data::ReadRegistry(sample);
    std::vector<std::pair<std::string, data::WeekPlan>> weeks;
    for (const std::string& name : classes) {
        if (!name.empty())
            weeks.emplace_back(name, data::ReadClassFile(sample, data::ClassFileName(name)));
    }
    QCOMPARE(weeks.size(), size_t{4});
    QVERIFY(std::is_sorted(lessons.begin(), lessons.end()));

    // The same school written anew by the program's own writers, in another folder.
    TempFolder fresh;
    const data::SchoolFolder written(fresh.path());
    // Written as a school is first made: no earlier files, so nothing to keep copies of but the
    // registry between its appends, which this comparison leaves out.
    data::SetMakingBackups(false);
    data::WriteBellFile(written, bells);
    data::WriteLessonFile(written, lessons);
    data::WriteColorNumbers(written, data::kButtonFace, data::kButtonText);
    for (const auto& [name, read] : weeks) {
        data::WeekPlan week = read;
        for (data::DayPlan& plan : week.days) {
            // The editor keeps a count as CountText; reading drops its leading space.
            const int count = static_cast<int>(data::NumberOf(plan.lessonCount));
            if (!plan.lessonCount.empty()) plan.lessonCount = data::CountText(count);
        }
        data::WriteClassFile(written, name, week);
        data::AppendToRegistry(written, name);
    }
    const std::optional<data::TeacherFile> teachers = data::ReadTeacherFile(sample);
    QVERIFY(teachers);
    data::TeacherFileOrder order;
    order.classes = classes;
    order.lessons = lessons;
    order.russianLess = [](const std::string& a, const std::string& b) { return a < b; };
    data::WriteTeacherFile(written, *teachers, order);
    data::SetMakingBackups(true);
    QCOMPARE(QString::fromStdString(fresh.List()), QString::fromStdString(bed_.folder().List()));
    for (const std::string& file :
         {std::string("raspisaniy.txt"), std::string("zvonki.txt"), std::string("uroki.txt"),
          std::string("config.txt"), std::string("uchitelya.txt")}) {
        QVERIFY2(fresh.Read(file) == bed_.folder().Read(file), file.c_str());
    }
    for (const auto& [name, read] : weeks) {
        const std::string file = data::ClassFileName(name);
        QVERIFY2(fresh.Read(file) == bed_.folder().Read(file), file.c_str());
    }
}

void MainWindowTest::classListShowsAtMostThirty() {
    std::string registry;
    for (int i = 1; i <= 40; ++i) {
        const std::string name = "Класс " + std::to_string(i);
        registry += name + "\r\n";
        bed_.WriteText(name + ".txt", "");
    }
    bed_.WriteText("raspisaniy.txt", registry);
    ui::MainWindow* main = bed_.StartMainWindow();
    main->show();
    auto* list = Child<QComboBox>(main, "classList");
    QCOMPARE(list->count(), 40);
    list->showPopup();
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    // Thirty entries on show and the rest by scrolling, as in the other drop-downs.
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    QVERIFY2(rows <= 30 && rows >= 29, qPrintable(QString::number(rows)));
    QVERIFY(view->verticalScrollBar()->isVisible());
    list->hidePopup();
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
