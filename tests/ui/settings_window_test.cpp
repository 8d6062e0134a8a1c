// The settings window: its palettes, the preview, what reaches "config.txt", and what "Ок " and
// "Отмена" leave on the windows.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <filesystem>

#include "data/color_file.h"
#include "data/school.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/support/caption_frame.h"
#include "ui/support/colors.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"

using testing_support::CancelButton;
using testing_support::Child;
using testing_support::DiscardClosedWindows;
using testing_support::OkButton;
using testing_support::SettingsAction;
using testing_support::UiTestBed;
using ui::SettingsWindow;

namespace {

// The design's pair as the sample school's file holds it.
const std::string kDesignFile = "-2147483633 \r\n-2147483630 \r\n";

// The screen colour of a 0x00BBGGRR value.
QRgb Rgb(std::int32_t value) {
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::optional<std::int32_t> Property(const QWidget* widget, const char* name) {
    QVariant v = widget->property(name);
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

// The colour values and palettes of the main window's coloured elements, one line each.
QStringList MainWindowLook(QWidget* main) {
    QStringList look;
    for (const QString name : {"", "dayGroup1", "dayGroup3", "dayGroup6", "classListLabel",
                               "lessonLine0", "lessonLine47"}) {
        QWidget* element = name.isEmpty() ? main : main->findChild<QWidget*>(name);
        if (!element) return {name + " missing"};
        look << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(name, element->property("backColor").toString(),
                         element->property("foreColor").toString(),
                         element->palette().color(QPalette::Window).name(),
                         element->palette().color(QPalette::WindowText).name())
                    .arg(element->autoFillBackground());
    }
    return look;
}

// The controls of the settings window, by their names.
QGroupBox* BackGroup(const QWidget* form) { return Child<QGroupBox>(form, "backGroup"); }
QGroupBox* ForeGroup(const QWidget* form) { return Child<QGroupBox>(form, "foreGroup"); }
QLineEdit* BackBox(const QWidget* form) { return Child<QLineEdit>(form, "backBox"); }
QLineEdit* ForeBox(const QWidget* form) { return Child<QLineEdit>(form, "foreBox"); }
// Swatch 0..47 of the background palette and of the text palette.
QPushButton* BackSwatch(const QWidget* form, int k) {
    return Child<QPushButton>(form, QStringLiteral("backSwatch%1").arg(k));
}
QPushButton* ForeSwatch(const QWidget* form, int k) {
    return Child<QPushButton>(form, QStringLiteral("foreSwatch%1").arg(k));
}

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design();
    void swatches_data();
    void swatches();
    void backgroundPick_data();
    void backgroundPick();
    void textPickWritesNothing();
    void textThenBackgroundKeepsTheText();
    void confirmWithoutPickingAppliesTheFilesPair();
    void cancelAfterPickingLeavesTheWindows();
    void closeBoxShowsTheMainWindow();
    void failedBackgroundWriteKeepsThePick_data();
    void failedBackgroundWriteKeepsThePick();
    void failedConfirmKeepsTheWindow();

  private:
    // Opens the settings window from the main window's menu; the program starts first, reading
    // a colour file holding `config`, when it has not yet.
    SettingsWindow* Open(const std::string& config);
    // Opens it again from the main window's menu.
    SettingsWindow* Reopen();

    UiTestBed bed_;
};

void SettingsWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void SettingsWindowTest::init() {
    bed_.Begin();
    // A school with one class, so the main window has a week to show.
    bed_.WriteOneClassSchool();
}

void SettingsWindowTest::cleanup() { bed_.End(); }

SettingsWindow* SettingsWindowTest::Open(const std::string& config) {
    bed_.folder().Write("config.txt", config);
    if (!bed_.ctx().mainWindow) bed_.StartMainWindow();
    return Reopen();
}

SettingsWindow* SettingsWindowTest::Reopen() {
    SettingsAction(bed_.ctx().mainWindow)->trigger();
    return bed_.ctx().settingsWindow;
}

void SettingsWindowTest::design() {
    SettingsWindow* form = Open(kDesignFile);
    QCOMPARE(form->windowTitle(), QStringLiteral("Настройки"));
    QCOMPARE(form->size(), QSize(332, 240));
    QVERIFY(form->minimumSize() != form->maximumSize());  // the border is sizable
    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowSystemMenuHint)));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(bed_.ctx().settingsWindow.data(), form);

    struct Group {
        QGroupBox* group;
        QString caption;
        int x;
    };
    for (const Group& g : {Group{BackGroup(form), QStringLiteral("Цвет фона"), 8},
                           Group{ForeGroup(form), QStringLiteral("Цвет шрифта"), 168}}) {
        QCOMPARE(g.group->title(), g.caption);
        // Drawn like the other windows' groups, the caption on the frame's top edge.
        QVERIFY(qobject_cast<ui::CaptionFrame*>(g.group));
        QCOMPARE(g.group->geometry(), QRect(g.x, 24, 145, 161));
        QVERIFY(g.group->font().underline());
    }
    // Both groups are the window's own, found by the names colouring uses.
    QCOMPARE(BackGroup(form)->parentWidget(), form);
    QCOMPARE(ForeGroup(form)->parentWidget(), form);
    // The background box is the window's own, in front of the background group; the text
    // colour box is in the text group.
    QCOMPARE(BackBox(form)->parentWidget(), form);
    QCOMPARE(BackBox(form)->geometry(), QRect(16, 152, 129, 25));
    QVERIFY(form->childAt(20, 160) == BackBox(form) ||
            BackBox(form)->isAncestorOf(form->childAt(20, 160)));
    QCOMPARE(ForeBox(form)->parentWidget(), ForeGroup(form));
    QCOMPARE(ForeBox(form)->geometry(), QRect(8, 128, 129, 25));
    QVERIFY(!ForeBox(form)->font().underline());
    QVERIFY(BackBox(form)->text().isEmpty() && ForeBox(form)->text().isEmpty());
    QCOMPARE(OkButton(form)->text(), QStringLiteral("Ок "));
    QCOMPARE(OkButton(form)->geometry(), QRect(56, 208, 97, 25));
    QCOMPARE(CancelButton(form)->text(), QStringLiteral("Отмена"));
    QCOMPARE(CancelButton(form)->geometry(), QRect(168, 208, 97, 25));
}

