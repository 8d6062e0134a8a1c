// The restore window with no main window: for a school the main window cannot open (a class file
// deleted from outside), started by `raspisanie --restore` or from the start-up message that
// offers «Восстановить из копии…».
#pragma once

#include <functional>

#include "ui/support/app_context.h"

namespace ui {

class RestoreWindow;

// Shows the restore window centred, in the school's colours when its colour file reads; `closed`
// runs when the window closes (the program then ends). Closing the window is the only way out.
RestoreWindow* OpenRestoreAlone(AppContext& context, std::function<void()> closed);

}  // namespace ui
