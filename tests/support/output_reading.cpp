#include "tests/support/output_reading.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "data/text_codec.h"

namespace testing_support {

void WriteLines(const TempFolder& folder, const std::string& name, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    folder.Write(name, *data::EncodeCp1251(text.toStdString()));
}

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

ToolRun Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(30000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

QString ListOf(const TempFolder& folder) { return QString::fromStdString(folder.List()); }

QString PathIn(const TempFolder& folder, const std::string& name) {
    return QString::fromStdString(folder.PathOf(name));
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

int PdfPages(const QString& path) {
    ToolRun info = Tool(QStringLiteral("pdfinfo"), {path});
    QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
    return info.exitCode == 0 && match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageText(const QString& path, int page) {
    ToolRun text = Tool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                         QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (text.exitCode != 0) return QStringLiteral("<pdftotext failed>");
    return text.output.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

QString ReadingText(const QString& path, int page) {
    ToolRun text = Tool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), path, QStringLiteral("-")});
    if (text.exitCode != 0) return QStringLiteral("<pdftotext failed>");
    return text.output.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

QList<QList<WordBox>> PageWords(const QString& path) {
    ToolRun run =
        Tool(QStringLiteral("pdftotext"),
             {QStringLiteral("-bbox"), QStringLiteral("-raw"), path, QStringLiteral("-")});
    QList<QList<WordBox>> pages;
    if (run.exitCode != 0) return pages;
    QXmlStreamReader xml(run.output);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QStringLiteral("page")) {
            pages.append(QList<WordBox>());
        } else if (xml.name() == QStringLiteral("word") && !pages.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            WordBox word;
            word.left = a.value(QStringLiteral("xMin")).toDouble();
            word.top = a.value(QStringLiteral("yMin")).toDouble();
            word.right = a.value(QStringLiteral("xMax")).toDouble();
            word.bottom = a.value(QStringLiteral("yMax")).toDouble();
            word.text = xml.readElementText();
            pages.last().append(word);
        }
    }
    return pages;
}

QString Overprinted(const QList<WordBox>& words) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const WordBox& a = words[i];
        const double ai = (a.bottom - a.top) / 10;
        for (qsizetype k = i + 1; k < words.size(); ++k) {
            const WordBox& b = words[k];
            const double bi = (b.bottom - b.top) / 10;
            if (a.left + ai < b.right - bi && b.left + bi < a.right - ai &&
                a.top + ai < b.bottom - bi && b.top + bi < a.bottom - ai)
                return QStringLiteral("\"%1\" over \"%2\"").arg(a.text, b.text);
        }
    }
    return {};
}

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

}  // namespace testing_support
