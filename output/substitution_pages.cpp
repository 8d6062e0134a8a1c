#include "output/substitution_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>

#include "data/school_files.h"
#include "data/substitution_file.h"
#include "output/export_refusal.h"
#include "output/page_fonts.h"
#include "output/shown_text.h"

namespace output {
namespace {

constexpr int kWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;

// Fonts, pens and measures of a table document, made once for the device.
struct TableLook {
    explicit TableLook(QPaintDevice* device)
        : dpi(device->logicalDpiY()),
          title(AtPrintSize(ArialFont(8.25, true), 16)),
          above(AtPrintSize(SansSerif(8.25), 11)),
          header(AtPrintSize(SansSerif(8.25, true), 10)),
          cell(AtPrintSize(SansSerif(8.25), 10)),
          foot(AtPrintSize(SansSerif(8.25), 9)),
          titleMetrics(title, device),
          aboveMetrics(above, device),
          headerMetrics(header, device),
          cellMetrics(cell, device),
          footMetrics(foot, device),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.3)),
          headerFill(0xEE, 0xEE, 0xEE) {}

    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    QFont title, above, header, cell, foot;
    QFontMetricsF titleMetrics, aboveMetrics, headerMetrics, cellMetrics, footMetrics;
    QPen frame;
    QColor headerFill;
};

// Where everything of the document stands: the heights of the title and the lines above, the
// columns' widths, each row's height and the rows of each page.
struct Layout {
    double width = 0;
    double titleHeight = 0;
    std::vector<double> aboveHeights;
    std::vector<double> columnWidths;
    double headerHeight = 0;
    std::vector<double> rowHeights;
    std::vector<std::pair<size_t, size_t>> pages;  // [first, last) rows of each page
};

double Pad(const TableLook& look) { return look.Mm(1.2); }

// The height a text takes wrapped into `width`.
double WrappedHeight(const QFontMetricsF& metrics, double width, const QString& text) {
    if (text.isEmpty()) return metrics.height();
    return metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e7), kWrap, text).height();
}

Layout LayOut(const TableLook& look, const TableDocument& document, double width, double height) {
    Layout layout;
    layout.width = width;
    layout.titleHeight = WrappedHeight(look.titleMetrics, width, document.title) + look.Mm(3);
    for (const QString& line : document.above)
        layout.aboveHeights.push_back(WrappedHeight(look.aboveMetrics, width, line) + look.Mm(1));
    double shares = 0;
    for (const TableDocument::Column& column : document.columns) shares += column.share;
    double headerHeight = 0;
    for (const TableDocument::Column& column : document.columns) {
        const double columnWidth = shares > 0 ? width * column.share / shares : 0;
        layout.columnWidths.push_back(columnWidth);
        headerHeight = std::max(
            headerHeight,
            WrappedHeight(look.headerMetrics, columnWidth - 2 * Pad(look), column.caption));
    }
    layout.headerHeight = headerHeight + 2 * Pad(look);
    for (const QStringList& row : document.rows) {
        double rowHeight = 0;
        for (size_t c = 0; c < layout.columnWidths.size(); ++c) {
            const QString text = static_cast<qsizetype>(c) < row.size() ? row[c] : QString();
            rowHeight = std::max(
                rowHeight,
                WrappedHeight(look.cellMetrics, layout.columnWidths[c] - 2 * Pad(look), text));
        }
        layout.rowHeights.push_back(rowHeight + 2 * Pad(look));
    }
    // The first page holds the title and the lines above; every page the column captions and
    // the foot; a row taller than a whole page gets a page of its own and is cut at its foot.
    const double foot = look.footMetrics.height() + look.Mm(2);
    double firstTop = layout.titleHeight;
    for (double h : layout.aboveHeights) firstTop += h;
    firstTop += look.Mm(2);
    size_t row = 0;
    bool first = true;
    do {
        const double room = height - foot - (first ? firstTop : 0) - layout.headerHeight;
        double used = 0;
        const size_t from = row;
        while (row < layout.rowHeights.size() &&
               (row == from || used + layout.rowHeights[row] <= room)) {
            used += layout.rowHeights[row];
            ++row;
        }
        layout.pages.emplace_back(from, row);
        first = false;
    } while (row < layout.rowHeights.size());
    return layout;
}

void DrawRow(QPainter& painter, const TableLook& look, const Layout& layout, double top,
             double height, const QStringList& cells, bool header) {
    double left = 0;
    if (header) painter.fillRect(QRectF(0, top, layout.width, height), look.headerFill);
    painter.setPen(look.frame);
    painter.drawRect(QRectF(0, top, layout.width, height));
    painter.setFont(header ? look.header : look.cell);
    const double pad = Pad(look);
    for (size_t c = 0; c < layout.columnWidths.size(); ++c) {
        const double width = layout.columnWidths[c];
        if (c > 0) painter.drawLine(QPointF(left, top), QPointF(left, top + height));
        painter.setPen(Qt::black);
        const QString text = static_cast<qsizetype>(c) < cells.size() ? cells[c] : QString();
        painter.drawText(QRectF(left + pad, top + pad, width - 2 * pad, height - 2 * pad),
                         kWrap | Qt::AlignLeft | Qt::AlignTop, text);
        painter.setPen(look.frame);
        left += width;
    }
}