void SettingsWindowTest::swatches_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("value");
    QTest::newRow("first: white") << 0 << 0xFFFFFF;
    QTest::newRow("end of the first row") << 7 << 0xFFC0FF;
    QTest::newRow("first of the second row") << 8 << 0xE0E0E0;
    QTest::newRow("red of the third row") << 17 << 0x0000FF;
    QTest::newRow("orange of the fourth row") << 26 << 0x0040C0;
    QTest::newRow("blue of the fifth row") << 38 << 0x800000;
    QTest::newRow("black") << 40 << 0x000000;
    QTest::newRow("last") << 47 << 0x400040;
}

void SettingsWindowTest::swatches() {
    QFETCH(int, k);
    QFETCH(int, value);
    SettingsWindow* form = Open(kDesignFile);
    QCOMPARE(BackGroup(form)->findChildren<QPushButton*>().size(), 48);
    QCOMPARE(ForeGroup(form)->findChildren<QPushButton*>().size(), 48);
    const QRect place(8 + 16 * (k % 8), 24 + 16 * (k / 8), 17, 17);
    // The same colour in both palettes, as the window hands it out.
    QCOMPARE(SettingsWindow::SwatchColor(k), value);
    for (QPushButton* swatch : {BackSwatch(form, k), ForeSwatch(form, k)}) {
        QGroupBox* group = swatch == BackSwatch(form, k) ? BackGroup(form) : ForeGroup(form);
        QCOMPARE(swatch->parentWidget(), group);
        QCOMPARE(swatch->geometry(), place);
        // The swatch named k is the one standing at place k of its palette.
        QCOMPARE(group->childAt(place.center()), swatch);
        QVERIFY(swatch->text().isEmpty());
        QCOMPARE(Property(swatch, "backColor"), std::optional<std::int32_t>(value));
        // What the user sees: the middle of the swatch in its colour.
        const QImage image = swatch->grab().toImage();
        QCOMPARE(QColor(image.pixel(8, 8)).rgb(), Rgb(value));
    }
}

void SettingsWindowTest::backgroundPick_data() {
    QTest::addColumn<std::string>("config");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::string>("written");
    // The pending text colour afterwards: the second line exactly as it stood, spaces included.
    QTest::addColumn<std::string>("pendingFore");
    QTest::newRow("white over the design pair")
        << kDesignFile << 0 << 16777215 << std::string(" 16777215 \r\n-2147483630 \r\n")
        << std::string("-2147483630 ");
    QTest::newRow("second line written back with its spaces")
        << std::string(" 255 \r\n   65280   \r\n") << 40 << 0
        << std::string(" 0 \r\n   65280   \r\n") << std::string("   65280   ");
    QTest::newRow("a file of one line gets the pending text colour")
        << std::string(" 255 \r\n") << 17 << 255 << std::string(" 255 \r\n-2147483630\r\n")
        << std::string("-2147483630");
}

