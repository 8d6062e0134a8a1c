// The whole school at a glance, through the real windows: "Сводное расписание…" shows every class
// of the school day by day with the bell times on request and the check's findings tinted, and
// "Проверка расписания…" lists them; a double-click in either opens the editor on that class and
// day and the window comes back with what changed; a school that cannot be read is reported.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include "tests/support/output_reading.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/colors.h"
#include "ui/support/export_menu.h"
#include "ui/support/overview_model.h"
#include "ui/windows/check_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"

using testing_support::Child;
using testing_support::ClassNameBox;
using testing_support::DayGroup;
using testing_support::UiTestBed;

namespace {

// Bells whose breaks keep the norms: 20 minutes after the second lesson, 10 after the others.
const char* const kBells =
    "8:30\r\n9:25\r\n10:30\r\n11:25\r\n12:20\r\n13:15\r\n14:10\r\n15:05\r\n*\r\n"
    "13:30\r\n14:25\r\n15:30\r\n16:25\r\n17:20\r\n18:15\r\n19:10\r\n20:05\r\n";
// Monday seven lessons, one too many for grade 5; Tuesday two.
const char* const k5A =
    "8:30\r\n 7\r\nАлгебра\r\nФизика\r\nХимия\r\nИстория\r\nПение\r\nЧтение\r\nТруд\r\n"
    "8:30\r\n 2\r\nМузыка\r\nФизическая культура\r\n";
// Monday in the second shift, which grade 9 may not take; Wednesday starts at no bell time.
const char* const k9B =
    "13:30\r\n 2\r\nГеометрия\r\nБиология\r\n8:30\r\n 0\r\n9:05\r\n 1\r\nХимия\r\n";

const char* const kDesignColors = "-2147483633 \r\n-2147483630 \r\n";

QColor Background(const QAbstractItemModel* model, int row, int column) {
    return model->data(model->index(row, column), Qt::BackgroundRole).value<QBrush>().color();
}

}  // namespace

class OverviewWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() {
        bed_.Begin();
        savedDialogs_ = ui::Dialogs();
    }
    void cleanup() {
        ui::Dialogs() = savedDialogs_;
        bed_.End();
    }

    void cellsAndTints();
    void dayChooserAndTimes();
    void headingsStayWhileTheGridScrolls();
    void doubleClickEditsThatClassAndDay();
    void unreadableClassIsReportedOnDoubleClick();
    void gridShownGoesOnPaper_data();
    void gridShownGoesOnPaper();
    void escapeCloses();
    void checkListsByClassAndDay();
    void checkOpensTheEditorAndChecksAgain();
    void checkOfASoundSchool();
    void schoolThatCannotBeRead_data();
    void schoolThatCannotBeRead();

  private:
    // 5А and 9В with their files, 7Б without one; the registry's empty and repeated entries
    // count once, as the exports count them.
    void WriteSchool();
    void StartMain() { main_ = bed_.StartMainWindow(); }
    ui::OverviewWindow* OpenOverview();
    ui::CheckWindow* OpenCheck();
    QTableView* Grid(ui::OverviewWindow* overview) {
        return Child<QTableView>(overview, "overviewGrid");
    }
    ui::EditorWindow* DoubleClickCell(ui::OverviewWindow* overview, int row, int column);

    UiTestBed bed_;
    QPointer<ui::MainWindow> main_;
    ui::ExportDialogs savedDialogs_;
};

void OverviewWindowTest::WriteSchool() {
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n7Б\r\n\r\n5А\r\n\r\n9В\r\n");
    bed_.WriteText("zvonki.txt", kBells);
    bed_.WriteText("uroki.txt", "Алгебра\r\nХимия\r\n");
    bed_.WriteText("5А.txt", k5A);
    bed_.WriteText("9В.txt", k9B);
    bed_.WriteText("config.txt", kDesignColors);
}

