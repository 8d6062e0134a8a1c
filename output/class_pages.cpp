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
#include <map>
#include <optional>
#include <utility>

#include "output/page_fonts.h"
#include "output/shown_text.h"

namespace output {
namespace {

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
    // The distance from one line's baseline to the next.
    double LineSpacing() const { return metrics().lineSpacing(); }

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

// The smallest size a name is set in before it is cut.
constexpr double kSmallestPoints = 7;

// One face at the sizes from its own down to kSmallestPoints, in whole points, each made when a
// text first needs it.
class SteppedFace {
  public:
    SteppedFace(const QFont& font, double points, QPaintDevice* device)
        : font_(font), points_(points), device_(device) {}

    // The face at the size `step` points below its own (0 is its own size).
    const Face& At(int step) const {
        auto found = faces_.find(step);
        if (found == faces_.end())
            found = faces_.emplace(step, Face(AtPrintSize(font_, points_ - step), device_)).first;
        return found->second;
    }
    // How many steps there are below its own size.
    int Steps() const { return static_cast<int>(points_ - kSmallestPoints); }

  private:
    QFont font_;
    double points_;
    QPaintDevice* device_;
    mutable std::map<int, Face> faces_;
};

// A text set to fit its place: the face it is set in and its one or two lines.
struct FittedText {
    const Face* face = nullptr;
    QString first;
    QString second;  // empty for a text on one line
};

// The two lines a text breaks into at a space so that the first is as long as fits `width`;
// nothing when it has no such break or the rest is wider than `width` too.
std::optional<std::pair<QString, QString>> TwoLines(const Face& face, const QString& text,
                                                    double width) {
    for (qsizetype at = text.lastIndexOf(QLatin1Char(' ')); at > 0;
         at = text.lastIndexOf(QLatin1Char(' '), at - 1)) {
        QString first = text.left(at);
        if (face.Width(first) > width) continue;
        QString second = text.mid(at + 1).trimmed();
        if (face.Width(second) > width) return std::nullopt;
        return std::make_pair(first, second);
    }
    return std::nullopt;
}

// The smallest size a text is set in on one line before it is broken in two.
constexpr double kSmallestOneLine = 9;

// Sets a text whole in a place `width` wide and `height` high: on one line at the largest size
// down to kSmallestOneLine that fits; else on two lines at the largest size whose two lines fit
// the height, down to kSmallestPoints; else on one line smaller still. Only a text that two
// lines at kSmallestPoints cannot hold is cut, with "…".
FittedText Fit(const SteppedFace& faces, const QString& text, double width, double height) {
    auto oneLine = [&](int from, int to) -> std::optional<FittedText> {
        for (int step = from; step <= to; ++step) {
            const Face& face = faces.At(step);
            if (face.Width(text) <= width) return FittedText{&face, text, {}};
        }
        return std::nullopt;
    };
    const int large =
        std::max(0, faces.Steps() - static_cast<int>(kSmallestOneLine - kSmallestPoints));
    if (auto fitted = oneLine(0, large)) return *fitted;
    for (int step = 0; step <= faces.Steps(); ++step) {
        const Face& face = faces.At(step);
        if (2 * face.LineSpacing() > height && step < faces.Steps()) continue;
        if (auto lines = TwoLines(face, text, width)) return {&face, lines->first, lines->second};
    }
    if (auto fitted = oneLine(large + 1, faces.Steps())) return *fitted;
    // Past two lines at the smallest size: the first line as long as fits, broken at a space
    // where there is one, and the rest cut.
    const Face& smallest = faces.At(faces.Steps());
    qsizetype end = 1;
    while (end < text.size() && smallest.Width(text.left(end + 1)) <= width) ++end;
    qsizetype space = text.left(end + 1).lastIndexOf(QLatin1Char(' '));
    if (space > 0 && end < text.size()) end = space;
    double shown = 0;
    return {&smallest, text.left(end), smallest.Fitted(text.mid(end).trimmed(), width, &shown)};
}

// Draws a fitted text in the band from `top` of `height`: one line on `baseline`, two lines
// centred on the band. The painter's font is set to the text's face unless `current` is it
// already; `current` then names it.
void PutFitted(QPainter& painter, const FittedText& text, double left, double right, double top,
               double height, double baseline, bool centred, const Face*& current) {
    if (current != text.face) painter.setFont(text.face->font());
    current = text.face;
    auto put = [&](const QString& line, double y) {
        const double width = text.face->Width(line);
        const double x = centred ? left + (right - left - width) / 2 : left;
        painter.drawText(QPointF(x, y), line);
    };
    if (text.second.isEmpty()) {
        put(text.first, baseline);
        return;
    }
    const double spacing = text.face->LineSpacing();
    const double first = text.face->Baseline(top, height) - spacing / 2;
    put(text.first, first);
    put(text.second, first + spacing);
}

// Fonts, pens and sizes of a page, made once for all pages drawn on one device.
struct PageLook {
    explicit PageLook(QPaintDevice* device)
        : dpi(device->logicalDpiY()),
          title(AtPrintSize(ArialFont(8.25, true), 18), device),
          className(ArialFont(8.25, true), 30, device),
          caption(AtPrintSize(SansSerif(8.25, true, false, true), 13), device),
          startTime(AtPrintSize(SansSerif(8.25), 11), device),
          number(AtPrintSize(SansSerif(8.25), 11), device),
          bell(AtPrintSize(SansSerif(8.25), 11), device),
          lesson(AtPrintSize(SansSerif(8.25), 12), device),
          lessonName(SansSerif(8.25), 12, device),
          problem(AtPrintSize(SansSerif(8.25), 14), device),
          foot(AtPrintSize(SansSerif(8.25), 9), device),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.35)),
          rule(QColor(0xB0, 0xB0, 0xB0), Mm(0.2)),
          captionFill(0xEE, 0xEE, 0xEE),
          faint(0x80, 0x80, 0x80),
          bellColor(0x40, 0x40, 0x40) {}

    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    Face title;
    SteppedFace className;
    Face caption, startTime, number, bell, lesson;
    SteppedFace lessonName;
    Face problem, foot;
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
    painter.setPen(Qt::black);
    const Face* current = nullptr;
    for (int row = 1; row <= day.lessonCount; ++row) {
        const QString name = Text(day.lessons[static_cast<size_t>(row - 1)].name);
        if (name.isEmpty()) continue;
        const double rowTop = top + rowHeight * (row - 1);
        PutFitted(painter, Fit(look.lessonName, name, right - nameLeft, rowHeight), nameLeft, right,
                  rowTop, rowHeight, baseline(row), false, current);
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
    const QString className = Text(sheet.className);
    if (!className.isEmpty()) {
        const FittedText name = Fit(look.className, className, width, nameHeight);
        const Face* current = nullptr;
        PutFitted(painter, name, 0, width, titleHeight, nameHeight,
                  name.face->Baseline(titleHeight, nameHeight), true, current);
    }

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

bool DrawPageRun(
    QPagedPaintDevice& device, const QDate& printed, const PageProgress& progress,
    const std::function<int()>& begun,
    const std::function<void(QPainter&, int index, const QString& dateLine)>& drawPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const int total = begun();
    const QString date =
        QStringLiteral("Дата печати: %1").arg(printed.toString(QStringLiteral("dd.MM.yyyy")));
    for (int i = 0; i < total; ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, i, date);
        if (progress && !progress(i + 1, total)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool DrawClassPages(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& sheets,
                    const QDate& printed, const PageProgress& progress) {
    std::optional<PageLook> look;
    return DrawPageRun(
        device, printed, progress,
        [&] {
            look.emplace(&device);
            return static_cast<int>(sheets.size());
        },
        [&](QPainter& painter, int index, const QString& date) {
            DrawPage(painter, *look, device.width(), device.height(),
                     sheets[static_cast<size_t>(index)], date);
        });
}

}  // namespace output
