// Odd school folders in the windows: a huge registry entry and a huge line are cut where they
// are shown, the main window stays quick and usable with them, system errors have Russian
// reasons, and message boxes open over their windows.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <string>

#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/failure.h"
#include "ui/support/shown_text.h"
#include "ui/windows/main_window.h"

using testing_support::Child;
using testing_support::ClassList;
using testing_support::UiTestBed;

namespace {

const std::string kHuge(20 * 1024 * 1024, 'x');  // 20 MB of one name or one line

// The peak memory of the process so far, in MiB.
long PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void shownTextsAreCut_data();
    void shownTextsAreCut();
    void oddFilesRefusedAtOnce_data();
    void oddFilesRefusedAtOnce();
    void hugeRegistryEntryGivesShortMessage();
    void hugeLineKeepsMainWindowQuick();
    void systemErrorsHaveRussianReasons_data();
    void systemErrorsHaveRussianReasons();
    void messageBoxOpensOverItsWindow();

  private:
    void WriteColors() { bed_.folder().Write("config.txt", "-2147483633 \r\n-2147483630 \r\n"); }

    UiTestBed bed_;
};

void HostileFilesTest::shownTextsAreCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short stays") << QStringLiteral("5А") << 4 << QStringLiteral("5А");
    QTest::newRow("exactly the limit") << QStringLiteral("абвг") << 4 << QStringLiteral("абвг");
    QTest::newRow("one more is cut") << QStringLiteral("абвгд") << 4 << QStringLiteral("абв…");
    // A character outside the basic plane is never cut in half.
    QTest::newRow("surrogate pair") << QStringLiteral("аб😀вг") << 4 << QStringLiteral("аб…");
}

void HostileFilesTest::shownTextsAreCut() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, shown);
    QCOMPARE(ui::Shown(text, limit), shown);
    QCOMPARE(ui::Shown(text.toStdString(), limit), shown);
}

void HostileFilesTest::oddFilesRefusedAtOnce_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");  // what stands where the file goes
    QTest::addColumn<QString>("reason");
    QTest::newRow("class file is a named pipe")
        << QStringLiteral("5А.txt") << QStringLiteral("pipe")
        << QStringLiteral("на месте файла находится именованный канал");
    QTest::newRow("colour file links to an endless device")
        << QStringLiteral("config.txt") << QStringLiteral("zero")
        << QStringLiteral("на месте файла находится устройство");
    QTest::newRow("registry links to an endless device")
        << QStringLiteral("raspisaniy.txt") << QStringLiteral("zero")
        << QStringLiteral("на месте файла находится устройство");
}

void HostileFilesTest::oddFilesRefusedAtOnce() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    bed_.folder().Write("raspisaniy.txt", data::EncodeCp1251("\r\n5А\r\n").value());
    bed_.folder().Write("5А.txt", "8:30\r\n 0\r\n");
    WriteColors();
    const std::string path = bed_.folder().PathOf(file.toStdString());
    QVERIFY(std::remove(path.c_str()) == 0);
    if (kind == QLatin1String("pipe"))
        QVERIFY(::mkfifo(path.c_str(), 0600) == 0);
    else
        QVERIFY(::symlink("/dev/zero", path.c_str()) == 0);
    QElapsedTimer timer;
    timer.start();
    auto* main = new ui::MainWindow(bed_.ctx());
    main->Start();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(file, reason)});
    QCOMPARE(bed_.endings, QList<int>{1});
}

void HostileFilesTest::hugeRegistryEntryGivesShortMessage() {
    bed_.folder().Write("raspisaniy.txt", "\r\n" + kHuge + "\r\n");
    WriteColors();
    QElapsedTimer timer;
    timer.start();
    auto* main = new ui::MainWindow(bed_.ctx());
    main->Start();
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    // The class file's name is longer than the file system allows.
    QCOMPARE(bed_.messages.size(), 1);
    const QString& message = bed_.messages.first();
    QVERIFY2(message.size() < 2 * ui::kShownLength, qPrintable(message.left(300)));
    QVERIFY(message.startsWith(QStringLiteral("Не удалось открыть файл «xxx")));
    QVERIFY(message.endsWith(QStringLiteral("…»: слишком длинное имя файла.")));
    // The class list shows the start of the name.
    auto* classes = ClassList(main);
    QCOMPARE(classes->count(), 1);
    QCOMPARE(classes->itemText(0).size(), ui::kShownLength);
}

void HostileFilesTest::hugeLineKeepsMainWindowQuick() {
    bed_.folder().Write("raspisaniy.txt", data::EncodeCp1251("\r\n5А\r\n").value());
    bed_.folder().Write("5А.txt", kHuge + "\r\n 8\r\n" + kHuge + "\r\n");
    WriteColors();
    const long peakBefore = PeakMiB();
    QElapsedTimer timer;
    timer.start();
    auto* main = new ui::MainWindow(bed_.ctx());
    main->Start();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    auto* times = Child<QPushButton>(main, "timesButton");
    times->click();  // the huge start time goes into Monday's caption
    main->repaint();
    times->click();
    main->repaint();
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join(QLatin1Char('\n')).left(300)));
    times->click();
    const QString caption = Child<QGroupBox>(main, "dayGroup1")->title();
    QVERIFY(caption.size() <= ui::kShownLength);
    QVERIFY(caption.startsWith(QStringLiteral("Понедельник (xxx")));
    QVERIFY(caption.endsWith(QChar(0x2026)));
    // Each huge value is held a few times over (file bytes, text, layout), never dozens of times.
    const long grown = PeakMiB() - peakBefore;
    QVERIFY2(grown < 400, qPrintable(QStringLiteral("%1 MiB").arg(grown)));
}

void HostileFilesTest::systemErrorsHaveRussianReasons_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("name too long") << ENAMETOOLONG << QStringLiteral("слишком длинное имя файла");
    QTest::newRow("input/output") << EIO << QStringLiteral("ошибка чтения или записи на диске");
    QTest::newRow("links in a ring")
        << ELOOP << QStringLiteral("символические ссылки образуют кольцо");
    QTest::newRow("not a folder") << ENOTDIR
                                  << QStringLiteral("часть пути к файлу не является папкой");
    QTest::newRow("network gone") << ESTALE << QStringLiteral("сетевой диск недоступен");
    QTest::newRow("anything else") << 4095 << QStringLiteral("системная ошибка 4095");
}

void HostileFilesTest::systemErrorsHaveRussianReasons() {
    QFETCH(int, error);
    QFETCH(QString, reason);
    const data::FileError failure("5А.txt", data::FileOperation::Open, data::FileFailure::Other,
                                  error);
    QCOMPARE(QString::fromStdString(data::DescribeFileError(failure)),
             QStringLiteral("Не удалось открыть файл «5А.txt»: %1.").arg(reason));
}

void HostileFilesTest::messageBoxOpensOverItsWindow() {
    const QSize box(300, 120);
    QWidget window;
    window.setGeometry(100, 150, 400, 300);
    // Not shown yet: the window will stand centred on the screen, and so does its message.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(ui::MessagePosition(&window, box) + QRect(QPoint(), box).center(), screen.center());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ui::MessagePosition(&window, box) + QRect(QPoint(), box).center(),
             window.frameGeometry().center());
    // A control's message stands over the control's window.
    QWidget* child = new QWidget(&window);
    QCOMPARE(ui::MessagePosition(child, box), ui::MessagePosition(&window, box));
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
