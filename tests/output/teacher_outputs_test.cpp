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

// Runs each test against a small school written to disk as text files, exports it, and reads the
// result back with outside tools. The teachers file joins a class and lesson to one or more names,
// and the expected pages and cells follow from matching those lines with the class timetables.
// Every test starts from the same school, which some then overwrite or delete from before
// exporting. The PDF path goes through ReadSchoolTeachers, while the spreadsheet path reads the
// class sheets first and derives the teachers' weeks from them.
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
        const output::SchoolTeachers school = output::ReadSchoolTeachers(SchoolOf(*folder_));
        // Only Иванова and Петров count: Орлова's single line is for 1А, which is not in the
        // registry, and the line without commas yields no teacher.
        QCOMPARE(school.weeks.size(), size_t{2});
        const QString pdf = Path("teachers.pdf");
        QVERIFY(output::WriteTeacherPdf(SchoolOf(*folder_), pdf, school.weeks, kPrinted));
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
        // A shared lesson is printed on each teacher's page without the other's name, and 5А's
        // Физика belongs to Петров alone.
        QVERIFY2(!ivanova.contains("Петров") && !ivanova.contains("Физика"), qPrintable(ivanova));
        // A day without lessons says so on paper; the spreadsheet leaves the same day's cell
        // empty.
        QVERIFY2(ivanova.contains("нет уроков"), qPrintable(ivanova));

        const QString petrov = PageText(pdf, 2);
        QVERIFY2(InOrder(petrov, {"Расписание учителя", "Петров", "Понедельник", "9:25 5А Физика",
                                  "Суббота", "13:30 5А Биология"}),
                 qPrintable(petrov));
        QVERIFY2(!petrov.contains("Иванова"), qPrintable(petrov));
        // No teacher of a class the school no longer has.
        QVERIFY(!ReadingText(pdf, 1).contains("Орлова") && !ReadingText(pdf, 2).contains("Орлова"));
    }

    // A line wider than its day, and a name wider than the page, are cut with "…" at their end;
    // the lines that fit stand whole.
    void linesWiderThanTheirPlaceAreCut() {
        // Both long texts end in «хвост», so its absence from a page shows that the end was cut
        // off rather than wrapped onto another line.
        const QString longLesson =
            "Факультатив по решению олимпиадных задач повышенной сложности хвост";
        const QString longName =
            "Яковлева-Преображенская Александра Константиновна Вторая "
            "Фамилия Третья Фамилия Четвёртая Фамилия хвост";
        // Three lessons from 8:30 on Monday fall at 8:30, 9:25 and 10:20, so the page holds two
        // lines that fit and one that does not.
        WriteLines(*folder_, "7Б.txt", {"8:30", " 3", "Химия", "Информатика и ИКТ", longLesson});
        // Химия has two teachers, which puts the short name and the overlong one on separate pages
        // with the same lesson.
        WriteLines(*folder_, "uchitelya.txt",
                   {"7Б,Химия,Козлов," + longName, "7Б,Информатика и ИКТ,Козлов",
                    "7Б," + longLesson + ",Козлов"});
        const output::SchoolTeachers school = output::ReadSchoolTeachers(SchoolOf(*folder_));
        QCOMPARE(school.weeks.size(), size_t{2});
        const QString pdf = Path("teachers.pdf");
        QVERIFY(output::WriteTeacherPdf(SchoolOf(*folder_), pdf, school.weeks, kPrinted));

        const QString kozlov = ReadingText(pdf, 1);
        QVERIFY2(InOrder(kozlov, {"Козлов", "8:30 7Б Химия", "9:25 7Б Информатика и ИКТ",
                                  "10:20 7Б Факультатив", "…"}),
                 qPrintable(kozlov));
        QVERIFY2(!kozlov.contains("хвост"), qPrintable(kozlov));

        const QString named = ReadingText(pdf, 2);
        // Finding "…" between the surname and «Понедельник» places the cut in the page's heading,
        // while the lesson line below it stays whole.
        QVERIFY2(InOrder(named, {"Расписание учителя", "Яковлева-Преображенская", "…",
                                 "Понедельник", "8:30 7Б Химия"}),
                 qPrintable(named));
        QVERIFY2(!named.contains("хвост"), qPrintable(named));
    }

    void teachersSheetReadsBack() {
        const output::SchoolPages pages = output::ReadWholeSchool(SchoolOf(*folder_));
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages.sheets,
                          output::ReadTeacherWeeks(SchoolOf(*folder_), pages.sheets));
        // The teachers' sheet comes second, so CellsOf reads it as number 2 and the class sheets
        // start at 3.
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "Учителя", "5А", "7Б", "9В"}));
        const QMap<QString, QString> cells = CellsOf(xlsx, 2);
        QCOMPARE(cells.value("A1"), QStringLiteral("Расписание учителей"));
        QCOMPARE(cells.value("A3"), QStringLiteral("Учитель"));
        QCOMPARE(cells.value("B3"), QStringLiteral("Понедельник"));
        QCOMPARE(cells.value("G3"), QStringLiteral("Суббота"));
        QCOMPARE(cells.value("A4"), QStringLiteral("Иванова И. П."));
        // All lessons of a day share one cell, one per line in time order; columns B to G are
        // Monday to Saturday.
        QCOMPARE(cells.value("B4"),
                 QStringLiteral("8:30 5А Алгебра\n8:30 7Б История\n13:30 9В Литература"));
        // QMap::value gives a null string for a missing key, and a null QString equals an empty
        // one, so this accepts both an absent and an empty cell.
        QCOMPARE(cells.value("C4"), QString());
        QCOMPARE(cells.value("G4"), QStringLiteral("13:30 5А Биология"));
        QCOMPARE(cells.value("A5"), QStringLiteral("Петров"));
        QCOMPARE(cells.value("B5"), QStringLiteral("9:25 5А Физика"));
        // Rows 4 and 5 hold the two teachers; a row 6 would mean that Орлова or the line without
        // commas had got in.
        QVERIFY(!cells.contains("A6"));
        // The class sheets follow as they were.
        QCOMPARE(CellsOf(xlsx, 3).value("A2"), QStringLiteral("5А"));
    }

    void classNamedLikeTheSheetGetsAnotherName() {
        // The new registry drops 7Б and 9В but keeps 5А, so there are still teachers to list and
        // the «Учителя» sheet is written beside the class of that name.
        WriteLines(*folder_, "raspisaniy.txt", {"Учителя", "5А"});
        WriteLines(*folder_, "Учителя.txt", {"8:30", " 1", "Совещание"});
        const output::SchoolPages pages = output::ReadWholeSchool(SchoolOf(*folder_));
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages.sheets,
                          output::ReadTeacherWeeks(SchoolOf(*folder_), pages.sheets));
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "Учителя", "Учителя (2)", "5А"}));
        // Sheet names in a workbook must be unique, so the class's tab gets the « (2)», but the
        // heading inside its sheet keeps the real name.
        QCOMPARE(CellsOf(xlsx, 3).value("A2"), QStringLiteral("Учителя"));
    }

    void schoolWithoutTeachersFileHasNoTeachersSheet() {
        std::filesystem::remove(folder_->PathOf("uchitelya.txt"));
        const output::SchoolPages pages = output::ReadWholeSchool(SchoolOf(*folder_));
        // A missing file gives no value at all, and passing that on to WriteXlsx leaves the sheet
        // out instead of writing an empty one.
        QVERIFY(!output::ReadTeacherWeeks(SchoolOf(*folder_), pages.sheets).has_value());
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, pages.sheets,
                          output::ReadTeacherWeeks(SchoolOf(*folder_), pages.sheets));
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "5А", "7Б", "9В"}));
        // For the PDF the same missing file is not an error on reading: the list of weeks is just
        // empty.
        QVERIFY(output::ReadSchoolTeachers(SchoolOf(*folder_)).weeks.empty());
        // The refusal is built by hand here, so this compares only its wording.
        QCOMPARE(
            output::DescribeRefusal(
                output::ExportRefusal(output::ExportRefusal::Reason::NoTeachers, {})),
            QStringLiteral("В школе нет ни одного учителя: их называет файл «uchitelya.txt»."));
    }

    void unreadableTeachersFileIsNamed() {
        std::filesystem::remove(folder_->PathOf("uchitelya.txt"));
        // A folder under the file's name exists but cannot be read as a file, which must be
        // reported, unlike a missing file. The file has to be removed first, because
        // create_directory fails where a regular file stands.
        std::filesystem::create_directory(folder_->PathOf("uchitelya.txt"));
        QString message;
        // A failed export returns false and hands its text to the second callback, which keeps it
        // for the comparison below.
        QVERIFY(
            !output::RunDescribingExport([&] { output::ReadSchoolTeachers(SchoolOf(*folder_)); },
                                         [&](const QString& text) { message = text; }));
        QCOMPARE(message, QStringLiteral("Не удалось открыть файл «uchitelya.txt»: на месте файла "
                                         "находится папка."));
    }

  private:
    // Valid only between init and cleanup, while folder_ holds a folder.
    QString Path(const std::string& name) const {
        return QString::fromStdString(folder_->PathOf(name));
    }

    std::unique_ptr<TempFolder> folder_;
};

// Supplies main with the application object that Qt needs before fonts can be used.
QTEST_MAIN(TeacherOutputsTest)
#include "teacher_outputs_test.moc"
