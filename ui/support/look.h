// Fonts and application-wide look shared by every window.
#pragma once

#include "output/page_fonts.h"

class QApplication;
class QWidget;

namespace ui {

// The faces are those of the printed pages.
using output::ArialFont;
using output::SansSerif;

// Moves a window to the middle of the screen it is on (the main screen when it has none yet).
void CentreOnScreen(QWidget* window);

// Font substitutions, the application font and style, the toolkit's Russian texts; called once
// before any window exists.
void SetUpApplication(QApplication& app);

// Loads the toolkit's Russian translation and installs it; false when it is missing.
bool InstallToolkitTranslation(QApplication& app);

}  // namespace ui
