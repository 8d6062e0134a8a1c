// The main window: its design, the start-up refresh, choosing a class, the start-time switch,
// the refresh when the window is shown again, a missing file ending the program, the empty
// class name, and "Выход" writing the colour file.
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
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/module1.h"
#include "data/text_codec.h"
#include "data/text_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "ui/app_context.h"
#include "ui/colors.h"
#include "ui/editor_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/wrap_button.h"

using testing_support::Entries;
using testing_support::Exists;
using testing_support::ListFolder;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::UiTestBed;
using testing_support::WriteBytes;

namespace {

// Writes UTF-8 text as the Windows-1251 bytes the program's files hold; the name stays UTF-8.
void WriteText(const std::string& fileName, const std::string& text) {
    WriteBytes(fileName, data::EncodeCp1251(text).value());
}

const std::string kFirstClass = "8:30\r\n 2\r\nМатематика\r\nЧтение\r\n";
// Monday one lesson, Tuesday an empty day, Wednesday two, nothing after.
const std::string kSecondClass =
    "9:25\r\n 1\r\nФизика\r\n8:30\r\n 0\r\n10:20\r\n 2\r\nХимия\r\nАлгебра\r\n";
const std::string kDesignColors = "-2147483633 \r\n-2147483630 \r\n";
// A value LoadOptions never leaves in the pending pair by itself.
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
    void sampleSchoolIsWhatTheProgramWrites();

  private:
    // Copies the shipped sample school into the current folder; returns its folder.
    QString CopySample();
    // The registry holds 5А and 7Б, both class files and the design's colours exist.
    void WriteTwoClasses();
    // Creates the main window and starts it as the program does.
    ui::Form1& StartForm();
    QString Caption(int day) const { return form_->Frame(day)->title(); }
    QString Line(int k) const { return form_->Label1[static_cast<size_t>(k)]->text(); }

    UiTestBed bed_;
    QPointer<ui::Form1> form_;
};

void MainWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void MainWindowTest::init() { bed_.Begin(); }

void MainWindowTest::cleanup() { bed_.End(); }

void MainWindowTest::WriteTwoClasses() {
    WriteText("raspisaniy.txt", "5А\r\n7Б\r\n");
    WriteText("5А.txt", kFirstClass);
    WriteText("7Б.txt", kSecondClass);
    WriteBytes("config.txt", kDesignColors);
}

ui::Form1& MainWindowTest::StartForm() {
    form_ = new ui::Form1(bed_.ctx());
    form_->Start();
    return *form_;
}

void MainWindowTest::design() {
    WriteTwoClasses();
    form_ = new ui::Form1(bed_.ctx());
    ui::Form1& form = *form_;
    // The design's colours, before any stored pair is put in effect.
    QCOMPARE(ui::ForeColorOf(&form), 0x00C0FFC0);
    QCOMPARE(ui::BackColorOf(&form), -2147483633);
    QCOMPARE(ui::ForeColorOf(form.Frame3), 0);
    form.Start();

    QCOMPARE(bed_.ctx().form1.data(), &form);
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
        auto* frame = form.findChild<QGroupBox*>(QStringLiteral("Frame%1").arg(day));
        QVERIFY(frame);
        QCOMPARE(frame->geometry(), QRect(corners[day - 1], QSize(185, 153)));
        QVERIFY(frame->font().bold() && frame->font().underline());
        for (int row = 0; row < 8; ++row) {
            const int k = 8 * (day - 1) + row;
            auto* line = frame->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(k));
            QVERIFY(line);
            QCOMPARE(line, form.Label1[static_cast<size_t>(k)]);
            QCOMPARE(line->geometry(), QRect(8, 16 + 16 * row, 169, 17));
            QVERIFY(!line->autoFillBackground());
            QVERIFY(!line->font().bold() && !line->font().underline());
        }
    }
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("Label2")));
    QCOMPARE(form.Label2->text(), QStringLiteral("Список классов"));
    QCOMPARE(form.Command1->geometry(), QRect(616, 24, 113, 41));
    QCOMPARE(form.Command2->text(), QStringLiteral("Выход"));
    QVERIFY(!form.Cmb1->isEditable());
    QCOMPARE(form.Cmb1->toolTip(), QStringLiteral("список расписаний"));

    // "&Настройка" sits in the menu bar itself and opens nothing of its own.
    QCOMPARE(form.mnuFile->title(), QStringLiteral("&Файл"));
    QCOMPARE(form.mnuFile->actions(), (QList<QAction*>{form.mnuFileDopRas, form.mnuFileExit}));
    QCOMPARE(form.mnuFileDopRas->text(), QStringLiteral("&Редактор расписаний"));
    QCOMPARE(form.mnuFileExit->text(), QStringLiteral("Выход"));
    QVERIFY(form.menuBar()->actions().contains(form.Nastr));
    QCOMPARE(form.Nastr->text(), QStringLiteral("&Настройка"));
    QVERIFY(!form.Nastr->menu());

    // The wrapped caption of Command1 needs two lines and they fit the button.
    const QFontMetrics metrics(form.Command1->font());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, 113 - 8, 1000), Qt::TextWordWrap, form.Command1->text());
    QVERIFY(needed.height() > metrics.height());
    QVERIFY(needed.height() <= 41 - 4);
}