ui::OverviewWindow* OverviewWindowTest::OpenOverview() {
    Child<QAction>(main_, "overviewAction")->trigger();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* overview = qobject_cast<ui::OverviewWindow*>(w);
            overview && overview->isVisible())
            return overview;
    }
    return nullptr;
}

ui::CheckWindow* OverviewWindowTest::OpenCheck() {
    Child<QAction>(main_, "checkAction")->trigger();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* check = qobject_cast<ui::CheckWindow*>(w); check && check->isVisible())
            return check;
    }
    return nullptr;
}

ui::EditorWindow* OverviewWindowTest::DoubleClickCell(ui::OverviewWindow* overview, int row,
                                                      int column) {
    QTableView* grid = Grid(overview);
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    const QPoint centre = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    return bed_.ctx().editorWindow.data();
}

void OverviewWindowTest::cellsAndTints() {
    WriteSchool();
    StartMain();
    bed_.ctx().state.appliedBack = 0x00FFC0C0;
    bed_.ctx().state.appliedFore = 0x00000080;
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    QVERIFY(overview->isVisible());
    QVERIFY(!main_->isVisible());
    QCOMPARE(overview->windowTitle(), QStringLiteral("Сводное расписание"));
    QVERIFY(bed_.messages.isEmpty());
    // The window takes the colours in effect, as the others do.
    QCOMPARE(ui::BackColorOf(overview), 0x00FFC0C0);
    QCOMPARE(ui::ForeColorOf(Child<QLabel>(overview, "dayLabel")), 0x00000080);

    const QAbstractItemModel* model = Grid(overview)->model();
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->rowCount(), 54);
    const QStringList classes = {"5А", "7Б", "9В"};
    for (int column = 0; column < 3; ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), classes[column]);
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("Понедельник"));
    QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(model->headerData(8, Qt::Vertical).toString(), QStringLiteral("8"));
    QCOMPARE(model->headerData(9, Qt::Vertical).toString(), QStringLiteral("Вторник"));
    QCOMPARE(model->headerData(45, Qt::Vertical).toString(), QStringLiteral("Суббота"));
    QCOMPARE(Child<QLabel>(overview, "summary")->text(), QStringLiteral("Найдено замечаний: 2"));

    const QColor none = QBrush().color();
    const QColor heading = ui::OverviewModel::kHeadingFill;
    const QColor problem = ui::OverviewModel::kProblemTint;
    const QColor warning = ui::OverviewModel::kWarningTint;
    struct Cell {
        int row;
        int column;
        QString text;
        QColor background;
        QString tip;  // a part of the tool tip; empty when the cell has none
    };
    const QString tooMany = QStringLiteral(
        "5А, понедельник: 7 уроков, а можно не больше 6 (СанПиН 1.2.3685-21, "
        "табл. 6.6).");
    const QString secondShift = QStringLiteral(
        "9В, понедельник: уроки начинаются в 13:30, во вторую смену, а 9-й класс учится в первую "
        "смену (СП 2.4.3648-20, п. 3.4.16).");
    const Cell cells[] = {
        {1, 0, "Алгебра", problem, tooMany},
        {7, 0, "Труд", problem, tooMany},
        {8, 0, "", problem, tooMany},
        {0, 0, "", problem, tooMany},
        {10, 0, "Музыка", none, ""},
        {11, 0, "Физическая культура", none, ""},
        {9, 0, "", heading, ""},
        {0, 1, "Файл класса не прочитан", heading,
         "Не удалось открыть файл «7Б.txt»: файл не найден."},
        {27, 1, "Файл класса не прочитан", heading, "«7Б.txt»"},
        {1, 1, "", none, "«7Б.txt»"},
        {1, 2, "Геометрия", problem, secondShift},
        {19, 2, "Химия", warning, "9В, среда: время уроков неизвестно («9:05»"},
        {10, 2, "", none, ""},
    };
    for (const Cell& c : cells) {
        const QModelIndex index = model->index(c.row, c.column);
        const QString where = QStringLiteral("row %1, column %2").arg(c.row).arg(c.column);
        QCOMPARE(model->data(index).toString(), c.text);
        QVERIFY2(Background(model, c.row, c.column) == c.background, qPrintable(where));
        const QString tip = model->data(index, Qt::ToolTipRole).toString();
        if (c.tip.isEmpty())
            QVERIFY2(tip.isEmpty(), qPrintable(where + ": " + tip));
        else
            QVERIFY2(tip.contains(c.tip), qPrintable(where + ": " + tip));
    }

    overview->close();
    QVERIFY(main_->isVisible());
}

