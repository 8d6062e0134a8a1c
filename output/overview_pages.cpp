#include "output/overview_pages.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>

#include "data/file_error.h"
#include "output/hyphenation.h"
#include "output/output_file.h"
#include "output/page_fonts.h"
#include "output/shown_text.h"

namespace output {
namespace {

// The narrowest a class column gets, and the texts' sizes: no text on the page is smaller than
// 8 points.
constexpr double kMinColumnMm = 24;
constexpr double kCellPoints = 8;
constexpr double kHeadingPoints = 9;
constexpr double kTitlePoints = 14;

// A face of the page with its measures on the device.
class WrappingFace {
  public:
    WrappingFace(const QFont& font, QPaintDevice* device) : font_(font), metrics_(font, device) {}

    const QFont& font() const { return font_; }
    double LineHeight() const { return metrics_.lineSpacing(); }
    double Ascent() const { return metrics_.ascent(); }
    double Width(const QString& text) const {
        auto found = widths_.constFind(text);
        if (found != widths_.constEnd()) return *found;
        if (widths_.size() > 16384) widths_.clear();
        return *widths_.insert(text, metrics_.horizontalAdvance(text));
    }

  private:
    QFont font_;
    QFontMetricsF metrics_;
    mutable QHash<QString, double> widths_;
};

// A text set in a cell: the face and the lines.
struct SetText {
    const WrappingFace* face = nullptr;
    QStringList lines;
};

// The smallest size a cell's text steps down to.
constexpr double kSmallestPoints = 7;

// One face from its own size down to kSmallestPoints in whole points, which sets a text in the
// lines a width holds: broken between words at its own size; a size smaller where a word is
// wider than the line, down to kSmallestPoints; and there a word still wider broken by the
// Russian hyphenation with a hyphen at the break (a word of no Russian letters, with no such
// place, where the line ends). Nothing is cut. The texts set before are kept, since the same
// lesson names come back in column after column.
class CellFaces {
  public:
    CellFaces(const QFont& font, double points, QPaintDevice* device) {
        for (double size = points; size >= kSmallestPoints; size -= 1)
            faces_.emplace_back(AtPrintSize(font, size), device);
    }

    const WrappingFace& Own() const { return faces_.front(); }

    const SetText& Set(const QString& text, double width) const {
        if (width != width_) {
            set_.clear();
            width_ = width;
        }
        auto found = set_.constFind(text);
        if (found != set_.constEnd()) return *found;
        if (set_.size() > 8192) set_.clear();
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const WrappingFace* chosen = &faces_.back();
        for (const WrappingFace& face : faces_) {
            if (std::all_of(words.begin(), words.end(),
                            [&](const QString& word) { return face.Width(word) <= width; })) {
                chosen = &face;
                break;
            }
        }
        return *set_.insert(text, SetText{chosen, Break(*chosen, words, width)});
    }

  private:
    static QStringList Break(const WrappingFace& face, const QStringList& words, double width) {
        QStringList lines;
        QString line;
        for (QString word : words) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (face.Width(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty()) lines.append(line);
            while (face.Width(word) > width) {
                qsizetype at = HyphenBreak(face, word, width);
                QString head;
                if (at > 0) {
                    head = word.left(at);
                    if (!head.endsWith(QLatin1Char('-'))) head += QLatin1Char('-');
                } else {
                    // No place for a hyphen fits: the line ends where it is full.
                    at = 1;
                    while (at + 1 < word.size() && face.Width(word.left(at + 1)) <= width) ++at;
                    head = word.left(at);
                }
                lines.append(head);
                word = word.mid(at);
            }
            line = word;
        }
        if (!line.isEmpty() || lines.isEmpty()) lines.append(line);
        return lines;
    }

    // The last place the word may be hyphenated at whose first part and hyphen fit the width;
    // 0 when none.
    static qsizetype HyphenBreak(const WrappingFace& face, const QString& word, double width) {
        const std::vector<qsizetype> places = HyphenPlaces(word);
        for (auto place = places.rbegin(); place != places.rend(); ++place) {
            QString head = word.left(*place);
            if (!head.endsWith(QLatin1Char('-'))) head += QLatin1Char('-');
            if (face.Width(head) <= width) return *place;
        }
        return 0;
    }

