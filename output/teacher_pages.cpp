#include "output/teacher_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>

#include "output/name_order.h"
#include "output/page_fonts.h"
#include "output/school_pages.h"
#include "output/shown_text.h"

namespace output {
namespace {

// A face of the page with its measures on the device. Whether a line fits is told from the
// advances of its characters, kept as they are met, with a margin for what shaping the whole line
// may add (kerning); only a line near the edge is shaped to be measured and cut. The widths of
// whole texts met before are kept too: the title, the days and the date come back on every page.
struct Face {
    Face(const QFont& f, QPaintDevice* device) : font(f), metrics(f, device) {}

    // The baseline that centres a line of this face on the band from `top` of `height`.
    double Baseline(double top, double height) const {
        return top + (height + metrics.ascent() - metrics.descent()) / 2;
    }

    // The width of the whole shaped text.
    double Width(const QString& text) const {
        const auto found = widths.constFind(text);
        if (found != widths.constEnd()) return *found;
        if (widths.size() > 1024) widths.clear();
        const double width = metrics.horizontalAdvance(text);
        widths.insert(text, width);
        return width;
    }

    // Whether the text surely fits in `width` without being shaped: the sum of its characters'
    // own advances, with an eighth more for kerning, is within it.
    bool SurelyFits(const QString& text, double width) const {
        double sum = 0;
        for (const QChar c : text) {
            auto found = advances.constFind(c.unicode());
            if (found == advances.constEnd())
                found = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            sum += *found;
            if (sum * 1.125 > width) return false;
        }
        return true;
    }

    QFont font;
    QFontMetricsF metrics;
    mutable QHash<char16_t, double> advances;
    mutable QHash<QString, double> widths;
};

// Fonts, pens and sizes of a teacher's page, made once for all pages drawn on one device.
struct TeacherLook {
    explicit TeacherLook(QPaintDevice* device)
        : dpi(device->logicalDpiY()),
          title(AtPrintSize(ArialFont(8.25, true), 18), device),
          teacher(AtPrintSize(ArialFont(8.25, true), 26), device),
          caption(AtPrintSize(SansSerif(8.25, true, false, true), 13), device),
          line(AtPrintSize(SansSerif(8.25), 12), device),
          empty(AtPrintSize(SansSerif(8.25, false, true), 11), device),
          foot(AtPrintSize(SansSerif(8.25), 9), device),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.35)),
          rule(QColor(0xB0, 0xB0, 0xB0), Mm(0.2)),
          captionFill(0xEE, 0xEE, 0xEE),
          faint(0x80, 0x80, 0x80) {}

    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    Face title, teacher, caption, line, empty, foot;
    QPen frame, rule;
    QColor captionFill, faint;
};

// One line between `left` and `right` on the baseline, cut with "…" where it does not fit.
void Put(QPainter& painter, const Face& face, double left, double right, double baseline,
         const QString& text, bool centred = false) {
    if (text.isEmpty() || right <= left) return;
    const double room = right - left;
    if (!centred && face.SurelyFits(text, room)) {
        painter.drawText(QPointF(left, baseline), text);
        return;
    }
    const double full = face.Width(text);
    const QString shown = full <= room ? text : face.metrics.elidedText(text, Qt::ElideRight, room);
    if (!centred) {
        painter.drawText(QPointF(left, baseline), shown);
        return;
    }
    const double width = full <= room ? full : face.metrics.horizontalAdvance(shown);
    painter.drawText(QPointF(left + (room - width) / 2, baseline), shown);
}