void OverviewWindowTest::dayChooserAndTimes() {
    WriteSchool();
    StartMain();
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    auto* days = Child<QComboBox>(overview, "dayChooser");
    QCOMPARE(days->count(), 7);
    QCOMPARE(days->itemText(0), QStringLiteral("Вся неделя"));
    QCOMPARE(days->itemText(6), QStringLiteral("Суббота"));
    auto* times = Child<QCheckBox>(overview, "timesBox");
    QCOMPARE(times->text(), QStringLiteral("Показать время"));
    const QAbstractItemModel* model = Grid(overview)->model();

    days->setCurrentIndex(3);  // Wednesday
    QCOMPARE(model->rowCount(), 9);
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("Среда"));
    QCOMPARE(model->data(model->index(1, 2)).toString(), QStringLiteral("Химия"));

    QTest::mouseClick(times, Qt::LeftButton, {}, QPoint(4, times->height() / 2));
    QVERIFY(times->isChecked());
    // A start that is no bell time gives its lessons no time.
    QCOMPARE(model->data(model->index(1, 2)).toString(), QStringLiteral("Химия"));
    days->setCurrentIndex(1);
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("8:30 Алгебра"));
    QCOMPARE(model->data(model->index(7, 0)).toString(), QStringLiteral("14:10 Труд"));
    QCOMPARE(model->data(model->index(2, 2)).toString(), QStringLiteral("14:25 Биология"));
    days->setCurrentIndex(0);
    QCOMPARE(model->rowCount(), 54);
    QCOMPARE(model->data(model->index(11, 0)).toString(),
             QStringLiteral("9:25 Физическая культура"));

    times->setChecked(false);
    QCOMPARE(model->data(model->index(11, 0)).toString(), QStringLiteral("Физическая культура"));
}

void OverviewWindowTest::headingsStayWhileTheGridScrolls() {
    // Forty classes do not fit the window: scrolled to the last one, the class headings and the
    // lesson numbers are still on show beside the cells.
    QString registry;
    for (int i = 1; i <= 40; ++i) {
        const QString name = QStringLiteral("%1Г").arg(i % 11 + 1) + QString::number(i);
        registry += name + "\r\n";
        bed_.WriteText((name + ".txt").toStdString(), k5A);
    }
    bed_.WriteText("raspisaniy.txt", registry.toStdString());
    bed_.WriteText("zvonki.txt", kBells);
    bed_.WriteText("config.txt", kDesignColors);
    StartMain();
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    QTableView* grid = Grid(overview);
    const QModelIndex last = grid->model()->index(53, 39);
    grid->scrollTo(last);
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(last).center()));
    QHeaderView* columns = grid->horizontalHeader();
    QHeaderView* rows = grid->verticalHeader();
    QVERIFY(columns->isVisible());
    QVERIFY(rows->isVisible());
    // The heading over the cell is the cell's class, the number beside it the cell's day row.
    QCOMPARE(columns->logicalIndexAt(grid->visualRect(last).center().x()), 39);
    QCOMPARE(rows->logicalIndexAt(grid->visualRect(last).center().y()), 53);
    QVERIFY(rows->geometry().right() < grid->viewport()->geometry().left() + 1);
    QVERIFY(columns->geometry().bottom() < grid->viewport()->geometry().top() + 1);
}

