// Applying a colour pair: which elements of which window take it, the pair in effect for
// windows opened later and after a restart, and what reaches "config.txt".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/bell_file.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/school.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/colors.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/lesson_list_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/restore_window.h"
#include "ui/windows/settings_window.h"

using testing_support::BellTimesButton;
using testing_support::CancelButton;
using testing_support::Child;
using testing_support::DiscardClosedWindows;
using testing_support::EditorAction;
using testing_support::OkButton;
using testing_support::SettingsAction;
using testing_support::UiTestBed;

namespace {

const std::string kDesignFile = "-2147483633 \r\n-2147483630 \r\n";

// One element that takes colours, as the windows' designs list them.
struct Colored {
    QString name;  // empty: the window itself
    bool back;
    bool fore;
    bool transparent = false;
};

// The object names of the program's five windows.
const QStringList kWindowNames = {"mainWindow", "editorWindow", "settingsWindow",
                                  "lessonListWindow", "bellWindow"};

std::vector<Colored> TableOf(const QString& window) {
    std::vector<Colored> table;
    // Elements named "<name><first>".."<name><first + count - 1>".
    auto numbered = [&](const QString& name, int first, int count, bool back, bool transparent) {
        for (int i = first; i < first + count; ++i)
            table.push_back({QStringLiteral("%1%2").arg(name).arg(i), back, true, transparent});
    };
    if (window == "mainWindow") {
        table.push_back({"", true, false});
        numbered("dayGroup", 1, 6, true, false);
        table.push_back({"classListLabel", true, true});
        numbered("lessonLine", 0, 48, true, true);
    } else if (window == "editorWindow") {
        table.push_back({"", true, true});
        table.push_back({"dayGroup", true, true});
        // The labels take the text colour only.
        table.push_back({"startTimeLabel", false, true});
        numbered("lessonLabel", 1, 8, false, false);
        table.push_back({"classNameLabel", false, true});
    } else if (window == "settingsWindow") {
        table = {{"", true, true}, {"backGroup", true, true}, {"foreGroup", true, true}};
    } else if (window == "lessonListWindow") {
        table = {{"", true, true}};
    } else if (window == "bellWindow") {
        table = {
            {"", true, true}, {"firstShiftGroup", true, true}, {"secondShiftGroup", true, true}};
        numbered("firstShiftLabel", 1, 8, true, false);
        numbered("secondShiftLabel", 1, 8, true, false);
    } else if (window == "restoreWindow") {
        // The preview's captions and lines are transparent over the window.
        table = {{"", true, true},
                 {"previewTitle", true, true, true},
                 {"previewNamesCaption", true, true, true},
                 {"previewMessage", true, true, true}};
        numbered("previewDay", 1, 6, true, false);
        numbered("previewLine", 0, 48, true, true);
        numbered("previewShift", 1, 2, true, false);
        numbered("previewBell", 0, 16, true, true);
    }
    return table;
}

// What an element shows and keeps of its colours: the background as it shows now, the text
// colour as it shows while the element is enabled.
struct Look {
    QVariant back, fore;
    QColor window, windowText, button, buttonText, base, text;
    bool filled;
};

Look LookOf(const QWidget* w) {
    const QPalette p = w->palette();
    return {w->property("backColor"),  w->property("foreColor"),
            p.color(QPalette::Window), p.color(QPalette::Active, QPalette::WindowText),
            p.color(QPalette::Button), p.color(QPalette::ButtonText),
            p.color(QPalette::Base),   p.color(QPalette::Text),
            w->autoFillBackground()};
}

using Snapshot = std::map<const QWidget*, Look>;

Snapshot SnapshotOf(QWidget* window) {
    Snapshot snapshot{{window, LookOf(window)}};
    for (const QWidget* child : window->findChildren<QWidget*>()) snapshot[child] = LookOf(child);
    return snapshot;
}

// The colours of the elements of a window's table, one line each.
QStringList TableLook(QWidget* window) {
    QStringList lines;
    for (const Colored& c : TableOf(window->objectName())) {
        const QWidget* element = c.name.isEmpty() ? window : window->findChild<QWidget*>(c.name);
        if (!element) return {c.name + " missing"};
        const Look look = LookOf(element);
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(c.name, look.back.toString(), look.fore.toString(), look.window.name(),
                          look.windowText.name())
                     .arg(look.filled);
    }
    return lines;
}

QColor Screen(std::int32_t value) { return ui::ScreenColor(value); }

// Checks that `window` shows `back` and `fore` exactly on the elements of its table, and that
// everything else (buttons, combo boxes, text boxes above all) looks as in `before`. A colour
// not given is expected to be left as it was.
void CheckColored(QWidget* window, const Snapshot& before, std::optional<std::int32_t> back,
                  std::optional<std::int32_t> fore) {
    const QString name = window->objectName();
    const std::vector<Colored> table = TableOf(name);
    QVERIFY2(!table.empty(), qPrintable(name));
    std::map<const QWidget*, Colored> listed;
    for (const Colored& c : table) {
        QWidget* element = c.name.isEmpty() ? window : window->findChild<QWidget*>(c.name);
        QVERIFY2(element, qPrintable(name + " has no " + c.name));
        listed[element] = c;
        const QString where = name + " " + c.name;
        const Look now = LookOf(element);
        const Look& was = before.at(element);
        if (c.back && back) {
            QCOMPARE(ui::BackColorOf(element), *back);
            QVERIFY2(now.window == Screen(*back), qPrintable(where));
            QVERIFY2(now.filled == !c.transparent, qPrintable(where));
        } else {
            QVERIFY2(now.back == was.back && now.filled == was.filled, qPrintable(where));
        }
        if (c.fore && fore) {
            QCOMPARE(ui::ForeColorOf(element), *fore);
            QVERIFY2(now.windowText == Screen(*fore), qPrintable(where));
        } else {
            QVERIFY2(now.fore == was.fore, qPrintable(where));
        }
    }
    int controls = 0;
    for (const auto& [widget, was] : before) {
        if (listed.count(widget)) continue;
        const Look now = LookOf(widget);
        const QString where =
            name + " " + widget->objectName() + " " + widget->metaObject()->className();
        QVERIFY2(now.back == was.back && now.fore == was.fore, qPrintable(where));
        QVERIFY2(now.button == was.button && now.buttonText == was.buttonText &&
                     now.base == was.base && now.text == was.text,
                 qPrintable(where));
        if (qobject_cast<const QAbstractButton*>(widget) ||
            qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget))
            ++controls;
    }
    QVERIFY2(controls > 0, qPrintable(name));
}

}  // namespace

class ApplyColorsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyOpenWindowTakesThePair();
    void anOpenRestoreWindowTakesThePair();
    void aTextColourThatIsNotANumber();
    void closedWindowsAreNotCreated();
    void windowsOpenedLaterTakeThePair_data();
    void windowsOpenedLaterTakeThePair();
    void withoutAPairNewWindowsKeepTheirDesign();
    void reopenedBellWindowKeepsTheColours();
    void storedPairAtStartUp_data();
    void storedPairAtStartUp();
    void restartShowsTheSamePair();

  private:
    // Starts the program on a colour file holding `config`.
    ui::MainWindow* Start(const std::string& config);

    UiTestBed bed_;
};

void ApplyColorsTest::initTestCase() { UiTestBed::SetUpApplication(); }

void ApplyColorsTest::init() {
    bed_.Begin();
    bed_.WriteOneClassSchool();
    data::WriteBellFile(bed_.ctx().folder, data::BellTimes{});
    data::WriteLessonFile(bed_.ctx().folder, {"Математика", "Чтение"});
}

void ApplyColorsTest::cleanup() {
    bed_.End();
    QVERIFY(bed_.messages.isEmpty());
}

ui::MainWindow* ApplyColorsTest::Start(const std::string& config) {
    bed_.folder().Write("config.txt", config);
    return bed_.StartMainWindow();
}

void ApplyColorsTest::everyOpenWindowTakesThePair() {
    Start(kDesignFile);
    new ui::EditorWindow(bed_.ctx());
    new ui::SettingsWindow(bed_.ctx());
    new ui::LessonListWindow(bed_.ctx());
    new ui::BellWindow(bed_.ctx());
    const std::vector<QWidget*> windows = {bed_.ctx().mainWindow, bed_.ctx().editorWindow,
                                           bed_.ctx().settingsWindow, bed_.ctx().lessonListWindow,
                                           bed_.ctx().bellWindow};
    std::vector<Snapshot> before;
    for (QWidget* window : windows) before.push_back(SnapshotOf(window));

    ui::ApplyColors(bed_.ctx(), 0x404000, " 65535 ");

    for (size_t i = 0; i < windows.size(); ++i)
        CheckColored(windows[i], before[i], 0x404000, 65535);
    // The main window keeps its own text colour, and its menu bar the system's colours.
    QCOMPARE(ui::ForeColorOf(bed_.ctx().mainWindow), data::kMainWindowText);
    const QWidget* bar = bed_.ctx().mainWindow->menuWidget();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        QCOMPARE(bar->palette().color(role), QApplication::palette(bar).color(role));
    QCOMPARE(bed_.ctx().state.appliedBack, std::optional<std::int32_t>(0x404000));
    QCOMPARE(bed_.ctx().state.appliedFore, std::optional<std::int32_t>(65535));
    QCOMPARE(bed_.folder().Read("config.txt"), std::string(" 4210688 \r\n 65535 \r\n"));
}

