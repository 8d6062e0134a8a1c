// The pages for the school's site as a parent and an inspector get them: the folder written, the
// pages checked by Debian's tidy and opened in headless chromium at a phone's and a desktop's
// width (no page wider than the window, every class, lesson and bell time in the text, every
// link to a file of the folder), and the folder written safely.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <filesystem>

#include "data/file_error.h"
#include "data/write_faults.h"
#include "output/export_messages.h"
#include "output/export_refusal.h"
#include "output/web_folder.h"
#include "output/web_pages.h"
#include "tests/support/output_reading.h"
#include "tests/support/temp_folder.h"
#include "week/whole_school.h"

using namespace testing_support;

namespace {

const QDate kMade(2025, 9, 1);

QString Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Headless chromium as the tests run it: a fresh profile, nothing fetched from the network, and
// the sandbox off only where it cannot run (as root).
QStringList Chromium(const QString& profile, int width) {
    QStringList arguments = {"--headless",
                             "--disable-gpu",
                             "--no-first-run",
                             "--disable-background-networking",
                             "--disable-component-update",
                             "--disable-sync",
                             "--hide-scrollbars",
                             "--user-data-dir=" + profile,
                             QStringLiteral("--window-size=%1,900").arg(width)};
    if (::geteuid() == 0) arguments << "--no-sandbox";
    return arguments;
}

// What the browser makes of a page at a width: the page's width and the window's, and the text
// it shows. The page is opened in a frame of that width (headless windows are never narrower than
// 500 pixels) on a page of the test's own whose few lines of script write them into itself.
struct Seen {
    int pageWidth = -1;
    int windowWidth = -1;
    QString text;
};

Seen Open(const QString& folder, const QString& page, int width, const QString& profile) {
    const QString probe = folder + "/probe.html";
    QFile out(probe);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(
        QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" src=\"%1\" "
                       "style=\"width:%2px;height:900px;border:0\"></iframe><script>"
                       "document.getElementById('f').onload = function() {"
                       "var w = this.contentWindow, d = w.document;"
                       "document.body.setAttribute('data-probe', JSON.stringify({"
                       "page: d.documentElement.scrollWidth, window: w.innerWidth, "
                       "text: d.body.innerText}));};</script></body></html>")
            .arg(page)
            .arg(width)
            .toUtf8());
    out.close();
    const ToolRun run =
        Tool("chromium", Chromium(profile, 1400)
                             << "--allow-file-access-from-files"
                             << "--virtual-time-budget=5000"
                             << "--dump-dom" << QUrl::fromLocalFile(probe).toString());
    QFile::remove(probe);
    const QRegularExpressionMatch match =
        QRegularExpression("data-probe=\"([^\"]*)\"").match(run.output);
    if (!match.hasMatch()) return {};
    QString json = match.captured(1);
    json.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    const QJsonObject probed = QJsonDocument::fromJson(json.toUtf8()).object();
    return {probed["page"].toInt(), probed["window"].toInt(), probed["text"].toString()};
}

}  // namespace

class WebPagesTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder_ = std::make_unique<TempFolder>();
        WriteSchool(*folder_);
        // A lesson named like markup is shown as it is written; 9В has a teacher and a room.
        WriteLines(*folder_, "7Б.txt", {"8:30", " 2", "История", "<b>"});
        WriteLines(*folder_, "uchitelya.txt",
                   {"5А,Алгебра,Иванова И. П.", "9В,Литература,Петров П. П."});
        WriteLines(*folder_, "kabinety.txt", {"класс,9В,21"});
    }
    void cleanup() {
        data::SetWriteFaultHook({});
        folder_.reset();
    }

    void fileNamesAreSafeOnAnyServer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("a class") << "5А"
                                 << "klass-5a.html";
        QTest::newRow("a profile") << "11Б (социально-экономический)"
                                   << "klass-11b-sotsialno-ekonomicheskiy.html";
        QTest::newRow("letters of several") << "Щука Ёжик Ъ"
                                            << "klass-shchuka-ezhik.html";
        QTest::newRow("latin and signs") << "../Kl@ss 7"
                                         << "klass-kl-ss-7.html";
        QTest::newRow("nothing left") << "«»"
                                      << "klass-x.html";
    }
    void fileNamesAreSafeOnAnyServer() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(QString::fromStdString(output::WebFileName("klass", name.toStdString())), file);
    }

    void pagesReadInABrowser() {
        const week::WholeSchool school = week::ReadWholeSchool(SchoolOf(*folder_));
        const std::vector<output::WebFile> files = output::WebPages(school, {}, kMade);
        const QString site = Path("site");
        QCOMPARE(output::PublishWebPages(SchoolOf(*folder_), site, files),
                 static_cast<int>(files.size()));
        QStringList pages = QDir(site).entryList({"*.html"}, QDir::Files);
        QVERIFY2(pages.contains("index.html") && pages.contains("klass-5a.html") &&
                     pages.contains("klass-7b.html") && pages.contains("setka.html") &&
                     pages.contains("uchitel-ivanova-i-p.html") &&
                     pages.contains("kabinet-21.html"),
                 qPrintable(pages.join(' ')));
        for (const QString& page : pages) {
            const QString html = Read(site + "/" + page);
            QVERIFY2(html.startsWith("<!DOCTYPE html>\n<html lang=\"ru\">") &&
                         html.contains("<meta charset=\"utf-8\">") &&
                         html.contains("name=\"viewport\""),
                     qPrintable(page));
            // Nothing asked for outside the folder, and every link to a file of it.
            for (auto it = QRegularExpression("(?:href|src)=\"([^\"]*)\"").globalMatch(html);
                 it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(!target.contains(':') && !target.startsWith('/') &&
                             QFile::exists(site + "/" + target),
                         qPrintable(page + ": " + target));
            }
            // Debian's tidy finds no error (2 is its status for errors).
            const ToolRun tidy = Tool("tidy", {"-q", "-e", "-utf8", site + "/" + page});
            QVERIFY2(tidy.exitCode == 0 || tidy.exitCode == 1, qPrintable(page));
        }
        QVERIFY(Read(site + "/klass-7b.html").contains("<td>&lt;b&gt;</td>"));

        const QString profile = Path("profile");
        const QStringList lessons = {"Алгебра", "Физика",   "Химия",     "Музыка",
                                     "Пение",   "Черчение", "Рисование", "Труд",
                                     "Танцы",   "Биология", "География"};
        for (const int width : {360, 1280}) {
            const Seen index = Open(site, "index.html", width, profile);
            QVERIFY2(index.windowWidth == width, qPrintable(QString::number(index.windowWidth)));
            QVERIFY2(index.pageWidth <= index.windowWidth, qPrintable(QString::number(width)));
            for (const QString& text : QStringList{"5А", "7Б", "9В", "Иванова И. П.", "Кабинет 21",
                                                   "8:30", "14:55", "13:30", "19:40", "01.09.2025"})
                QVERIFY2(index.text.contains(text), qPrintable(text + " in " + index.text));

            const Seen fifth = Open(site, "klass-5a.html", width, profile);
            QVERIFY(fifth.pageWidth <= fifth.windowWidth);
            for (const QString& text : lessons + QStringList{"9:25", "14:05", "Иванова И. П."})
                QVERIFY2(fifth.text.contains(text), qPrintable(text + " in " + fifth.text));
            const Seen seventh = Open(site, "klass-7b.html", width, profile);
            QVERIFY2(seventh.text.contains("<b>"), qPrintable(seventh.text));

            // The whole school's grid may scroll inside its box; the page does not.
            const Seen grid = Open(site, "setka.html", width, profile);
            QVERIFY(grid.pageWidth <= grid.windowWidth);
            for (const QString& text : lessons + QStringList{"5А", "7Б", "9В", "История", "<b>"})
                QVERIFY2(grid.text.contains(text), qPrintable(text + " in " + grid.text));

            const Seen teacher = Open(site, "uchitel-ivanova-i-p.html", width, profile);
            QVERIFY(teacher.pageWidth <= teacher.windowWidth);
            QVERIFY2(teacher.text.contains("5А Алгебра"), qPrintable(teacher.text));

            // Screenshots of a class page as a parent sees it, kept in the test's folder.
            const QString shot = Path(QStringLiteral("class-%1.png").arg(width).toStdString());
            Tool("chromium", Chromium(profile, width)
                                 << "--screenshot=" + shot
                                 << QUrl::fromLocalFile(site + "/klass-5a.html").toString());
            QVERIFY2(QFileInfo(shot).size() > 1000, qPrintable(shot));
        }
    }

    // The folder may be new, empty, or an earlier publication's: the program replaces its own
    // files, takes away those it no longer writes and leaves every other file alone.
    void earlierPublicationIsReplaced() {
        const QString site = Path("site");
        Publish(site);
        QVERIFY(QFile::exists(site + "/klass-7b.html"));
        QFile own(site + "/nasha-stranica.html");
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("<p>Наша страница</p>");
        own.close();

        WriteLines(*folder_, "raspisaniy.txt", {"5А", "9В"});
        WriteLines(*folder_, "5А.txt", {"8:30", " 1", "Геометрия"});
        Publish(site);
        QVERIFY(!QFile::exists(site + "/klass-7b.html"));
        QVERIFY(Read(site + "/klass-5a.html").contains("Геометрия"));
        QCOMPARE(Read(site + "/nasha-stranica.html"), QStringLiteral("<p>Наша страница</p>"));
        QVERIFY(Read(site + "/" + output::kWebList).contains("klass-5a.html\n"));
        QCOMPARE(QDir(site).entryList({".raspisanie-new-*"}, QDir::Dirs | QDir::Hidden).size(), 0);
    }

    void foldersThatAreRefused_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder of other files") << "chuzhaya"
                                                 << "Папка «%1» не пуста; выберите пустую папку "
                                                    "или папку прошлой публикации.";
        QTest::newRow("the school folder") << "."
                                           << "Папка «%1» — папка школы или её копий; страницы "
                                              "для сайта сохраняются в другую папку, например "
                                              "вложенную в папку школы.";
        QTest::newRow("its backup folder") << "backup"
                                           << "Папка «%1» — папка школы или её копий; страницы "
                                              "для сайта сохраняются в другую папку, например "
                                              "вложенную в папку школы.";
        QTest::newRow("inside the backup folder")
            << "backup/sajt"
            << "Папка «%1» — папка школы или её копий; страницы для сайта сохраняются в другую "
               "папку, например вложенную в папку школы.";
    }
    void foldersThatAreRefused() {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        std::filesystem::create_directories(folder_->PathOf("backup"));
        std::filesystem::create_directories(folder_->PathOf("chuzhaya"));
        folder_->Write("chuzhaya/foto.jpg", "jpeg");
        const QString target = Path(folder.toStdString());
        QString said;
        QVERIFY(!output::RunDescribing([&] { Publish(target); },
                                       [&](const QString& text) { said = text; }));
        QCOMPARE(said, message.arg(target));
        QCOMPARE(folder_->Read("chuzhaya/foto.jpg"), std::string("jpeg"));
        QVERIFY(!QFile::exists(target + "/index.html"));
    }

    // A sub-folder of the school folder may hold the publication.
    void subFolderOfTheSchoolIsTaken() {
        Publish(Path("sajt/raspisanie"));
        QVERIFY(QFile::exists(Path("sajt/raspisanie/index.html")));
    }

    // A failure while the new files are written leaves the earlier publication whole; a file of
    // the list that a link stands in for is refused.
    void failuresLeaveTheEarlierPublication() {
        const QString site = Path("site");
        Publish(site);
        const QString before = Read(site + "/klass-5a.html");
        WriteLines(*folder_, "5А.txt", {"8:30", " 1", "Геометрия"});
        data::SetWriteFaultHook([](data::WriteStep step, const std::string& name) {
            return step == data::WriteStep::Write && name == "klass-9v.html" ? ENOSPC : 0;
        });
        QString said;
        QVERIFY(!output::RunDescribing([&] { Publish(site); },
                                       [&](const QString& text) { said = text; }));
        QVERIFY2(said.contains("klass-9v.html"), qPrintable(said));
        QCOMPARE(Read(site + "/klass-5a.html"), before);
        QCOMPARE(QDir(site).entryList({".raspisanie-new-*"}, QDir::Dirs | QDir::Hidden).size(), 0);
        data::SetWriteFaultHook({});

        QFile::remove(site + "/klass-7b.html");
        QVERIFY(QFile::link(Path("elsewhere.html"), site + "/klass-7b.html"));
        QVERIFY_THROWS_EXCEPTION(data::FileError, Publish(site));
        QCOMPARE(Read(site + "/klass-5a.html"), before);
    }

  private:
    void Publish(const QString& site) {
        const week::WholeSchool school = week::ReadWholeSchool(SchoolOf(*folder_));
        output::PublishWebPages(SchoolOf(*folder_), site, output::WebPages(school, {}, kMade));
    }
    QString Path(const std::string& name) const {
        return QString::fromStdString(folder_->PathOf(name));
    }

    std::unique_ptr<TempFolder> folder_;
};

QTEST_MAIN(WebPagesTest)
#include "web_pages_test.moc"