void OverviewWindowTest::doubleClickEditsThatClassAndDay() {
    WriteSchool();
    StartMain();
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    // 9В on Wednesday.
    ui::EditorWindow* editor = DoubleClickCell(overview, 19, 2);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(!overview->isVisible());
    QVERIFY(!main_->isVisible());
    QCOMPARE(ClassNameBox(editor)->text(), QStringLiteral("9В"));
    QCOMPARE(DayGroup(editor)->title(), QStringLiteral("Среда ✓"));
    QCOMPARE(bed_.ctx().state.editorDay, 3);

    // The class as it is when the editor closes is what the overview shows on coming back.
    bed_.WriteText("9В.txt", "8:30\r\n 1\r\nГеография\r\n");
    editor->close();
    QVERIFY(overview->isVisible());
    QVERIFY(!main_->isVisible());
    const QAbstractItemModel* model = Grid(overview)->model();
    QCOMPARE(model->data(model->index(1, 2)).toString(), QStringLiteral("География"));
    // No problem left, only the warning that Monday, the week's one day, is its hardest.
    QCOMPARE(Background(model, 1, 2), ui::OverviewModel::kWarningTint);
    QCOMPARE(Child<QLabel>(overview, "summary")->text(), QStringLiteral("Найдено замечаний: 1"));

    overview->close();
    QVERIFY(main_->isVisible());
}

void OverviewWindowTest::unreadableClassIsReportedOnDoubleClick() {
    WriteSchool();
    StartMain();
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    QVERIFY(!DoubleClickCell(overview, 2, 1));
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «7Б.txt»: файл не найден.")});
    QVERIFY(overview->isVisible());
    QVERIFY(bed_.endings.isEmpty());
}

void OverviewWindowTest::gridShownGoesOnPaper_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Печать…") << QStringLiteral("printButton");
    QTest::newRow("Предварительный просмотр…") << QStringLiteral("previewButton");
    QTest::newRow("Сохранить в PDF…") << QStringLiteral("pdfButton");
}

void OverviewWindowTest::gridShownGoesOnPaper() {
    QFETCH(QString, button);
    WriteSchool();
    StartMain();
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    // Tuesday with the bell times: what the window shows is what goes on paper.
    Child<QComboBox>(overview, "dayChooser")->setCurrentIndex(2);
    Child<QCheckBox>(overview, "timesBox")->setChecked(true);
    const QString pdf = QString::fromStdString(bed_.folder().PathOf("paper.pdf"));
    bool landscapeA4 = false;
    auto toPdf = [&](QPrinter& printer) {
        landscapeA4 = printer.pageLayout().orientation() == QPageLayout::Landscape &&
                      printer.pageLayout().pageSize().id() == QPageSize::A4;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    ui::Dialogs().askPrinter = [&](QWidget*, QPrinter& printer) {
        toPdf(printer);
        return true;
    };
    ui::Dialogs().preview = [&](QWidget*, QPrinter& printer,
                                const std::function<void(QPrinter*)>& paint) {
        toPdf(printer);
        paint(&printer);
    };
    QString offered;
    ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString& start, const QString&,
                                    const QString&) {
        offered = start;
        landscapeA4 = true;  // a PDF of its own is always laid out so
        return pdf;
    };
    QTest::mouseClick(Child<QPushButton>(overview, button), Qt::LeftButton);
    QVERIFY(overview->isVisible());
    QVERIFY(landscapeA4);
    if (button == QStringLiteral("pdfButton")) {
        QCOMPARE(offered, QDir(QString::fromStdString(bed_.folder().path()))
                              .filePath(QStringLiteral("Сводное расписание.pdf")));
        QCOMPARE(bed_.questions.size(), 1);
        QVERIFY2(bed_.questions.front().endsWith(QStringLiteral("»: страниц 1.")),
                 qPrintable(bed_.questions.front()));
    }
    QCOMPARE(testing_support::PdfPages(pdf), 1);
    const QString page = testing_support::PageText(pdf, 1);
    QVERIFY2(
        testing_support::InOrder(page, {"Сводное расписание: Вторник", "5А", "7Б", "9В", "Вторник",
                                        "1 8:30 Музыка", "2 9:25 Физическая", "Страница 1 из 1"}),
        qPrintable(page));
    QVERIFY2(!page.contains(QStringLiteral("Понедельник")), qPrintable(page));
}

