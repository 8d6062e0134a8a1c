#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>
#include <cmath>

namespace ui {
namespace {

// The installed face each of the design's families comes to, once SetUpApplication has looked;
// empty before that.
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

// The one text of the toolkit's standard buttons that its Russian translation leaves in Latin
// letters: the message boxes' "OK" reads "ОК" as the Russian system dialogs have it.
class MissingToolkitTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        static_cast<void>(disambiguation);
        static_cast<void>(n);
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("ОК");
        return QString();
    }
};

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

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}

void SetUpApplication(QApplication& app) {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    // The families as installed, not the names fontconfig's configuration maps to them.
    const QStringList installed = QFontDatabase::families();
    sansSerifFace = InstalledFace(installed, QStringLiteral("MS Sans Serif"));
    arialFace = InstalledFace(installed, QStringLiteral("Arial"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    app.setFont(SansSerif(8.25));
    InstallToolkitTranslation(app);
}

bool InstallToolkitTranslation(QApplication& app) {
    // The toolkit's own texts (message box buttons, the text boxes' context menu, the file and
    // print dialogs) in Russian, whatever the system's language; without the translation they
    // stay in English and the program runs on.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator)) return false;
    // Installed last, so asked first; it knows nothing else and passes every other text on.
    return QCoreApplication::installTranslator(new MissingToolkitTexts(&app));
}

}  // namespace ui