void SettingsWindowTest::backgroundPick() {
    QFETCH(std::string, config);
    QFETCH(int, k);
    QFETCH(int, value);
    QFETCH(std::string, written);
    QFETCH(std::string, pendingFore);
    SettingsWindow* form = Open(config);
    BackSwatch(form, k)->click();
    QCOMPARE(bed_.folder().Read("config.txt"), written);
    QCOMPARE(BackBox(form)->text(), QString::number(value));
    QCOMPARE(bed_.ctx().state.pending.back, value);
    QCOMPARE(bed_.ctx().state.pending.fore, pendingFore);
    for (QWidget* element : {static_cast<QWidget*>(form), static_cast<QWidget*>(BackGroup(form)),
                             static_cast<QWidget*>(ForeGroup(form))}) {
        QCOMPARE(ui::BackColorOf(element), value);
        QCOMPARE(element->palette().color(QPalette::Window).rgb(), Rgb(value));
        QVERIFY(element->autoFillBackground());
    }
    QVERIFY(bed_.messages.isEmpty());
}

void SettingsWindowTest::textPickWritesNothing() {
    SettingsWindow* form = Open(kDesignFile);
    ForeSwatch(form, 22)->click();  // 0xFF0000, blue
    QCOMPARE(ForeBox(form)->text(), QStringLiteral("16711680"));
    QCOMPARE(bed_.ctx().state.pending.fore, std::string("16711680"));
    for (QWidget* element : {static_cast<QWidget*>(form), static_cast<QWidget*>(BackGroup(form)),
                             static_cast<QWidget*>(ForeGroup(form))}) {
        QCOMPARE(ui::ForeColorOf(element), 0xFF0000);
        QCOMPARE(element->palette().color(QPalette::WindowText).rgb(), qRgb(0, 0, 255));
    }
    // The boxes and buttons keep their own text colours.
    QCOMPARE(ForeBox(form)->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
    QCOMPARE(OkButton(form)->palette().color(QPalette::ButtonText),
             QApplication::palette().color(QPalette::ButtonText));
    QCOMPARE(bed_.folder().Read("config.txt"), kDesignFile);
}

void SettingsWindowTest::textThenBackgroundKeepsTheText() {
    SettingsWindow* form = Open(kDesignFile);
    ForeSwatch(form, 0)->click();   // white text
    BackSwatch(form, 33)->click();  // 0x000080 background
    QCOMPARE(bed_.ctx().state.pending.fore, std::string("16777215"));
    QCOMPARE(ForeBox(form)->text(), QStringLiteral("16777215"));
    QCOMPARE(bed_.folder().Read("config.txt"), std::string(" 128 \r\n-2147483630 \r\n"));
    OkButton(form)->click();
    QCOMPARE(bed_.folder().Read("config.txt"), std::string(" 128 \r\n16777215\r\n"));
    QCOMPARE(bed_.ctx().state.appliedBack, std::optional<std::int32_t>(128));
    QCOMPARE(bed_.ctx().state.appliedFore, std::optional<std::int32_t>(16777215));
}

void SettingsWindowTest::confirmWithoutPickingAppliesTheFilesPair() {
    // A background picked and then cancelled stays in the file and the main window rereads it;
    // the next "Ок " applies it with the file's text colour, not the cancelled text pick.
    SettingsWindow* form = Open(" 8421504 \r\n 65535 \r\n");
    BackSwatch(form, 17)->click();
    ForeSwatch(form, 0)->click();
    CancelButton(form)->click();
    DiscardClosedWindows();
    QPointer<SettingsWindow> again = Reopen();
    QVERIFY(BackBox(again)->text().isEmpty() && ForeBox(again)->text().isEmpty());
    OkButton(again)->click();
    DiscardClosedWindows();
    QVERIFY(again.isNull());
    QVERIFY(bed_.ctx().settingsWindow.isNull());
    QCOMPARE(bed_.ctx().state.appliedBack, std::optional<std::int32_t>(255));
    QCOMPARE(bed_.ctx().state.appliedFore, std::optional<std::int32_t>(65535));
    QCOMPARE(bed_.folder().Read("config.txt"), std::string(" 255 \r\n65535\r\n"));
    ui::MainWindow* main = bed_.ctx().mainWindow;
    auto* thursday = Child<QGroupBox>(main, "dayGroup4");
    QCOMPARE(ui::BackColorOf(main), 255);
    QCOMPARE(ui::BackColorOf(thursday), 255);
    QCOMPARE(ui::ForeColorOf(thursday), 65535);
    QCOMPARE(thursday->palette().color(QPalette::WindowText).rgb(), qRgb(255, 255, 0));
    QVERIFY(main->isVisible());
    QVERIFY(main->isEnabled());
}

void SettingsWindowTest::cancelAfterPickingLeavesTheWindows() {
    QPointer<SettingsWindow> form = Open(kDesignFile);
    const QStringList before = MainWindowLook(bed_.ctx().mainWindow);
    BackSwatch(form, 20)->click();
    ForeSwatch(form, 40)->click();
    CancelButton(form)->click();
    DiscardClosedWindows();
    QVERIFY(form.isNull());
    // The background pick is in the file and pending again, but no window took it.
    QCOMPARE(bed_.folder().Read("config.txt"), std::string(" 65280 \r\n-2147483630 \r\n"));
    QCOMPARE(bed_.ctx().state.pending.back, 65280);
    QCOMPARE(MainWindowLook(bed_.ctx().mainWindow), before);
    QCOMPARE(bed_.ctx().state.appliedBack, std::optional<std::int32_t>(data::kButtonFace));
    QCOMPARE(bed_.ctx().state.appliedFore, std::optional<std::int32_t>(data::kButtonText));
    QVERIFY(bed_.ctx().mainWindow->isVisible());
    QVERIFY(bed_.ctx().mainWindow->isEnabled());
}

void SettingsWindowTest::closeBoxShowsTheMainWindow() {
    QPointer<SettingsWindow> form = Open(kDesignFile);
    QVERIFY(form->close());
    DiscardClosedWindows();
    QVERIFY(form.isNull());
    QVERIFY(bed_.ctx().mainWindow->isVisible());
    QVERIFY(bed_.ctx().mainWindow->isEnabled());
    QCOMPARE(bed_.folder().Read("config.txt"), kDesignFile);
}

void SettingsWindowTest::failedBackgroundWriteKeepsThePick_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("verb");
    QTest::newRow("file missing") << "missing" << QStringLiteral("открыть");
    QTest::newRow("a folder in its place") << "folder" << QStringLiteral("открыть");
    QTest::newRow("disk full") << "full" << QStringLiteral("записать");
}