    std::vector<WrappingFace> faces_;
    mutable double width_ = -1;
    mutable QHash<QString, SetText> set_;
};

struct OverviewLook {
    explicit OverviewLook(QPaintDevice* device)
        : dpi(device->logicalDpiY()),
          title(AtPrintSize(ArialFont(8.25, true), kTitlePoints), device),
          heading(SansSerif(8.25, true), kHeadingPoints, device),
          cell(SansSerif(8.25), kCellPoints, device),
          foot(AtPrintSize(SansSerif(8.25), kCellPoints), device),
          frame(QColor(0x40, 0x40, 0x40), Mm(0.3)),
          rule(QColor(0xA0, 0xA0, 0xA0), Mm(0.15)),
          headingFill(0xE4, 0xE4, 0xE4) {}

    // At 600 dots per inch 1 mm is 600 / 25.4, about 23.6 units, and the 24 mm column minimum
    // about 567.
    double Mm(double millimetres) const { return millimetres * dpi / 25.4; }

    double dpi;
    WrappingFace title;
    CellFaces heading, cell;
    WrappingFace foot;
    QPen frame, rule;
    QColor headingFill;
};

// Which classes and which days one page shows.
struct PagePart {
    int firstColumn = 0;
    int columns = 0;
    size_t firstDay = 0;  // into the days shown
    size_t days = 0;
};

// The heights of one group of class columns, which share their pages' rows.
struct GroupRows {
    double classHeading = 0;
    // Index 0 is the day's heading row and index n is lesson n, so a lesson number serves as an
    // index unchanged.
    std::vector<std::array<double, week::kGridRowsPerDay>> days;  // per day shown, per grid row
    double DayHeight(size_t day) const {
        double height = 0;
        for (double row : days[day]) height += row;
        return height;
    }
};

class OverviewPainter {
  public:
    OverviewPainter(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& classes,
                    const OverviewChoice& choice)
        : device_(device), classes_(classes), choice_(choice), look_(&device) {
        // The whole week shows the days some class has lessons on (no Saturday for a school of
        // five days); a week without a lesson shows every day.
        for (int d = 1; d <= data::kDays; ++d) {
            if (choice.day == d || (choice.day == 0 && SomeoneHasLessons(d))) days_.push_back(d);
        }
        if (days_.empty()) {
            for (int d = 1; d <= data::kDays; ++d) {
                if (choice.day == 0 || choice.day == d) days_.push_back(d);
            }
        }
        width_ = device.width();
        height_ = device.height();
        pad_ = look_.Mm(1);
        numberWidth_ = look_.Mm(8);
        titleHeight_ = look_.title.LineHeight() + look_.Mm(2);
        footHeight_ = look_.foot.LineHeight() + look_.Mm(2);
        Plan();
    }

    int Pages() const { return static_cast<int>(parts_.size()); }

    void Draw(QPainter& painter, int page, const QString& date) {
        const PagePart& part = parts_[static_cast<size_t>(page)];
        const GroupRows& rows = groups_[static_cast<size_t>(part.firstColumn / perPage_)];
        painter.setPen(Qt::black);
        painter.setFont(look_.title.font());
        QString title = kOverviewTitle;
        if (choice_.day != 0)
            title += QStringLiteral(": ") + QString::fromStdString(data::DayName(choice_.day));
        painter.drawText(QPointF(0, look_.title.Ascent()), title);

        painter.setFont(look_.foot.font());
        const double footBase = height_ - footHeight_ + look_.Mm(1) + look_.foot.Ascent();
        painter.drawText(QPointF(0, footBase), date);
        const QString pageText = QStringLiteral("Страница %1 из %2").arg(page + 1).arg(Pages());
        painter.drawText(
            QPointF(width_ - QFontMetricsF(look_.foot.font(), &device_).horizontalAdvance(pageText),
                    footBase),
            pageText);

        double y = titleHeight_;
        const double left = 0;
        const double right = numberWidth_ + columnWidth_ * part.columns;
        // The class headings.
        current_ = nullptr;
        for (int c = 0; c < part.columns; ++c) {
            const week::ClassSheet& sheet = classes_[static_cast<size_t>(part.firstColumn + c)];
            DrawLines(painter, look_.heading, numberWidth_ + columnWidth_ * c, y,
                      Shown(sheet.className));
        }
        const double top = y;
        y += rows.classHeading;
        std::vector<double> rules = {y};
        // The stretches the column rules run down: the class headings and each day's lessons;
        // a day's heading runs across the columns unbroken.
        std::vector<std::pair<double, double>> stretches = {{top, y}};
        for (size_t d = part.firstDay; d < part.firstDay + part.days; ++d) {
            const int day = days_[d];
            const auto& heights = rows.days[d];
            painter.fillRect(QRectF(left, y, right - left, heights[0]), look_.headingFill);
            painter.setFont(look_.heading.Own().font());
            current_ = &look_.heading.Own();
            painter.drawText(QPointF(left + pad_, y + pad_ + look_.heading.Own().Ascent()),
                             QString::fromStdString(data::DayName(day)));
            y += heights[0];
            rules.push_back(y);
            const double lessonsTop = y;
            for (int lesson = 1; lesson <= data::kLessonsPerDay; ++lesson) {
                if (current_ != &look_.cell.Own()) painter.setFont(look_.cell.Own().font());
                current_ = &look_.cell.Own();
                painter.drawText(QPointF(left + pad_, y + pad_ + look_.cell.Own().Ascent()),
                                 QString::number(lesson));
                for (int c = 0; c < part.columns; ++c) {
                    const week::ClassSheet& sheet =
                        classes_[static_cast<size_t>(part.firstColumn + c)];
                    const std::string text =
                        OverviewCellText(sheet, {day, lesson}, choice_.showTimes);
                    if (!text.empty())
                        DrawLines(painter, look_.cell, numberWidth_ + columnWidth_ * c, y,
                                  Shown(text));
                }
                y += heights[static_cast<size_t>(lesson)];
                rules.push_back(y);
            }
            stretches.emplace_back(lessonsTop, y);
        }
        // The rules between the rows and the columns, then the frame.
        painter.setPen(look_.rule);
        for (double r : rules) painter.drawLine(QPointF(left, r), QPointF(right, r));
        for (int c = 0; c <= part.columns; ++c) {
            const double x = numberWidth_ + columnWidth_ * c;
            for (const auto& [from, to] : stretches)
                painter.drawLine(QPointF(x, from), QPointF(x, to));
        }
        painter.setPen(look_.frame);
        painter.drawRect(QRectF(left, top, right - left, y - top));
    }

