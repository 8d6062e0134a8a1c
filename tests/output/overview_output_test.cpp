// The whole school's grid on paper and in the spreadsheet, read back as a user gets them: the
// PDF through pdftotext (every class heading and lesson whole, the rows of a day on one page,
// the page count and date at every foot, no text under 8 points) and the «Сводное» sheet
// unzipped (the grid, the day headings merged across, the panes frozen).
#include <QGuiApplication>
#include <QRegularExpression>
#include <QtTest>

#include "output/overview_pages.h"
#include "output/page_fonts.h"
#include "output/school_pages.h"
#include "output/xlsx_file.h"
#include "tests/support/class_file_values.h"
#include "tests/support/output_reading.h"
#include "tests/support/temp_folder.h"

using namespace testing_support;

namespace {

const QStringList kDayShort = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
const QStringList kDays = {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
// A lesson name longer than a narrow column holds on one line.
const QString kLongLesson = QStringLiteral("Основы безопасности и защиты Родины");

// The lesson of a class in row `row` of day `day`: names the day and the row, so a page's text
// shows which day's rows stand on it.
QString LessonOf(int day, int row) {
    return QStringLiteral("%1урок%2").arg(kDayShort[day]).arg(row);
}

// The words of pdftotext's bounding boxes on a page, with their heights in points.
QList<QPair<QString, double>> WordBoxes(const QString& pdf) {
    ToolRun run =
        Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<QPair<QString, double>> words;
    QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)"));
    for (auto it = word.globalMatch(run.output); it.hasNext();) {
        QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), m.captured(4).toDouble() - m.captured(2).toDouble()});
    }
    return words;
}

}  // namespace

class OverviewOutputTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { output::SubstituteMissingFaces(); }
    void init() { folder_ = std::make_unique<TempFolder>(); }
    void cleanup() { folder_.reset(); }

    void pdfHoldsEveryClassAndKeepsDaysWhole();
    void pdfOfOneDay();
    void overviewSheetReadsBack();
    void cellTextOnPaper();
    void wordsBreakByTheRussianRules();

  private:
    // `count` classes, each with every day full: eight lessons named by their day and row; the
    // third class has the long lesson first on Monday, the fifth a long name, the last no file.
    void WriteBigSchool(int count);
    QString Path(const char* name) const { return PathIn(*folder_, name); }

    std::unique_ptr<TempFolder> folder_;
    QStringList classes_;
};

void OverviewOutputTest::WriteBigSchool(int count) {
    classes_.clear();
    for (int i = 1; i <= count; ++i) {
        QString name = QStringLiteral("%1К%2").arg(i % 11 + 1).arg(i);
        if (i == 5) name = QStringLiteral("10 социально-экономический");
        classes_ << name;
        if (i == count) continue;
        QStringList lines;
        for (int d = 0; d < 6; ++d) {
            lines << QStringLiteral("8:30") << QStringLiteral(" 8");
            for (int row = 1; row <= 8; ++row)
                lines << (i == 3 && d == 0 && row == 1 ? kLongLesson : LessonOf(d, row));
        }
        WriteLines(*folder_, (name + ".txt").toStdString(), lines);
    }
    WriteLines(*folder_, "raspisaniy.txt", classes_);
    WriteLines(*folder_, "zvonki.txt",
               {"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:05", "14:55", "*", "13:30",
                "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"});
}

void OverviewOutputTest::pdfHoldsEveryClassAndKeepsDaysWhole() {
    WriteBigSchool(25);
    week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
    const QString pdf = Path("overview.pdf");
    const int written = output::WriteOverviewPdf(SchoolOf(*folder_), pdf, school.sheets,
                                                 {0, /*showTimes=*/false}, kPrinted);
    const int pages = PdfPages(pdf);
    QCOMPARE(written, pages);
    // More classes than one page holds side by side, and more days than one page holds.
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));

    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(pdf, page);
        QVERIFY2(InOrder(text, {"Сводное расписание", "Дата печати: 01.09.2025",
                                QStringLiteral("Страница %1 из %2").arg(page).arg(pages)}),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("…")), qPrintable(text));
        // Each day on the page has all its rows there, and no row of a day stands on a page
        // without its heading.
        for (int d = 0; d < 6; ++d) {
            const bool heading = text.contains(kDays[d]);
            for (int row = 1; row <= 8; ++row) {
                if (d == 0 && row == 1) continue;  // one class has the long lesson there
                QCOMPARE(text.contains(LessonOf(d, row)), heading);
            }
            if (heading) {
                QStringList numbered = {kDays[d]};
                for (int row = 1; row <= 8; ++row) numbered << QString::number(row);
                QVERIFY2(InOrder(text, numbered), qPrintable(text));
            }
        }
    }
    // A long text wraps onto lines of its own, inside a word only where the word alone is
    // wider than its column; read in the order of the page's blocks, with the line breaks taken
    // out, each text is there whole (pdftotext takes the hyphen out where it joins a word broken
    // after one).
    const QRegularExpression blanks(QStringLiteral("[\\s-]"));
    QString blocks = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).output;
    blocks.remove(blanks);
    for (QString text : classes_ + QStringList{kLongLesson, "Файл класса не прочитан"}) {
        text.remove(blanks);
        QVERIFY2(blocks.contains(text), qPrintable(text));
    }

    // Nothing on the pages is set in less than 7 points, the least a text with a word wider
    // than its column steps down to (the box of a line of 7-point text is taller than 7
    // points); the lessons that fit are at 8.
    const auto words = WordBoxes(pdf);
    QVERIFY(words.size() > 1000);
    for (const auto& [word, height] : words) {
        QVERIFY2(height >= 7.0, qPrintable(QStringLiteral("%1: %2").arg(word).arg(height)));
        if (word.startsWith(QStringLiteral("Пнурок")))
            QVERIFY2(height >= 8.0, qPrintable(QStringLiteral("%1: %2").arg(word).arg(height)));
    }
}

