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
#include "data/text_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "ui/app_context.h"
#include "ui/caption_frame.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

using testing_support::DiscardClosedWindows;
using testing_support::ReadBytes;
using testing_support::UiTestBed;
using testing_support::WriteBytes;
using ui::Form3;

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
    for (const QString name :
         {"", "Frame1", "Frame3", "Frame6", "Label2", "Label1_0", "Label1_47"}) {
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
    Form3* Open(const std::string& config);
    // Opens it again from the main window's menu.
    Form3* Reopen();

    UiTestBed bed_;
};

void SettingsWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void SettingsWindowTest::init() {
    bed_.Begin();
    // A school with one class, so the main window has a week to show.
    WriteBytes("raspisaniy.txt", "\r\n5a\r\n");
    WriteBytes("5a.txt", "");
}

void SettingsWindowTest::cleanup() { bed_.End(); }

Form3* SettingsWindowTest::Open(const std::string& config) {
    WriteBytes("config.txt", config);
    if (!bed_.ctx().form1) (new ui::Form1(bed_.ctx()))->Start();
    return Reopen();
}

Form3* SettingsWindowTest::Reopen() {
    bed_.ctx().form1->Nastr->trigger();
    return bed_.ctx().form3;
}

void SettingsWindowTest::design() {
    Form3* form = Open(kDesignFile);
    QCOMPARE(form->windowTitle(), QStringLiteral("Настройки"));
    QCOMPARE(form->size(), QSize(332, 240));
    QVERIFY(form->minimumSize() != form->maximumSize());  // the border is sizable
    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowSystemMenuHint)));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(bed_.ctx().form3.data(), form);

    struct Group {
        QGroupBox* group;
        QString caption;
        int x;
    };
    for (const Group& g : {Group{form->Frame1, QStringLiteral("Цвет фона"), 8},
                           Group{form->Frame2, QStringLiteral("Цвет шрифта"), 168}}) {
        QCOMPARE(g.group->title(), g.caption);
        // Drawn like the other windows' groups, the caption on the frame's top edge.
        QVERIFY(qobject_cast<ui::CaptionFrame*>(g.group));
        QCOMPARE(g.group->geometry(), QRect(g.x, 24, 145, 161));
        QVERIFY(g.group->font().underline());
    }
    QCOMPARE(form->findChild<QGroupBox*>(QStringLiteral("Frame1")), form->Frame1);
    QCOMPARE(form->findChild<QGroupBox*>(QStringLiteral("Frame2")), form->Frame2);
    // Text1 is the window's own, in front of the background group; Text2 is in the text group.
    QCOMPARE(form->Text1->parentWidget(), form);
    QCOMPARE(form->Text1->geometry(), QRect(16, 152, 129, 25));
    QVERIFY(form->childAt(20, 160) == form->Text1 ||
            form->Text1->isAncestorOf(form->childAt(20, 160)));
    QCOMPARE(form->Text2->parentWidget(), form->Frame2);
    QCOMPARE(form->Text2->geometry(), QRect(8, 128, 129, 25));
    QVERIFY(!form->Text2->font().underline());
    QVERIFY(form->Text1->text().isEmpty() && form->Text2->text().isEmpty());
    QCOMPARE(form->Command1->text(), QStringLiteral("Ок "));
    QCOMPARE(form->Command1->geometry(), QRect(56, 208, 97, 25));
    QCOMPARE(form->Command2->text(), QStringLiteral("Отмена"));
    QCOMPARE(form->Command2->geometry(), QRect(168, 208, 97, 25));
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
    Form3* form = Open(kDesignFile);
    QCOMPARE(form->Frame1->findChildren<QPushButton*>().size(), 48);
    QCOMPARE(form->Frame2->findChildren<QPushButton*>().size(), 48);
    const QRect place(8 + 16 * (k % 8), 24 + 16 * (k / 8), 17, 17);
    for (QPushButton* swatch : {form->Command3[k], form->Command4[k]}) {
        const QString array = swatch == form->Command3[k] ? "Command3" : "Command4";
        QCOMPARE(swatch->objectName(), QStringLiteral("%1_%2").arg(array).arg(k));
        QCOMPARE(swatch->parentWidget(), array == "Command3" ? form->Frame1 : form->Frame2);
        QCOMPARE(swatch->geometry(), place);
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
    QTest::newRow("white over the design pair")
        << kDesignFile << 0 << 16777215 << std::string(" 16777215 \r\n-2147483630 \r\n");
    QTest::newRow("second line written back with its spaces")
        << std::string(" 255 \r\n   65280   \r\n") << 40 << 0
        << std::string(" 0 \r\n   65280   \r\n");
    QTest::newRow("a file of one line gets the pending text colour")
        << std::string(" 255 \r\n") << 17 << 255 << std::string(" 255 \r\n-2147483630\r\n");
}

