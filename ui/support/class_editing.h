// Opening the editor on an existing class, from the windows that show the whole school.
#pragma once

#include <string>

#include "ui/support/app_context.h"

class QWidget;

namespace ui {

class EditorWindow;

// The editor on the class, its week read from its file as the main window reads it, with day
// 1..6 on show; not shown yet. A class file that cannot be read is reported over `parent` and
// nothing is made (nullptr).
EditorWindow* EditorOnClass(AppContext& context, QWidget* parent, const std::string& className,
                            int day);

}  // namespace ui