void MainWindowTest::startShowsLastClassOfRegistry() {
    WriteTwoClasses();
    WriteBytes("config.txt", " 255 \r\n 65280 \r\n");
    bed_.ctx().module.Grid(3, 5) = "left over";
    ui::Form1& form = StartForm();

    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(form.isVisible());
    QCOMPARE(bed_.ctx().module.Grid(3, 5), std::string());
    QCOMPARE(Entries(form.Cmb1), (QStringList{"5А", "7Б"}));
    QCOMPARE(form.Cmb1->currentIndex(), -1);
    QCOMPARE(form.x2, std::string("7Б"));
    QCOMPARE(form.week.gruppa, std::string("7Б.txt"));
    // Monday's one lesson, the empty Tuesday, Wednesday starting in its own group.
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    QCOMPARE(Line(1), QString());
    QCOMPARE(Line(8), QString());
    QCOMPARE(Line(16), QStringLiteral("Химия"));
    QCOMPARE(Line(17), QStringLiteral("Алгебра"));
    QCOMPARE(Line(47), QString());
    QCOMPARE(Caption(1), QStringLiteral("Понедельник"));
    QCOMPARE(Caption(6), QStringLiteral("Суббота"));
    QCOMPARE(form.Command1->text(), QStringLiteral("Отобразить время начала уроков"));
    // The colour file was read into the pending pair.
    QCOMPARE(bed_.ctx().module.PendingBackColor, 255);
    QCOMPARE(bed_.ctx().module.PendingForeColor, std::string("65280"));
}

void MainWindowTest::choosingClass() {
    WriteTwoClasses();
    ui::Form1& form = StartForm();

    form.Cmb1->setCurrentIndex(0);
    emit form.Cmb1->activated(0);
    QCOMPARE(form.week.gruppa, std::string("5А.txt"));
    QCOMPARE(Line(0), QStringLiteral("Математика"));
    QCOMPARE(Line(1), QStringLiteral("Чтение"));
    QCOMPARE(Line(16), QString());

    // Choosing the entry already chosen reads its file again.
    WriteText("5А.txt", "8:30\r\n 1\r\nПение\r\n");
    emit form.Cmb1->activated(0);
    QCOMPARE(Line(0), QStringLiteral("Пение"));
    QCOMPARE(Line(1), QString());
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.endings.isEmpty());
}

void MainWindowTest::toggleAndRefreshWhileTimesShown() {
    WriteTwoClasses();
    ui::Form1& form = StartForm();

    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QCOMPARE(Caption(1), QStringLiteral("Понедельник (9:25)"));
    QCOMPARE(Caption(3), QStringLiteral("Среда (10:20)"));
    QCOMPARE(Caption(4), QStringLiteral("Четверг ()"));
    QCOMPARE(form.Command1->text(), QStringLiteral("Скрыть время начала уроков"));

    // A refresh while the times are shown brings back the bare names; the next click shows the
    // times of the class read anew.
    WriteText("7Б.txt", "11:20\r\n 1\r\nФизика\r\n");
    form.hide();
    form.ShowAgain();
    QCOMPARE(Caption(1), QStringLiteral("Понедельник"));
    QCOMPARE(form.Command1->text(), QStringLiteral("Отобразить время начала уроков"));
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QCOMPARE(Caption(1), QStringLiteral("Понедельник (11:20)"));
    QCOMPARE(Caption(3), QStringLiteral("Среда ()"));

    // So does choosing a class; two clicks give the bare names again.
    emit form.Cmb1->activated(0);
    QCOMPARE(Caption(1), QStringLiteral("Понедельник"));
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    for (int day = 1; day <= 6; ++day)
        QCOMPARE(Caption(day), QString::fromStdString(data::DayName(day)));
    QCOMPARE(form.Command1->text(), QStringLiteral("Отобразить время начала уроков"));
}

