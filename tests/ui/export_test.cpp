// The main window's menu entries that hand timetables out: printing through the toolkit's PDF
// printer, the preview, the choice of class or school, the file names offered, and failures and
// partial results reported in a message.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "tests/support/output_reading.h"
#include "tests/support/temp_folder.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "week/school_grid.h"
#include "week/whole_school.h"

using namespace testing_support;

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
        notices_.clear();
        opened_.clear();
        openAnswer_ = false;
        ui::Seams().choose = [this](QWidget*, const ui::Choice& choice) {
            notices_ << choice;
            return openAnswer_ ? 0 : choice.defaultButton;
        };
        ui::Dialogs().openFile = [this](const QString& path) {
            opened_ << path;
            return programToOpen_;
        };
        programToOpen_ = true;
        folder_ = std::make_unique<TempFolder>();
        WriteSchool(*folder_);
    }

    void cleanup() {
        ui::Dialogs() = savedDialogs_;
        ui::Seams() = savedSeams_;
        folder_.reset();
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
        QString docName;
        ui::Dialogs().askPrinter = [&](QWidget*, QPrinter& printer) {
            hiddenMeanwhile = !mainWindow.isVisible();
            docName = printer.docName();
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
        // The print dialog offers the document's name as the file name of a print to a file.
        QCOMPARE(docName, pages == 1 ? QStringLiteral("Расписание уроков 7Б")
                                     : QStringLiteral("Расписание уроков"));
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

    void scopeBoxOffersTheOneAndTheWhole_data() {
        QTest::addColumn<bool>("teachers");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the class shown or the school")
            << false << "classShownButton"
            << "wholeSchoolButton" << QStringLiteral("5А") << QStringLiteral("Класс «5А»");
        QTest::newRow("the teacher chosen or every teacher")
            << true << "teacherChosenButton"
            << "allTeachersButton" << QStringLiteral("Петрова А. А.")
            << QStringLiteral("Учитель «Петрова А. А.»");
    }

    void scopeBoxOffersTheOneAndTheWhole() {
        QFETCH(bool, teachers);
        QFETCH(QString, one);
        QFETCH(QString, whole);
        QFETCH(QString, offered);
        QFETCH(QString, caption);
        QString oneCaption;
        QString boxTitle;
        bool oneEnabled = true;
        QString press = whole;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxTitle = box->windowTitle();
            auto* oneButton = box->findChild<QPushButton*>(one);
            oneCaption = oneButton ? oneButton->text() : QString();
            oneEnabled = oneButton && oneButton->isEnabled();
            if (auto* button = box->findChild<QPushButton*>(press))
                button->click();
            else
                box->reject();
        });
        poll.start();
        auto ask = [&](const QString& shown) {
            return teachers ? ui::Dialogs().askTeachers(nullptr, QStringLiteral("Печать"), shown)
                            : ui::Dialogs().askScope(nullptr, QStringLiteral("Печать"), shown);
        };
        std::optional<ui::ExportScope> chosen = ask(offered);
        QCOMPARE(oneCaption, caption);
        // Titled as every message of the program is, whichever entry asks.
        QCOMPARE(boxTitle, QStringLiteral("Расписание уроков"));
        QVERIFY(oneEnabled);
        QVERIFY(chosen == ui::ExportScope::WholeSchool);

        press = one;
        chosen = ask(offered);
        QVERIFY(chosen == ui::ExportScope::ClassShown);

        // Nothing offered cannot be chosen; the box's cancel chooses nothing.
        press = "";
        chosen = ask(QString());
        QVERIFY(!oneEnabled);
        QVERIFY(!chosen);
    }

    void savingStartsInTheSchoolFolder_data() {
        QTest::addColumn<bool>("spreadsheet");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("classShown");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<int>("count");
        QTest::newRow("pdf of the class shown") << false << int(ui::ExportScope::ClassShown) << "5А"
                                                << "5А.pdf" << 1;
        QTest::newRow("pdf of the whole school")
            << false << int(ui::ExportScope::WholeSchool) << "5А"
            << "Расписание.pdf" << 3;
        // The overview's sheet and one per class.
        QTest::newRow("spreadsheet") << true << int(ui::ExportScope::WholeSchool) << "5А"
                                     << "Расписание.xlsx" << 4;
        // Characters some file systems refuse, and the end that some of them drop.
        QTest::newRow("a colon") << false << int(ui::ExportScope::ClassShown) << "6:А"
                                 << "6_А.pdf" << 1;
        QTest::newRow("quotes, star, question mark, bar, angle brackets")
            << false << int(ui::ExportScope::ClassShown) << "7 \"Б\"*?|<>"
            << "7 _Б______.pdf" << 1;
        QTest::newRow("dots and spaces at the end")
            << false << int(ui::ExportScope::ClassShown) << "8А. ."
            << "8А.pdf" << 1;
        QTest::newRow("nothing left of the name")
            << false << int(ui::ExportScope::ClassShown) << "..."
            << "Расписание.pdf" << 1;
    }

    void savingStartsInTheSchoolFolder() {
        QFETCH(bool, spreadsheet);
        QFETCH(int, scope);
        QFETCH(QString, classShown);
        QFETCH(QString, suggested);
        QFETCH(int, count);
        const std::string className = classShown.toStdString();
        if (className != "5А")
            WriteBytes(folder_->PathOf(className + ".txt"), ReadBytes(folder_->PathOf("7Б.txt")));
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
            ui::SavePdf(&mainWindow, SchoolOf(*folder_), className);
        if (!spreadsheet) QCOMPARE(askedTitle, QStringLiteral("Сохранить в PDF"));
        QCOMPARE(offered, QDir(QString::fromStdString(folder_->path())).filePath(suggested));
        if (spreadsheet)
            QCOMPARE(SheetNamesOf(chosen).size(), count);
        else
            QCOMPARE(PdfPages(chosen), count);
        QVERIFY(messages_.isEmpty());
        QVERIFY(mainWindow.isVisible());
    }

    void savingSaysWhatItDid_data() {
        QTest::addColumn<bool>("spreadsheet");
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("counted");
        QTest::newRow("pdf of a class, ОК")
            << false << int(ui::ExportScope::ClassShown) << false << "страниц 1";
        QTest::newRow("pdf of the school, Открыть")
            << false << int(ui::ExportScope::WholeSchool) << true << "страниц 3";
        // The overview's sheet and one per class.
        QTest::newRow("spreadsheet, ОК")
            << true << int(ui::ExportScope::WholeSchool) << false << "листов 4";
        QTest::newRow("spreadsheet, Открыть")
            << true << int(ui::ExportScope::WholeSchool) << true << "листов 4";
    }

    void savingSaysWhatItDid() {
        QFETCH(bool, spreadsheet);
        QFETCH(int, scope);
        QFETCH(bool, open);
        QFETCH(QString, counted);
        QWidget mainWindow;
        ui::Dialogs().askScope = [&](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>(ui::ExportScope(scope));
        };
        const QString target = Path(spreadsheet ? "out.xlsx" : "out.pdf");
        ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                        const QString&) { return target; };
        openAnswer_ = open;
        if (spreadsheet)
            ui::SaveXlsx(&mainWindow, SchoolOf(*folder_));
        else
            ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(notices_.size(), 1);
        const ui::Choice& told = notices_.front();
        QCOMPARE(told.text, QStringLiteral("Сохранено в файл «%1»: %2.").arg(target, counted));
        QCOMPARE(told.buttons, (QStringList{"Открыть", "ОК"}));
        QCOMPARE(told.buttons[told.defaultButton], QStringLiteral("ОК"));
        QCOMPARE(told.buttons[told.escapeButton], QStringLiteral("ОК"));
        QVERIFY(told.notice);
        QCOMPARE(opened_, open ? QStringList{target} : QStringList());
        QVERIFY(QFileInfo::exists(target));
    }

    // «Открыть» on a computer with no program for the file says so; the file stays saved.
    void openWithNoProgramSaysSo() {
        QWidget mainWindow;
        ui::Dialogs().askScope = [&](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>(ui::ExportScope::WholeSchool);
        };
        const QString target = Path("out.pdf");
        ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                        const QString&) { return target; };
        openAnswer_ = true;
        programToOpen_ = false;
        ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        QCOMPARE(opened_, QStringList{target});
        QCOMPARE(messages_, QStringList{QStringLiteral("Файл «%1» сохранён, но открыть его не "
                                                       "удалось: на компьютере нет программы "
                                                       "для файлов такого вида.")
                                            .arg(target)});
        QVERIFY(QFileInfo::exists(target));
    }

    // The progress of a long save is gone before the result is told, and does not come back
    // while the message waits for its answer.
    void progressGoesBeforeTheResult_data() {
        QTest::addColumn<bool>("overview");
        QTest::newRow("the school's pages") << false;
        QTest::newRow("the overview") << true;
    }

    void progressGoesBeforeTheResult() {
        QFETCH(bool, overview);
        QWidget mainWindow;
        mainWindow.show();
        ui::Dialogs().askScope = [&](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>(ui::ExportScope::WholeSchool);
        };
        const QString target = Path("out.pdf");
        ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                        const QString&) { return target; };
        QStringList shownWhileTold;
        ui::Seams().choose = [&](QWidget*, const ui::Choice& choice) {
            notices_ << choice;
            // Longer than the progress waits before it shows itself.
            QTest::qWait(700);
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                    shownWhileTold << qobject_cast<QProgressDialog*>(widget)->labelText();
            }
            return choice.defaultButton;
        };
        if (overview) {
            const week::WholeSchool school = week::ReadWholeSchool(SchoolOf(*folder_));
            ui::SaveOverviewPdf(&mainWindow, SchoolOf(*folder_), school.sheets,
                                output::OverviewChoice{});
        } else {
            ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        }
        QCOMPARE(notices_.size(), 1);
        QVERIFY2(shownWhileTold.isEmpty(), qPrintable(shownWhileTold.join('|')));
        QVERIFY(messages_.isEmpty());
    }

    // A file name chosen in the dialog that is one of the school's own files is refused, and the
    // file kept.
    void menuRefusesTheSchoolsFiles_data() {
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("pdf") << false;
        QTest::newRow("spreadsheet") << true;
    }

    void menuRefusesTheSchoolsFiles() {
        QFETCH(bool, spreadsheet);
        QWidget mainWindow;
        ui::Dialogs().askScope = [](QWidget*, const QString&, const QString&) {
            return std::optional<ui::ExportScope>(ui::ExportScope::WholeSchool);
        };
        ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                        const QString&) { return Path("raspisaniy.txt"); };
        const std::string registry = folder_->Read("raspisaniy.txt");
        if (spreadsheet)
            ui::SaveXlsx(&mainWindow, SchoolOf(*folder_));
        else
            ui::SavePdf(&mainWindow, SchoolOf(*folder_), "5А");
        QCOMPARE(messages_,
                 QStringList{"Файл «raspisaniy.txt» — файл школы; выберите другое имя."});
        QCOMPARE(folder_->Read("raspisaniy.txt"), registry);
    }

    // «Опубликовать для сайта…» asks for a folder starting in the school folder, writes the
    // pages there and says so; a folder of other files is refused with the reason.
    void publishingForTheSite() {
        QWidget mainWindow;
        QString asked;
        QString target = Path("sajt");
        ui::Dialogs().askFolder = [&](QWidget*, const QString&, const QString& start) {
            asked = start;
            return target;
        };
        ui::PublishForSite(&mainWindow, SchoolOf(*folder_));
        QCOMPARE(asked, Path("Сайт"));
        QVERIFY(messages_.isEmpty());
        QVERIFY(QFile::exists(target + "/index.html") && QFile::exists(target + "/klass-5a.html"));
        QCOMPARE(notices_.size(), 1);
        QVERIFY2(
            notices_.front().text.startsWith(
                QStringLiteral("Страницы для сайта сохранены в папку «%1»: файлов ").arg(target)),
            qPrintable(notices_.front().text));

        notices_.clear();
        target = Path("backup");
        std::filesystem::create_directories(folder_->PathOf("chuzhaya"));
        folder_->Write("chuzhaya/foto.jpg", "jpeg");
        target = Path("chuzhaya");
        ui::PublishForSite(&mainWindow, SchoolOf(*folder_));
        QCOMPARE(messages_, QStringList{QStringLiteral("Папка «%1» не пуста; выберите пустую "
                                                       "папку или папку прошлой публикации.")
                                            .arg(target)});
        QVERIFY(notices_.isEmpty());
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
        QVERIFY(notices_.isEmpty());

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
    QString List() const { return ListOf(*folder_); }
    QString Path(const std::string& name) const { return PathIn(*folder_, name); }

    std::unique_ptr<TempFolder> folder_;
    QStringList messages_;
    // What the saving told, how it is answered ("Открыть" when true, else the default), and the
    // files opened with the desktop's viewer.
    QList<ui::Choice> notices_;
    bool openAnswer_ = false;
    // What the desktop answers when a file is to be opened: whether a program took it.
    bool programToOpen_ = true;
    QStringList opened_;
    ui::ExportDialogs savedDialogs_;
    ui::FailureSeams savedSeams_;
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