  private:
    bool SomeoneHasLessons(int day) const {
        return std::any_of(classes_.begin(), classes_.end(), [&](const week::ClassSheet& sheet) {
            return sheet.problem.empty() &&
                   sheet.days[static_cast<size_t>(day - 1)].lessonCount > 0;
        });
    }

    // The height the text's lines take in a cell.
    double Height(const CellFaces& faces, const QString& text) const {
        const SetText& set = faces.Set(text, columnWidth_ - 2 * pad_);
        return static_cast<double>(set.lines.size()) * set.face->LineHeight();
    }

    void DrawLines(QPainter& painter, const CellFaces& faces, double x, double y,
                   const QString& text) {
        const SetText& set = faces.Set(text, columnWidth_ - 2 * pad_);
        if (current_ != set.face) painter.setFont(set.face->font());
        current_ = set.face;
        double baseline = y + pad_ + set.face->Ascent();
        for (const QString& line : set.lines) {
            painter.drawText(QPointF(x + pad_, baseline), line);
            baseline += set.face->LineHeight();
        }
    }

    // The rows' heights of the classes from `first`, `count` of them.
    GroupRows Measure(int first, int count) const {
        GroupRows rows;
        double heading = look_.heading.Own().LineHeight();
        for (int c = first; c < first + count; ++c) {
            heading = std::max(
                heading, Height(look_.heading, Shown(classes_[static_cast<size_t>(c)].className)));
        }
        rows.classHeading = heading + 2 * pad_;
        for (int day : days_) {
            std::array<double, week::kGridRowsPerDay> heights{};
            heights[0] = look_.heading.Own().LineHeight() + 2 * pad_;
            for (int lesson = 1; lesson <= data::kLessonsPerDay; ++lesson) {
                double height = look_.cell.Own().LineHeight();
                for (int c = first; c < first + count; ++c) {
                    const std::string text = OverviewCellText(classes_[static_cast<size_t>(c)],
                                                              {day, lesson}, choice_.showTimes);
                    if (!text.empty()) height = std::max(height, Height(look_.cell, Shown(text)));
                }
                heights[static_cast<size_t>(lesson)] = height + 2 * pad_;
            }
            rows.days.push_back(heights);
        }
        return rows;
    }

