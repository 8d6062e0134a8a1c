// Giving every window of the program one background and one text colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/app_context.h"

class QWidget;

namespace ui {

// One element of a window that takes the colours. Buttons, combo boxes and text boxes are never
// listed: they keep the system's colours.
struct ColoredElement {
    QWidget* widget;
    bool back;
    bool fore;
    bool fill = true;  // false: a transparent element keeps the value and shows what is behind
};
using ColoredElements = std::vector<ColoredElement>;

// Puts the pair in effect (a `fore` that is not a number leaves the text colours as they are),
// colours the elements of every window that exists and writes the colour file. Raises the data
// layer's errors when the file cannot be written; the colours are set by then.
void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore);

// Gives a window that has just been built the pair in effect, if any. Every window calls it at
// the end of its constructor with the elements it colours.
void ColorNewWindow(const RunState& state, const ColoredElements& elements);

// At start-up: puts the pair read from the colour file (the pending pair) in effect and colours
// the windows that exist, without writing the file.
void ApplyStoredColors(AppContext& context);

}  // namespace ui