void MainWindowTest::shownAgainRereadsFiles() {
    WriteText("raspisaniy.txt", "5А\r\n");
    WriteText("5А.txt", kFirstClass);
    WriteBytes("config.txt", kDesignColors);
    ui::Form1& form = StartForm();
    form.hide();
    form.setEnabled(false);

    // What the editor leaves behind after saving a class, and another colour.
    data::AppendToRegistry("7Б");
    WriteText("7Б.txt", kSecondClass);
    WriteBytes("config.txt", " 16777215 \r\n 0 \r\n");

    // The window manager's activation is not the program's: nothing is read again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    QCOMPARE(form.Cmb1->count(), 1);
    QCOMPARE(Line(0), QStringLiteral("Математика"));

    QVERIFY(form.ShowAgain());
    QVERIFY(form.isVisible());
    QVERIFY(form.isEnabled());
    QCOMPARE(Entries(form.Cmb1), (QStringList{"5А", "", "7Б"}));
    QCOMPARE(form.Cmb1->currentIndex(), -1);
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    QCOMPARE(bed_.ctx().module.PendingBackColor, 16777215);
    QCOMPARE(bed_.ctx().module.PendingForeColor, std::string("0"));
    QVERIFY(bed_.messages.isEmpty());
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
    QVERIFY(std::remove(missing.toStdString().c_str()) == 0);
    const std::string before = ListFolder();
    bed_.ctx().module.PendingBackColor = kUntouched;
    ui::Form1& form = StartForm();

    QCOMPARE(
        bed_.messages,
        QStringList{QStringLiteral("Не удалось открыть файл «%1»: файл не найден.").arg(missing)});
    QCOMPARE(bed_.endings, QList<int>{1});
    // Nothing after the failed step ran: no later read, no colours put in effect, no file written.
    QCOMPARE(form.Cmb1->count(), entries);
    QCOMPARE(Line(0), firstLine);
    QCOMPARE(bed_.ctx().module.PendingBackColor, kUntouched);
    QVERIFY(!bed_.ctx().module.AppliedBackColor.has_value());
    QCOMPARE(ListFolder(), before);
    QCOMPARE(Exists("config.txt"), missing != QStringLiteral("config.txt"));
}

void MainWindowTest::choosingMissingClassEnds() {
    WriteTwoClasses();
    ui::Form1& form = StartForm();
    QVERIFY(std::remove("5А.txt") == 0);

    emit form.Cmb1->activated(0);
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «5А.txt»: файл не найден.")});
    QCOMPARE(bed_.endings, QList<int>{1});
    QCOMPARE(Line(0), QStringLiteral("Физика"));
}

void MainWindowTest::emptyClassName_data() {
    QTest::addColumn<QString>("registry");
    QTest::addColumn<int>("choose");         // the entry chosen after start-up, or -1
    QTest::addColumn<bool>("namelessFile");  // whether ".txt" exists
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("empty registry") << "" << -1 << false << "";
    QTest::newRow("empty entry chosen") << "\r\n5А\r\n" << 0 << false << "";
    QTest::newRow("empty registry, nameless class saved") << "" << -1 << true << "Пение";
    QTest::newRow("empty entry, nameless class saved") << "\r\n5А\r\n" << 0 << true << "Пение";
}

void MainWindowTest::emptyClassName() {
    QFETCH(QString, registry);
    QFETCH(int, choose);
    QFETCH(bool, namelessFile);
    QFETCH(QString, firstLine);
    WriteText("raspisaniy.txt", registry.toStdString());
    WriteText("5А.txt", kFirstClass);
    WriteBytes("config.txt", kDesignColors);
    if (namelessFile) WriteText(".txt", "7:45\r\n 1\r\nПение\r\n");
    ui::Form1& form = StartForm();
    if (choose >= 0) {
        QCOMPARE(Line(0), QStringLiteral("Математика"));
        emit form.Cmb1->activated(choose);
    }

    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.endings.isEmpty());
    QCOMPARE(form.week.gruppa, std::string(".txt"));
    QCOMPARE(Line(0), firstLine);
    for (int k = 1; k < 48; ++k) QCOMPARE(Line(k), QString());
    QTest::mouseClick(form.Command1, Qt::LeftButton);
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
    WriteBytes("config.txt", " 12345 \r\n 54321 \r\n");
    ui::Form1& form = StartForm();
    ui::SetBackColor(&form, back);
    bed_.ctx().module.AppliedForeColor =
        foreApplied ? std::optional<std::int32_t>(fore) : std::optional<std::int32_t>();

    QTimer::singleShot(0, &form, [&form, fromMenu] {
        if (fromMenu)
            form.mnuFileExit->trigger();
        else
            QTest::mouseClick(form.Command2, Qt::LeftButton);
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(QByteArray::fromStdString(ReadBytes("config.txt")), written);
    QVERIFY(bed_.messages.isEmpty());
}

void MainWindowTest::exitReportsFailedWrite() {
    WriteTwoClasses();
    ui::Form1& form = StartForm();
    data::SetWriteFaultHook([](data::WriteStep step, const std::string&) {
        return step == data::WriteStep::Write ? ENOSPC : 0;
    });

    QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.Command2, Qt::LeftButton); });
    // The program still ends, and says that it did not end well.
    QVERIFY(QApplication::exec() != 0);
    QCOMPARE(
        bed_.messages,
        QStringList{QStringLiteral("Не удалось записать файл «config.txt»: на диске нет места.")});
    QCOMPARE(QByteArray::fromStdString(ReadBytes("config.txt")), QByteArray(kDesignColors.c_str()));
}

