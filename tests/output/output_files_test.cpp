// The outputs checked on the files as a user gets them: the PDF read back with pdfinfo and
// pdftotext, the spreadsheet unzipped; the school read for them, and failing or cancelled writes
// that leave nothing. Built without widgets: the outputs need none.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <map>

#include "data/school_files.h"
#include "data/write_faults.h"

#include "output/export_messages.h"
#include "output/page_fonts.h"
#include "output/pdf_file.h"
#include "output/school_pages.h"
#include "output/xlsx_file.h"
#include "tests/support/output_reading.h"
#include "tests/support/temp_folder.h"

using namespace testing_support;

namespace {

// The message of an export that fails; empty when it did not fail.
template <class Work>
QString MessageOf(Work&& work) {
    QString message;
    if (output::RunDescribing(work, [&](const QString& text) { message = text; })) return {};
    return message;
}

}  // namespace

class OutputFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { output::SubstituteMissingFaces(); }

    void init() {
        folder_ = std::make_unique<TempFolder>();
        WriteSchool(*folder_);
    }

    void cleanup() { folder_.reset(); }

    void wholeSchoolPdfReadsBack() {
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        QVERIFY(school.missing.empty());
        const QString pdf = Path("school.pdf");
        QVERIFY(output::WritePdf(SchoolOf(*folder_), pdf, school.sheets, kPrinted));

        QCOMPARE(PdfPages(pdf), 3);
        const QStringList classes = {"5А", "7Б", "9В"};
        for (int page = 1; page <= 3; ++page) {
            QString text = PageText(pdf, page);
            QVERIFY2(InOrder(text,
                             {"Расписание уроков", classes[page - 1], "Понедельник", "Вторник",
                              "Среда", "Четверг", "Пятница", "Суббота", "Дата печати: 01.09.2025"}),
                     qPrintable(text));
            for (const QString& other : classes) {
                if (other != classes[page - 1]) QVERIFY2(!text.contains(other), qPrintable(text));
            }
        }
        QString fifth = PageText(pdf, 1);
        // Each day's lessons in their order, each with its bell time.
        QVERIFY2(InOrder(fifth, {"1. 8:30 Алгебра", "2. 9:25 Физика", "3. 10:20 Химия"}),
                 qPrintable(fifth));
        QVERIFY2(InOrder(fifth, {"1. 9:25 Музыка", "2. 10:20 Пение"}), qPrintable(fifth));
        QVERIFY2(InOrder(fifth, {"1. 14:05 Рисование", "2. 14:55 Труд", "3. Танцы"}),
                 qPrintable(fifth));
        QVERIFY2(InOrder(fifth, {"1. 13:30 Биология", "2. 14:25 География"}), qPrintable(fifth));
        // A start time that is no bell time gives no bell times.
        QVERIFY2(fifth.contains("1. Черчение"), qPrintable(fifth));
        QVERIFY2(InOrder(fifth, {"начало в 8:30", "начало в 9:25", "начало в 7:00"}),
                 qPrintable(fifth));
        QVERIFY2(InOrder(PageText(pdf, 3), {"1. 13:30 Литература", "2. 14:25 Информатика"}),
                 qPrintable(PageText(pdf, 3)));
        QCOMPARE(List(),
                 QStringLiteral("5А.txt 7Б.txt 9В.txt raspisaniy.txt school.pdf zvonki.txt"));
    }

    // The school's particulars on its class pages: the name above the title, the approval block
    // at the top right, each lesson with its end by the school's 40 minutes, nothing overprinted.
    void particularsOnTheClassPages() {
        WriteLines(*folder_, "shkola.txt",
                   {"МБОУ «Средняя школа № 5 имени А. С. Пушкина»", "Директор", "И. П. Иванова",
                    "Приказ № 45 от 30.08.2026", "40", ""});
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString pdf = Path("school.pdf");
        QVERIFY(output::WritePdf(SchoolOf(*folder_), pdf, school.sheets, kPrinted));
        QCOMPARE(PdfPages(pdf), 3);
        const QString text = ReadingText(pdf, 1);
        QVERIFY2(InOrder(text, {"МБОУ «Средняя школа № 5 имени А. С. Пушкина»", "Расписание уроков",
                                "5А", "Понедельник", "1. 8:30–9:10 Алгебра", "2. 9:25–10:05 Физика",
                                "Дата печати: 01.09.2025"}),
                 qPrintable(text));
        QVERIFY2(
            InOrder(text, {"УТВЕРЖДАЮ", "Директор", "И. П. Иванова", "Приказ № 45 от 30.08.2026"}),
            qPrintable(text));
        // The second shift's days end by the same length; a day whose start is no bell has none.
        QVERIFY2(
            text.contains("1. 13:30–14:10 Биология") && PageText(pdf, 1).contains("1. Черчение"),
            qPrintable(text));
        const QList<QList<WordBox>> pages = PageWords(pdf);
        QCOMPARE(pages.size(), 3);
        for (const QList<WordBox>& words : pages) {
            QCOMPARE(Overprinted(words), QString());
            auto find = [&](const QString& word) {
                for (const WordBox& box : words)
                    if (box.text == word) return box;
                return WordBox{};
            };
            const WordBox approve = find("УТВЕРЖДАЮ"), title = find("Расписание"),
                          school = find("МБОУ"), monday = find("Понедельник"),
                          signature = find("Иванова");
            // The page is A4 landscape: 842 points wide.
            QVERIFY2(approve.left > 600 && approve.top < monday.top, qPrintable(approve.text));
            QVERIFY(signature.top > approve.top && signature.bottom < monday.top);
            QVERIFY(school.top < title.top && title.right < approve.left);
        }
    }

    void classWithoutLessonsIsEmptyBoxes() {
        folder_->Write("7Б.txt", "");
        output::SchoolPages one = output::ReadOneClass(SchoolOf(*folder_), "7Б", true);
        const QString pdf = Path("empty.pdf");
        QVERIFY(output::WritePdf(SchoolOf(*folder_), pdf, one.sheets, kPrinted));
        QCOMPARE(PdfPages(pdf), 1);
        QString text = PageText(pdf, 1);
        QVERIFY2(InOrder(text, {"7Б", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница",
                                "Суббота", "Дата печати"}),
                 qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression("(^|\\s)1\\.\\s")) && !text.contains("начало"),
                 qPrintable(text));
    }

    // A name too wide for its place is set smaller or on two lines, whole; only one that two
    // lines at the smallest size cannot hold is cut.
    void longNamesArePrintedWhole() {
        const QString first =
            QStringLiteral("Класс с углублённым изучением математики и физики №1");
        const QString second =
            QStringLiteral("Класс с углублённым изучением математики и физики №2");
        const QString algebra = QStringLiteral("Алгебра и начала математического анализа");
        const QString tooLong = QStringLiteral(
            "Очень длинное название урока которое не поместится даже в две строки самым мелким "
            "шрифтом на странице расписания никак");
        WriteLines(*folder_, "raspisaniy.txt", {first, second});
        for (const QString& name : {first, second})
            WriteLines(*folder_, (name + QStringLiteral(".txt")).toStdString(),
                       {"8:30", " 3", algebra, "Изобразительное искусство", tooLong});
        week::WholeSchool pages = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString pdf = Path("long.pdf");
        QVERIFY(output::WritePdf(SchoolOf(*folder_), pdf, pages.sheets, kPrinted));
        QCOMPARE(PdfPages(pdf), 2);
        for (int page = 1; page <= 2; ++page) {
            const QString text = ReadingText(pdf, page);
            QVERIFY2(InOrder(text, {page == 1 ? first : second, "Понедельник", "1. 8:30", algebra,
                                    "2. 9:25 Изобразительное искусство", "3. 10:20",
                                    "Очень длинное название урока"}),
                     qPrintable(text));
            QVERIFY2(text.contains(QChar(0x2026)) && !text.contains("никак"), qPrintable(text));
            QVERIFY2(!text.contains(page == 1 ? second : first), qPrintable(text));
        }
    }

    void missingClassFilesGetTheirOwnPage() {
        std::filesystem::remove(folder_->PathOf("7Б.txt"));
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        QCOMPARE(Texts(school.missing), QStringList{"7Б.txt"});
        const QString pdf = Path("school.pdf");
        QVERIFY(output::WritePdf(SchoolOf(*folder_), pdf, school.sheets, kPrinted));
        QCOMPARE(PdfPages(pdf), 3);
        QString second = PageText(pdf, 2);
        QVERIFY2(InOrder(second, {"Расписание уроков", "7Б",
                                  "Не удалось открыть файл «7Б.txt»: файл не найден."}),
                 qPrintable(second));
        QVERIFY2(PageText(pdf, 3).contains("1. 13:30 Литература"), qPrintable(PageText(pdf, 3)));
        QCOMPARE(output::DescribeMissing(school.missing),
                 QStringLiteral("Не удалось прочитать файл класса «7Б.txt»; его страница говорит "
                                "об этом, остальные классы сохранены."));
    }

    void unreadableSchoolFilesAreNamed_data() {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::newRow("registry, whole school")
            << "raspisaniy.txt"
            << ""
            << "Не удалось открыть файл «raspisaniy.txt»: файл не найден.";
        QTest::newRow("registry, one class")
            << "raspisaniy.txt"
            << "7Б"
            << "Не удалось открыть файл «raspisaniy.txt»: файл не найден.";
        QTest::newRow("bell file") << "zvonki.txt"
                                   << ""
                                   << "Не удалось открыть файл «zvonki.txt»: файл не найден.";
        QTest::newRow("the class asked for") << "7Б.txt"
                                             << "7Б"
                                             << "Не удалось открыть файл «7Б.txt»: файл не найден.";
        QTest::newRow("a class not listed") << ""
                                            << "8Г"
                                            << "Класса «8Г» нет в списке классов «raspisaniy.txt».";
    }

    void unreadableSchoolFilesAreNamed() {
        QFETCH(QString, remove);
        QFETCH(QString, className);
        QFETCH(QString, message);
        if (!remove.isEmpty()) std::filesystem::remove(folder_->PathOf(remove.toStdString()));
        QCOMPARE(MessageOf([&] {
                     if (className.isEmpty())
                         output::ReadSchoolToHandOut(SchoolOf(*folder_));
                     else
                         output::ReadOneClass(SchoolOf(*folder_), className.toStdString(), true);
                 }),
                 message);
    }

    void registryWithoutClassesIsAnError() {
        WriteLines(*folder_, "raspisaniy.txt", {"", ""});
        QCOMPARE(MessageOf([&] { output::ReadSchoolToHandOut(SchoolOf(*folder_)); }),
                 QStringLiteral("В списке классов «raspisaniy.txt» нет ни одного класса."));
    }

    // The windows and the command line tell every failure through one run: each kind gets its
    // own message, and the run says it failed.
    void everyFailureIsToldByOneRun() {
        QCOMPARE(MessageOf([] {
                     throw data::FileError("zvonki.txt", data::FileOperation::Write,
                                           data::FileFailure::DiskFull, 0);
                 }),
                 QStringLiteral("Не удалось записать файл «zvonki.txt»: на диске нет места."));
        QCOMPARE(MessageOf([] {
                     throw output::ExportRefusal(output::ExportRefusal::Reason::SchoolFile,
                                                 "uroki.txt");
                 }),
                 QStringLiteral("Файл «uroki.txt» — файл школы; выберите другое имя."));
        QCOMPARE(MessageOf([] {
                     throw data::UnstorableValue("Урок\nдва", data::StoreProblem::LineBreak);
                 }),
                 QStringLiteral("Текст «Урок\nдва» нельзя сохранить: текст не может содержать "
                                "перевод строки."));
        QCOMPARE(MessageOf([] {
                     throw data::UnusableCopy("5А.txt.2026-12-24_10-15-03.txt",
                                              data::UnusableCopy::Reason::Damaged);
                 }),
                 QStringLiteral("Копию «5А.txt.2026-12-24_10-15-03.txt» нельзя восстановить: она "
                                "повреждена и не читается как файл школы."));
        QVERIFY(output::RunDescribing([] {}, [](const QString&) { QFAIL("nothing failed"); }));
    }

    void blockedOutputLeavesNothing_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pdf, a folder in its place") << "pdf"
                                                    << "out"
                                                    << "на месте файла находится папка";
        QTest::newRow("xlsx, a folder in its place") << "xlsx"
                                                     << "out"
                                                     << "на месте файла находится папка";
        QTest::newRow("pdf, no such folder") << "pdf"
                                             << "nowhere/out.pdf"
                                             << "не найдена";
        QTest::newRow("xlsx, no such folder") << "xlsx"
                                              << "nowhere/out.xlsx"
                                              << "не найдена";
    }

    void blockedOutputLeavesNothing() {
        QFETCH(QString, format);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        if (target == QLatin1String("out")) {
            std::filesystem::create_directory(folder_->PathOf("out"));
            folder_->Write("out/inside.txt", "kept");
        }
        const QString before = List();
        const QString path = Path(target.toStdString());
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString message = MessageOf([&] {
            if (format == QLatin1String("pdf"))
                output::WritePdf(SchoolOf(*folder_), path, school.sheets, kPrinted);
            else
                output::WriteXlsx(SchoolOf(*folder_), path, school);
        });
        QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать файл «%1»: ").arg(path)),
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QCOMPARE(List(), before);
        if (target == QLatin1String("out")) {
            QCOMPARE(QString::fromStdString(testing_support::ListFolder(folder_->PathOf("out"))),
                     QStringLiteral("inside.txt"));
            QCOMPARE(QString::fromStdString(folder_->Read("out/inside.txt")),
                     QStringLiteral("kept"));
        }
    }

    // The outputs are written by the replace of the school's files, so a failing step reads as a
    // failing save does, and the previous file stays.
    void failedWriteKeepsThePreviousFile_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        const int open = int(data::WriteStep::Open);
        const int write = int(data::WriteStep::Write);
        const int sync = int(data::WriteStep::Sync);
        const int rename = int(data::WriteStep::Rename);
        QTest::newRow("pdf, quota") << "pdf" << write << EDQUOT << "на диске нет места";
        QTest::newRow("pdf, too big") << "pdf" << sync << EFBIG << "на диске нет места";
        QTest::newRow("pdf, not allowed") << "pdf" << open << EPERM << "нет доступа";
        QTest::newRow("pdf, no folder") << "pdf" << rename << ENOTDIR << "файл не найден";
        QTest::newRow("xlsx, quota") << "xlsx" << sync << EDQUOT << "на диске нет места";
        QTest::newRow("xlsx, too big") << "xlsx" << write << EFBIG << "на диске нет места";
        QTest::newRow("xlsx, not allowed") << "xlsx" << rename << EPERM << "нет доступа";
        QTest::newRow("xlsx, no folder") << "xlsx" << open << ENOTDIR << "файл не найден";
        QTest::newRow("xlsx, read-only") << "xlsx" << write << EROFS << "диск защищён от записи";
    }

    void failedWriteKeepsThePreviousFile() {
        QFETCH(QString, format);
        QFETCH(int, step);
        QFETCH(int, error);
        QFETCH(QString, reason);
        const std::string name = "school." + format.toStdString();
        folder_->Write(name, "the previous file");
        const QString before = List();
        const QString path = Path(name);
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        std::vector<std::string> asked;
        data::SetWriteFaultHook([&](data::WriteStep at, const std::string& fileName) {
            asked.push_back(fileName);
            return int(at) == step ? error : 0;
        });
        const QString message = MessageOf([&] {
            if (format == QLatin1String("pdf"))
                output::WritePdf(SchoolOf(*folder_), path, school.sheets, kPrinted);
            else
                output::WriteXlsx(SchoolOf(*folder_), path, school);
        });
        data::SetWriteFaultHook({});
        QCOMPARE(message, QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, reason));
        QVERIFY(!asked.empty());
        QCOMPARE(QString::fromStdString(asked.front()), path);
        QCOMPARE(QString::fromStdString(folder_->Read(name)), QStringLiteral("the previous file"));
        QCOMPARE(List(), before);
    }

    // What stands at the target and is no regular file stays as it is, also behind a link.
    void onlyARegularFileIsReplaced_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QString>("reason");
        const QString device = QStringLiteral("на месте файла находится устройство");
        for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("xlsx")}) {
            auto row = [&](const char* name, int kind, bool link, const QString& reason) {
                QTest::newRow(qPrintable(format + QStringLiteral(", ") + QLatin1String(name)))
                    << format << kind << link << reason;
            };
            row("character device", S_IFCHR, false, device);
            row("block device", S_IFBLK, false, device);
            row("named pipe", S_IFIFO, false, "на месте файла находится именованный канал");
            row("socket", S_IFSOCK, false, "на месте файла находится сокет");
            row("device behind a link", S_IFCHR, true, device);
        }
    }

    void onlyARegularFileIsReplaced() {
        QFETCH(QString, format);
        QFETCH(int, kind);
        QFETCH(bool, throughLink);
        QFETCH(QString, reason);
        const std::string node = folder_->PathOf("node");
        if (kind == S_IFSOCK) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(node.size() < sizeof address.sun_path);
            std::copy(node.begin(), node.end(), address.sun_path);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else {
            // The device numbers of the system's /dev/null and of the first loop device.
            const dev_t number = kind == S_IFCHR ? makedev(1, 3) : makedev(7, 0);
            QCOMPARE(::mknod(node.c_str(), static_cast<mode_t>(kind) | 0666, number), 0);
        }
        const std::string target = throughLink ? folder_->PathOf("link") : node;
        if (throughLink) std::filesystem::create_symlink(node, target);
        const QString path = QString::fromStdString(target);
        const QString before = List();
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString message = MessageOf([&] {
            if (format == QLatin1String("pdf"))
                output::WritePdf(SchoolOf(*folder_), path, school.sheets, kPrinted);
            else
                output::WriteXlsx(SchoolOf(*folder_), path, school);
        });
        QCOMPARE(message, QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, reason));
        struct stat st {};
        QCOMPARE(::lstat(node.c_str(), &st), 0);
        QCOMPARE(int(st.st_mode & S_IFMT), kind);
        QCOMPARE(List(), before);
    }

    // A row of cells that wrap is as high as its fullest cell's lines; other rows keep the
    // spreadsheet's own height.
    void wrappedCellsGetTheirRowsHeight() {
        WriteLines(*folder_, "raspisaniy.txt", {"5А"});
        WriteLines(*folder_, "5А.txt",
                   {"8:30", " 4", "Изобразительное искусство", "Физика",
                    "Основы безопасности жизнедеятельности и физическая культура", "Химия"});
        const QString xlsx = Path("rows.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx,
                          output::ReadSchoolToHandOut(SchoolOf(*folder_)));
        QMap<QString, QString> heights;
        // The class's sheet, after the overview's.
        QXmlStreamReader xml(Unzipped(xlsx, QStringLiteral("xl/worksheets/sheet2.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("row")) continue;
            const QXmlStreamAttributes row = xml.attributes();
            heights[row.value(QLatin1String("r")).toString()] =
                row.value(QLatin1String("ht")).toString() +
                (row.value(QLatin1String("customHeight")) == QLatin1String("1") ? "!" : "");
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(heights.value("6"), QStringLiteral("30!"));  // "8:30 Изобразительное искусство"
        QCOMPARE(heights.value("7"), QString());              // "9:25 Физика"
        QCOMPARE(heights.value("8"), QStringLiteral("60!"));  // four lines of 24 characters
        QCOMPARE(heights.value("9"), QString());
        QCOMPARE(heights.value("2"), QStringLiteral("27!"));  // the class name's larger face
    }

    // Characters XML cannot hold are replaced, in the sheet names and in the cells, and every
    // part of the workbook stays well-formed.
    void controlCharactersKeepTheWorkbookValid() {
        const QString className = QStringLiteral("5\x01А");
        WriteLines(*folder_, "raspisaniy.txt", {className});
        WriteLines(*folder_, (className + QStringLiteral(".txt")).toStdString(),
                   {"8:30", " 1", QStringLiteral("Хи\x02мия")});
        const QString xlsx = Path("control.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx,
                          output::ReadSchoolToHandOut(SchoolOf(*folder_)));
        for (const char* member :
             {"xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
              "xl/sharedStrings.xml", "docProps/app.xml"}) {
            const QString text = Unzipped(xlsx, QString::fromLatin1(member));
            QVERIFY2(!text.isEmpty(), member);
            QXmlStreamReader xml(text);
            while (!xml.atEnd()) xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(QLatin1String(member) + ": " + xml.errorString()));
        }
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "5_А"}));
        QCOMPARE(CellsOf(xlsx, 1).value("B3"), QStringLiteral("5\uFFFDА"));
        QCOMPARE(CellsOf(xlsx, 1).value("B5"), QStringLiteral("8:30 Хи\uFFFDмия"));
        QMap<QString, QString> cells = CellsOf(xlsx, 2);
        QCOMPARE(cells.value("A2"), QStringLiteral("5\uFFFDА"));
        QCOMPARE(cells.value("B6"), QStringLiteral("8:30 Хи\uFFFDмия"));
    }

    // An export stopped at any step of its write leaves the previous file and nothing beside it:
    // the new bytes have no name until just before the rename.
    // Where the file system makes no file without a name, a stop leaves the hidden temporary
    // file, and the next export of that target takes it away.
    void stoppedExportLeavesNothing_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("unnamed");
        for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("xlsx")}) {
            for (int step = 1; step <= 4; ++step) {
                for (bool unnamed : {true, false}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1, step %2, %3")
                                                 .arg(format)
                                                 .arg(step)
                                                 .arg(unnamed ? "unnamed" : "hidden")))
                        << format << step << unnamed;
                }
            }
        }
    }

    void stoppedExportLeavesNothing() {
        QFETCH(QString, format);
        QFETCH(int, stopAt);
        QFETCH(bool, unnamed);
        const std::string name = "school." + format.toStdString();
        folder_->Write(name, "the previous file");
        const QString before = List();
        const QString path = Path(name);
        const week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        constexpr int kStopped = 77;
        const pid_t child = ::fork();
        if (child == 0) {
            data::SetUnnamedTemporaries(unnamed);
            int steps = 0;
            data::SetWriteFaultHook([&](data::WriteStep, const std::string&) {
                if (++steps == stopAt) ::_exit(kStopped);
                return 0;
            });
            if (format == QLatin1String("pdf"))
                output::WritePdf(SchoolOf(*folder_), path, school.sheets, kPrinted);
            else
                output::WriteXlsx(SchoolOf(*folder_), path, school);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), kStopped);
        QCOMPARE(QString::fromStdString(folder_->Read(name)), QStringLiteral("the previous file"));
        const QString left = List();
        if (unnamed || stopAt == 1) {
            QCOMPARE(left, before);
            return;
        }
        // The hidden temporary file, made at the first step, is all the stop left.
        QVERIFY2(left.startsWith(QStringLiteral(".%1.").arg(QString::fromStdString(name))),
                 qPrintable(left));
        data::SetUnnamedTemporaries(false);
        const bool written =
            format == QLatin1String("pdf")
                ? output::WritePdf(SchoolOf(*folder_), path, school.sheets, kPrinted)
                : (output::WriteXlsx(SchoolOf(*folder_), path, school), true);
        data::SetUnnamedTemporaries(true);
        QVERIFY(written);
        QCOMPARE(List(), before);
    }

    // The next export of a target takes away a temporary file of its own that a stop left
    // beside it, and nothing else.
    void exportTakesAwayItsLeftovers() {
        for (const char* name : {".school.xlsx.AbC123", ".school.xlsx.x9Z8y7", ".school.xlsx.AbC12",
                                 ".school.xlsx.AbC1234", ".other.xlsx.AbC123", "school.xlsx.AbC123",
                                 ".school.xlsx.Ab-123"})
            folder_->Write(name, "left");
        std::filesystem::create_directory(folder_->PathOf(".school.xlsx.Dir123"));
        output::WriteXlsx(SchoolOf(*folder_), Path("school.xlsx"),
                          output::ReadSchoolToHandOut(SchoolOf(*folder_)));
        QCOMPARE(List(), QStringLiteral(".other.xlsx.AbC123 .school.xlsx.Ab-123 .school.xlsx.AbC12 "
                                        ".school.xlsx.AbC1234 .school.xlsx.Dir123 5А.txt 7Б.txt "
                                        "9В.txt raspisaniy.txt school.xlsx school.xlsx.AbC123 "
                                        "zvonki.txt"));
    }

    // No output takes the place of one of the school's own files, however the path reaches it.
    void schoolFilesAreRefused_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("named");
        const QString lock = QString::fromLatin1(data::kLockFile);
        for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("xlsx")}) {
            auto row = [&](const char* what, const QString& target, const QString& named) {
                QTest::newRow(qPrintable(format + QStringLiteral(", ") + QLatin1String(what)))
                    << format << target << named;
            };
            row("the registry", "raspisaniy.txt", "raspisaniy.txt");
            row("the registry by another spelling", "elsewhere/../raspisaniy.txt",
                "raspisaniy.txt");
            row("the registry in other letters", "Raspisaniy.TXT", "Raspisaniy.TXT");
            row("a class file", "5А.txt", "5А.txt");
            row("the bell file", "zvonki.txt", "zvonki.txt");
            row("the lesson file, not there yet", "uroki.txt", "uroki.txt");
            row("the colour file, not there yet", "config.txt", "config.txt");
            row("the lock", lock, lock);
            row("a link to the registry", "elsewhere/link.pdf", "raspisaniy.txt");
            row("another name of a class file", "elsewhere/hard.pdf", "7Б.txt");
            row("a copy", "backup/9В.txt.copy", "backup/9В.txt.copy");
            row("a new name among the copies", "backup/new.pdf", "backup/new.pdf");
            row("the backup folder", "backup", "backup");
        }
    }

    void schoolFilesAreRefused() {
        QFETCH(QString, format);
        QFETCH(QString, target);
        QFETCH(QString, named);
        std::filesystem::create_directory(folder_->PathOf("elsewhere"));
        std::filesystem::create_directory(folder_->PathOf("backup"));
        folder_->Write("backup/9В.txt.copy", "a copy");
        folder_->Write(data::kLockFile, "1234");
        std::filesystem::create_symlink(folder_->PathOf("raspisaniy.txt"),
                                        folder_->PathOf("elsewhere/link.pdf"));
        std::filesystem::create_hard_link(folder_->PathOf("7Б.txt"),
                                          folder_->PathOf("elsewhere/hard.pdf"));
        const QString before = List();
        std::map<std::string, std::string> bytes;
        for (const char* name : {"raspisaniy.txt", "5А.txt", "7Б.txt", "zvonki.txt"})
            bytes[name] = folder_->Read(name);
        const QString path = Path(target.toStdString());
        const week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        const QString message = MessageOf([&] {
            if (format == QLatin1String("pdf"))
                output::WritePdf(SchoolOf(*folder_), path, school.sheets, kPrinted);
            else
                output::WriteXlsx(SchoolOf(*folder_), path, school);
        });
        QCOMPARE(message,
                 QStringLiteral("Файл «%1» — файл школы; выберите другое имя.").arg(named));
        QCOMPARE(List(), before);
        for (const auto& [name, kept] : bytes) QCOMPARE(folder_->Read(name), kept);
        QCOMPARE(QString::fromStdString(folder_->List("backup")), QStringLiteral("9В.txt.copy"));
    }

    void cancelLeavesThePreviousFile() {
        folder_->Write("school.pdf", "the previous file");
        const QString before = List();
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        QList<int> told;
        bool written = output::WritePdf(SchoolOf(*folder_), Path("school.pdf"), school.sheets,
                                        kPrinted, [&](int done, int total) {
                                            told << done;
                                            return !(done == 2 && total == 3);
                                        });
        QVERIFY(!written);
        QCOMPARE(told, (QList<int>{1, 2}));
        QCOMPARE(QString::fromStdString(folder_->Read("school.pdf")),
                 QStringLiteral("the previous file"));
        QCOMPARE(List(), before);
    }

    void pdfReplacesThePreviousFileWhole() {
        folder_->Write("school.pdf", "the previous file");
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        QVERIFY(output::WritePdf(SchoolOf(*folder_), Path("school.pdf"), school.sheets, kPrinted));
        QCOMPARE(PdfPages(Path("school.pdf")), 3);
    }

    void spreadsheetReadsBack() {
        // Two classes that one sheet name would serve, and one with a forbidden character.
        WriteLines(*folder_, "raspisaniy.txt", {"5А", "7Б", "5а", "10/1", "7Б"});
        WriteLines(*folder_, "5а.txt", {"9:25", " 1", "Геометрия"});
        std::filesystem::create_directory(folder_->PathOf("10"));
        WriteLines(*folder_, "10/1.txt", {"8:30", " 1", "Астрономия"});
        folder_->Write("school.xlsx", "the previous file");
        week::WholeSchool school = output::ReadSchoolToHandOut(SchoolOf(*folder_));
        QCOMPARE(Texts(school.missing), QStringList{"10/1.txt"});
        const QString xlsx = Path("school.xlsx");
        output::WriteXlsx(SchoolOf(*folder_), xlsx, school);

        // The overview's sheet first, then the classes'.
        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"Сводное", "5А", "7Б", "5а (2)", "10_1"}));
        QMap<QString, QString> fifth = CellsOf(xlsx, 2);
        QCOMPARE(fifth.value("A1"), QStringLiteral("Расписание уроков"));
        QCOMPARE(fifth.value("A2"), QStringLiteral("5А"));
        const QStringList days = {"Понедельник", "Вторник", "Среда",
                                  "Четверг",     "Пятница", "Суббота"};
        const QString columns = QStringLiteral("BCDEFG");
        for (int d = 0; d < 6; ++d)
            QCOMPARE(fifth.value(columns[d] + QStringLiteral("4")), days[d]);
        QCOMPARE(fifth.value("A5"), QStringLiteral("Начало уроков"));
        QCOMPARE(fifth.value("B5"), QStringLiteral("8:30"));
        QCOMPARE(fifth.value("D5"), QStringLiteral("7:00"));
        for (int row = 1; row <= 8; ++row)
            QCOMPARE(fifth.value(QStringLiteral("A%1").arg(row + 5)), QString::number(row));
        QCOMPARE(fifth.value("B6"), QStringLiteral("8:30 Алгебра"));
        QCOMPARE(fifth.value("B7"), QStringLiteral("9:25 Физика"));
        QCOMPARE(fifth.value("B8"), QStringLiteral("10:20 Химия"));
        QVERIFY(!fifth.contains("B9"));
        QCOMPARE(fifth.value("C6"), QStringLiteral("9:25 Музыка"));
        QCOMPARE(fifth.value("D6"), QStringLiteral("Черчение"));
        QCOMPARE(fifth.value("E7"), QStringLiteral("14:55 Труд"));
        QCOMPARE(fifth.value("E8"), QStringLiteral("Танцы"));
        QVERIFY(!fifth.contains("F6"));
        QCOMPARE(fifth.value("G7"), QStringLiteral("14:25 География"));

        QCOMPARE(CellsOf(xlsx, 4).value("B6"), QStringLiteral("9:25 Геометрия"));
        QMap<QString, QString> missing = CellsOf(xlsx, 5);
        QCOMPARE(missing.value("A2"), QStringLiteral("10/1"));
        QCOMPARE(missing.value("A4"),
                 QStringLiteral("Не удалось открыть файл «10/1.txt»: файл не найден."));
        QVERIFY2(!List().contains(".school.xlsx"), qPrintable(List()));
    }

  private:
    QString List() const { return ListOf(*folder_); }
    QString Path(const std::string& name) const { return PathIn(*folder_, name); }

    std::unique_ptr<TempFolder> folder_;
};

QTEST_MAIN(OutputFilesTest)
#include "output_files_test.moc"