// A cell breaks between words; a word wider than its column steps the cell down to 7 points,
// and one wider still is hyphenated where the Russian rules allow, with a hyphen at the break
// and at least two letters on either side. A word that holds a hyphen breaks there first. Read
// in the order the page draws them, every word is either whole or a hyphenated head followed by
// its tail. A day no class has (Saturday of a five-day school) gets no page.
void OverviewOutputTest::wordsBreakByTheRussianRules() {
    const QStringList lessons = {"Электрооборудование автомобилей", "Природопользование",
                                 "Высокотехнологичного производства", "Обществознание",
                                 "Алгебра и начала математического анализа"};
    classes_ = {"11Б (социально-экономический)"};
    for (int i = 1; i <= 11; ++i) classes_ << QStringLiteral("%1А").arg(i);
    QStringList week;
    for (int d = 0; d < 5; ++d) {
        week << "8:30" << QStringLiteral(" %1").arg(lessons.size());
        week << lessons;
    }
    for (const QString& name : classes_) WriteLines(*folder_, (name + ".txt").toStdString(), week);
    WriteLines(*folder_, "raspisaniy.txt", classes_);
    WriteLines(*folder_, "zvonki.txt", {"8:30", "9:25", "10:20", "11:20", "12:15"});
    week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
    const QString pdf = Path("overview.pdf");
    const int pages = output::WriteOverviewPdf(SchoolOf(*folder_), pdf, school.sheets,
                                               {0, /*showTimes=*/true}, kPrinted);
    QCOMPARE(PdfPages(pdf), pages);

    QSet<QString> whole;
    for (const QString& text :
         classes_ + lessons + kDays +
             QStringList{"Сводное расписание", "Дата печати: 01.09.2025", "Страница из",
                         "8:30 9:25 10:20 11:20 12:15 1 2 3 4 5 6 7 8 9 10 11 12"})
        for (const QString& word : text.split(' ')) whole.insert(word);
    auto letters = [](const QString& text) {
        return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    };
    QStringList heads;
    const QList<QList<WordBox>> pageWords = PageWords(pdf);
    QCOMPARE(pageWords.size(), pages);
    QString all;
    for (const QList<WordBox>& words : pageWords) {
        QString head;
        for (const WordBox& box : words) {
            all += box.text + ' ';
            const QString& word = box.text;
            if (!head.isEmpty()) {
                QVERIFY2(whole.contains(head.chopped(1) + word) || whole.contains(head + word),
                         qPrintable(head + "|" + word));
                QVERIFY2(letters(head) >= 2 && letters(word) >= 2, qPrintable(head + "|" + word));
                heads << head + word;
                head.clear();
            } else if (!whole.contains(word)) {
                QVERIFY2(word.endsWith('-'), qPrintable("split: " + word));
                head = word;
            }
        }
        QVERIFY2(head.isEmpty(), qPrintable(head));
        QVERIFY2(Overprinted(words).isEmpty(), qPrintable(Overprinted(words)));
    }
    // The breaks the Russian rules give these words in a column of the narrowest width.
    QVERIFY2(heads.contains("Электрооборудо-вание"), qPrintable(heads.join(' ')));
    QVERIFY2(heads.contains("Природопользова-ние"), qPrintable(heads.join(' ')));
    QVERIFY2(heads.contains("(социально-экономический)"), qPrintable(heads.join(' ')));
    QVERIFY2(!all.contains("Суббота"), qPrintable(all));
    QVERIFY2(InOrder(all, {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница"}),
             qPrintable(all));
}

void OverviewOutputTest::pdfOfOneDay() {
    WriteBigSchool(4);
    week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
    const QString pdf = Path("wednesday.pdf");
    QCOMPARE(output::WriteOverviewPdf(SchoolOf(*folder_), pdf, school.sheets,
                                      {3, /*showTimes=*/true}, kPrinted),
             1);
    const QString text = PageText(pdf, 1);
    QVERIFY2(InOrder(text, {"Сводное расписание: Среда", "Среда", "1 8:30 Срурок1",
                            "8 14:55 Срурок8", "Страница 1 из 1"}),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Понедельник")), qPrintable(text));
    // A cancel leaves no file behind.
    const QString cancelled = Path("cancelled.pdf");
    QCOMPARE(output::WriteOverviewPdf(SchoolOf(*folder_), cancelled, school.sheets, {}, kPrinted,
                                      [](int, int) { return false; }),
             0);
    QVERIFY(!QFile::exists(cancelled));
}

void OverviewOutputTest::overviewSheetReadsBack() {
    WriteLines(*folder_, "raspisaniy.txt", {"5А", "Сводное", "7Б"});
    WriteLines(*folder_, "zvonki.txt",
               {"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:05", "14:55", "*", "13:30",
                "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"});
    WriteLines(*folder_, "5А.txt",
               {"8:30", " 2", "Алгебра", "Физика", "9:25", " 1", "Музыка", "", " 0", "", " 0", "",
                " 0", "13:30", " 1", "Пение"});
    WriteLines(*folder_, "Сводное.txt", {"7:00", " 1", "Кружок"});
    week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
    const QString xlsx = Path("school.xlsx");
    output::WriteXlsx(SchoolOf(*folder_), xlsx, school);

    QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "5А", "Сводное (2)", "7Б"}));
    QMap<QString, QString> cells = CellsOf(xlsx, 1);
    QCOMPARE(cells.value("A1"), QStringLiteral("Сводное расписание"));
    QCOMPARE(cells.value("B3"), QStringLiteral("5А"));
    QCOMPARE(cells.value("C3"), QStringLiteral("Сводное"));
    QCOMPARE(cells.value("D3"), QStringLiteral("7Б"));
    // Each day: its heading row, then lessons 1 to 8.
    for (int d = 0; d < 6; ++d) {
        const int heading = 4 + d * 9;
        QCOMPARE(cells.value(QStringLiteral("A%1").arg(heading)), kDays[d]);
        for (int row = 1; row <= 8; ++row)
            QCOMPARE(cells.value(QStringLiteral("A%1").arg(heading + row)), QString::number(row));
    }
    const struct {
        const char* cell;
        const char* text;
    } expected[] = {
        {"B5", "8:30 Алгебра"},
        {"B6", "9:25 Физика"},
        {"B14", "9:25 Музыка"},
        {"B50", "13:30 Пение"},
        {"C5", "Кружок"},
        {"D5", "Файл класса не прочитан"},
        {"D14", "Файл класса не прочитан"},
    };
    for (const auto& e : expected) QCOMPARE(cells.value(e.cell), QString::fromUtf8(e.text));
    for (const char* empty : {"B7", "D6", "B4", "C4"}) QVERIFY2(!cells.contains(empty), empty);

    const QString sheet = Unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    for (int d = 0; d < 6; ++d) {
        const QString merged = QStringLiteral("<mergeCell ref=\"A%1:D%1\"/>").arg(4 + d * 9);
        QVERIFY2(sheet.contains(merged), qPrintable(merged));
    }
    // Frozen under the class headings (row 3) and right of the lesson numbers (column A).
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral(
                 "<pane xSplit=\"1\" ySplit=\"3\" topLeftCell=\"B4\"[^>]* state=\"frozen\"/>"))),
             qPrintable(sheet));
    // The classes' own sheets follow as before.
    QCOMPARE(CellsOf(xlsx, 2).value("A2"), QStringLiteral("5А"));
    QCOMPARE(CellsOf(xlsx, 3).value("A2"), QStringLiteral("Сводное"));
}

void OverviewOutputTest::cellTextOnPaper() {
    data::BellTimes bells;
    bells.At(1, 1) = "8:30";
    const week::ClassSheet sheet =
        week::MakeClassSheet("5А", WeekOf({"8:30", " 1", "Алгебра"}), bells);
    const week::ClassSheet unreadable = week::ProblemSheet("7Б", "Не удалось открыть файл.");
    const struct {
        const week::ClassSheet& sheet;
        week::GridRow row;
        bool times;
        const char* text;
    } cases[] = {
        {sheet, {1, 1}, true, "8:30 Алгебра"},
        {sheet, {1, 1}, false, "Алгебра"},
        {sheet, {1, 0}, true, ""},
        {unreadable, {1, 0}, true, ""},
        {unreadable, {1, 1}, true, "Файл класса не прочитан"},
        {unreadable, {4, 1}, false, "Файл класса не прочитан"},
        {unreadable, {4, 2}, false, ""},
    };
    for (const auto& c : cases)
        QCOMPARE(output::OverviewCellText(c.sheet, c.row, c.times), std::string(c.text));
}

QTEST_MAIN(OverviewOutputTest)
#include "overview_output_test.moc"