void DrawDay(QPainter& painter, const TeacherLook& look, const QRectF& box, int day,
             const std::vector<week::TeacherWeekLine>& lines) {
    const double pad = look.Mm(3);
    const QRectF bar(box.left(), box.top(), box.width(), look.Mm(10));
    painter.fillRect(bar, look.captionFill);
    painter.setPen(look.frame);
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.setFont(look.caption.font);
    Put(painter, look.caption, bar.left() + pad, bar.right() - pad,
        look.caption.Baseline(bar.top(), bar.height()), Text(data::DayName(day)));

    const double top = bar.bottom() + look.Mm(1);
    const double height = box.bottom() - look.Mm(1) - top;
    if (lines.empty()) {
        painter.setPen(look.faint);
        painter.setFont(look.empty.font);
        Put(painter, look.empty, box.left() + pad, box.right() - pad,
            look.empty.Baseline(top, height / data::kLessonsPerDay), QStringLiteral("нет уроков"));
        return;
    }
    // A day holds the rows of one shift's lessons; a teacher of both shifts gets smaller rows.
    const int rows = std::max<int>(data::kLessonsPerDay, static_cast<int>(lines.size()));
    const double rowHeight = height / rows;
    painter.setPen(look.rule);
    for (size_t i = 1; i < lines.size(); ++i) {
        const double y = top + rowHeight * static_cast<double>(i);
        painter.drawLine(QPointF(box.left() + pad, y), QPointF(box.right() - pad, y));
    }
    painter.setPen(Qt::black);
    painter.setFont(look.line.font);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double rowTop = top + rowHeight * static_cast<double>(i);
        Put(painter, look.line, box.left() + pad, box.right() - pad,
            look.line.Baseline(rowTop, rowHeight), Text(lines[i].text));
    }
}

void DrawPage(QPainter& painter, const TeacherLook& look, double width, double height,
              const week::TeacherWeek& week, const QString& printed) {
    painter.setPen(Qt::black);
    const double titleHeight = look.Mm(9);
    const double nameHeight = look.Mm(13);
    painter.setFont(look.title.font);
    Put(painter, look.title, 0, width, look.title.Baseline(0, titleHeight), Text(week.title), true);
    painter.setFont(look.teacher.font);
    Put(painter, look.teacher, 0, width, look.teacher.Baseline(titleHeight, nameHeight),
        Text(week.teacher), true);

    const double footHeight = look.Mm(6);
    painter.setFont(look.foot.font);
    Put(painter, look.foot, 0, width, look.foot.Baseline(height - footHeight, footHeight), printed);

    const double gap = look.Mm(5);
    const double gridTop = titleHeight + nameHeight + look.Mm(3);
    const double gridBottom = height - footHeight - look.Mm(2);
    const double boxWidth = (width - gap * (week::kSheetColumns - 1)) / week::kSheetColumns;
    const double boxHeight =
        (gridBottom - gridTop - gap * (week::kSheetRows - 1)) / week::kSheetRows;
    for (int i = 0; i < data::kDays; ++i) {
        const int column = i % week::kSheetColumns;
        const int row = i / week::kSheetColumns;
        const QRectF box(column * (boxWidth + gap), gridTop + row * (boxHeight + gap), boxWidth,
                         boxHeight);
        DrawDay(painter, look, box, i + 1, week.days[static_cast<size_t>(i)]);
    }
}

}  // namespace

SchoolTeachers ReadSchoolTeachers(const data::SchoolFolder& folder) {
    SchoolPages school = ReadWholeSchool(folder);
    SchoolTeachers teachers{
        std::move(school.sheets), std::move(school.missing), data::ReadTeacherFile(folder), {}};
    if (teachers.file) {
        teachers.weeks = week::TeacherWeeks(teachers.sheets, *teachers.file, NameOrder().Less());
    }
    return teachers;
}

std::optional<std::vector<week::TeacherWeek>> ReadTeacherWeeks(
    const data::SchoolFolder& folder, const std::vector<week::ClassSheet>& sheets) {
    const std::optional<data::TeacherFile> file = data::ReadTeacherFile(folder);
    if (!file) return std::nullopt;
    return week::TeacherWeeks(sheets, *file, NameOrder().Less());
}

bool DrawTeacherPages(QPagedPaintDevice& device, const std::vector<week::TeacherWeek>& weeks,
                      const QDate& printed, const PageProgress& progress) {
    std::optional<TeacherLook> look;
    return DrawPageRun(
        device, printed, progress,
        [&] {
            look.emplace(&device);
            return static_cast<int>(weeks.size());
        },
        [&](QPainter& painter, int index, const QString& date) {
            DrawPage(painter, *look, device.width(), device.height(),
                     weeks[static_cast<size_t>(index)], date);
        });
}

}  // namespace output
