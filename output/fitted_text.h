// Texts set to fit their place on a printed page: a face with its measures on the device, the
// same face stepped down in whole points, and the rule every page sets a name by: one line at
// the largest size that fits, then two lines, and a cut only past two lines at 7 points.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <map>
#include <optional>

class QPaintDevice;
class QPainter;

namespace output {

// A face of the page with its measures on the device. The widths of texts met before are kept:
// the same lesson names, times and numbers come back on page after page; so are the advances
// of single characters, which tell most lines to fit without shaping them.
class Face {
  public:
    Face(const QFont& font, QPaintDevice* device) : font_(font), device_(device) {}

    const QFont& font() const { return font_; }

    // The width of the whole shaped text.
    double Width(const QString& text) const;
    // Whether the text surely fits in `width` without being shaped: the sum of its characters'
    // own advances, with an eighth more for what shaping the line may add, is within it.
    bool SurelyFits(const QString& text, double width) const;
    // The text, cut with an ellipsis where it is wider than `width`; `shown` gets its width.
    QString Fitted(const QString& text, double width, double* shown) const;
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
    mutable QHash<char16_t, double> advances_;
};

// The smallest size a name is set in before it is cut.
inline constexpr double kSmallestPoints = 7;
// The smallest size a text is set in on one line before it is broken in two.
inline constexpr double kSmallestOneLine = 9;

// One face at the sizes from its own down to kSmallestPoints, in whole points, each made when a
// text first needs it.
class SteppedFace {
  public:
    SteppedFace(const QFont& font, double points, QPaintDevice* device)
        : font_(font), points_(points), device_(device) {}

    // The face at the size `step` points below its own (0 is its own size).
    const Face& At(int step) const;
    // How many steps there are below its own size.
    int Steps() const { return static_cast<int>(points_ - kSmallestPoints); }
    // The face at kSmallestPoints.
    const Face& Smallest() const { return At(Steps()); }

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

    int Lines() const { return second.isEmpty() ? 1 : 2; }
    double Height() const { return Lines() * face->LineSpacing(); }
};

// Sets a text whole in a place `width` wide and `height` high: on one line at the largest size
// down to kSmallestOneLine whose line fits both; else on two lines at the largest size whose two
// lines fit, down to kSmallestPoints; else on one line smaller still; else on two lines at
// kSmallestPoints. Only a text that two lines at kSmallestPoints cannot hold is cut, with "…".
FittedText Fit(const SteppedFace& faces, const QString& text, double width, double height);

// The least height the text needs set by Fit in `width`: one line at kSmallestPoints when it
// fits there, else two.
double LeastHeight(const SteppedFace& faces, const QString& text, double width);

// Draws a fitted text in the band from `top` of `height`: one line on `baseline`, two lines
// centred on the band. The painter's font is set to the text's face unless `current` is it
// already; `current` then names it.
void PutFitted(QPainter& painter, const FittedText& text, double left, double right, double top,
               double height, double baseline, bool centred, const Face*& current);

enum class Align { Left, Centre, Right };

// One line of text between `left` and `right` on the baseline, cut where it does not fit. The
// painter's font is set by the caller. Returns the width drawn.
double Put(QPainter& painter, const Face& face, double left, double right, double baseline,
           const QString& text, Align align = Align::Left);

}  // namespace output
