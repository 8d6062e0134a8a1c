#include "ui/class_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "ui/look.h"

namespace ui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The windows' faces at the sizes a page needs, in points of the device.
QFont PrintFont(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

// Fonts, pens and sizes of a page, made once for all pages drawn on one device.
struct PageLook {
    explicit PageLook(double dpi)
        : dpi(dpi),
          title(PrintFont(ArialFont(8.25, true), 18)),
          className(PrintFont(ArialFont(8.25, true), 30)),
          caption(PrintFont(SansSerif(8.25, true, false, true), 13)),
          startTime(PrintFont(SansSerif(8.25), 10.5)),
          number(PrintFont(SansSerif(8.25), 11)),
          bell(PrintFont(SansSerif(8.25), 11)),
          lesson(PrintFont(SansSerif(8.25), 12)),
          problem(PrintFont(SansSerif(8.25), 14)),
          foot(PrintFont(SansSerif(8.25), 9)),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.35)),
          rule(QColor(0xB0, 0xB0, 0xB0), Mm(0.2)),
          captionFill(0xEE, 0xEE, 0xEE),
          faint(0x80, 0x80, 0x80),
          bellColor(0x40, 0x40, 0x40) {}

    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    QFont title, className, caption, startTime, number, bell, lesson, problem, foot;
    QPen frame, rule;
    QColor captionFill, faint, bellColor;
};

// The text cut with an ellipsis where it is wider than `width`.
QString Fitted(const QFontMetricsF& metrics, const QString& text, double width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// One line of text in the box, centred on the box's height, cut where it does not fit.
void Line(QPainter& painter, const QFont& font, const QRectF& box, int align, const QString& text) {
    if (text.isEmpty()) return;
    painter.setFont(font);
    QFontMetricsF metrics(font, painter.device());
    painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine,
                     Fitted(metrics, text, box.width()));
}

// One text on a baseline shared with the rest of its row, between `left` and `right`; aligned
// to the right end when `toRight`.
void OnBaseline(QPainter& painter, const QFont& font, double left, double right, double baseline,
                const QString& text, bool toRight = false) {
    if (text.isEmpty() || right <= left) return;
    painter.setFont(font);
    QFontMetricsF metrics(font, painter.device());
    QString shown = Fitted(metrics, text, right - left);
    double x = toRight ? right - metrics.horizontalAdvance(shown) : left;
    painter.drawText(QPointF(x, baseline), shown);
}

void DrawDay(QPainter& painter, const PageLook& look, const QRectF& box,
             const week::SheetDay& day) {
    const double pad = look.Mm(3);
    const double captionHeight = look.Mm(10);
    QRectF bar(box.left(), box.top(), box.width(), captionHeight);
    painter.fillRect(bar, look.captionFill);
    painter.setPen(look.frame);
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawRect(box);

    QRectF captionText = bar.adjusted(pad, 0, -pad, 0);
    painter.setPen(Qt::black);
    Line(painter, look.caption, captionText, Qt::AlignLeft, Text(day.caption));
    if (!day.startTime.empty()) {
        painter.setFont(look.caption);
        double used =
            QFontMetricsF(look.caption, painter.device()).horizontalAdvance(Text(day.caption)) +
            look.Mm(4);
        QRectF timeText = captionText.adjusted(std::min(used, captionText.width()), 0, 0, 0);
        Line(painter, look.startTime, timeText, Qt::AlignRight,
             QStringLiteral("начало в %1").arg(Text(day.startTime)));
    }
    if (day.lessonCount == 0) return;  // a day without lessons is an empty box

    const double top = bar.bottom() + look.Mm(1);
    const double rowHeight = (box.bottom() - look.Mm(1) - top) / data::kLessonsPerDay;
    const double numberRight = box.left() + look.Mm(9);
    const double bellLeft = numberRight + look.Mm(2.5);
    const double nameLeft = bellLeft + look.Mm(14);
    const double right = box.right() - pad;
    // Number, bell time and lesson stand on one baseline, the lesson's text centred in its row.
    QFontMetricsF lessonMetrics(look.lesson, painter.device());
    const double baselineOffset =
        rowHeight / 2 + (lessonMetrics.ascent() - lessonMetrics.descent()) / 2;
    for (int row = 1; row <= data::kLessonsPerDay; ++row) {
        const week::SheetLesson& lesson = day.lessons[static_cast<size_t>(row - 1)];
        double y = top + rowHeight * (row - 1);
        double baseline = y + baselineOffset;
        if (row > 1) {
            painter.setPen(look.rule);
            painter.drawLine(QPointF(box.left() + pad, y), QPointF(right, y));
        }
        bool isLesson = row <= day.lessonCount;
        painter.setPen(isLesson ? QColor(Qt::black) : look.faint);
        OnBaseline(painter, look.number, box.left(), numberRight, baseline,
                   QStringLiteral("%1.").arg(row), true);
        if (!isLesson) continue;
        painter.setPen(look.bellColor);
        OnBaseline(painter, look.bell, bellLeft, nameLeft - look.Mm(1), baseline,
                   Text(lesson.bell));
        painter.setPen(Qt::black);
        OnBaseline(painter, look.lesson, nameLeft, right, baseline, Text(lesson.name));
    }
}

