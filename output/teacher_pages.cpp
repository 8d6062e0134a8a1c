#include "output/teacher_pages.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>

#include "output/fitted_text.h"
#include "output/name_order.h"
#include "output/page_fonts.h"
#include "output/shown_text.h"

namespace output {
namespace {

// Fonts, pens and sizes of a teacher's page, made once for all pages drawn on one device.
struct TeacherLook {
    explicit TeacherLook(QPaintDevice* device)
        : dpi(device->logicalDpiY()),
          title(AtPrintSize(ArialFont(8.25, true), 18), device),
          teacher(ArialFont(8.25, true), 26, device),
          caption(AtPrintSize(SansSerif(8.25, true, false, true), 13), device),
          line(SansSerif(8.25), 12, device),
          empty(AtPrintSize(SansSerif(8.25, false, true), 11), device),
          foot(SansSerif(8.25), 9, device),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.35)),
          rule(QColor(0xB0, 0xB0, 0xB0), Mm(0.2)),
          captionFill(0xEE, 0xEE, 0xEE),
          faint(0x80, 0x80, 0x80) {}

    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    Face title;
    SteppedFace teacher;
    Face caption;
    SteppedFace line;
    Face empty;
    SteppedFace foot;
    QPen frame, rule;
    QColor captionFill, faint;
};

// The page's measures, the same for every teacher.
struct Frame {
    Frame(const TeacherLook& look, double pageWidth, double pageHeight)
        : width(pageWidth),
          height(pageHeight),
          titleHeight(look.Mm(9)),
          nameHeight(look.Mm(13)),
          footHeight(look.Mm(9)),
          gap(look.Mm(5)),
          pad(look.Mm(3)),
          captionHeight(look.Mm(10)),
          gridTop(titleHeight + nameHeight + look.Mm(3)),
          gridBottom(height - footHeight - look.Mm(2)),
          boxWidth((width - gap * (week::kSheetColumns - 1)) / week::kSheetColumns),
          lineWidth(boxWidth - 2 * pad),
          // The lessons' room in a box of half the grid: a day of eight rows as a class page.
          usualRoom((gridBottom - gridTop - gap * (week::kSheetRows - 1)) / week::kSheetRows -
                    captionHeight - look.Mm(2)),
          rowPad(look.Mm(0.6)) {}

    double width, height, titleHeight, nameHeight, footHeight, gap, pad, captionHeight;
    double gridTop, gridBottom, boxWidth, lineWidth, usualRoom, rowPad;
};

// One day's part on one page: lines `first` to `first + count` of the day, each row's height.
struct DayPart {
    size_t first = 0;
    size_t count = 0;
    std::vector<double> rows;  // one per line; empty for a day with nothing on this page
    bool continued = false;    // lines of this day came on the page before
};

// One page of a teacher: the week, which part of each day, and the room of the two rows of
// days.
struct TeacherPage {
    size_t week = 0;
    int continuation = 0;  // 0 for the teacher's first page
    bool continues = false;
    std::array<DayPart, data::kDays> days;
    std::array<double, week::kSheetRows> room{};  // the lessons' room of each row of days
};

// The pages of the teachers: each teacher's week on a page of its own, a day of more lines than
// its box holds getting smaller rows, then the room the other row of days leaves free, then a
// page that goes on with it.
class TeacherLayout {
  public:
    TeacherLayout(const TeacherLook& look, const Frame& frame) : look_(look), frame_(frame) {}

    void Add(size_t index, const week::TeacherWeek& week) {
        std::array<std::vector<double>, data::kDays> least;
        std::array<size_t, data::kDays> from{};
        for (size_t d = 0; d < data::kDays; ++d) {
            for (const week::TeacherWeekLine& line : week.days[d])
                least[d].push_back(LeastHeight(look_.line, Text(line.text), frame_.lineWidth) +
                                   frame_.rowPad);
        }
        for (int part = 0;; ++part) {
            TeacherPage page;
            page.week = index;
            page.continuation = part;
            // What each row of days needs at least: its fullest day's lines, each at its least.
            std::array<double, week::kSheetRows> needs{};
            for (size_t d = 0; d < data::kDays; ++d) {
                const double need = std::accumulate(least[d].begin() + static_cast<long>(from[d]),
                                                    least[d].end(), 0.0);
                double& rowNeed = needs[d / week::kSheetColumns];
                rowNeed = std::max(rowNeed, need);
            }
            page.room = Share(needs);
            bool more = false;
            for (size_t d = 0; d < data::kDays; ++d) {
                DayPart& day = page.days[d];
                day.first = from[d];
                day.continued = part > 0 && from[d] > 0;
                const double room = page.room[d / week::kSheetColumns];
                double used = 0;
                size_t end = from[d];
                while (end < least[d].size() && used + least[d][end] <= room)
                    used += least[d][end++];
                // A line taller than a whole box is set at its least and cut there.
                if (end == from[d] && end < least[d].size()) ++end;
                day.count = end - from[d];
                day.rows = Rows(least[d], from[d], end, room);
                from[d] = end;
                more = more || end < least[d].size();
            }
            page.continues = more;
            pages_.push_back(std::move(page));
            if (!more) break;
        }
    }