void DrawPage(QPainter& painter, const TableLook& look, const Layout& layout,
              const TableDocument& document, size_t page, double height, const QString& printed) {
    double top = 0;
    if (page == 0) {
        painter.setPen(Qt::black);
        painter.setFont(look.title);
        painter.drawText(QRectF(0, 0, layout.width, layout.titleHeight),
                         kWrap | Qt::AlignHCenter | Qt::AlignTop, document.title);
        top = layout.titleHeight;
        painter.setFont(look.above);
        for (size_t i = 0; i < static_cast<size_t>(document.above.size()); ++i) {
            painter.drawText(QRectF(0, top, layout.width, layout.aboveHeights[i]),
                             kWrap | Qt::AlignLeft | Qt::AlignTop, document.above[i]);
            top += layout.aboveHeights[i];
        }
        top += look.Mm(2);
    }
    const auto [from, to] = layout.pages[page];
    if (document.rows.empty()) {
        painter.setPen(Qt::black);
        painter.setFont(look.above);
        painter.drawText(QRectF(0, top, layout.width, height - top), kWrap | Qt::AlignTop,
                         document.noRows);
    } else {
        QStringList captions;
        for (const TableDocument::Column& column : document.columns) captions << column.caption;
        DrawRow(painter, look, layout, top, layout.headerHeight, captions, true);
        top += layout.headerHeight;
        const double bottom = height - look.footMetrics.height() - look.Mm(2);
        for (size_t r = from; r < to; ++r) {
            const double rowHeight = std::min(layout.rowHeights[r], bottom - top);
            painter.save();
            painter.setClipRect(QRectF(0, top, layout.width, rowHeight + 1));
            DrawRow(painter, look, layout, top, rowHeight, document.rows[r], false);
            painter.restore();
            top += rowHeight;
        }
    }
    painter.setPen(Qt::black);
    painter.setFont(look.foot);
    QString foot = printed;
    if (layout.pages.size() > 1)
        foot += QStringLiteral("    Лист %1 из %2").arg(page + 1).arg(layout.pages.size());
    const double footHeight = look.footMetrics.height();
    painter.drawText(QRectF(0, height - footHeight, layout.width, footHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, foot);
}

}  // namespace

QString UnreadLinesText(size_t lines) {
    return QStringLiteral("Строк файла «%1», которые не удалось прочитать и которые пропущены: %2.")
        .arg(QString::fromLatin1(data::kSubstitutionFile))
        .arg(lines);
}

TableDocument DaySheetDocument(const week::DaySheet& sheet) {
    TableDocument document;
    document.title = Text(sheet.title);
    if (!sheet.absent.empty()) {
        QStringList absent;
        for (const std::string& line : sheet.absent) absent << Text(line);
        document.above << QStringLiteral("Отсутствуют: ") + absent.join(QStringLiteral("; "));
    }
    if (sheet.unreadLines > 0) document.above << UnreadLinesText(sheet.unreadLines);
    document.columns = {{QStringLiteral("Время"), 0.9},    {QStringLiteral("Класс"), 0.7},
                        {QStringLiteral("Урок"), 3.0},     {QStringLiteral("Отсутствует"), 1.8},
                        {QStringLiteral("Заменяет"), 1.8}, {QStringLiteral("Примечание"), 2.0}};
    for (const week::SheetSubstitution& line : sheet.lines) {
        const QString time =
            line.time.empty() ? QStringLiteral("%1-й урок").arg(line.lesson) : Text(line.time);
        document.rows.push_back({time, Text(line.className), Text(line.lessonText),
                                 Text(line.absent), Text(line.substitute), Text(line.note)});
    }
    document.noRows = QStringLiteral("Уроки отсутствующих ещё не распределены.");
    return document;
}

void SetUpSheetPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

bool DrawTableDocument(QPagedPaintDevice& device, const TableDocument& document,
                       const QDate& printed, const PageProgress& progress) {
    std::optional<TableLook> look;
    Layout layout;
    return DrawPageRun(
        device, printed, progress,
        [&] {
            look.emplace(&device);
            layout = LayOut(*look, document, device.width(), device.height());
            return static_cast<int>(layout.pages.size());
        },
        [&](QPainter& painter, int index, const QString& date) {
            DrawPage(painter, *look, layout, document, static_cast<size_t>(index), device.height(),
                     date);
        });
}

week::DaySheet ReadDaySheet(const data::SchoolFolder& folder, const data::Date& date) {
    const week::WholeSchool school = week::ReadWholeSchool(folder);
    const week::DateEntries entries = week::EntriesOf(school.substitutions, date);
    if (entries.absences.empty() && entries.substitutions.empty())
        throw ExportRefusal(ExportRefusal::Reason::NoSubstitutions, data::DateText(date));
    week::DaySheet sheet = week::MakeDaySheet(week::MakeSchoolDay(date, school), entries);
    sheet.unreadLines = school.substitutions.keptLines.size();
    return sheet;
}

}  // namespace output
