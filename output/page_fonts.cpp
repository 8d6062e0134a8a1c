#include "output/page_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace output {
namespace {

// The installed face each of the design's families comes to, once SubstituteMissingFaces has
// looked; empty before that.
QString sansSerifFace;
QString arialFace;

QFont Make(const QString& family, double points, bool bold, bool italic, bool underline) {
    QFont font(family);
    // Sizes are given for 96 dots per inch; a pixel size keeps text in step with the layout.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// The family itself where it is installed, otherwise the first installed of its substitutes:
// the face the toolkit would draw it in. Asked for by that name, the face is found at once;
// asked for by a family that is not installed, the toolkit first has fontconfig sort every font
// on the system as a fallback for it, at the first use of each face, before it takes the
// substitute. The family is kept where neither it nor a substitute is installed.
QString InstalledFace(const QStringList& installed, const QString& family) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
    for (const QString& substitute : QFont::substitutes(family)) {
        if (installed.contains(substitute, Qt::CaseInsensitive)) return substitute;
    }
    return family;
}

}  // namespace

QFont SansSerif(double points, bool bold, bool italic, bool underline) {
    const QString family =
        sansSerifFace.isEmpty() ? QStringLiteral("MS Sans Serif") : sansSerifFace;
    return Make(family, points, bold, italic, underline);
}

QFont ArialFont(double points, bool bold, bool italic, bool underline) {
    const QString family = arialFace.isEmpty() ? QStringLiteral("Arial") : arialFace;
    return Make(family, points, bold, italic, underline);
}

void SubstituteMissingFaces() {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    // The families as installed, not the names fontconfig's configuration maps to them.
    const QStringList installed = QFontDatabase::families();
    sansSerifFace = InstalledFace(installed, QStringLiteral("MS Sans Serif"));
    arialFace = InstalledFace(installed, QStringLiteral("Arial"));
}

QFont AtPrintSize(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

}  // namespace output