    const std::vector<TeacherPage>& Pages() const { return pages_; }

  private:
    // The room each row of days gets: half the grid each while both fit there; else the row that
    // needs more takes the room the other leaves.
    std::array<double, week::kSheetRows> Share(const std::array<double, week::kSheetRows>& needs) {
        const double usual = frame_.usualRoom;
        const double both = usual * week::kSheetRows;
        // A row of days without lessons keeps the room of one line for «нет уроков».
        const double least = usual / data::kLessonsPerDay;
        const std::array<double, week::kSheetRows> need = {std::max(needs[0], least),
                                                           std::max(needs[1], least)};
        if (need[0] <= usual && need[1] <= usual) return {usual, usual};
        if (need[1] <= usual) return {both - need[1], need[1]};
        if (need[0] <= usual) return {need[0], both - need[0]};
        return {usual, usual};
    }

    // The rows of lines [first, end) in `room`: eight rows or as many as the lines, alike, where
    // every line fits its row so; else each line its least and an equal share of what is left.
    static std::vector<double> Rows(const std::vector<double>& least, size_t first, size_t end,
                                    double room) {
        std::vector<double> rows;
        if (end == first) return rows;
        const size_t count = end - first;
        const double alike = room / std::max<double>(data::kLessonsPerDay, count);
        bool allFit = true;
        for (size_t i = first; i < end; ++i) allFit = allFit && least[i] <= alike;
        if (allFit) return std::vector<double>(count, alike);
        double sum = 0;
        for (size_t i = first; i < end; ++i) sum += least[i];
        const double extra = std::max(0.0, room - sum) / static_cast<double>(count);
        for (size_t i = first; i < end; ++i) rows.push_back(least[i] + extra);
        return rows;
    }

    const TeacherLook& look_;
    const Frame& frame_;
    std::vector<TeacherPage> pages_;
};

void DrawDay(QPainter& painter, const TeacherLook& look, const Frame& frame, const QRectF& box,
             int day, const std::vector<week::TeacherWeekLine>& lines, const DayPart& part,
             bool firstPage) {
    const double pad = frame.pad;
    const QRectF bar(box.left(), box.top(), box.width(), frame.captionHeight);
    painter.fillRect(bar, look.captionFill);
    painter.setPen(look.frame);
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.setFont(look.caption.font());
    QString caption = Text(data::DayName(day));
    if (part.continued) caption += QStringLiteral(" (продолжение)");
    Put(painter, look.caption, bar.left() + pad, bar.right() - pad,
        look.caption.Baseline(bar.top(), bar.height()), caption);

    const double top = bar.bottom() + look.Mm(1);
    if (part.count == 0) {
        if (!firstPage) return;
        painter.setPen(look.faint);
        painter.setFont(look.empty.font());
        Put(painter, look.empty, box.left() + pad, box.right() - pad,
            look.empty.Baseline(top, frame.usualRoom / data::kLessonsPerDay),
            QStringLiteral("нет уроков"));
        return;
    }
    painter.setPen(look.rule);
    double y = top;
    for (size_t i = 0; i + 1 < part.count; ++i) {
        y += part.rows[i];
        painter.drawLine(QPointF(box.left() + pad, y), QPointF(box.right() - pad, y));
    }
    painter.setPen(Qt::black);
    const Face* current = nullptr;
    y = top;
    for (size_t i = 0; i < part.count; ++i) {
        const double height = part.rows[i];
        const FittedText text = Fit(look.line, Text(lines[part.first + i].text), frame.lineWidth,
                                    height - frame.rowPad);
        PutFitted(painter, text, box.left() + pad, box.right() - pad, y, height,
                  text.face->Baseline(y, height), false, current);
        y += height;
    }
}

}  // namespace

