// Handing timetables out, checked on the files as a user gets them: the PDF read back with
// pdfinfo and pdftotext, the spreadsheet unzipped; printing through the toolkit's PDF printer,
// the preview, the choice of class or school, and failing or cancelled writes that leave nothing.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <filesystem>

#include "data/text_codec.h"
#include "tests/support/temp_folder.h"
#include "ui/export_menu.h"
#include "ui/failure.h"
#include "ui/look.h"
#include "ui/school_export.h"

namespace {

using testing_support::TempFolder;

const QDate kPrinted(2025, 9, 1);

// A file as the program writes it: Windows-1251, CR LF after each line.
void WriteLines(const TempFolder& folder, const std::string& name, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    folder.Write(name, *data::EncodeCp1251(text.toStdString()));
}

// A school of three classes: the registry lists 5А twice and has the empty lines the program's
// appends leave.
void WriteSchool(const TempFolder& folder) {
    WriteLines(folder, "raspisaniy.txt", {"", "5А", "", "7Б", "", "5А", "", "9В"});
    WriteLines(folder, "zvonki.txt",
               {"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:05", "14:55", "*", "13:30",
                "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"});
    // Monday from the first bell, Tuesday from the second, Wednesday at a time that is no bell,
    // Thursday so late that the shift runs out, Friday without lessons, Saturday in the second
    // shift.
    WriteLines(folder, "5А.txt",
               {"8:30",  " 3",   "Алгебра", "Физика",   "Химия", "9:25",     " 2",        "Музыка",
                "Пение", "7:00", " 1",      "Черчение", "14:05", " 3",       "Рисование", "Труд",
                "Танцы", "8:30", " 0",      "13:30",    " 2",    "Биология", "География"});
    WriteLines(folder, "7Б.txt", {"8:30", " 1", "История"});
    WriteLines(folder, "9В.txt", {"13:30", " 2", "Литература", "Информатика"});
}

data::SchoolFolder SchoolOf(const TempFolder& folder) { return data::SchoolFolder(folder.path()); }

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(30000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

int PdfPages(const QString& path) {
    ToolRun info = Tool(QStringLiteral("pdfinfo"), {path});
    QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
    return info.exitCode == 0 && match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of one page as laid out, every run of blanks made a single space.
QString PageText(const QString& path, int page) {
    ToolRun text = Tool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                         QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (text.exitCode != 0) return QStringLiteral("<pdftotext failed>");
    return text.output.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Whether the texts stand in the page in the order given.
bool InOrder(const QString& page, const QStringList& texts) {
    qsizetype from = 0;
    for (const QString& text : texts) {
        qsizetype at = page.indexOf(text, from);
        if (at < 0) return false;
        from = at + text.size();
    }
    return true;
}

QString Unzipped(const QString& xlsx, const QString& member) {
    ToolRun run = Tool(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    return run.exitCode == 0 ? run.output : QString();
}

QStringList SheetNamesOf(const QString& xlsx) {
    QStringList names;
    QXmlStreamReader xml(Unzipped(xlsx, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

// Every cell of sheet `index` (1 first) by its reference ("B6"), as text.
QMap<QString, QString> CellsOf(const QString& xlsx, int index) {
    QStringList strings;
    {
        QXmlStreamReader xml(Unzipped(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) current.clear();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                current += xml.readElementText();
            if (xml.isEndElement() && xml.name() == QLatin1String("si")) strings << current;
        }
    }
    QMap<QString, QString> cells;
    QXmlStreamReader xml(Unzipped(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index)));
    QString reference;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            reference = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            QString value = xml.readElementText();
            cells[reference] = type == QLatin1String("s") ? strings.value(value.toInt()) : value;
        }
    }
    return cells;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ui::SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        savedDialogs_ = ui::Dialogs();
        savedSeams_ = ui::Seams();
    }

    void init() {
        messages_.clear();
        ui::Seams().showMessage = [this](QWidget*, const QString& text) { messages_ << text; };
        ui::Seams().endProgram = [](int) { QFAIL("no export ends the program"); };
        folder_ = std::make_unique<TempFolder>();
        WriteSchool(*folder_);
    }

    void cleanup() {
        ui::Dialogs() = savedDialogs_;
        ui::Seams() = savedSeams_;
        folder_.reset();
    }

    void wholeSchoolPdfReadsBack() {
        ui::SchoolPages school = ui::ReadWholeSchool(SchoolOf(*folder_));
        QVERIFY(school.missing.empty());
        const QString pdf = Path("school.pdf");
        QVERIFY(ui::WritePdf(pdf, school.sheets, kPrinted));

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

    void classWithoutLessonsIsEmptyBoxes() {
        folder_->Write("7Б.txt", "");
        ui::SchoolPages one = ui::ReadOneClass(SchoolOf(*folder_), "7Б", true);
        const QString pdf = Path("empty.pdf");
        QVERIFY(ui::WritePdf(pdf, one.sheets, kPrinted));
        QCOMPARE(PdfPages(pdf), 1);
        QString text = PageText(pdf, 1);
        QVERIFY2(InOrder(text, {"7Б", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница",
                                "Суббота", "Дата печати"}),
                 qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression("(^|\\s)1\\.\\s")) && !text.contains("начало"),
                 qPrintable(text));
    }

    void missingClassFilesGetTheirOwnPage() {
        std::filesystem::remove(folder_->PathOf("7Б.txt"));
        ui::SchoolPages school = ui::ReadWholeSchool(SchoolOf(*folder_));
        QCOMPARE(Texts(school.missing), QStringList{"7Б.txt"});
        const QString pdf = Path("school.pdf");
        QVERIFY(ui::WritePdf(pdf, school.sheets, kPrinted));
        QCOMPARE(PdfPages(pdf), 3);
        QString second = PageText(pdf, 2);
        QVERIFY2(InOrder(second, {"Расписание уроков", "7Б",
                                  "Не удалось открыть файл «7Б.txt»: файл не найден."}),
                 qPrintable(second));
        QVERIFY2(PageText(pdf, 3).contains("1. 13:30 Литература"), qPrintable(PageText(pdf, 3)));
        QCOMPARE(ui::DescribeMissing(school.missing),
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
        try {
            if (className.isEmpty())
                ui::ReadWholeSchool(SchoolOf(*folder_));
            else
                ui::ReadOneClass(SchoolOf(*folder_), className.toStdString(), true);
            QFAIL("the school was read");
        } catch (const ui::ExportError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void registryWithoutClassesIsAnError() {
        WriteLines(*folder_, "raspisaniy.txt", {"", ""});
        try {
            ui::ReadWholeSchool(SchoolOf(*folder_));
            QFAIL("an empty school was read");
        } catch (const ui::ExportError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("В списке классов «raspisaniy.txt» нет ни одного класса."));
        }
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
        ui::SchoolPages school = ui::ReadWholeSchool(SchoolOf(*folder_));
        try {
            if (format == QLatin1String("pdf"))
                ui::WritePdf(path, school.sheets, kPrinted);
            else
                ui::WriteXlsx(path, school.sheets);
            QFAIL("the file was written");
        } catch (const ui::ExportError& error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("Не удалось записать файл «%1»: ").arg(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
        QCOMPARE(List(), before);
        if (target == QLatin1String("out")) {
            QCOMPARE(QString::fromStdString(testing_support::ListFolder(folder_->PathOf("out"))),
                     QStringLiteral("inside.txt"));
            QCOMPARE(QString::fromStdString(folder_->Read("out/inside.txt")),
                     QStringLiteral("kept"));
        }
    }

    void cancelLeavesThePreviousFile() {
        folder_->Write("school.pdf", "the previous file");
        const QString before = List();
        ui::SchoolPages school = ui::ReadWholeSchool(SchoolOf(*folder_));
        QList<int> told;
        bool written =
            ui::WritePdf(Path("school.pdf"), school.sheets, kPrinted, [&](int done, int total) {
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
        ui::SchoolPages school = ui::ReadWholeSchool(SchoolOf(*folder_));
        QVERIFY(ui::WritePdf(Path("school.pdf"), school.sheets, kPrinted));
        QCOMPARE(PdfPages(Path("school.pdf")), 3);
    }

    void spreadsheetReadsBack() {
        // Two classes that one sheet name would serve, and one with a forbidden character.
        WriteLines(*folder_, "raspisaniy.txt", {"5А", "7Б", "5а", "10/1", "7Б"});
        WriteLines(*folder_, "5а.txt", {"9:25", " 1", "Геометрия"});
        std::filesystem::create_directory(folder_->PathOf("10"));
        WriteLines(*folder_, "10/1.txt", {"8:30", " 1", "Астрономия"});
        folder_->Write("school.xlsx", "the previous file");
        ui::SchoolPages school = ui::ReadWholeSchool(SchoolOf(*folder_));
        QCOMPARE(Texts(school.missing), QStringList{"10/1.txt"});
        const QString xlsx = Path("school.xlsx");
        ui::WriteXlsx(xlsx, school.sheets);

        QCOMPARE(SheetNamesOf(xlsx), (QStringList{"5А", "7Б", "5а (2)", "10_1"}));
        QMap<QString, QString> fifth = CellsOf(xlsx, 1);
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

        QCOMPARE(CellsOf(xlsx, 3).value("B6"), QStringLiteral("9:25 Геометрия"));
        QMap<QString, QString> missing = CellsOf(xlsx, 4);
        QCOMPARE(missing.value("A2"), QStringLiteral("10/1"));
        QCOMPARE(missing.value("A4"),
                 QStringLiteral("Не удалось открыть файл «10/1.txt»: файл не найден."));
        QVERIFY2(!List().contains(".school.xlsx"), qPrintable(List()));
    }

    void printGoesThroughThePdfPrinter_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("pages");
        QTest::newRow("the class shown") << int(ui::ExportScope::ClassShown) << 1;
        QTest::newRow("the whole school") << int(ui::ExportScope::WholeSchool) << 3;
    }

    void printGoesThroughThePdfPrinter() {
        QFETCH(int, scope);
        QFETCH(int, pages);
        QWidget mainWindow;
        mainWindow.show();
        const QString pdf = Path("printed.pdf");
        bool hiddenMeanwhile = false;
        bool landscape = false;
        QString askedTitle;
        QString askedClass;
        ui::Dialogs().askScope = [&](QWidget*, const QString& title, const QString& shown) {
            askedTitle = title;
            askedClass = shown;
            return std::optional<ui::ExportScope>(ui::ExportScope(scope));
        };
        ui::Dialogs().askPrinter = [&](QWidget*, QPrinter& printer) {
            hiddenMeanwhile = !mainWindow.isVisible();
            landscape = printer.pageLayout().orientation() == QPageLayout::Landscape &&
                        printer.pageLayout().pageSize().id() == QPageSize::A4;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        int broughtBack = 0;
        ui::PrintClass(&mainWindow, SchoolOf(*folder_), "7Б", [&] {
            ++broughtBack;
            mainWindow.show();
        });
        QCOMPARE(askedTitle, QStringLiteral("Печать"));
        QCOMPARE(askedClass, QStringLiteral("7Б"));
        QVERIFY(hiddenMeanwhile);
        QVERIFY(landscape);
        QCOMPARE(broughtBack, 1);
        QVERIFY(mainWindow.isVisible());
        QCOMPARE(PdfPages(pdf), pages);
        QString page = PageText(pdf, pages == 1 ? 1 : 2);
        QVERIFY2(InOrder(page, {"Расписание уроков", "7Б", "Понедельник", "начало в 8:30",
                                "1. 8:30 История", "Суббота", "Дата печати"}),
                 qPrintable(page));
        QVERIFY(messages_.isEmpty());
    }

    void printCancelledPrintsNothing() {
        QWidget mainWindow;
        mainWindow.show();
        int asked = 0;
        ui::Dialogs().askScope = [](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>();
        };
        ui::Dialogs().askPrinter = [&](QWidget*, QPrinter&) { return ++asked, true; };
        ui::PrintClass(&mainWindow, SchoolOf(*folder_), "7Б");
        QCOMPARE(asked, 0);
        QVERIFY(mainWindow.isVisible());
    }

    void previewShowsEveryPage() {
        QWidget mainWindow;
        mainWindow.show();
        ui::Dialogs().askScope = [](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>(ui::ExportScope::WholeSchool);
        };
        int shownPages = -1;
        bool hiddenMeanwhile = false;
        QTimer poll;
        poll.setInterval(20);
        QElapsedTimer waited;
        waited.start();
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
                if (!dialog || !dialog->isVisible()) continue;
                auto* view = dialog->findChild<QPrintPreviewWidget*>();
                if ((view && view->pageCount() > 0) || waited.elapsed() > 10000) {
                    shownPages = view ? view->pageCount() : -1;
                    hiddenMeanwhile = !mainWindow.isVisible();
                    dialog->reject();
                }
            }
        });
        poll.start();
        ui::PreviewClass(&mainWindow, SchoolOf(*folder_), "5А");
        QCOMPARE(shownPages, 3);
        QVERIFY(hiddenMeanwhile);
        QVERIFY(mainWindow.isVisible());
    }

    void scopeBoxOffersTheClassAndTheSchool() {
        QString classCaption;
        bool classEnabled = true;
        QString press = "wholeSchoolButton";
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            auto* one = box->findChild<QPushButton*>("classShownButton");
            classCaption = one ? one->text() : QString();
            classEnabled = one && one->isEnabled();
            if (auto* button = box->findChild<QPushButton*>(press))
                button->click();
            else
                box->reject();
        });
        poll.start();
        std::optional<ui::ExportScope> chosen =
            ui::Dialogs().askScope(nullptr, QStringLiteral("Печать"), QStringLiteral("5А"));
        QCOMPARE(classCaption, QStringLiteral("Класс «5А»"));
        QVERIFY(classEnabled);
        QVERIFY(chosen == ui::ExportScope::WholeSchool);

        press = "classShownButton";
        chosen = ui::Dialogs().askScope(nullptr, QStringLiteral("Печать"), QStringLiteral("5А"));
        QVERIFY(chosen == ui::ExportScope::ClassShown);

        // A class without a name cannot be chosen; the box's cancel chooses nothing.
        press = "";
        chosen = ui::Dialogs().askScope(nullptr, QStringLiteral("Печать"), QString());
        QVERIFY(!classEnabled);
        QVERIFY(!chosen);
    }

    void savingStartsInTheSchoolFolder_data() {
        QTest::addColumn<bool>("spreadsheet");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<int>("count");
        QTest::newRow("pdf of the class shown")
            << false << int(ui::ExportScope::ClassShown) << "5А.pdf" << 1;
        QTest::newRow("pdf of the whole school")
            << false << int(ui::ExportScope::WholeSchool) << "Расписание.pdf" << 3;
        QTest::newRow("spreadsheet")
            << true << int(ui::ExportScope::WholeSchool) << "Расписание.xlsx" << 3;
    }

    void savingStartsInTheSchoolFolder() {
        QFETCH(bool, spreadsheet);
        QFETCH(int, scope);
        QFETCH(QString, suggested);
        QFETCH(int, count);
        QWidget mainWindow;
        mainWindow.show();
        QString askedTitle;
        ui::Dialogs().askScope = [&](QWidget*, const QString& title, const QString&) {
            askedTitle = title;
            return std::optional<ui::ExportScope>(ui::ExportScope(scope));
        };
        QString offered;
        const QString chosen = Path(spreadsheet ? "saved.xlsx" : "saved.pdf");
        ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString& start,
                                        const QString&, const QString&) {
            offered = start;
            return chosen;
        };
        if (spreadsheet)
            ui::SaveXlsx(&mainWindow, SchoolOf(*folder_));
        else
            ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        if (!spreadsheet) QCOMPARE(askedTitle, QStringLiteral("Сохранить в PDF"));
        QCOMPARE(offered, QDir(QString::fromStdString(folder_->path())).filePath(suggested));
        if (spreadsheet)
            QCOMPARE(SheetNamesOf(chosen).size(), count);
        else
            QCOMPARE(PdfPages(chosen), count);
        QVERIFY(messages_.isEmpty());
        QVERIFY(mainWindow.isVisible());
    }

    void menuReportsFailuresAndPartialResults() {
        QWidget mainWindow;
        ui::Dialogs().askScope = [](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>(ui::ExportScope::WholeSchool);
        };
        std::filesystem::create_directory(folder_->PathOf("blocked.pdf"));
        QString target = Path("blocked.pdf");
        ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                        const QString&) { return target; };
        ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        QCOMPARE(messages_,
                 QStringList{QStringLiteral("Не удалось записать файл «%1»: на месте файла "
                                            "находится папка.")
                                 .arg(target)});

        messages_.clear();
        std::filesystem::remove(folder_->PathOf("9В.txt"));
        target = Path("partial.pdf");
        ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        QCOMPARE(PdfPages(target), 3);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.front().contains("«9В.txt»"), qPrintable(messages_.front()));

        messages_.clear();
        std::filesystem::remove(folder_->PathOf("zvonki.txt"));
        ui::SaveXlsx(&mainWindow, SchoolOf(*folder_));
        QCOMPARE(messages_, QStringList{"Не удалось открыть файл «zvonki.txt»: файл не найден."});
    }

  private:
    QString List() const { return QString::fromStdString(folder_->List()); }
    static QStringList Texts(const std::vector<std::string>& texts) {
        QStringList list;
        for (const std::string& text : texts) list << QString::fromStdString(text);
        return list;
    }
    QString Path(const std::string& name) const {
        return QString::fromStdString(folder_->PathOf(name));
    }

    std::unique_ptr<TempFolder> folder_;
    QStringList messages_;
    ui::ExportDialogs savedDialogs_;
    ui::FailureSeams savedSeams_;
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
