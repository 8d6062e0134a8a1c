// Fonts and application-wide look shared by every window.
#pragma once

class QApplication;
class QFont;
class QWidget;

namespace ui {

// "MS Sans Serif" at a point size given for 96 dots per inch (8.25 is the windows' usual text),
// resolved to a close face with Cyrillic glyphs where the original is missing: once
// SetUpApplication has run, the font names the installed face itself.
QFont SansSerif(double points, bool bold = false, bool italic = false, bool underline = false);
// "Arial" likewise.
QFont ArialFont(double points, bool bold = false, bool italic = false, bool underline = false);

// Moves a window to the middle of the screen it is on (the main screen when it has none yet).
void CentreOnScreen(QWidget* window);

// Font substitutions, the application font and style, the toolkit's Russian texts; called once
// before any window exists.
void SetUpApplication(QApplication& app);

// Loads the toolkit's Russian translation and installs it; false when it is missing.
bool InstallToolkitTranslation(QApplication& app);

}  // namespace ui