QString MissingLessonsNote(const std::vector<std::string>& missing) {
    if (missing.empty()) return {};
    QStringList names;
    for (const std::string& name : missing) names << QStringLiteral("«%1»").arg(Text(name));
    if (names.size() == 1)
        return QStringLiteral("Не прочитан файл класса %1: его уроки здесь не показаны.")
            .arg(names.front());
    return QStringLiteral("Не прочитаны файлы классов %1: их уроки здесь не показаны.")
        .arg(names.join(QStringLiteral(", ")));
}

namespace {

void DrawPage(QPainter& painter, const TeacherLook& look, const Frame& frame,
              const week::TeacherWeek& week, const TeacherPage& page, const QString& printed,
              const QString& missing) {
    painter.setPen(Qt::black);
    painter.setFont(look.title.font());
    QString title = Text(week.title);
    if (page.continuation > 0) title += QStringLiteral(" (продолжение)");
    Put(painter, look.title, 0, frame.width, look.title.Baseline(0, frame.titleHeight), title,
        Align::Centre);
    const Face* current = nullptr;
    const FittedText name = Fit(look.teacher, Text(week.teacher), frame.width, frame.nameHeight);
    PutFitted(painter, name, 0, frame.width, frame.titleHeight, frame.nameHeight,
              name.face->Baseline(frame.titleHeight, frame.nameHeight), true, current);

    // The foot: the date, what goes on overleaf, and the classes whose lessons are not here.
    const double footTop = frame.height - frame.footHeight;
    const Face& foot = look.foot.At(0);
    painter.setFont(foot.font());
    current = &foot;
    QString dateLine = printed;
    if (page.continues) dateLine += QStringLiteral("    Продолжение на следующей странице.");
    const double firstBaseline = foot.Baseline(footTop, frame.footHeight / 2);
    Put(painter, foot, 0, frame.width, firstBaseline, dateLine);
    if (!missing.isEmpty()) {
        const double half = frame.footHeight / 2;
        const FittedText note = Fit(look.foot, missing, frame.width, half);
        PutFitted(painter, note, 0, frame.width, footTop + half, half,
                  note.face->Baseline(footTop + half, half), false, current);
    }

    double rowTop = frame.gridTop;
    for (int row = 0; row < week::kSheetRows; ++row) {
        const double boxHeight =
            frame.captionHeight + look.Mm(2) + page.room[static_cast<size_t>(row)];
        for (int column = 0; column < week::kSheetColumns; ++column) {
            const int i = row * week::kSheetColumns + column;
            const DayPart& part = page.days[static_cast<size_t>(i)];
            if (page.continuation > 0 && part.count == 0) continue;
            const QRectF box(column * (frame.boxWidth + frame.gap), rowTop, frame.boxWidth,
                             boxHeight);
            DrawDay(painter, look, frame, box, i + 1, week.days[static_cast<size_t>(i)], part,
                    page.continuation == 0);
        }
        rowTop += boxHeight + frame.gap;
    }
}

}  // namespace

std::optional<std::vector<week::TeacherWeek>> TeacherWeeksOf(const week::WholeSchool& school) {
    if (!school.teachers) return std::nullopt;
    return week::TeacherWeeks(school.sheets, *school.teachers, NameOrder().Less());
}

bool DrawTeacherPages(QPagedPaintDevice& device, const std::vector<week::TeacherWeek>& weeks,
                      const std::vector<std::string>& missing, const QDate& printed,
                      const PageProgress& progress) {
    std::optional<TeacherLook> look;
    std::optional<Frame> frame;
    std::optional<TeacherLayout> layout;
    const QString note = MissingLessonsNote(missing);
    return DrawPageRun(
        device, printed, progress,
        [&] {
            look.emplace(&device);
            frame.emplace(*look, device.width(), device.height());
            layout.emplace(*look, *frame);
            for (size_t i = 0; i < weeks.size(); ++i) layout->Add(i, weeks[i]);
            return static_cast<int>(layout->Pages().size());
        },
        [&](QPainter& painter, int index, const QString& date) {
            const TeacherPage& page = layout->Pages()[static_cast<size_t>(index)];
            DrawPage(painter, *look, *frame, weeks[page.week], page, date, note);
        });
}

}  // namespace output
