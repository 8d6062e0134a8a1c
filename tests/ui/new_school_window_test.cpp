// A new empty school in the windows: the main window opens on it without a word, the editor
// offers its bell times and lessons, the lesson list window keeps its names in the order they
// were written, and ending the run writes the colour file back as it was made.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "data/new_school.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/lesson_list_window.h"
#include "ui/windows/main_window.h"

using testing_support::Child;
using testing_support::ClassList;
using testing_support::EditorAction;
using testing_support::Entries;
using testing_support::OkButton;
using testing_support::StartTimePicker;
using testing_support::UiTestBed;

namespace {

const QStringList kBellTimes = {"8:00",  "8:55",  "10:00", "11:05", "12:00", "12:55",
                                "13:50", "14:45", "13:20", "14:15", "15:20", "16:25",
                                "17:20", "18:15", "19:10", "20:05"};
// The new school's lesson names, in the order the lesson file holds them.
QStringList Lessons() {
    QStringList lessons;
    for (const std::string& name : data::NewSchoolLessons())
        lessons << QString::fromStdString(name);
    return lessons;
}

}  // namespace

class NewSchoolWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init();
    void cleanup() { bed_.End(); }

    void mainWindowOpensOnIt();
    void editorOffersItsTimesAndLessons();
    void lessonListWindowKeepsTheOrder();
    void endingTheRunKeepsTheColourFile();

  private:
    ui::MainWindow& Start();

    UiTestBed bed_;
    QPointer<ui::MainWindow> form_;
};

void NewSchoolWindowTest::init() {
    bed_.Begin();
    QVERIFY(data::CreateNewSchool(bed_.ctx().folder));
}

ui::MainWindow& NewSchoolWindowTest::Start() {
    form_ = new ui::MainWindow(bed_.ctx());
    form_->Start();
    return *form_;
}

void NewSchoolWindowTest::mainWindowOpensOnIt() {
    ui::MainWindow& form = Start();
    QVERIFY(form.isVisible());
    QCOMPARE(bed_.messages, QStringList());
    QCOMPARE(bed_.endings, QList<int>());
    QCOMPARE(Entries(ClassList(&form)), QStringList());
    for (int k = 0; k < 48; ++k)
        QCOMPARE(Child<QLabel>(&form, QStringLiteral("lessonLine%1").arg(k))->text(), QString());
}

void NewSchoolWindowTest::editorOffersItsTimesAndLessons() {
    ui::MainWindow& form = Start();
    EditorAction(&form)->trigger();
    ui::EditorWindow* editor = bed_.ctx().editorWindow;
    QVERIFY(editor);
    QCOMPARE(bed_.messages, QStringList());
    QCOMPARE(Entries(StartTimePicker(editor)), kBellTimes);
    for (int row = 1; row <= 8; ++row) {
        const QStringList offered =
            Entries(Child<QComboBox>(editor, QStringLiteral("lessonPicker%1").arg(row)));
        for (const QString& lesson : Lessons())
            QVERIFY2(offered.contains(lesson), qPrintable(lesson));
    }
}

// The file holds the names in the lesson list window's own order, so opening that window and
// confirming it writes the file back unchanged.
void NewSchoolWindowTest::lessonListWindowKeepsTheOrder() {
    const std::string before = bed_.folder().Read("uroki.txt");
    QPointer<ui::LessonListWindow> form = new ui::LessonListWindow(bed_.ctx());
    form->show();
    QCOMPARE(form->Names(), Lessons());
    QCOMPARE(bed_.messages, QStringList());
    OkButton(form.data())->click();
    QVERIFY(!form || !form->isVisible());
    QCOMPARE(bed_.messages, QStringList());
    QCOMPARE(bed_.folder().Read("uroki.txt"), before);
}

void NewSchoolWindowTest::endingTheRunKeepsTheColourFile() {
    const std::string before = bed_.folder().Read("config.txt");
    ui::MainWindow& form = Start();
    QAction* exitAction = Child<QAction>(&form, "exitAction");
    QTimer::singleShot(0, &form, [exitAction] { exitAction->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(bed_.folder().Read("config.txt"), before);
    QCOMPARE(bed_.messages, QStringList());
}

QTEST_MAIN(NewSchoolWindowTest)
#include "new_school_window_test.moc"
