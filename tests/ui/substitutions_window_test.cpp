// The substitutions window: the absent teachers' lessons of a date, the teachers suggested and
// their order, a substitute in two places refused, a lesson cancelled, what "Ок " writes into
// "zameny.txt" and its undo byte for byte, the lines that no longer fit the school, the day's
// sheet saved as PDF, the question before dropping choices, and the menu entry.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "data/school_changes.h"
#include "data/text_codec.h"
#include "tests/support/output_reading.h"
#include "tests/support/ui_test_bed.h"
#include "ui/support/export_menu.h"
#include "ui/windows/main_window.h"
#include "ui/windows/substitutions_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

QByteArray Cp1251(const QString& text) {
    return QByteArray::fromStdString(data::EncodeCp1251(text.toStdString()).value());
}

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// The table's rows, cells joined by " | ".
QStringList Rows(const QTableWidget* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

const QDate kTuesday(2027, 1, 12);

}  // namespace

class SubstitutionsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void suggestsChoosesAndWritesTheDay();
    void linesThatNoLongerFitAreMarked();
    void sundayAndNoTeachersAreSaid();
    void daySheetSavedAsPdf();
    void cancelAsksWhenSomethingChanged();
    void openedFromTheMenu();

  private:
    // 5А and 6Б start at 8:30 in the first shift (8:30, 9:20, 10:15: lessons of 45 minutes
    // leave five minutes between), 9В at 13:30 in the second.
    void WriteSchool();
    ui::SubstitutionsWindow* Open(QDate date = kTuesday);
    void AddAbsent(const QString& teacher, const QString& reason);
    void ChooseLesson(int row);

    UiTestBed bed_;
    QPointer<ui::SubstitutionsWindow> window_;
};

void SubstitutionsWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    UiTestBed::SetUpApplication();
}

void SubstitutionsWindowTest::init() { bed_.Begin(); }

void SubstitutionsWindowTest::cleanup() { bed_.End(); }

void SubstitutionsWindowTest::WriteSchool() {
    bed_.WriteText("raspisaniy.txt", "5А\r\n6Б\r\n9В\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nРусский язык\r\nФизика\r\n");
    bed_.WriteText("zvonki.txt",
                   "8:30\r\n9:20\r\n10:15\r\n11:10\r\n12:05\r\n13:00\r\n13:50\r\n14:40\r\n*\r\n"
                   "13:30\r\n14:25\r\n15:20\r\n16:15\r\n17:10\r\n18:00\r\n18:50\r\n19:40\r\n");
    // Monday, then Tuesday.
    bed_.WriteText("5А.txt",
                   "8:30\r\n 1\r\nФизика\r\n8:30\r\n 3\r\nМатематика\r\nРусский язык\r\n"
                   "Физика\r\n");
    bed_.WriteText("6Б.txt",
                   "8:30\r\n 1\r\nФизика\r\n8:30\r\n 3\r\nФизика\r\nМатематика\r\nФизика\r\n");
    bed_.WriteText("9В.txt", "13:30\r\n 1\r\nМатематика\r\n13:30\r\n 1\r\nМатематика\r\n");
    bed_.WriteText("uchitelya.txt",
                   "5А,Математика,Иванова\r\n5А,Русский язык,Сидорова\r\n5А,Физика,Орлова\r\n"
                   "6Б,Физика,Козлов\r\n6Б,Математика,Иванова\r\n9В,Математика,Петров\r\n");
    bed_.WriteText("config.txt", "-2147483633\r\n 12648384 \r\n");
}

ui::SubstitutionsWindow* SubstitutionsWindowTest::Open(QDate date) {
    window_ = new ui::SubstitutionsWindow(bed_.ctx(), date);
    if (!window_->Loaded()) return window_;
    window_->show();
    QApplication::setActiveWindow(window_);
    return window_;
}

void SubstitutionsWindowTest::AddAbsent(const QString& teacher, const QString& reason) {
    auto* picker = Child<QComboBox>(window_, "absentPicker");
    picker->setFocus();
    picker->lineEdit()->clear();
    TypeText(picker->lineEdit(), teacher);
    auto* reasonPicker = Child<QComboBox>(window_, "reasonPicker");
    reasonPicker->lineEdit()->clear();
    TypeText(reasonPicker->lineEdit(), reason);
    QTest::mouseClick(Button(window_, "addAbsentButton"), Qt::LeftButton);
}

void SubstitutionsWindowTest::ChooseLesson(int row) {
    Child<QTableWidget>(window_, "lessonTable")->setCurrentCell(row, 0);
}