void SettingsWindowTest::failedBackgroundWriteKeepsThePick() {
    QFETCH(QString, how);
    QFETCH(QString, verb);
    QPointer<SettingsWindow> form = Open(kDesignFile);
    const std::string config = bed_.folder().PathOf("config.txt");
    std::filesystem::remove(config);
    if (how == "folder") std::filesystem::create_directory(config);
    if (how == "full") {
        bed_.folder().Write("config.txt", kDesignFile);
        data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
            return step == data::WriteStep::Write ? ENOSPC : 0;
        });
    }
    BackSwatch(form, 0)->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(verb) && bed_.messages[0].contains("config.txt"),
             qPrintable(bed_.messages[0]));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!form.isNull() && form->isVisible());
    QCOMPARE(BackBox(form)->text(), QStringLiteral("16777215"));
    QCOMPARE(bed_.ctx().state.pending.back, 16777215);
    if (how == "full") QCOMPARE(bed_.folder().Read("config.txt"), kDesignFile);
}

void SettingsWindowTest::failedConfirmKeepsTheWindow() {
    QPointer<SettingsWindow> form = Open(kDesignFile);
    ForeSwatch(form, 17)->click();
    data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
        return step == data::WriteStep::Rename ? EIO : 0;
    });
    OkButton(form)->click();
    DiscardClosedWindows();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains("config.txt"));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!form.isNull() && form->isVisible());
    QCOMPARE(bed_.folder().Read("config.txt"), kDesignFile);
    // The colours were set before the write; confirming again once the disk is back writes them.
    QCOMPARE(bed_.ctx().state.appliedFore, std::optional<std::int32_t>(255));
    data::SetWriteFaultHook({});
    OkButton(form)->click();
    DiscardClosedWindows();
    QVERIFY(form.isNull());
    QCOMPARE(bed_.folder().Read("config.txt"), std::string("-2147483633 \r\n255\r\n"));
}

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
