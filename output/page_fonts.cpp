#include "output/page_fonts.h"

#include <QFont>
#include <QStringList>
#include <cmath>

namespace output {
namespace {

QFont Make(const char* family, double points, bool bold, bool italic, bool underline) {
    QFont font(QString::fromLatin1(family));
    // Sizes are given for 96 dots per inch; a pixel size keeps text in step with the layout.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

}  // namespace

QFont SansSerif(double points, bool bold, bool italic, bool underline) {
    return Make("MS Sans Serif", points, bold, italic, underline);
}

QFont ArialFont(double points, bool bold, bool italic, bool underline) {
    return Make("Arial", points, bold, italic, underline);
}

void SubstituteMissingFaces() {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

}  // namespace output
