// A school is never locked out of its own program: removing a class, even the only one, leaves
// the main window running on the registry's new last class or on an empty week, and a class file
// missing at start-up whose copy is kept offers the restore window that can mend the school.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QtTest>
#include <string>

#include "data/backups.h"
#include "data/restore.h"
#include "data/school_changes.h"
#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/windows/main_window.h"
#include "ui/windows/restore_window.h"

using testing_support::Child;
using testing_support::Entries;
using testing_support::ShownRestoreWindow;
using testing_support::UiTestBed;

namespace {

const std::string k5A = "8:30\r\n 1\r\nМатематика\r\n";
const std::string k11A = "9:25\r\n 1\r\nФизика\r\n";

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

// The newest copy of the file.
data::Backup NewestCopy(const data::SchoolFolder& folder, const std::string& fileName) {
    for (const data::Backup& backup : data::ListBackups(folder)) {
        if (backup.fileName == fileName) return backup;
    }
    return {};
}

}  // namespace

class NeverLockedOutTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void removalKeepsTheProgramRunning_data();
    void removalKeepsTheProgramRunning();
    void removedThenRegistryRestoredOffersTheRestore_data();
    void removedThenRegistryRestoredOffersTheRestore();

  private:
    void WriteSchool(const std::string& registry);
    void StartMain();
    QString Line(int k) const {
        return Child<QLabel>(main_, QStringLiteral("lessonLine%1").arg(k))->text();
    }

    UiTestBed bed_;
    QPointer<ui::MainWindow> main_;
};

void NeverLockedOutTest::WriteSchool(const std::string& registry) {
    const testing_support::TempFolder& folder = bed_.folder();
    folder.Write("raspisaniy.txt", Cp1251(registry));
    folder.Write("5А.txt", Cp1251(k5A));
    folder.Write("11А.txt", Cp1251(k11A));
    folder.Write("zvonki.txt", "8:30\r\n9:25\r\n*\r\n14:00\r\n");
    folder.Write("uroki.txt", Cp1251("Математика\r\nФизика\r\n"));
    folder.Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

void NeverLockedOutTest::StartMain() {
    main_ = new ui::MainWindow(bed_.ctx());
    main_->Start();
}

void NeverLockedOutTest::removalKeepsTheProgramRunning_data() {
    QTest::addColumn<std::string>("registry");
    QTest::addColumn<QStringList>("left");  // the class list afterwards
    QTest::addColumn<QString>("chosen");    // its entry chosen, the class shown; none when empty
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("the only class")
        << std::string("11А\r\n") << QStringList() << QString() << QString();
    QTest::newRow("the last of two")
        << std::string("5А\r\n11А\r\n") << QStringList{QStringLiteral("5А")} << QStringLiteral("5А")
        << QStringLiteral("Математика");
}

void NeverLockedOutTest::removalKeepsTheProgramRunning() {
    QFETCH(std::string, registry);
    QFETCH(QStringList, left);
    QFETCH(QString, chosen);
    QFETCH(QString, firstLine);
    WriteSchool(registry);
    StartMain();
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    bed_.answer = true;
    Child<QAction>(main_, "removeClassAction")->trigger();

    QCOMPARE(bed_.questions, QStringList{QStringLiteral("Удалить расписание класса «11А»?")});
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(main_->isVisible());
    auto* classes = Child<QComboBox>(main_, "classList");
    QCOMPARE(Entries(classes), left);
    if (chosen.isEmpty()) {
        QCOMPARE(classes->currentIndex(), -1);
    } else {
        QCOMPARE(classes->currentText(), chosen);
    }
    QCOMPARE(Line(0), firstLine);
    for (int k = 1; k < week::kLessonLines; ++k) QCOMPARE(Line(k), QString());
    QVERIFY(!bed_.folder().Has("11А.txt"));
}

void NeverLockedOutTest::removedThenRegistryRestoredOffersTheRestore_data() {
    QTest::addColumn<bool>("restore");  // «Восстановить из копии…» pressed, not «ОК»
    QTest::newRow("Восстановить из копии…") << true;
    QTest::newRow("ОК") << false;
}

void NeverLockedOutTest::removedThenRegistryRestoredOffersTheRestore() {
    QFETCH(bool, restore);
    const std::string registry = "5А\r\n11А\r\n";
    WriteSchool(registry);
    StartMain();
    bed_.answer = true;
    Child<QAction>(main_, "removeClassAction")->trigger();
    QVERIFY(bed_.messages.isEmpty());
    // The registry's copy that the removal made goes back: it names 11А, whose file is now
    // only among the copies.
    const data::SchoolFolder folder = bed_.ctx().folder;
    static_cast<void>(data::RestoreCopy(folder, NewestCopy(folder, "raspisaniy.txt")));
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251(registry));
    QVERIFY(!bed_.folder().Has("11А.txt"));
    delete main_;

    // The next start.
    bed_.NewContext();
    bed_.questions.clear();
    bed_.reply = restore ? QStringLiteral("Восстановить из копии…") : QStringLiteral("ОК");
    StartMain();
    QCOMPARE(bed_.choices.size(), 1);
    QCOMPARE(bed_.choices[0].text,
             QStringLiteral("Не удалось открыть файл «11А.txt»: файл не найден."));
    QCOMPARE(bed_.choices[0].buttons,
             (QStringList{QStringLiteral("ОК"), QStringLiteral("Восстановить из копии…")}));
    QVERIFY(bed_.messages.isEmpty());
    if (!restore) {
        QCOMPARE(bed_.endings, QList<int>{1});
        QVERIFY(!ShownRestoreWindow());
        return;
    }
    // The restore window alone, the program running until it closes.
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!main_->isVisible());
    ui::RestoreWindow* window = ShownRestoreWindow();
    QVERIFY(window);
    static_cast<void>(data::RestoreCopy(folder, NewestCopy(folder, "11А.txt")));
    window->close();
    QCOMPARE(bed_.endings, QList<int>{1});
    delete main_;

    // Mended: the start after it shows 11А with no message.
    bed_.NewContext();
    bed_.choices.clear();
    StartMain();
    QVERIFY(bed_.choices.isEmpty());
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(bed_.endings, QList<int>{1});
    QCOMPARE(Line(0), QStringLiteral("Физика"));
}

QTEST_MAIN(NeverLockedOutTest)
#include "never_locked_out_test.moc"
