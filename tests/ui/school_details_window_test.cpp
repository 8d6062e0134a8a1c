// The window of the school's particulars: opened from the menu, "shkola.txt" byte for byte after
// "Ок " and back after its undo, wrong boxes refused with the focus in them, a wrong file shown
// as it stands and kept, a file too large not opened, and the question before dropping changes.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "ui/support/child_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/school_details_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

QLineEdit* Box(const QWidget* window, const char* name) { return Child<QLineEdit>(window, name); }

// Replaces a box's text key by key, as the user would.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
}

ui::SchoolDetailsWindow* ShownWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ui::SchoolDetailsWindow*>(top); found && found->isVisible())
            return found;
    }
    return nullptr;
}

}  // namespace

class SchoolDetailsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void savedFromTheMenuAndUndone();
    void wrongBoxesRefused_data();
    void wrongBoxesRefused();
    void wrongFileShownAsItStandsAndKept();
    void fileTooLargeIsNotOpened();
    void unchangedOkWritesNothing();
    void closingAsksBeforeDroppingChanges();

  private:
    // The main window started and the window opened from its menu.
    ui::SchoolDetailsWindow* Open();

    UiTestBed bed_;
    ui::MainWindow* main_ = nullptr;
};

ui::SchoolDetailsWindow* SchoolDetailsWindowTest::Open() {
    bed_.WriteOneClassSchool();
    bed_.folder().Write("config.txt", " 255 \r\n 0 \r\n");
    main_ = bed_.StartMainWindow();
    QAction* action = Child<QAction>(main_, "schoolDetailsAction");
    action->trigger();
    return ShownWindow();
}

void SchoolDetailsWindowTest::savedFromTheMenuAndUndone() {
    QPointer<ui::SchoolDetailsWindow> window = Open();
    QCOMPARE(Child<QAction>(main_, "schoolDetailsAction")->text(),
             QStringLiteral("Сведения о &школе…"));
    QVERIFY(window);
    QVERIFY(!main_->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Сведения о школе"));
    QCOMPARE(Button(window, "okButton")->text(), QStringLiteral("Ок "));
    for (const char* name : {"schoolNameBox", "directorPositionBox", "directorNameBox",
                             "approvalBox", "lessonLengthBox", "weeklyLimitBox"})
        QCOMPARE(Box(window, name)->text(), QString());
    Retype(Box(window, "schoolNameBox"), QStringLiteral("МБОУ «Школа № 5», г. Энск"));
    Retype(Box(window, "directorPositionBox"), QStringLiteral("Директор"));
    Retype(Box(window, "directorNameBox"), QStringLiteral("И. П. Иванова"));
    Retype(Box(window, "approvalBox"), QStringLiteral("Приказ № 45 от 30.08.2026"));
    Retype(Box(window, "lessonLengthBox"), QStringLiteral("40"));
    QTest::mouseClick(Button(window, "okButton"), Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.questions.isEmpty());
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    QTRY_VERIFY(main_->isVisible());
    QCOMPARE(bed_.folder().Read("shkola.txt"),
             Cp1251("МБОУ «Школа № 5», г. Энск\r\nДиректор\r\nИ. П. Иванова\r\n"
                    "Приказ № 45 от 30.08.2026\r\n40\r\n\r\n"));

    // One change, undone from the menu: the school has no particulars again.
    emit Child<QMenu>(main_, "fileMenu")->aboutToShow();
    QAction* undo = Child<QAction>(main_, "undoAction");
    QCOMPARE(undo->text(), QStringLiteral("&Отменить: Изменены сведения о школе"));
    bed_.answer = true;
    undo->trigger();
    QVERIFY(!bed_.folder().Has("shkola.txt"));
}

void SchoolDetailsWindowTest::wrongBoxesRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("length no number") << "lessonLengthBox"
                                      << "45 мин"
                                      << "Длительность урока «45 мин» — не целое число минут.";
    QTest::newRow("length zero") << "lessonLengthBox"
                                 << "0"
                                 << "Длительность урока — 0, а может быть от 10 до 120 минут.";
    QTest::newRow("length 300") << "lessonLengthBox"
                                << "300"
                                << "Длительность урока — 300, а может быть от 10 до 120 минут.";
    QTest::newRow("limit zero")
        << "weeklyLimitBox"
        << "0"
        << "Недельная нагрузка учителя — 0, а может быть от 1 до 96 уроков.";
    QTest::newRow("tab in the name") << "schoolNameBox"
                                     << "Школа\t№ 5"
                                     << "Название школы: в тексте управляющий символ (код 9).";
}

