#include "output/fitted_text.h"

#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <utility>

#include "output/page_fonts.h"

namespace output {

double Face::Width(const QString& text) const {
    auto found = widths_.constFind(text);
    if (found != widths_.constEnd()) return *found;
    if (widths_.size() > 4096) widths_.clear();
    double width = metrics().horizontalAdvance(text);
    widths_.insert(text, width);
    return width;
}

bool Face::SurelyFits(const QString& text, double width) const {
    double sum = 0;
    for (const QChar c : text) {
        auto found = advances_.constFind(c.unicode());
        if (found == advances_.constEnd())
            found = advances_.insert(c.unicode(), metrics().horizontalAdvance(c));
        sum += *found;
        if (sum * 1.125 > width) return false;
    }
    return true;
}

QString Face::Fitted(const QString& text, double width, double* shown) const {
    if (SurelyFits(text, width)) {
        *shown = Width(text);
        return text;
    }
    double full = Width(text);
    if (full <= width) {
        *shown = full;
        return text;
    }
    QString cut = metrics().elidedText(text, Qt::ElideRight, width);
    *shown = metrics().horizontalAdvance(cut);
    return cut;
}

const Face& SteppedFace::At(int step) const {
    auto found = faces_.find(step);
    if (found == faces_.end())
        found = faces_.emplace(step, Face(AtPrintSize(font_, points_ - step), device_)).first;
    return found->second;
}

namespace {

bool Fits(const Face& face, const QString& text, double width) {
    return face.SurelyFits(text, width) || face.Width(text) <= width;
}

// The two lines a text breaks into at a space so that the first is as long as fits `width`;
// nothing when it has no such break or the rest is wider than `width` too.
std::optional<std::pair<QString, QString>> TwoLines(const Face& face, const QString& text,
                                                    double width) {
    for (qsizetype at = text.lastIndexOf(QLatin1Char(' ')); at > 0;
         at = text.lastIndexOf(QLatin1Char(' '), at - 1)) {
        QString first = text.left(at);
        if (!Fits(face, first, width)) continue;
        QString second = text.mid(at + 1).trimmed();
        if (!Fits(face, second, width)) return std::nullopt;
        return std::make_pair(first, second);
    }
    return std::nullopt;
}

}  // namespace

FittedText Fit(const SteppedFace& faces, const QString& text, double width, double height) {
    auto oneLine = [&](int from, int to) -> std::optional<FittedText> {
        for (int step = from; step <= to; ++step) {
            const Face& face = faces.At(step);
            if (face.LineSpacing() > height && step < faces.Steps()) continue;
            if (Fits(face, text, width)) return FittedText{&face, text, {}};
        }
        return std::nullopt;
    };
    const int large =
        std::max(0, faces.Steps() - static_cast<int>(kSmallestOneLine - kSmallestPoints));
    if (auto fitted = oneLine(0, large)) return *fitted;
    for (int step = 0; step <= faces.Steps(); ++step) {
        const Face& face = faces.At(step);
        if (2 * face.LineSpacing() > height) continue;
        if (auto lines = TwoLines(face, text, width)) return {&face, lines->first, lines->second};
    }
    if (auto fitted = oneLine(large + 1, faces.Steps())) return *fitted;
    // A place lower than two lines at the smallest size still gets them rather than a cut.
    if (auto lines = TwoLines(faces.Smallest(), text, width))
        return {&faces.Smallest(), lines->first, lines->second};
    // Past two lines at the smallest size: the first line as long as fits, broken at a space
    // where there is one, and the rest cut.
    const Face& smallest = faces.Smallest();
    qsizetype end = 1;
    while (end < text.size() && smallest.Width(text.left(end + 1)) <= width) ++end;
    qsizetype space = text.left(end + 1).lastIndexOf(QLatin1Char(' '));
    if (space > 0 && end < text.size()) end = space;
    double shown = 0;
    return {&smallest, text.left(end), smallest.Fitted(text.mid(end).trimmed(), width, &shown)};
}

double LeastHeight(const SteppedFace& faces, const QString& text, double width) {
    const Face& smallest = faces.Smallest();
    return (Fits(smallest, text, width) ? 1 : 2) * smallest.LineSpacing();
}

void PutFitted(QPainter& painter, const FittedText& text, double left, double right, double top,
               double height, double baseline, bool centred, const Face*& current) {
    if (current != text.face) painter.setFont(text.face->font());
    current = text.face;
    auto put = [&](const QString& line, double y) {
        const double x = centred ? left + (right - left - text.face->Width(line)) / 2 : left;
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

double Put(QPainter& painter, const Face& face, double left, double right, double baseline,
           const QString& text, Align align) {
    if (text.isEmpty() || right <= left) return 0;
    double width = 0;
    QString shown = face.Fitted(text, right - left, &width);
    double x = align == Align::Left    ? left
               : align == Align::Right ? right - width
                                       : left + (right - left - width) / 2;
    painter.drawText(QPointF(x, baseline), shown);
    return width;
}

}  // namespace output
