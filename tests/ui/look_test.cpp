// The design's two faces: once the application is set up, each font names the installed face
// itself, and that is the face the toolkit draws the design's family in.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include "tests/support/ui_test_bed.h"
#include "ui/support/look.h"

using testing_support::UiTestBed;

class LookTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }

    void facesAreInstalledAndDrawnAsTheDesign_data();
    void facesAreInstalledAndDrawnAsTheDesign();
};

void LookTest::facesAreInstalledAndDrawnAsTheDesign_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("design");
    QTest::newRow("usual text") << ui::SansSerif(8.25) << "MS Sans Serif";
    QTest::newRow("bold underlined caption")
        << ui::SansSerif(8.25, true, false, true) << "MS Sans Serif";
    QTest::newRow("italic") << ui::SansSerif(12, false, true) << "MS Sans Serif";
    QTest::newRow("Arial") << ui::ArialFont(10) << "Arial";
    QTest::newRow("Arial bold") << ui::ArialFont(14, true) << "Arial";
}

void LookTest::facesAreInstalledAndDrawnAsTheDesign() {
    QFETCH(QFont, font);
    QFETCH(QString, design);
    QVERIFY2(QFontDatabase::families().contains(font.family(), Qt::CaseInsensitive),
             qPrintable(font.family()));
    // The same font asked for by the design's family, through the substitutions.
    QFont asDesigned = font;
    asDesigned.setFamily(design);
    const QFontInfo drawn(font);
    const QFontInfo designed(asDesigned);
    QCOMPARE(drawn.family(), designed.family());
    QCOMPARE(drawn.styleName(), designed.styleName());
    QCOMPARE(drawn.pixelSize(), designed.pixelSize());
    QCOMPARE(drawn.bold(), font.bold());
    QCOMPARE(drawn.italic(), font.italic());
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
