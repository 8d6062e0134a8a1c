// Giving every window of the program one background and one text colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/support/app_context.h"
#include "ui/support/colored_windows.h"

class QWidget;

namespace ui {

// Puts the pair in effect (a `fore` that is not a number leaves the text colours as they are),
// colours the elements of every window on the list of coloured windows and writes the colour
// file. Raises the data layer's errors when the file cannot be written; the colours are set by
// then.
void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore);

// Puts a window that has just been built on the list of coloured windows and gives it the pair
// in effect, if any. Every coloured window calls it at the end of its constructor.
void JoinColoredWindows(AppContext& context, QWidget* window, ColoredWindows::ElementsOf elements);

// Gives the elements of a window the pair in effect, if any; before any pair was applied they
// keep their design.
void ColorNewWindow(const RunState& state, const ColoredElements& elements);

// At start-up: puts the pair read from the colour file (the pending pair) in effect and colours
// the windows on the list, without writing the file.
void ApplyStoredColors(AppContext& context);

}  // namespace ui