    // Splits the grid into pages: groups of as many columns as fit, each group's days on as
    // few pages as hold them whole.
    void Plan() {
        const int count = static_cast<int>(classes_.size());
        const double gridWidth = width_ - numberWidth_;
        // In a grid 270 mm wide, 270 / 24 gives 11 columns, widened below to about 24.5 mm each;
        // 25 classes then fall into groups of 11, 11 and 3. A page too narrow for even one still
        // gets one.
        perPage_ = std::max(1, static_cast<int>(gridWidth / look_.Mm(kMinColumnMm)));
        // Fewer classes than would fit share the whole width: three get 90 mm each of those 270.
        // The inner 1 keeps the division below from a zero when there are no classes.
        perPage_ = std::min(perPage_, std::max(count, 1));
        columnWidth_ = gridWidth / perPage_;
        const double room = height_ - titleHeight_ - footHeight_;
        // Without classes the body still runs once, giving a page with no class columns, so there
        // is at least one page to draw.
        for (int first = 0; first < count || (count == 0 && first == 0); first += perPage_) {
            const int columns = std::min(perPage_, count - first);
            groups_.push_back(Measure(first, columns));
            const GroupRows& rows = groups_.back();
            PagePart part{first, columns, 0, 0};
            // Starts from the class headings' height, as they are repeated on each page of the
            // group.
            double used = rows.classHeading;
            for (size_t d = 0; d < days_.size(); ++d) {
                const double height = rows.DayHeight(d);
                // A day that does not fit under the days already on the page starts a new one;
                // a day taller than a whole page has a page of its own.
                if (part.days > 0 && used + height > room) {
                    // With room 180, headings 10 and days of 60 each, two days reach 130 and a
                    // third would reach 190, so the day at index 2 opens a new page and six days
                    // take three pages.
                    parts_.push_back(part);
                    part = {first, columns, d, 0};
                    used = rows.classHeading;
                }
                used += height;
                ++part.days;
            }
            // The page still being filled when the days run out has not been stored yet.
            parts_.push_back(part);
            if (count == 0) break;
        }
    }

    QPagedPaintDevice& device_;
    const std::vector<week::ClassSheet>& classes_;
    OverviewChoice choice_;
    OverviewLook look_;
    std::vector<int> days_;  // the days shown, 1..6
    double width_ = 0;
    double height_ = 0;
    double pad_ = 0;
    double numberWidth_ = 0;
    double titleHeight_ = 0;
    double footHeight_ = 0;
    int perPage_ = 1;
    double columnWidth_ = 0;
    std::vector<GroupRows> groups_;
    std::vector<PagePart> parts_;
    const WrappingFace* current_ = nullptr;  // the painter's face while a page is drawn
};

}  // namespace

std::string OverviewCellText(const week::ClassSheet& sheet, const week::GridRow& row,
                             bool showTimes) {
    // An unreadable class is settled before GridCellText is asked: lesson 1 carries the notice and
    // its other rows stay empty.
    if (!sheet.problem.empty()) return row.lesson == 1 ? week::kUnreadableColumn : std::string();
    return week::GridCellText(sheet, row, showTimes);
}

// The plan is made inside the page-counting callback, and the drawing callback uses what it left,
// so the count must be asked first. The index has to run from 0 to Pages() - 1.
bool DrawOverviewPages(QPagedPaintDevice& device, const std::vector<week::ClassSheet>& classes,
                       const OverviewChoice& choice, const QDate& printed,
                       const PageProgress& progress) {
    std::optional<OverviewPainter> pages;
    return DrawPageRun(
        device, printed, progress,
        [&] {
            pages.emplace(device, classes, choice);
            return pages->Pages();
        },
        [&](QPainter& painter, int index, const QString& date) {
            pages->Draw(painter, index, date);
        });
}

int WriteOverviewPdf(const data::SchoolFolder& school, const QString& path,
                     const std::vector<week::ClassSheet>& classes, const OverviewChoice& choice,
                     const QDate& printed, const PageProgress& progress) {
    // Asked before any drawing, so that a target known to be refused costs no work.
    RequireOutputTarget(school, path);
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    bool cancelled = false;
    int pages = 0;
    // Remembers a stop, because the drawing answers false both for a stop and for a device that
    // failed. It also keeps the last page count told, which becomes the result. An empty progress
    // is not called and never stops the run.
    const PageProgress watched = [&](int done, int total) {
        pages = done;
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    bool finished;
    {
        QPdfWriter writer(&buffer);
        // Has to come before the drawing, whose fonts and millimetres are scaled by the device's
        // resolution.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("raspisanie"));
        writer.setTitle(QString::fromUtf8(kOverviewTitle));
        SetUpClassPage(writer);
        finished = DrawOverviewPages(writer, classes, choice, printed, watched);
    }
    // Tested before `finished`, which is false after a stop as well; the other way round a stop
    // would be thrown as an error.
    if (cancelled) return 0;
    // Drawing into memory fails only when the memory runs out.
    if (!finished)
        throw data::FileError(PathText(path), data::FileOperation::Write, data::FailureOf(ENOMEM),
                              ENOMEM);
    ReplaceOutput(school, path,
                  std::string_view(document.constData(), static_cast<size_t>(document.size())));
    return pages;
}

}  // namespace output
