// Colour values as the program stores them (0x00BBGGRR, or a system colour reference with the
// top bit set) and how they reach a widget. Every coloured element keeps its value in the
// properties "backColor" and "foreColor", which is what the colour file records.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

class QWidget;

namespace ui {

// The screen colour of a value. A system colour reference takes the platform palette's colour
// for that index; an unknown index gives `fallback` from the palette.
QColor ScreenColor(std::int32_t value, QPalette::ColorRole fallback = QPalette::Window);

// The value form of an ordinary colour: 0x00BBGGRR.
std::int32_t ColorValue(const QColor& color);

// Background of an element. `fill` paints it (an opaque element); a transparent element only
// keeps the value.
void SetBackColor(QWidget* widget, std::int32_t value, bool fill = true);
// Text colour of an element, shown while it is enabled.
void SetForeColor(QWidget* widget, std::int32_t value);
// Both at once, as SetBackColor and then SetForeColor would set them.
void SetBackAndForeColor(QWidget* widget, std::int32_t back, std::int32_t fore, bool fill = true);
// A window's own text colour: kept as its value only, since no text of the window itself shows it.
void SetOwnForeColor(QWidget* widget, std::int32_t value);

std::int32_t BackColorOf(const QWidget* widget);
std::int32_t ForeColorOf(const QWidget* widget);

}  // namespace ui