void SettingsWindowTest::backgroundPick() {
    QFETCH(std::string, config);
    QFETCH(int, k);
    QFETCH(int, value);
    QFETCH(std::string, written);
    Form3* form = Open(config);
    const std::string pendingFore = bed_.ctx().module.PendingForeColor;
    form->Command3[k]->click();
    QCOMPARE(ReadBytes("config.txt"), written);
    QCOMPARE(form->Text1->text(), QString::number(value));
    QCOMPARE(bed_.ctx().module.PendingBackColor, value);
    QCOMPARE(bed_.ctx().module.PendingForeColor, pendingFore);
    for (QWidget* element : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->Frame1),
                             static_cast<QWidget*>(form->Frame2)}) {
        QCOMPARE(ui::BackColorOf(element), value);
        QCOMPARE(element->palette().color(QPalette::Window).rgb(), Rgb(value));
        QVERIFY(element->autoFillBackground());
    }
    QVERIFY(bed_.messages.isEmpty());
}

void SettingsWindowTest::textPickWritesNothing() {
    Form3* form = Open(kDesignFile);
    form->Command4[22]->click();  // 0xFF0000, blue
    QCOMPARE(form->Text2->text(), QStringLiteral("16711680"));
    QCOMPARE(bed_.ctx().module.PendingForeColor, std::string("16711680"));
    for (QWidget* element : {static_cast<QWidget*>(form), static_cast<QWidget*>(form->Frame1),
                             static_cast<QWidget*>(form->Frame2)}) {
        QCOMPARE(ui::ForeColorOf(element), 0xFF0000);
        QCOMPARE(element->palette().color(QPalette::WindowText).rgb(), qRgb(0, 0, 255));
    }
    // The boxes and buttons keep their own text colours.
    QCOMPARE(form->Text2->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
    QCOMPARE(form->Command1->palette().color(QPalette::ButtonText),
             QApplication::palette().color(QPalette::ButtonText));
    QCOMPARE(ReadBytes("config.txt"), kDesignFile);
}

void SettingsWindowTest::textThenBackgroundKeepsTheText() {
    Form3* form = Open(kDesignFile);
    form->Command4[0]->click();   // white text
    form->Command3[33]->click();  // 0x000080 background
    QCOMPARE(bed_.ctx().module.PendingForeColor, std::string("16777215"));
    QCOMPARE(form->Text2->text(), QStringLiteral("16777215"));
    QCOMPARE(ReadBytes("config.txt"), std::string(" 128 \r\n-2147483630 \r\n"));
    form->Command1->click();
    QCOMPARE(ReadBytes("config.txt"), std::string(" 128 \r\n16777215\r\n"));
    QCOMPARE(bed_.ctx().module.AppliedBackColor, std::optional<std::int32_t>(128));
    QCOMPARE(bed_.ctx().module.AppliedForeColor, std::optional<std::int32_t>(16777215));
}

void SettingsWindowTest::confirmWithoutPickingAppliesTheFilesPair() {
    // A background picked and then cancelled stays in the file and the main window rereads it;
    // the next "Ок " applies it with the file's text colour, not the cancelled text pick.
    Form3* form = Open(" 8421504 \r\n 65535 \r\n");
    form->Command3[17]->click();
    form->Command4[0]->click();
    form->Command2->click();
    DiscardClosedWindows();
    QPointer<Form3> again = Reopen();
    QVERIFY(again->Text1->text().isEmpty() && again->Text2->text().isEmpty());
    again->Command1->click();
    DiscardClosedWindows();
    QVERIFY(again.isNull());
    QVERIFY(bed_.ctx().form3.isNull());
    QCOMPARE(bed_.ctx().module.AppliedBackColor, std::optional<std::int32_t>(255));
    QCOMPARE(bed_.ctx().module.AppliedForeColor, std::optional<std::int32_t>(65535));
    QCOMPARE(ReadBytes("config.txt"), std::string(" 255 \r\n65535\r\n"));
    ui::Form1* main = bed_.ctx().form1;
    QCOMPARE(ui::BackColorOf(main), 255);
    QCOMPARE(ui::BackColorOf(main->Frame4), 255);
    QCOMPARE(ui::ForeColorOf(main->Frame4), 65535);
    QCOMPARE(main->Frame4->palette().color(QPalette::WindowText).rgb(), qRgb(255, 255, 0));
    QVERIFY(main->isVisible());
    QVERIFY(main->isEnabled());
}

void SettingsWindowTest::cancelAfterPickingLeavesTheWindows() {
    QPointer<Form3> form = Open(kDesignFile);
    const QStringList before = MainWindowLook(bed_.ctx().form1);
    form->Command3[20]->click();
    form->Command4[40]->click();
    form->Command2->click();
    DiscardClosedWindows();
    QVERIFY(form.isNull());
    // The background pick is in the file and pending again, but no window took it.
    QCOMPARE(ReadBytes("config.txt"), std::string(" 65280 \r\n-2147483630 \r\n"));
    QCOMPARE(bed_.ctx().module.PendingBackColor, 65280);
    QCOMPARE(MainWindowLook(bed_.ctx().form1), before);
    QCOMPARE(bed_.ctx().module.AppliedBackColor, std::optional<std::int32_t>(data::kButtonFace));
    QCOMPARE(bed_.ctx().module.AppliedForeColor, std::optional<std::int32_t>(data::kButtonText));
    QVERIFY(bed_.ctx().form1->isVisible());
    QVERIFY(bed_.ctx().form1->isEnabled());
}

void SettingsWindowTest::closeBoxShowsTheMainWindow() {
    QPointer<Form3> form = Open(kDesignFile);
    QVERIFY(form->close());
    DiscardClosedWindows();
    QVERIFY(form.isNull());
    QVERIFY(bed_.ctx().form1->isVisible());
    QVERIFY(bed_.ctx().form1->isEnabled());
    QCOMPARE(ReadBytes("config.txt"), kDesignFile);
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
    QPointer<Form3> form = Open(kDesignFile);
    std::filesystem::remove("config.txt");
    if (how == "folder") std::filesystem::create_directory("config.txt");
    if (how == "full") {
        WriteBytes("config.txt", kDesignFile);
        data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
            return step == data::WriteStep::Write ? ENOSPC : 0;
        });
    }
    form->Command3[0]->click();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(verb) && bed_.messages[0].contains("config.txt"),
             qPrintable(bed_.messages[0]));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!form.isNull() && form->isVisible());
    QCOMPARE(form->Text1->text(), QStringLiteral("16777215"));
    QCOMPARE(bed_.ctx().module.PendingBackColor, 16777215);
    if (how == "full") QCOMPARE(ReadBytes("config.txt"), kDesignFile);
}

void SettingsWindowTest::failedConfirmKeepsTheWindow() {
    QPointer<Form3> form = Open(kDesignFile);
    form->Command4[17]->click();
    data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
        return step == data::WriteStep::Rename ? EIO : 0;
    });
    form->Command1->click();
    DiscardClosedWindows();
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains("config.txt"));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!form.isNull() && form->isVisible());
    QCOMPARE(ReadBytes("config.txt"), kDesignFile);
    // The colours were set before the write; confirming again once the disk is back writes them.
    QCOMPARE(bed_.ctx().module.AppliedForeColor, std::optional<std::int32_t>(255));
    data::SetWriteFaultHook({});
    form->Command1->click();
    DiscardClosedWindows();
    QVERIFY(form.isNull());
    QCOMPARE(ReadBytes("config.txt"), std::string("-2147483633 \r\n255\r\n"));
}

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
