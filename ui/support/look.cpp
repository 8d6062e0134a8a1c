#include "ui/support/look.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

namespace ui {
namespace {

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

}  // namespace

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}

void SetUpApplication(QApplication& app) {
    output::SubstituteMissingFaces();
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