void ApplyColorsTest::anOpenRestoreWindowTakesThePair() {
    Start(kDesignFile);
    QPointer<ui::RestoreWindow> restore = new ui::RestoreWindow(bed_.ctx());
    const Snapshot before = SnapshotOf(restore);

    ui::ApplyColors(bed_.ctx(), 0x404000, " 65535 ");

    CheckColored(restore, before, 0x404000, 65535);
    // Once closed and gone, the window is no longer coloured; the others still are.
    restore->close();
    DiscardClosedWindows();
    QVERIFY(restore.isNull());
    ui::ApplyColors(bed_.ctx(), 255, "0");
    QCOMPARE(ui::BackColorOf(bed_.ctx().mainWindow), 255);
}

void ApplyColorsTest::aTextColourThatIsNotANumber() {
    Start(kDesignFile);
    new ui::SettingsWindow(bed_.ctx());
    ui::ApplyColors(bed_.ctx(), 255, "65280");
    const Snapshot main = SnapshotOf(bed_.ctx().mainWindow);
    const Snapshot settings = SnapshotOf(bed_.ctx().settingsWindow);

    ui::ApplyColors(bed_.ctx(), 16711680, "зелёный");

    CheckColored(bed_.ctx().mainWindow, main, 16711680, std::nullopt);
    CheckColored(bed_.ctx().settingsWindow, settings, 16711680, std::nullopt);
    QCOMPARE(ui::ForeColorOf(Child<QWidget>(bed_.ctx().mainWindow, "dayGroup2")), 65280);
    QCOMPARE(bed_.ctx().state.appliedFore, std::nullopt);
    QCOMPARE(bed_.folder().Read("config.txt"),
             std::string(" 16711680 \r\n\xE7\xE5\xEB\xB8\xED\xFB\xE9\r\n"));
}

void ApplyColorsTest::closedWindowsAreNotCreated() {
    Start(kDesignFile);
    new ui::SettingsWindow(bed_.ctx());
    // Windows that are not open read nothing: their files may be gone.
    std::filesystem::remove(bed_.folder().PathOf("zvonki.txt"));
    std::filesystem::remove(bed_.folder().PathOf("uroki.txt"));
    ui::ApplyColors(bed_.ctx(), 255, "0");
    QVERIFY(bed_.ctx().editorWindow.isNull());
    QVERIFY(bed_.ctx().lessonListWindow.isNull());
    QVERIFY(bed_.ctx().bellWindow.isNull());
    for (const QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() == "mainWindow" || window->objectName() == "settingsWindow" ||
                !kWindowNames.contains(window->objectName()));
}

void ApplyColorsTest::windowsOpenedLaterTakeThePair_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("editor") << "editorWindow";
    QTest::newRow("settings") << "settingsWindow";
    QTest::newRow("lesson list window") << "lessonListWindow";
    QTest::newRow("bell window") << "bellWindow";
}

void ApplyColorsTest::windowsOpenedLaterTakeThePair() {
    QFETCH(QString, window);
    Start(kDesignFile);
    ui::ApplyColors(bed_.ctx(), 0x808000, "16777215");
    // The same window made in a context of the same school where no pair was applied shows its
    // design.
    ui::AppContext design;
    design.folder = bed_.ctx().folder;
    auto make = [&window](ui::AppContext& ctx) -> QWidget* {
        if (window == "editorWindow") return new ui::EditorWindow(ctx);
        if (window == "settingsWindow") return new ui::SettingsWindow(ctx);
        if (window == "lessonListWindow") return new ui::LessonListWindow(ctx);
        return new ui::BellWindow(ctx);
    };
    std::unique_ptr<QWidget> plain(make(design));
    QWidget* made = make(bed_.ctx());
    // Element by element, the window made after applying differs from its design only where the
    // table says.
    Snapshot designLook;
    const auto plainWidgets = plain->findChildren<QWidget*>();
    const auto madeWidgets = made->findChildren<QWidget*>();
    QCOMPARE(madeWidgets.size(), plainWidgets.size());
    designLook[made] = LookOf(plain.get());
    for (qsizetype i = 0; i < madeWidgets.size(); ++i)
        designLook[madeWidgets[i]] = LookOf(plainWidgets[i]);
    CheckColored(made, designLook, 0x808000, 16777215);
}

