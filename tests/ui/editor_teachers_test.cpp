// The editor window's question on "Ок " when the class it saves would put one of its teachers
// into two classes at once, through the real window opened from the main window's menu.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <string>

#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::DiscardClosedWindows;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

const QString kQuestion = QStringLiteral(
    "В расписании класса «7Б» учитель окажется в двух местах сразу:\n\n"
    "Иванова И. П., понедельник 8:30: 6Б (Математика) и 7Б (Математика).\n\n"
    "Всё равно сохранить?");

}  // namespace

class EditorTeachersTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void savingAsks_data();
    void savingAsks();

  private:
    UiTestBed bed_;
};

void EditorTeachersTest::savingAsks_data() {
    QTest::addColumn<QString>("start");      // Monday's start time in the new 7Б
    QTest::addColumn<bool>("teachersFile");  // whether the school has one
    QTest::addColumn<bool>("answer");        // to the question, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");

    QTest::newRow("same time, no") << "8:30" << true << false << true << false;
    QTest::newRow("same time, yes") << "8:30" << true << true << true << true;
    // 7Б's first lesson in the second shift, 6Б's in the first: the same lesson number.
    QTest::newRow("other shift") << "13:30" << true << false << false << true;
    QTest::newRow("no teachers file") << "8:30" << false << false << false << true;
}

void EditorTeachersTest::savingAsks() {
    QFETCH(QString, start);
    QFETCH(bool, teachersFile);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    bed_.folder().Write("zvonki.txt", "8:30\r\n9:25\r\n*\r\n13:30\r\n14:25\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nФизика\r\n");
    bed_.WriteText("raspisaniy.txt", "\r\n6Б\r\n");
    bed_.WriteText("6Б.txt", "8:30\r\n 1\r\nМатематика\r\n");
    bed_.folder().Write("config.txt", " 16777215 \r\n 0 \r\n");
    if (teachersFile) {
        bed_.WriteText("uchitelya.txt",
                       "6Б,Математика,Иванова И. П.\r\n7Б,Математика,Иванова И. П.\r\n"
                       "7Б,Физика,Петров\r\n");
    }
    ui::MainWindow* main = bed_.StartMainWindow();
    Child<QAction>(main, "editorAction")->trigger();
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor);
    Button(editor, "createButton")->click();
    TypeText(Child<QLineEdit>(editor, "classNameBox"), QStringLiteral("7Б"));
    auto* startPicker = Child<QComboBox>(editor, "startTimePicker");
    startPicker->setCurrentIndex(startPicker->findText(start));
    QCOMPARE(startPicker->currentText(), start);
    auto* first = Child<QComboBox>(editor, "lessonPicker1");
    first->setCurrentIndex(first->findText(QStringLiteral("Математика")));
    auto* second = Child<QComboBox>(editor, "lessonPicker2");
    second->setCurrentIndex(second->findText(QStringLiteral("Физика")));
    Button(editor, "acceptButton")->click();
    bed_.answer = answer;

    Button(editor, "okButton")->click();
    QCOMPARE(bed_.questions, asked ? QStringList{kQuestion} : QStringList{});
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    QCOMPARE(bed_.folder().Has("7Б.txt"), saved);
    DiscardClosedWindows();
    if (saved) {
        QCOMPARE(bed_.folder().Read("7Б.txt"),
                 Cp1251(start.toStdString() + "\r\n 2\r\nМатематика\r\nФизика\r\n"));
        QVERIFY(bed_.ctx().editorWindow.isNull());
    } else {
        // "Нет" leaves the editor open with the week, and writes nothing.
        QCOMPARE(bed_.ctx().editorWindow.data(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251("\r\n6Б\r\n"));
        QVERIFY(!bed_.folder().Has("backup"));
    }
}

QTEST_MAIN(EditorTeachersTest)
#include "editor_teachers_test.moc"
