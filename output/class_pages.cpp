#include "output/class_pages.h"

#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "output/fitted_text.h"
#include "output/page_fonts.h"
#include "output/shown_text.h"

namespace output {
namespace {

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
          school(AtPrintSize(ArialFont(8.25, true), 12), device),
          approval(AtPrintSize(SansSerif(8.25), 10), device),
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
    Face problem, school, approval, foot;
    QPen frame, rule;
    QColor captionFill, faint, bellColor;
};

void DrawDay(QPainter& painter, const PageLook& look, const QRectF& box, const week::SheetDay& day,
             bool withEnds) {
    const double pad = look.Mm(3);
    const double captionHeight = look.Mm(10);
    const QRectF bar(box.left(), box.top(), box.width(), captionHeight);
    painter.fillRect(bar, look.captionFill);

    const double top = bar.bottom() + look.Mm(1);
    const double rowHeight = (box.bottom() - look.Mm(1) - top) / data::kLessonsPerDay;
    const double numberRight = box.left() + look.Mm(9);
    const double bellLeft = numberRight + look.Mm(2.5);
    // A lesson's time with its end («8:30–9:15») takes a wider column than its bell alone.
    const double nameLeft = bellLeft + look.Mm(withEnds ? 24 : 14);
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
    double used =
        Put(painter, look.caption, bar.left() + pad, bar.right() - pad,
            look.caption.Baseline(bar.top(), bar.height()), Text(std::string(day.caption)));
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
            Text(week::LessonTime(day.lessons[static_cast<size_t>(row - 1)])));
    }
    painter.setPen(Qt::black);
    const Face* current = nullptr;
    for (int row = 1; row <= day.lessonCount; ++row) {
        const QString name = Text(week::LessonWithRoom(day.lessons[static_cast<size_t>(row - 1)]));
        if (name.isEmpty()) continue;
        const double rowTop = top + rowHeight * (row - 1);
        PutFitted(painter, Fit(look.lessonName, name, right - nameLeft, rowHeight), nameLeft, right,
                  rowTop, rowHeight, baseline(row), false, current);
    }
}

// The approval block at the top right: its lines one under another, left-aligned in a column
// of `width`. Returns the height it takes.
double DrawApproval(QPainter& painter, const PageLook& look, double right, double width,
                    const std::vector<std::string>& lines) {
    const double lineHeight = look.Mm(4.6);
    painter.setFont(look.approval.font());
    for (size_t i = 0; i < lines.size(); ++i) {
        const double top = lineHeight * static_cast<double>(i);
        Put(painter, look.approval, right - width, right, look.approval.Baseline(top, lineHeight),
            Text(lines[i]));
    }
    return lineHeight * static_cast<double>(lines.size());
}

bool HasEnds(const week::ClassSheet& sheet) {
    for (const week::SheetDay& day : sheet.days) {
        for (const week::SheetLesson& lesson : day.lessons) {
            if (!lesson.end.empty()) return true;
        }
    }
    return false;
}

void DrawPage(QPainter& painter, const PageLook& look, double width, double height,
              const week::ClassSheet& sheet, const QString& printed) {
    painter.setPen(Qt::black);
    // With the approval block at the top right, the headings stand centred between margins of
    // its width, so that none runs into it.
    const double blockWidth = sheet.approval.empty() ? 0 : look.Mm(72);
    const double headLeft = blockWidth, headRight = width - blockWidth;
    double top = 0;
    if (!sheet.schoolName.empty()) {
        const double schoolHeight = look.Mm(7);
        painter.setFont(look.school.font());
        Put(painter, look.school, headLeft, headRight, look.school.Baseline(0, schoolHeight),
            Text(sheet.schoolName), Align::Centre);
        top = schoolHeight;
    }
    const double titleHeight = look.Mm(9);
    const double nameHeight = look.Mm(13);
    painter.setFont(look.title.font());
    Put(painter, look.title, headLeft, headRight, look.title.Baseline(top, titleHeight),
        Text(std::string(sheet.title)), Align::Centre);
    const QString className = Text(sheet.className);
    if (!className.isEmpty()) {
        const FittedText name = Fit(look.className, className, headRight - headLeft, nameHeight);
        const Face* current = nullptr;
        PutFitted(painter, name, headLeft, headRight, top + titleHeight, nameHeight,
                  name.face->Baseline(top + titleHeight, nameHeight), true, current);
    }
    double headHeight = top + titleHeight + nameHeight;
    if (!sheet.approval.empty()) {
        painter.setPen(Qt::black);
        headHeight = std::max(headHeight, DrawApproval(painter, look, width,
                                                       blockWidth - look.Mm(2), sheet.approval));
    }

    const double footHeight = look.Mm(6);
    painter.setFont(look.foot.font());
    Put(painter, look.foot, 0, width, look.foot.Baseline(height - footHeight, footHeight), printed);

    const double gap = look.Mm(5);
    const double gridTop = headHeight + look.Mm(3);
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

    const bool withEnds = HasEnds(sheet);
    const double boxWidth = (grid.width() - gap * (week::kSheetColumns - 1)) / week::kSheetColumns;
    const double boxHeight = (grid.height() - gap * (week::kSheetRows - 1)) / week::kSheetRows;
    for (int i = 0; i < data::kDays; ++i) {
        int column = i % week::kSheetColumns;
        int row = i / week::kSheetColumns;
        QRectF box(grid.left() + column * (boxWidth + gap), grid.top() + row * (boxHeight + gap),
                   boxWidth, boxHeight);
        DrawDay(painter, look, box, sheet.days[static_cast<size_t>(i)], withEnds);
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
