// The teachers' outputs on the files as a user gets them: the teachers' PDF read back with
// pdfinfo and pdftotext, and the spreadsheet's «Учителя» sheet unzipped.
#include <QGuiApplication>
#include <QtTest>
#include <filesystem>

#include "output/export_messages.h"
#include "output/export_refusal.h"
#include "output/page_fonts.h"
#include "output/pdf_file.h"
#include "output/school_pages.h"
#include "output/teacher_pages.h"
#include "output/xlsx_file.h"
#include "tests/support/output_reading.h"
#include "tests/support/temp_folder.h"

using namespace testing_support;

// The whole school read for handing out, and its teachers' weeks.
struct SchoolTeachers {
    std::vector<week::TeacherWeek> weeks;
    std::vector<std::string> missing;
};
SchoolTeachers ReadSchoolTeachers(const data::SchoolFolder& folder) {
    const week::WholeSchool school = output::ReadSchoolToHandOut(folder);
    return {output::TeacherWeeksOf(school).value_or(std::vector<week::TeacherWeek>{}),
            school.missing};
}

class TeacherOutputsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once, before the first test, so the substitute faces are in place before
    // any page is laid out or measured.
    void initTestCase() { output::SubstituteMissingFaces(); }

    // Qt Test calls this before each test function, so a test may replace or remove files without
    // affecting the next. The last line of the teachers file has no commas, so it names no class,
    // lesson or teacher and must add nobody to the results.
    void init() {
        folder_ = std::make_unique<TempFolder>();
        WriteSchool(*folder_);
        // Иванова teaches in both shifts, and at 8:30 on Monday in two classes at once; Петров
        // once; Орлова only in a class no longer in the registry.
        WriteLines(*folder_, "uchitelya.txt",
                   {"5А,Алгебра,Иванова И. П.", "5А,Физика,Петров", "7Б,История,Иванова И. П.",
                    "9В,Литература,Иванова И. П.", "5А,Биология,Петров,Иванова И. П.",
                    "1А,Чтение,Орлова", "не читается"});
    }

    // Runs after each test even when a check in it failed, since a failed QVERIFY or QCOMPARE only
    // returns from the test function.
    void cleanup() { folder_.reset(); }

    void teachersPdfReadsBack() {
        const SchoolTeachers school = ReadSchoolTeachers(SchoolOf(*folder_));
        QCOMPARE(school.weeks.size(), size_t{2});
        const QString pdf = Path("teachers.pdf");
        QVERIFY(output::WriteTeacherPdf(SchoolOf(*folder_), pdf, school.weeks, school.missing,
                                        kPrinted));
        QCOMPARE(PdfPages(pdf), 2);

        const QString ivanova = PageText(pdf, 1);
        QVERIFY2(
            InOrder(ivanova, {"Расписание учителя", "Иванова И. П.", "Понедельник", "Вторник",
                              "Среда", "Четверг", "Пятница", "Суббота", "Дата печати: 01.09.2025"}),
            qPrintable(ivanova));
        // Monday in time order, both classes at 8:30 and the second shift after them.
        QVERIFY2(InOrder(ivanova, {"8:30 5А Алгебра", "8:30 7Б История", "13:30 9В Литература"}),
                 qPrintable(ivanova));
        // Saturday: 5А's group lesson in the second shift, shared with Петров.
        QVERIFY2(ivanova.contains("13:30 5А Биология"), qPrintable(ivanova));
        QVERIFY2(!ivanova.contains("Петров") && !ivanova.contains("Физика"), qPrintable(ivanova));
        QVERIFY2(ivanova.contains("нет уроков"), qPrintable(ivanova));

        const QString petrov = PageText(pdf, 2);
        QVERIFY2(InOrder(petrov, {"Расписание учителя", "Петров", "Понедельник", "9:25 5А Физика",
                                  "Суббота", "13:30 5А Биология"}),
                 qPrintable(petrov));
        QVERIFY2(!petrov.contains("Иванова"), qPrintable(petrov));
        // No teacher of a class the school no longer has.
        QVERIFY(!ReadingText(pdf, 1).contains("Орлова") && !ReadingText(pdf, 2).contains("Орлова"));
    }

    // Lesson and class names of a school's usual length, and a teacher's name wider than the
    // page, stand whole: smaller, or on two lines. Only a line that two lines at 7 points cannot
    // hold is cut with "…", and nothing overprints.
    void linesAndNamesStandWhole() {
        const QString safety = "Основы безопасности и защиты Родины";
        const QString profile = "11Б (социально-экономический)";
        const QString tooLong =
            "Факультатив по решению олимпиадных задач повышенной сложности для учащихся "
            "готовящихся к региональному и заключительному этапам всероссийской олимпиады "
            "школьников по математике и физике и информатике хвост";
        const QString longName =
            "Константинопольская-Преображенская Елизавета-Виктория Александровна";
        WriteLines(*folder_, "raspisaniy.txt", {"7Б", profile});
        WriteLines(*folder_, "7Б.txt", {"8:30", " 3", "Химия", safety, tooLong});
        WriteLines(
            *folder_, profile.toStdString() + ".txt",
            {"8:30", " 0", "9:25", " 2", "Алгебра и начала математического анализа", safety});
        WriteLines(*folder_, "uchitelya.txt",
                   {"7Б,Химия,Козлов," + longName, "7Б," + safety + ",Козлов",
                    "7Б," + tooLong + ",Козлов", "\"" + profile + "\"," + safety + ",Козлов",
                    "\"" + profile + "\",Алгебра и начала математического анализа,Козлов"});
        const SchoolTeachers school = ReadSchoolTeachers(SchoolOf(*folder_));
        QCOMPARE(school.weeks.size(), size_t{2});
        const QString pdf = Path("teachers.pdf");
        QCOMPARE(output::WriteTeacherPdf(SchoolOf(*folder_), pdf, school.weeks, school.missing,
                                         kPrinted),
                 2);

        // The days stand side by side: each line is looked for on its own.
        const QString kozlov = ReadingText(pdf, 1);
        for (const QString& line :
             QStringList{"8:30 7Б Химия", "9:25 7Б " + safety, "10:20 7Б Факультатив",
                         "9:25 " + profile + " Алгебра и начала математического анализа",
                         "10:20 " + profile + " " + safety})
            QVERIFY2(kozlov.contains(line), qPrintable(line + " in " + kozlov));
        QVERIFY2(!kozlov.contains("хвост"), qPrintable(kozlov));
        QCOMPARE(kozlov.count("…"), 1);

        const QString named = ReadingText(pdf, 2);
        QVERIFY2(InOrder(named, {"Расписание учителя", longName, "Понедельник", "8:30 7Б Химия"}),
                 qPrintable(named));
        QVERIFY2(!named.contains("…"), qPrintable(named));
        for (const QList<WordBox>& words : PageWords(pdf))
            QVERIFY2(Overprinted(words).isEmpty(), qPrintable(Overprinted(words)));
    }

    // A day of more lines than its box holds at the usual rows gets smaller rows, then the room
    // the other row of days leaves, then a page that goes on with it and says so; no line is
    // lost, none stands twice, nothing overprints, and the PDF is said to hold every page.
    void longDaysTakeTheRoomTheyNeed_data() {
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("pages");
        QTest::newRow("13 lines: smaller rows") << 2 << 1;
        QTest::newRow("20 lines") << 3 << 1;
        QTest::newRow("33 lines: the other row's room") << 5 << 1;
        QTest::newRow("60 lines: a page more") << 9 << 2;
    }
    void longDaysTakeTheRoomTheyNeed() {
        QFETCH(int, classes);
        QFETCH(int, pages);
        // Each class has eight lessons on Monday, the last fewer so that the day's count varies,
        // all taught by one teacher; her other days are empty.
        QStringList registry;
        QStringList teachers;
        QStringList expected;
        const int lines = classes == 2 ? 13 : classes == 3 ? 20 : classes == 5 ? 33 : 60;
        int left = lines;
        for (int c = 0; c < classes; ++c) {
            const QString name = QStringLiteral("%1А").arg(c + 1);
            registry << name;
            const int count = std::min(left, c == classes - 1 ? left : 8);
            left -= count;
            QStringList week = {"8:30", QStringLiteral(" %1").arg(count)};
            for (int row = 1; row <= count; ++row) {
                const QString lesson = QStringLiteral("Урок %1 основы безопасности").arg(row);
                week << lesson;
                teachers << name + "," + lesson + ",Зайцева Мария Петровна";
                expected << name + " " + lesson;
            }
            WriteLines(*folder_, name.toStdString() + ".txt", week);
        }
        WriteLines(*folder_, "raspisaniy.txt", registry);
        WriteLines(*folder_, "uchitelya.txt", teachers);
        const SchoolTeachers school = ReadSchoolTeachers(SchoolOf(*folder_));
        QCOMPARE(school.weeks.size(), size_t{1});
        const QString pdf = Path("teachers.pdf");
        QCOMPARE(output::WriteTeacherPdf(SchoolOf(*folder_), pdf, school.weeks, school.missing,
                                         kPrinted),
                 pages);
        QCOMPARE(PdfPages(pdf), pages);
        QString all;
        for (int page = 1; page <= pages; ++page) all += ReadingText(pdf, page);
        for (const QString& line : expected) QCOMPARE(all.count(line + " "), 1);
        QVERIFY2(!all.contains("…"), qPrintable(all));
        for (const QList<WordBox>& words : PageWords(pdf))
            QVERIFY2(Overprinted(words).isEmpty(), qPrintable(Overprinted(words)));
        if (pages > 1) {
            QVERIFY(ReadingText(pdf, 1).contains("Продолжение на следующей странице."));
            QVERIFY(InOrder(ReadingText(pdf, 2),
                            {"Расписание учителя (продолжение)", "Зайцева Мария Петровна",
                             "Понедельник (продолжение)"}));
        }
    }

    // A class file that cannot be read is named on every teacher's page and in the message, as
    // the class pages do.
    void unreadClassesAreNamedOnThePages() {
        std::filesystem::remove(folder_->PathOf("7Б.txt"));
        const SchoolTeachers school = ReadSchoolTeachers(SchoolOf(*folder_));
        QCOMPARE(school.missing, std::vector<std::string>{"7Б.txt"});
        const QString pdf = Path("teachers.pdf");
        QCOMPARE(output::WriteTeacherPdf(SchoolOf(*folder_), pdf, school.weeks, school.missing,
                                         kPrinted),
                 2);
        for (int page = 1; page <= 2; ++page) {
            QVERIFY2(ReadingText(pdf, page).contains(
                         "Не прочитан файл класса «7Б.txt»: его уроки здесь не показаны."),
                     qPrintable(ReadingText(pdf, page)));
        }
        QCOMPARE(output::DescribeMissingLessons({"7Б.txt", "9В.txt"}),
                 QStringLiteral("Не удалось прочитать файлы классов «7Б.txt», «9В.txt»; уроков "
                                "этих классов у учителей нет, страницы говорят об этом."));
    }

    void teachersSheetReadsBack() {
        const week::WholeSchool pages = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages);
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "Учителя", "5А", "7Б", "9В"}));
        const QMap<QString, QString> cells = CellsOf(xlsx, 2);
        QCOMPARE(cells.value("A1"), QStringLiteral("Расписание учителей"));
        QCOMPARE(cells.value("A3"), QStringLiteral("Учитель"));
        QCOMPARE(cells.value("B3"), QStringLiteral("Понедельник"));
        QCOMPARE(cells.value("G3"), QStringLiteral("Суббота"));
        QCOMPARE(cells.value("A4"), QStringLiteral("Иванова И. П."));
        QCOMPARE(cells.value("B4"),
                 QStringLiteral("8:30 5А Алгебра\n8:30 7Б История\n13:30 9В Литература"));
        QCOMPARE(cells.value("C4"), QString());
        QCOMPARE(cells.value("G4"), QStringLiteral("13:30 5А Биология"));
        QCOMPARE(cells.value("A5"), QStringLiteral("Петров"));
        QCOMPARE(cells.value("B5"), QStringLiteral("9:25 5А Физика"));
        QVERIFY(!cells.contains("A6"));
        // The class sheets follow as they were.
        QCOMPARE(CellsOf(xlsx, 3).value("A2"), QStringLiteral("5А"));
    }

    // Every text cell of «Сводное» and «Учителя» wraps, left-aligned, in a row as high as its
    // lines; both sheets print landscape, one page wide, the headings on every page; the
    // teachers' sheet names the class not read. Read back with openpyxl, and in the PDF
    // LibreOffice prints of the workbook, where a long name stands whole.
    void sheetsWrapAndPrintWide() {
        const QString longName =
            "Константинопольская-Преображенская Елизавета-Виктория Александровна";
        const QString profile = "11Б (социально-экономический)";
        WriteLines(*folder_, "raspisaniy.txt", {"5А", profile, "7Б"});
        WriteLines(*folder_, profile.toStdString() + ".txt",
                   {"8:30", " 1", "Основы безопасности и защиты Родины"});
        std::filesystem::remove(folder_->PathOf("7Б.txt"));
        WriteLines(*folder_, "uchitelya.txt",
                   {"5А,Алгебра," + longName,
                    "\"" + profile + "\",Основы безопасности и защиты Родины," + longName});
        const week::WholeSchool pages = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages);
        const QString script = QStringLiteral(R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for name in ("Сводное", "Учителя"):
    sheet = book[name]
    setup = sheet.page_setup
    print(name, setup.orientation, setup.fitToWidth or 1, setup.fitToHeight,
          sheet.sheet_properties.pageSetUpPr.fitToPage, sheet.print_title_rows,
          sheet.print_title_cols)
    for row in sheet.iter_rows(min_row=3):
        for cell in row:
            if isinstance(cell.value, str) and not (cell.alignment.wrap_text
                                                    and cell.alignment.horizontal == "left"):
                print("unwrapped", name, cell.coordinate, cell.value)
    print(name, "heights", sheet.row_dimensions[3].height, sheet.row_dimensions[4].height)
print(book["Учителя"]["A2"].value)
)");
        const ToolRun read =
            Tool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, xlsx});
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(
            read.output.split('\n'),
            QStringList({"Сводное landscape 1 0 True $3:$3 $A:$A", "Сводное heights 45.0 None",
                         "Учителя landscape 1 0 True $3:$3 $A:$A", "Учителя heights None 75.0",
                         "Не прочитан файл класса «7Б.txt»: его уроки здесь не показаны.", ""}));

        const QString office = Path("office");
        const ToolRun convert =
            Tool(QStringLiteral("soffice"),
                 {"-env:UserInstallation=file://" + office + "/profile",
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("pdf"), QStringLiteral("--outdir"), office, xlsx});
        QCOMPARE(convert.exitCode, 0);
        QString printed =
            Tool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), office + "/school.pdf", QStringLiteral("-")})
                .output;
        // Each word of the names stands whole, its first and last letters with it, in the page's
        // layout (the lines of a cell stand under one another, beside the next column's).
        const QRegularExpression blanks(QStringLiteral("[\\s-]+"));
        printed.replace(blanks, QStringLiteral(" "));
        for (const QString& word : (longName + " " + profile).split(blanks))
            QVERIFY2(printed.contains(QRegularExpression(
                         "(?<!\\p{L})" + QRegularExpression::escape(word) + "(?!\\p{L})")),
                     qPrintable(word));
    }

    void classNamedLikeTheSheetGetsAnotherName() {
        WriteLines(*folder_, "raspisaniy.txt", {"Учителя", "5А"});
        WriteLines(*folder_, "Учителя.txt", {"8:30", " 1", "Совещание"});
        const week::WholeSchool pages = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages);
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "Учителя", "Учителя (2)", "5А"}));
        QCOMPARE(CellsOf(xlsx, 3).value("A2"), QStringLiteral("Учителя"));
    }

    void schoolWithoutTeachersFileHasNoTeachersSheet() {
        std::filesystem::remove(folder_->PathOf("uchitelya.txt"));
        const week::WholeSchool pages = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        QVERIFY(!output::TeacherWeeksOf(pages).has_value());
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages);
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "5А", "7Б", "9В"}));
        QVERIFY(ReadSchoolTeachers(SchoolOf(*folder_)).weeks.empty());
        QCOMPARE(
            output::DescribeRefusal(
                output::ExportRefusal(output::ExportRefusal::Reason::NoTeachers, {})),
            QStringLiteral("В школе нет ни одного учителя: их называет файл «uchitelya.txt»."));
    }

    void unreadableTeachersFileIsNamed() {
        std::filesystem::remove(folder_->PathOf("uchitelya.txt"));
        std::filesystem::create_directory(folder_->PathOf("uchitelya.txt"));
        QString message;
        QVERIFY(!output::RunDescribing([&] { ReadSchoolTeachers(SchoolOf(*folder_)); },
                                       [&](const QString& text) { message = text; }));
        QCOMPARE(message, QStringLiteral("Не удалось открыть файл «uchitelya.txt»: на месте файла "
                                         "находится папка."));
    }

  private:
    QString Path(const std::string& name) const { return PathIn(*folder_, name); }

    std::unique_ptr<TempFolder> folder_;
};

// Supplies main with the application object that Qt needs before fonts can be used.
QTEST_MAIN(TeacherOutputsTest)
#include "teacher_outputs_test.moc"
