#include "output/class_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>

#include "output/page_fonts.h"
#include "output/shown_text.h"

namespace output {
namespace {

// The windows' faces at the sizes a page needs, in points of the device.
QFont PrintFont(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

// A face of the page with its measures on the device. The widths of texts met before are kept:
// the same lesson names, times and numbers come back on page after page.
class Face {
  public:
    Face(const QFont& font, QPaintDevice* device) : font_(font), device_(device) {}

    const QFont& font() const { return font_; }

    double Width(const QString& text) const {
        auto found = widths_.constFind(text);
        if (found != widths_.constEnd()) return *found;
        if (widths_.size() > 4096) widths_.clear();
        double width = metrics().horizontalAdvance(text);
        widths_.insert(text, width);
        return width;
    }
    // The text, cut with an ellipsis where it is wider than `width`; `shown` gets its width.
    QString Fitted(const QString& text, double width, double* shown) const {
        double full = Width(text);
        if (full <= width) {
            *shown = full;
            return text;
        }
        QString cut = metrics().elidedText(text, Qt::ElideRight, width);
        *shown = metrics().horizontalAdvance(cut);
        return cut;
    }
    // The baseline that centres a line of this face on the band from `top` of `height`.
    double Baseline(double top, double height) const {
        return top + (height + metrics().ascent() - metrics().descent()) / 2;
    }

  private:
    // Measured on first use only: a face no page needs costs nothing.
    const QFontMetricsF& metrics() const {
        if (!metrics_) metrics_.emplace(font_, device_);
        return *metrics_;
    }

    QFont font_;
    QPaintDevice* device_;
    mutable std::optional<QFontMetricsF> metrics_;
    mutable QHash<QString, double> widths_;
};

// Fonts, pens and sizes of a page, made once for all pages drawn on one device.
struct PageLook {
    explicit PageLook(QPaintDevice* device)
        : dpi(device->logicalDpiY()),
          title(PrintFont(ArialFont(8.25, true), 18), device),
          className(PrintFont(ArialFont(8.25, true), 30), device),
          caption(PrintFont(SansSerif(8.25, true, false, true), 13), device),
          startTime(PrintFont(SansSerif(8.25), 11), device),
          number(PrintFont(SansSerif(8.25), 11), device),
          bell(PrintFont(SansSerif(8.25), 11), device),
          lesson(PrintFont(SansSerif(8.25), 12), device),
          problem(PrintFont(SansSerif(8.25), 14), device),
          foot(PrintFont(SansSerif(8.25), 9), device),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.35)),
          rule(QColor(0xB0, 0xB0, 0xB0), Mm(0.2)),
          captionFill(0xEE, 0xEE, 0xEE),
          faint(0x80, 0x80, 0x80),
          bellColor(0x40, 0x40, 0x40) {}

    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    Face title, className, caption, startTime, number, bell, lesson, problem, foot;
    QPen frame, rule;
    QColor captionFill, faint, bellColor;
};

enum class Align { Left, Centre, Right };

// One line of text between `left` and `right` on the baseline, cut where it does not fit. The
// painter's font is set by the caller. Returns the width drawn.
double Put(QPainter& painter, const Face& face, double left, double right, double baseline,
           const QString& text, Align align = Align::Left) {
    if (text.isEmpty() || right <= left) return 0;
    double width = 0;
    QString shown = face.Fitted(text, right - left, &width);
    double x = align == Align::Left    ? left
               : align == Align::Right ? right - width
                                       : left + (right - left - width) / 2;
    painter.drawText(QPointF(x, baseline), shown);
    return width;
}

void DrawDay(QPainter& painter, const PageLook& look, const QRectF& box,
             const week::SheetDay& day) {
    const double pad = look.Mm(3);
    const double captionHeight = look.Mm(10);
    const QRectF bar(box.left(), box.top(), box.width(), captionHeight);
    painter.fillRect(bar, look.captionFill);

    const double top = bar.bottom() + look.Mm(1);
    const double rowHeight = (box.bottom() - look.Mm(1) - top) / data::kLessonsPerDay;
    const double numberRight = box.left() + look.Mm(9);
    const double bellLeft = numberRight + look.Mm(2.5);
    const double nameLeft = bellLeft + look.Mm(14);
    const double right = box.right() - pad;
    const bool hasLessons = day.lessonCount > 0;

    // Rules between the rows first, then the frame over them, each in one call.
    if (hasLessons) {
        QLineF rules[data::kLessonsPerDay - 1];
        for (int row = 2; row <= data::kLessonsPerDay; ++row) {
            double y = top + rowHeight * (row - 1);
            rules[row - 2] = QLineF(box.left() + pad, y, right, y);
        }
        painter.setPen(look.rule);
        painter.drawLines(rules, data::kLessonsPerDay - 1);
    }
    painter.setPen(look.frame);
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawRect(box);

    // The caption, with the start time at its right end.
    painter.setPen(Qt::black);
    painter.setFont(look.caption.font());
    double used = Put(painter, look.caption, bar.left() + pad, bar.right() - pad,
                      look.caption.Baseline(bar.top(), bar.height()), Text(day.caption));
    if (!day.startTime.empty()) {
        painter.setFont(look.startTime.font());
        Put(painter, look.startTime, bar.left() + pad + used + look.Mm(4), bar.right() - pad,
            look.startTime.Baseline(bar.top(), bar.height()),
            QStringLiteral("начало в %1").arg(Text(day.startTime)), Align::Right);
    }
    if (!hasLessons) return;  // a day without lessons is an empty box

    // Number, bell time and lesson stand on one baseline, the lesson's text centred in its row;
    // each kind is drawn in one run so the face and colour change three times a day.
    auto baseline = [&](int row) {
        return look.lesson.Baseline(top + rowHeight * (row - 1), rowHeight);
    };
    painter.setFont(look.number.font());
    for (int row = 1; row <= data::kLessonsPerDay; ++row) {
        if (row == day.lessonCount + 1) painter.setPen(look.faint);
        static const QString numbers[] = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."};
        Put(painter, look.number, box.left(), numberRight, baseline(row), numbers[row - 1],
            Align::Right);
    }
    painter.setFont(look.bell.font());
    painter.setPen(look.bellColor);
    for (int row = 1; row <= day.lessonCount; ++row) {
        Put(painter, look.bell, bellLeft, nameLeft - look.Mm(1), baseline(row),
            Text(day.lessons[static_cast<size_t>(row - 1)].bell));
    }
    painter.setFont(look.lesson.font());
    painter.setPen(Qt::black);
    for (int row = 1; row <= day.lessonCount; ++row) {
        Put(painter, look.lesson, nameLeft, right, baseline(row),
            Text(day.lessons[static_cast<size_t>(row - 1)].name));
    }
}

void DrawPage(QPainter& painter, const PageLook& look, double width, double height,
              const week::ClassSheet& sheet, const QString& printed) {
    painter.setPen(Qt::black);
    const double titleHeight = look.Mm(9);
    const double nameHeight = look.Mm(13);
    painter.setFont(look.title.font());
    Put(painter, look.title, 0, width, look.title.Baseline(0, titleHeight), Text(sheet.title),
        Align::Centre);
    painter.setFont(look.className.font());
    Put(painter, look.className, 0, width, look.className.Baseline(titleHeight, nameHeight),
        Text(sheet.className), Align::Centre);

    const double footHeight = look.Mm(6);
    painter.setFont(look.foot.font());
    Put(painter, look.foot, 0, width, look.foot.Baseline(height - footHeight, footHeight), printed);

    const double gap = look.Mm(5);
    const double gridTop = titleHeight + nameHeight + look.Mm(3);
    const double gridBottom = height - footHeight - look.Mm(2);
    const QRectF grid(0, gridTop, width, gridBottom - gridTop);

    if (!sheet.problem.empty()) {
        painter.setPen(look.frame);
        painter.drawRect(grid);
        painter.setPen(Qt::black);
        painter.setFont(look.problem.font());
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

bool DrawClassPages(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& sheets,
                    const QDate& printed, const PageProgress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const PageLook look(&device);
    const QString date =
        QStringLiteral("Дата печати: %1").arg(printed.toString(QStringLiteral("dd.MM.yyyy")));
    const int total = static_cast<int>(sheets.size());
    for (int i = 0; i < total; ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        DrawPage(painter, look, device.width(), device.height(), sheets[static_cast<size_t>(i)],
                 date);
        if (progress && !progress(i + 1, total)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

}  // namespace output