void OverviewWindowTest::escapeCloses() {
    WriteSchool();
    StartMain();
    ui::OverviewWindow* overview = OpenOverview();
    QVERIFY(overview);
    QTest::keyClick(overview, Qt::Key_Escape);
    QVERIFY(!overview->isVisible());
    QVERIFY(main_->isVisible());
    ui::CheckWindow* check = OpenCheck();
    QVERIFY(check);
    QTest::keyClick(check, Qt::Key_Escape);
    QVERIFY(!check->isVisible());
    QVERIFY(main_->isVisible());
}

void OverviewWindowTest::checkListsByClassAndDay() {
    WriteSchool();
    StartMain();
    ui::CheckWindow* check = OpenCheck();
    QVERIFY(check);
    QVERIFY(!main_->isVisible());
    QCOMPARE(check->windowTitle(), QStringLiteral("Проверка расписания"));
    // The problems, the warnings and the files not read apart, and the count says which is which.
    QCOMPARE(Child<QLabel>(check, "checkHeading")->text(),
             QStringLiteral("Нарушений: 2, предупреждений: 4, файлов классов не прочитано: 1."));
    auto* list = Child<QTreeWidget>(check, "findingList");
    const QList<QStringList> expected = {
        {"Нарушения: 2", "5А",
         "5А, понедельник: 7 уроков, а можно не больше 6 (СанПиН 1.2.3685-21, табл. 6.6).", "9В",
         "9В, понедельник: уроки начинаются в 13:30, во вторую смену, а 9-й класс учится в "
         "первую смену (СП 2.4.3648-20, п. 3.4.16)."},
        {"Предупреждения: 4", "5А",
         "5А, понедельник: самый трудный день недели (13 баллов трудности; во вторник 5, в "
         "среду 0), а больше всего баллов должно быть во вторник или в среду (СанПиН "
         "1.2.3685-21, табл. 6.10).",
         "9В",
         "9В, понедельник: самый трудный день недели (15 баллов трудности; во вторник 0, в "
         "среду 12), а больше всего баллов должно быть во вторник или в среду (СанПиН "
         "1.2.3685-21, табл. 6.10).",
         "9В, понедельник: самый трудный предмет дня, «Геометрия» (8 баллов), стоит первым "
         "уроком, а трудные предметы ставят на 2–4-й уроки (СанПиН 1.2.3685-21, табл. 6.10).",
         "9В, среда: время уроков неизвестно («9:05» нет среди времён звонков)."},
        {"Файлы классов не прочитаны: 1", "7Б",
         "7Б: Не удалось открыть файл «7Б.txt»: файл не найден."},
    };
    QCOMPARE(testing_support::FindingLines(list), expected);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QVERIFY(list->topLevelItem(i)->isExpanded());
        QVERIFY(list->topLevelItem(i)->child(0)->isExpanded());
    }
    QVERIFY(Child<QLabel>(check, "normsApplied")
                ->text()
                .contains(QStringLiteral("СП 2.4.3648-20 (действует с 1 января 2021 г. до 1 "
                                         "сентября 2026 г.)")));
    check->close();
    QVERIFY(main_->isVisible());
}

