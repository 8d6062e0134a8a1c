// Giving every window of the program one background and one text colour.
#pragma once

#include <cstdint>
#include <string>

#include "ui/app_context.h"

class QWidget;

namespace ui {

// `ApplyColors`: colours the elements of every window that exists, records the pair in effect
// and writes the colour file. Raises the data layer's errors when the file cannot be written.
void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore);

// Gives a window that has just been created the pair in effect, if any. Every window calls it
// at the end of its constructor.
void ColorNewWindow(AppContext& context, QWidget* window);

}  // namespace ui