void DrawPage(QPainter& painter, const PageLook& look, double width, double height,
              const week::ClassSheet& sheet, const QDate& printed) {
    painter.setPen(Qt::black);
    const double titleHeight = look.Mm(9);
    const double nameHeight = look.Mm(13);
    Line(painter, look.title, QRectF(0, 0, width, titleHeight), Qt::AlignHCenter,
         Text(sheet.title));
    Line(painter, look.className, QRectF(0, titleHeight, width, nameHeight), Qt::AlignHCenter,
         Text(sheet.className));

    const double footHeight = look.Mm(6);
    Line(painter, look.foot, QRectF(0, height - footHeight, width, footHeight), Qt::AlignLeft,
         QStringLiteral("Дата печати: %1").arg(printed.toString(QStringLiteral("dd.MM.yyyy"))));

    const double gap = look.Mm(5);
    const double gridTop = titleHeight + nameHeight + look.Mm(3);
    const double gridBottom = height - footHeight - look.Mm(2);
    QRectF grid(0, gridTop, width, gridBottom - gridTop);

    if (!sheet.problem.empty()) {
        painter.setPen(look.frame);
        painter.drawRect(grid);
        painter.setPen(Qt::black);
        painter.setFont(look.problem);
        painter.drawText(grid.adjusted(look.Mm(10), look.Mm(10), -look.Mm(10), -look.Mm(10)),
                         Qt::AlignCenter | Qt::TextWordWrap, Text(sheet.problem));
        return;
    }

    const double boxWidth = (grid.width() - gap * (week::kSheetColumns - 1)) / week::kSheetColumns;
    const double boxHeight = (grid.height() - gap * (week::kSheetRows - 1)) / week::kSheetRows;
    for (int i = 0; i < data::kDays; ++i) {
        int column = i % week::kSheetColumns;
        int row = i / week::kSheetColumns;
        QRectF box(grid.left() + column * (boxWidth + gap), grid.top() + row * (boxHeight + gap),
                   boxWidth, boxHeight);
        DrawDay(painter, look, box, sheet.days[static_cast<size_t>(i)]);
    }
}

}  // namespace

void SetUpClassPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

void DrawClassPage(QPainter& painter, double width, double height, double dpi,
                   const week::ClassSheet& sheet, const QDate& printed) {
    DrawPage(painter, PageLook(dpi), width, height, sheet, printed);
}

bool DrawClassPages(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& sheets,
                    const QDate& printed, const PageProgress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const PageLook look(device.logicalDpiY());
    const int total = static_cast<int>(sheets.size());
    for (int i = 0; i < total; ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        DrawPage(painter, look, device.width(), device.height(), sheets[static_cast<size_t>(i)],
                 printed);
        if (progress && !progress(i + 1, total)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

}  // namespace ui
