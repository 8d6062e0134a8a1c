#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>
#include <cmath>

namespace ui {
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

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}

void SetUpApplication(QApplication& app) {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    app.setFont(SansSerif(8.25));
}

}  // namespace ui