void SubstitutionsWindowTest::suggestsChoosesAndWritesTheDay() {
    WriteSchool();
    // Another day's line and one written by hand stay as they are.
    const QByteArray before =
        Cp1251(QStringLiteral("11.01.2027,5А,1,Орлова,Козлов,,\r\nзаписано от руки\r\n"));
    bed_.folder().Write("zameny.txt", before.toStdString());
    Open();
    QVERIFY(Child<QLabel>(window_, "dayNote")
                ->text()
                .startsWith(QStringLiteral("вторник, 12 января 2027 г.")));
    AddAbsent(QStringLiteral("Иванова"), QStringLiteral("болезнь"));
    auto* table = Child<QTableWidget>(window_, "lessonTable");
    QCOMPARE(Rows(table),
             (QStringList{QStringLiteral("8:30 | 5А | Математика | Иванова | не выбран | "),
                          QStringLiteral("9:20 | 6Б | Математика | Иванова | не выбран | ")}));

    // 5А at 8:30: Петров teaches the lesson in the other shift; Сидорова's 9:20 leaves her free
    // by five minutes; Козлов teaches at 8:30.
    ChooseLesson(0);
    auto* suggestions = Child<QListWidget>(window_, "suggestionList");
    QCOMPARE(Lines(suggestions),
             (QStringList{
                 QStringLiteral("Петров — ведёт этот урок; уроков в этот день: 1"),
                 QStringLiteral("Орлова — ведёт уроки в этом классе; уроков в этот день: 1"),
                 QStringLiteral("Сидорова — ведёт уроки в этом классе; уроков в этот день: 1")}));
    suggestions->setCurrentRow(0);
    QTest::mouseClick(Button(window_, "assignButton"), Qt::LeftButton);
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("Петров"));

    // 6Б at 9:20: Петров now takes 8:30, so 9:20 falls in a gap of his day, as of Козлов's.
    ChooseLesson(1);
    QCOMPARE(Lines(suggestions),
             (QStringList{
                 QStringLiteral("Петров — ведёт этот урок; уроков в этот день: 2; окно"),
                 QStringLiteral("Козлов — ведёт уроки в этом классе; уроков в этот день: 2; окно"),
                 QStringLiteral("Орлова; уроков в этот день: 1")}));
    // Сидорова typed in is in two places: refused, nothing recorded.
    auto* substitute = Child<QComboBox>(window_, "substitutePicker");
    substitute->lineEdit()->clear();
    TypeText(substitute->lineEdit(), QStringLiteral("Сидорова"));
    QTest::mouseClick(Button(window_, "assignButton"), Qt::LeftButton);
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Сидорова в это время ведёт урок: 5А, 9:20, Русский язык. "
                                        "Выберите другого учителя.")});
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("не выбран"));
    // Cancelled instead, with a note.
    TypeText(Child<QLineEdit>(window_, "noteBox"), QStringLiteral("перенесён"));
    QTest::mouseClick(Button(window_, "cancelLessonButton"), Qt::LeftButton);
    QCOMPARE(Rows(table)[1],
             QStringLiteral("9:20 | 6Б | Математика | Иванова | урок отменён | перенесён"));

    QTest::mouseClick(Button(window_, "okButton"), Qt::LeftButton);
    QVERIFY(window_.isNull() || !window_->isVisible());
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("zameny.txt")),
             Cp1251(QStringLiteral("11.01.2027,5А,1,Орлова,Козлов,,\r\n"
                                   "12.01.2027,отсутствует,Иванова,болезнь\r\n"
                                   "12.01.2027,5А,1,Иванова,Петров,,\r\n"
                                   "12.01.2027,6Б,2,Иванова,,,перенесён\r\n"
                                   "записано от руки\r\n")));
    const std::vector<data::HistoryEntry> history = data::ReadHistory(bed_.ctx().folder);
    QCOMPARE(history.size(), size_t{1});
    QCOMPARE(QString::fromStdString(history[0].what),
             QStringLiteral("Изменены замены на 12.01.2027"));
    static_cast<void>(data::UndoChange(bed_.ctx().folder, history[0]));
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("zameny.txt")), before);
}