void SchoolDetailsWindowTest::wrongBoxesRefused() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QPointer<ui::SchoolDetailsWindow> window = Open();
    QVERIFY(window);
    QLineEdit* edited = Box(window, box.toLatin1().constData());
    // The toolkit's typing takes no tab into a box: the text is set as pasted.
    edited->setText(text);
    QTest::mouseClick(Button(window, "okButton"), Qt::LeftButton);
    QCOMPARE(bed_.messages, QStringList{message});
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->focusWidget(), edited);
    QVERIFY(!bed_.folder().Has("shkola.txt"));
}

void SchoolDetailsWindowTest::wrongFileShownAsItStandsAndKept() {
    const std::string bytes = Cp1251("Школа № 1\r\n\r\n\r\n\r\n300\r\nзаметка\r\nещё строка");
    bed_.folder().Write("shkola.txt", bytes);
    QPointer<ui::SchoolDetailsWindow> window = Open();
    QVERIFY(window);
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral(
                 "Не удалось открыть файл «shkola.txt»: в строке 5 длительность урока — 300, "
                 "а может быть от 10 до 120 минут.")});
    QCOMPARE(Box(window, "schoolNameBox")->text(), QStringLiteral("Школа № 1"));
    QCOMPARE(Box(window, "lessonLengthBox")->text(), QStringLiteral("300"));
    QCOMPARE(Box(window, "weeklyLimitBox")->text(), QStringLiteral("заметка"));
    // Closed unchanged: no question, the file as it was.
    QTest::mouseClick(Button(window, "cancelButton"), Qt::LeftButton);
    QVERIFY(bed_.questions.isEmpty());
    QCOMPARE(bed_.folder().Read("shkola.txt"), bytes);
}

void SchoolDetailsWindowTest::fileTooLargeIsNotOpened() {
    bed_.folder().Write("shkola.txt", std::string(50u << 20, 'a'));
    QVERIFY(!Open());
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «shkola.txt»: файл больше 64 КБ, "
                                        "а сведения о школе — несколько коротких строк.")});
    QVERIFY(main_->isVisible());
    QCOMPARE(bed_.folder().Read("shkola.txt").size(), size_t{50u << 20});
}

void SchoolDetailsWindowTest::unchangedOkWritesNothing() {
    const std::string bytes = Cp1251("Школа\r\n");
    bed_.folder().Write("shkola.txt", bytes);
    QPointer<ui::SchoolDetailsWindow> window = Open();
    QVERIFY(window);
    QTest::mouseClick(Button(window, "okButton"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    QCOMPARE(bed_.folder().Read("shkola.txt"), bytes);
    QVERIFY(!bed_.folder().Has("backup"));
}

void SchoolDetailsWindowTest::closingAsksBeforeDroppingChanges() {
    QPointer<ui::SchoolDetailsWindow> window = Open();
    QVERIFY(window);
    Retype(Box(window, "schoolNameBox"), QStringLiteral("Школа"));
    bed_.answer = false;
    QTest::mouseClick(Button(window, "cancelButton"), Qt::LeftButton);
    QCOMPARE(bed_.questions, QStringList{ui::kUnsavedQuestion});
    QVERIFY(window && window->isVisible());
    bed_.answer = true;
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    QVERIFY(!bed_.folder().Has("shkola.txt"));
}

QTEST_MAIN(SchoolDetailsWindowTest)
#include "school_details_window_test.moc"