void OverviewWindowTest::checkOpensTheEditorAndChecksAgain() {
    WriteSchool();
    StartMain();
    ui::CheckWindow* check = OpenCheck();
    QVERIFY(check);
    auto* list = Child<QTreeWidget>(check, "findingList");
    QTreeWidgetItem* wednesday = list->topLevelItem(1)->child(1)->child(2);
    list->scrollToItem(wednesday);
    const QPoint centre = list->visualItemRect(wednesday).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    ui::EditorWindow* editor = bed_.ctx().editorWindow.data();
    QVERIFY(editor);
    QVERIFY(!check->isVisible());
    QCOMPARE(ClassNameBox(editor)->text(), QStringLiteral("9В"));
    QCOMPARE(DayGroup(editor)->title(), QStringLiteral("Среда ✓"));

    bed_.WriteText("5А.txt", "8:30\r\n 1\r\nАлгебра\r\n");
    editor->close();
    QVERIFY(check->isVisible());
    QCOMPARE(Child<QLabel>(check, "checkHeading")->text(),
             QStringLiteral("Нарушений: 1, предупреждений: 3, файлов классов не прочитано: 1."));
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->child(0)->text(0), QStringLiteral("9В"));

    // A list's title and a class's own line open nothing.
    testing_support::DiscardClosedWindows();
    QVERIFY(!bed_.ctx().editorWindow);
    for (QTreeWidgetItem* item : {list->topLevelItem(0), list->topLevelItem(0)->child(0)}) {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(item).center());
        QVERIFY(!bed_.ctx().editorWindow);
    }
}

void OverviewWindowTest::checkOfASoundSchool() {
    bed_.WriteText("raspisaniy.txt", "5А\r\nКружок\r\n");
    bed_.WriteText("zvonki.txt", kBells);
    bed_.WriteText("5А.txt", "8:30\r\n 6\r\nА\r\nБ\r\nВ\r\nГ\r\nД\r\nЕ\r\n");
    // Six lessons of the second shift end at 19:00, no later than lessons may.
    bed_.WriteText("Кружок.txt", "13:30\r\n 6\r\nА\r\nБ\r\nВ\r\nГ\r\nД\r\nЕ\r\n");
    bed_.WriteText("config.txt", kDesignColors);
    StartMain();
    ui::CheckWindow* check = OpenCheck();
    QVERIFY(check);
    QCOMPARE(Child<QLabel>(check, "checkHeading")->text(),
             QStringLiteral("Нарушений нет, предупреждений: 1."));
    auto* list = Child<QTreeWidget>(check, "findingList");
    // The club has no grade, and the list of warnings says so once.
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Предупреждения: 1"));
    QCOMPARE(list->topLevelItem(0)->childCount(), 1);
    QVERIFY(list->topLevelItem(0)->child(0)->child(0)->text(0).startsWith(
        QStringLiteral("Кружок: в имени нет номера класса")));
}

void OverviewWindowTest::schoolThatCannotBeRead_data() {
    QTest::addColumn<bool>("overview");
    QTest::addColumn<QString>("missing");
    QTest::newRow("overview, no bell file") << true << QStringLiteral("zvonki.txt");
    QTest::newRow("check, no bell file") << false << QStringLiteral("zvonki.txt");
    QTest::newRow("overview, no registry") << true << QStringLiteral("raspisaniy.txt");
}

void OverviewWindowTest::schoolThatCannotBeRead() {
    QFETCH(bool, overview);
    QFETCH(QString, missing);
    WriteSchool();
    StartMain();
    QVERIFY(bed_.messages.isEmpty());
    QFile::remove(QString::fromStdString(bed_.folder().PathOf(missing.toStdString())));
    Child<QAction>(main_, overview ? "overviewAction" : "checkAction")->trigger();
    QCOMPARE(
        bed_.messages,
        QStringList{QStringLiteral("Не удалось открыть файл «%1»: файл не найден.").arg(missing)});
    // The main window stays, and the program goes on.
    QVERIFY(main_->isVisible());
    QVERIFY(bed_.endings.isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QVERIFY(!qobject_cast<ui::OverviewWindow*>(w) || !w->isVisible());
        QVERIFY(!qobject_cast<ui::CheckWindow*>(w) || !w->isVisible());
    }
}

QTEST_MAIN(OverviewWindowTest)
#include "overview_window_test.moc"