void ApplyColorsTest::withoutAPairNewWindowsKeepTheirDesign() {
    auto* bells = new ui::BellWindow(bed_.ctx());
    const Snapshot before = SnapshotOf(bells);
    ui::ColorNewWindow(bed_.ctx().state, bells->coloredElements());
    for (const auto& [widget, was] : before) {
        const Look now = LookOf(widget);
        QVERIFY(now.back == was.back && now.fore == was.fore && now.window == was.window &&
                now.windowText == was.windowText);
    }
    QVERIFY(!bells->property("backColor").isValid());
}

void ApplyColorsTest::reopenedBellWindowKeepsTheColours() {
    Start(kDesignFile);
    ui::ApplyColors(bed_.ctx(), 0x400000, "65535");
    EditorAction(bed_.ctx().mainWindow)->trigger();
    QVERIFY(bed_.ctx().editorWindow);
    for (int opening = 1; opening <= 2; ++opening) {
        BellTimesButton(bed_.ctx().editorWindow)->click();
        QPointer<ui::BellWindow> bells = bed_.ctx().bellWindow;
        QVERIFY(bells);
        auto* sixthRow = Child<QLabel>(bells, "secondShiftLabel6");
        QCOMPARE(ui::BackColorOf(bells), 0x400000);
        QCOMPARE(ui::BackColorOf(Child<QWidget>(bells, "secondShiftGroup")), 0x400000);
        QCOMPARE(ui::ForeColorOf(sixthRow), 65535);
        QCOMPARE(sixthRow->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(bells->palette().color(QPalette::Window), QColor(0, 0, 0x40));
        CancelButton(bells)->click();
        DiscardClosedWindows();
        QVERIFY(bells.isNull());
    }
    QCOMPARE(ui::BackColorOf(Child<QWidget>(bed_.ctx().editorWindow, "dayGroup")), 0x400000);
}

void ApplyColorsTest::storedPairAtStartUp_data() {
    QTest::addColumn<std::string>("config");
    QTest::addColumn<int>("back");
    QTest::addColumn<std::optional<std::int32_t>>("fore");
    QTest::newRow("both numbers") << std::string(" 4210688 \r\n   65535  \r\n") << 4210688
                                  << std::optional<std::int32_t>(65535);
    QTest::newRow("the design pair")
        << kDesignFile << data::kButtonFace << std::optional<std::int32_t>(data::kButtonText);
    QTest::newRow("a text colour that is not a number")
        << std::string(" 255 \r\nкрасный\r\n") << 255 << std::optional<std::int32_t>();
}

void ApplyColorsTest::storedPairAtStartUp() {
    QFETCH(std::string, config);
    QFETCH(int, back);
    QFETCH(std::optional<std::int32_t>, fore);
    bed_.folder().Write("config.txt", config);
    // The main window as made, before its first activation.
    auto* main = new ui::MainWindow(bed_.ctx());
    const Snapshot before = SnapshotOf(main);
    main->Start();
    CheckColored(main, before, back, fore);
    QCOMPARE(bed_.ctx().state.appliedBack, std::optional<std::int32_t>(back));
    QCOMPARE(bed_.ctx().state.appliedFore, fore);
    QCOMPARE(bed_.folder().Read("config.txt"), config);
}

void ApplyColorsTest::restartShowsTheSamePair() {
    ui::MainWindow* main = Start(kDesignFile);
    SettingsAction(main)->trigger();
    ui::SettingsWindow* settings = bed_.ctx().settingsWindow;
    QVERIFY(settings);
    Child<QPushButton>(settings, "foreSwatch0")->click();
    Child<QPushButton>(settings, "backSwatch44")->click();
    OkButton(settings)->click();
    DiscardClosedWindows();
    const QStringList shown = TableLook(main);
    Child<QAction>(main, "exitAction")->trigger();
    QCOMPARE(bed_.folder().Read("config.txt"), std::string(" 16384 \r\n 16777215 \r\n"));
    delete main;

    // The next run: a new main window reading the file the last one wrote.
    bed_.NewContext();
    auto* next = new ui::MainWindow(bed_.ctx());
    const Snapshot design = SnapshotOf(next);
    next->Start();
    CheckColored(next, design, 16384, 16777215);
    QCOMPARE(TableLook(next), shown);
}

QTEST_MAIN(ApplyColorsTest)
#include "apply_colors_test.moc"