void MainWindowTest::menuOpensWindows_data() {
    QTest::addColumn<bool>("settings");
    QTest::newRow("Редактор расписаний") << false;
    QTest::newRow("Настройка") << true;
}

void MainWindowTest::menuOpensWindows() {
    QFETCH(bool, settings);
    WriteTwoClasses();
    WriteText("zvonki.txt",
              "8:30\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    WriteText("uroki.txt", "Математика\r\nФизика\r\n");
    ui::Form1& form = StartForm();

    (settings ? form.Nastr : form.mnuFileDopRas)->trigger();
    QWidget* opened = settings ? static_cast<QWidget*>(bed_.ctx().form3.data())
                               : static_cast<QWidget*>(bed_.ctx().form2.data());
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
            std::filesystem::copy_file(entry.path(), entry.path().filename());
    }
    return QString::fromStdString(folder.string());
}

void MainWindowTest::sampleSchoolOpens() {
    QVERIFY(!CopySample().isEmpty());
    ui::Form1& form = StartForm();

    QVERIFY(bed_.messages.isEmpty());
    // Each class was appended to the registry, so an empty entry stands before each name.
    QCOMPARE(Entries(form.Cmb1), (QStringList{"", "5А", "", "7Б", "", "9В", "", "11А"}));
    QCOMPARE(form.week.gruppa, std::string("11А.txt"));
    for (int row = 0; row < 8; ++row) QVERIFY(!Line(row).isEmpty());
    QCOMPARE(bed_.ctx().module.PendingBackColor, data::kButtonFace);
    QCOMPARE(bed_.ctx().module.PendingForeColor, std::to_string(data::kButtonText));
    // Every class shows some lessons on Monday; 5А has no lessons on Saturday.
    for (int index : {1, 3, 5}) {
        emit form.Cmb1->activated(index);
        QVERIFY2(!Line(0).isEmpty(), qPrintable(form.Cmb1->itemText(index)));
    }
    emit form.Cmb1->activated(1);
    for (int row = 0; row < 8; ++row) QCOMPARE(Line(40 + row), QString());
    QVERIFY(bed_.messages.isEmpty());
}

void MainWindowTest::sampleSchoolIsWhatTheProgramWrites() {
    QVERIFY(!CopySample().isEmpty());
    data::Module1 read;
    data::ReadBellFile(read);
    const std::vector<std::string> lessons = data::ReadLessonFile();
    const std::vector<std::string> classes = data::ReadRegistry();
    std::vector<std::pair<std::string, data::WeekTokens>> weeks;
    for (const std::string& name : classes) {
        if (!name.empty()) weeks.emplace_back(name, data::ReadClassFile(data::ClassFileName(name)));
    }
    QCOMPARE(weeks.size(), size_t{4});
    QVERIFY(std::is_sorted(lessons.begin(), lessons.end()));
    const std::string sample = bed_.folder().path();

    // The same school written anew by the program's own writers, in another folder.
    TempFolder fresh;
    data::savezvon(read);
    data::WriteLessonFile(lessons);
    data::WriteColorNumbers(data::kButtonFace, data::kButtonText);
    for (const auto& [name, tokens] : weeks) {
        data::Module1 grid;
        size_t p = 0;
        for (int day = 1; day <= 6 && p + 1 < tokens.size(); ++day) {
            grid.Grid(day, 1) = tokens[p];
            // The editor keeps a count as CountText; reading drops its leading space.
            const int count = static_cast<int>(data::NumberOf(tokens[p + 1]));
            if (!tokens[p + 1].empty()) grid.Grid(day, 2) = data::CountText(count);
            p += 2;
            for (int j = 0; j < count; ++j) grid.Grid(day, 3 + j) = tokens[p++];
        }
        data::WriteClassFile(name, grid);
        data::AppendToRegistry(name);
    }
    QCOMPARE(QString::fromStdString(ListFolder()), QString::fromStdString(ListFolder(sample)));
    for (const std::string& file : {std::string("raspisaniy.txt"), std::string("zvonki.txt"),
                                    std::string("uroki.txt"), std::string("config.txt")}) {
        QVERIFY2(ReadBytes(file) == ReadBytes(sample + "/" + file), file.c_str());
    }
    for (const auto& [name, tokens] : weeks) {
        const std::string file = data::ClassFileName(name);
        QVERIFY2(ReadBytes(file) == ReadBytes(sample + "/" + file), file.c_str());
    }
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