void SubstitutionsWindowTest::linesThatNoLongerFitAreMarked() {
    WriteSchool();
    bed_.WriteText("zameny.txt",
                   "12.01.2027,отсутствует,Иванова,курсы\r\n"
                   "12.01.2027,5А,7,Иванова,Петров,,\r\n"
                   "12.01.2027,7Г,1,Иванова,Новиков,,\r\n"
                   "32.01.2027,5А,1,Иванова,Петров,,\r\n");
    Open();
    QCOMPARE(Rows(Child<QTableWidget>(window_, "lessonTable")),
             (QStringList{
                 QStringLiteral("8:30 | 5А | Математика | Иванова | не выбран | "),
                 QStringLiteral("7-й урок | 5А |  | Иванова | Петров | (у класса нет 7-го урока "
                                "в этот день)"),
                 QStringLiteral("9:20 | 6Б | Математика | Иванова | не выбран | "),
                 QStringLiteral("1-й урок | 7Г |  | Иванова | Новиков | (класса нет в школе; "
                                "учителя «Новиков» нет в школе)")}));
    QCOMPARE(Child<QLabel>(window_, "keptLinesNote")->text(),
             QStringLiteral("Строк файла «zameny.txt», которые не удалось прочитать: 1. Они "
                            "останутся в конце файла как есть."));
    // A lesson the day does not hold gets no suggestions.
    ChooseLesson(1);
    QCOMPARE(Lines(Child<QListWidget>(window_, "suggestionList")),
             QStringList{QStringLiteral("Этого урока нет в расписании класса на этот день.")});
}

void SubstitutionsWindowTest::sundayAndNoTeachersAreSaid() {
    WriteSchool();
    Open(QDate(2027, 1, 17));
    QCOMPARE(Child<QLabel>(window_, "dayNote")->text(),
             QStringLiteral("воскресенье, 17 января 2027 г.: воскресенье, уроков нет."));
    // The calendar's next day is a Monday with lessons.
    Child<QDateEdit>(window_, "dateEdit")->setDate(QDate(2027, 1, 18));
    QCOMPARE(Child<QLabel>(window_, "dayNote")->text(),
             QStringLiteral("понедельник, 18 января 2027 г."));
    AddAbsent(QStringLiteral("Иванова"), QStringLiteral("курсы"));
    QCOMPARE(Child<QLabel>(window_, "lessonsLabel")->text(),
             QStringLiteral("У отсутствующих нет уроков в этот день."));
}

void SubstitutionsWindowTest::daySheetSavedAsPdf() {
    WriteSchool();
    bed_.WriteText("zameny.txt",
                   "12.01.2027,отсутствует,Иванова,болезнь\r\n"
                   "12.01.2027,5А,1,Иванова,Петров,Русский язык,стр. 12\r\n");
    Open();
    const ui::ExportDialogs saved = ui::Dialogs();
    QString suggested;
    const QString pdf = QString::fromStdString(bed_.folder().PathOf("day.pdf"));
    ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString& start, const QString&,
                                    const QString&) {
        suggested = QFileInfo(start).fileName();
        return pdf;
    };
    bed_.reply = QStringLiteral("ОК");
    QTest::mouseClick(Button(window_, "pdfButton"), Qt::LeftButton);
    ui::Dialogs() = saved;
    QCOMPARE(suggested, QStringLiteral("Замены 12.01.2027.pdf"));
    const QString text = testing_support::PageText(pdf, 1);
    QVERIFY2(
        testing_support::InOrder(
            text, {QStringLiteral("Замены на вторник, 12 января 2027 г."),
                   QStringLiteral("Отсутствуют: Иванова — болезнь"), QStringLiteral("8:30"),
                   QStringLiteral("5А"), QStringLiteral("Математика → Русский язык"),
                   QStringLiteral("Иванова"), QStringLiteral("Петров"), QStringLiteral("стр. 12")}),
        qPrintable(text));
}

void SubstitutionsWindowTest::cancelAsksWhenSomethingChanged() {
    WriteSchool();
    Open();
    AddAbsent(QStringLiteral("Иванова"), QStringLiteral("болезнь"));
    bed_.answer = false;
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QCOMPARE(bed_.questions,
             QStringList{QStringLiteral("Изменения замен не сохранены. Закрыть окно?")});
    QVERIFY(window_ && window_->isVisible());
    bed_.answer = true;
    QTest::mouseClick(Button(window_, "cancelButton"), Qt::LeftButton);
    QVERIFY(window_.isNull() || !window_->isVisible());
    QVERIFY(!bed_.folder().Has("zameny.txt"));
}

void SubstitutionsWindowTest::openedFromTheMenu() {
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    QAction* action = Child<QAction>(main, "substitutionsAction");
    QCOMPARE(action->text(), QStringLiteral("&Замены…"));
    action->trigger();
    ui::SubstitutionsWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ui::SubstitutionsWindow*>(top)) window = found;
    }
    QVERIFY(window && window->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(Child<QDateEdit>(window, "dateEdit")->date(), QDate::currentDate());
    QTest::mouseClick(Button(window, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(main->isVisible());
}

QTEST_MAIN(SubstitutionsWindowTest)
#include "substitutions_window_test.moc"
