// What the program tells the window manager about its windows beyond the toolkit's flags: which
// title-bar boxes a window has, and which window it stands over.
#pragma once

class QWidget;

namespace ui {

// Tells the window manager that the window has no minimise and no maximise box (and, unless it
// is `sizable`, cannot be resized), keeping its title, border and close box. The toolkit's own
// flags still offer the window manager resizing, which some window managers take as leave to
// draw both boxes. Does nothing outside the X Window System. Call it before the window is first
// shown.
void TellNoMinMaxBoxes(QWidget* window, bool sizable = false);

// Makes `window` stand over `opener` (transient for it), so that a click on the opener, even a
// disabled one, never puts it behind. Call it before the window is first shown.
void KeepOver(QWidget* window, QWidget* opener);

}  // namespace ui
