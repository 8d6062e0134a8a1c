// A teacher booked into two classes at once through the real windows: the check lists it under
// the class whose lesson it is, with the lessons nobody teaches, and the overview tints the two
// lessons alone.
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/overview_model.h"
#include "ui/windows/check_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"
#include "ui/windows/rooms_window.h"
#include "ui/windows/teachers_window.h"

using testing_support::Child;
using testing_support::UiTestBed;

namespace {

// Bells whose breaks keep the norms: 20 minutes after the second lesson, 10 after the others.
const char* const kBells =
    "8:30\r\n9:25\r\n10:30\r\n11:25\r\n12:20\r\n13:15\r\n14:10\r\n15:05\r\n*\r\n"
    "13:30\r\n14:25\r\n15:30\r\n16:25\r\n17:20\r\n18:15\r\n19:10\r\n20:05\r\n";
const QString kCollision =
    QStringLiteral("Иванова И. П., понедельник 8:30: 5А (Астрономия) и 7В (Астрономия).");

template <class Window>
Window* Shown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

}  // namespace

class TeacherCheckTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void checkListsTheCollision();
    void overviewTintsTheTwoLessons();
    void doubleClickOpensTheWindowThatMendsIt_data();
    void doubleClickOpensTheWindowThatMendsIt();

  private:
    // Иванова teaches 5А's and 7В's first lesson on Monday at 8:30, and 6Б's first lesson of the
    // second shift, which collides with nothing; 7В's literature has no teacher.
    void WriteSchool();

    UiTestBed bed_;
};

void TeacherCheckTest::WriteSchool() {
    bed_.WriteText("raspisaniy.txt", "5А\r\n6Б\r\n7В\r\n");
    bed_.WriteText("zvonki.txt", kBells);
    bed_.WriteText("uroki.txt", "Астрономия\r\nФизика\r\n");
    bed_.WriteText("5А.txt", "8:30\r\n 2\r\nАстрономия\r\nФизика\r\n");
    bed_.WriteText("6Б.txt", "13:30\r\n 1\r\nАстрономия\r\n");
    bed_.WriteText("7В.txt", "8:30\r\n 2\r\nАстрономия\r\nЧерчение\r\n");
    bed_.WriteText("uchitelya.txt",
                   "5А,Астрономия,Иванова И. П.\r\n6Б,Астрономия,Иванова И. П.\r\n"
                   "7В,Астрономия,Иванова И. П.\r\n5А,Физика,Петров\r\n");
    bed_.WriteText("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

void TeacherCheckTest::checkListsTheCollision() {
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    Child<QAction>(main, "checkAction")->trigger();
    ui::CheckWindow* check = Shown<ui::CheckWindow>();
    QVERIFY(check);
    QCOMPARE(Child<QLabel>(check, "checkHeading")->text(),
             QStringLiteral("Нарушений: 1, предупреждений: 1."));
    auto* list = Child<QTreeWidget>(check, "findingList");
    QCOMPARE(testing_support::FindingLines(list),
             (QList<QStringList>{{"Нарушения: 1", "5А", kCollision},
                                 {"Предупреждения: 1", "7В", "7В: 1 урок без учителя."}}));
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
}

void TeacherCheckTest::overviewTintsTheTwoLessons() {
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    Child<QAction>(main, "overviewAction")->trigger();
    ui::OverviewWindow* overview = Shown<ui::OverviewWindow>();
    QVERIFY(overview);
    const QAbstractItemModel* model = Child<QTableView>(overview, "overviewGrid")->model();
    auto background = [&](int row, int column) {
        return model->data(model->index(row, column), Qt::BackgroundRole).value<QBrush>().color();
    };
    auto tip = [&](int row, int column) {
        return model->data(model->index(row, column), Qt::ToolTipRole).toString();
    };
    // Row 0 is Monday's heading, row 1 its first lesson; the columns are 5А, 6Б and 7В.
    for (int column : {0, 2}) {
        QCOMPARE(background(1, column), ui::OverviewModel::kProblemTint);
        QCOMPARE(tip(1, column), kCollision);
        // The class's other lesson that day is not the teacher's problem.
        QVERIFY(background(2, column) != ui::OverviewModel::kProblemTint);
        QVERIFY(background(0, column) != ui::OverviewModel::kProblemTint);
    }
    // The second shift's first lesson, the same lesson number, is no collision.
    QVERIFY(background(1, 1) != ui::OverviewModel::kProblemTint);
    QVERIFY(tip(1, 1).isEmpty());
    QCOMPARE(Child<QLabel>(overview, "summary")->text(), QStringLiteral("Найдено замечаний: 1"));
}

void TeacherCheckTest::doubleClickOpensTheWindowThatMendsIt_data() {
    QTest::addColumn<bool>("rooms");
    QTest::newRow("a teacher in two places: the teachers") << false;
    QTest::newRow("two classes in one room: the rooms") << true;
}

void TeacherCheckTest::doubleClickOpensTheWindowThatMendsIt() {
    QFETCH(bool, rooms);
    WriteSchool();
    // 5А and 7В both in room 12 at 8:30 on Monday.
    bed_.WriteText("kabinety.txt", "класс,5А,12\r\nкласс,7В,12\r\n");
    ui::MainWindow* main = bed_.StartMainWindow();
    Child<QAction>(main, "checkAction")->trigger();
    ui::CheckWindow* check = Shown<ui::CheckWindow>();
    QVERIFY(check);
    auto* list = Child<QTreeWidget>(check, "findingList");
    QTreeWidgetItem* finding = nullptr;
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        const QString text = (*it)->text(0);
        if (rooms ? text.startsWith(QStringLiteral("Кабинет")) && (*it)->childCount() == 0
                  : text == kCollision)
            finding = *it;
    }
    QVERIFY2(finding, qPrintable(testing_support::FindingLines(list).front().join('|')));
    list->scrollToItem(finding);
    const QPoint centre = list->visualItemRect(finding).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!check->isVisible());
    QWidget* opened = nullptr;
    if (rooms) {
        auto* window = Shown<ui::RoomsWindow>();
        QVERIFY(window);
        auto* table = Child<QTableWidget>(window, "classRoomTable");
        QCOMPARE(Child<QTabWidget>(window, "roomTabs")->currentWidget(), table);
        QCOMPARE(table->item(table->currentRow(), 0)->text(), QStringLiteral("5А"));
        opened = window;
    } else {
        auto* window = Shown<ui::TeachersWindow>();
        QVERIFY(window);
        // On the class whose lesson the finding names first.
        QCOMPARE(Child<QListWidget>(window, "classList")->currentItem()->text(),
                 QStringLiteral("5А"));
        QCOMPARE(Child<QLabel>(window, "lessonsTitle")->text(),
                 QStringLiteral("Уроки класса «5А»"));
        opened = window;
    }
    // Closed, the check comes back, checked anew.
    testing_support::Button(opened, "cancelButton")->click();
    QVERIFY(check->isVisible());
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
}

QTEST_MAIN(TeacherCheckTest)
#include "teacher_check_test.moc"
