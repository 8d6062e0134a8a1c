// The start-up benchmark's floor, the main window built bare (bench/startup_floor.cpp), against
// the main window started on the sample school: the same controls, faces, captions, class list
// and menu items, line by line of their outlines. A control or menu item the main window gains
// or changes fails this until the floor follows it, so the floor keeps measuring the same window.
#include <QProcess>
#include <QStringList>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "bench/window_outline.h"
#include "tests/support/ui_test_bed.h"
#include "ui/windows/main_window.h"

using testing_support::UiTestBed;

class StartupFloorTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void floorShowsTheMainWindow();

  private:
    UiTestBed bed_;
};

void StartupFloorTest::floorShowsTheMainWindow() {
    // Where CMake put the floor program and the sample school.
    const QString floor = qEnvironmentVariable("RASP_STARTUP_FLOOR");
    const std::filesystem::path sample = qEnvironmentVariable("RASP_SAMPLE").toStdString();
    QVERIFY2(!floor.isEmpty() && !sample.empty(), "RASP_STARTUP_FLOOR or RASP_SAMPLE not set");
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.is_regular_file() && entry.path().filename() != ".gitattributes")
            std::filesystem::copy_file(entry.path(), std::filesystem::path(bed_.folder().path()) /
                                                         entry.path().filename());
    }
    ui::MainWindow* window = bed_.StartMainWindow();
    QVERIFY(bed_.messages.isEmpty());
    const QStringList expected = bench::OutlineWindow(window);
    // The outline reaches the controls' texts: the sample's last class is in the list.
    QVERIFY(expected.join(QLatin1Char('\n')).contains(QStringLiteral("\"11А\"")));

    QProcess run;
    run.start(floor, {QStringLiteral("--outline")});
    QVERIFY2(run.waitForFinished(30000), qPrintable(run.errorString()));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    const QStringList shown =
        QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Line by line, so that a failure names the first control that differs.
    const auto advice = [](const QString& floorLine, const QString& windowLine) {
        return QStringLiteral(
                   "bench/startup_floor.cpp must build what the main window shows:\n"
                   "  floor:       %1\n  main window: %2")
            .arg(floorLine, windowLine);
    };
    for (qsizetype i = 0; i < std::min(shown.size(), expected.size()); ++i)
        QVERIFY2(shown[i] == expected[i], qPrintable(advice(shown[i], expected[i])));
    const QString none = QStringLiteral("(nothing)");
    QVERIFY2(
        shown.size() == expected.size(),
        qPrintable(advice(shown.value(expected.size(), none), expected.value(shown.size(), none))));
}

QTEST_MAIN(StartupFloorTest)
#include "startup_floor_test.moc"
