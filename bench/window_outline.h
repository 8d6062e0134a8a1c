// A window written out as text, control by control, so that two windows built by different code
// can be compared: the start-up floor's bare build of the main window against the main window.
#pragma once

#include <QStringList>

class QWidget;

namespace bench {

// One line for the window (its toolkit class, style, window flags, title, size and face), then one
// line per control, depth first in the order the controls were made, indented by depth: the toolkit
// class it is or derives from, geometry, whether it is hidden, the face it is drawn in (the family
// the font resolves to, pixel size, bold, italic, underline), its caption or text, tooltip, a
// list's entries and choice, and a menu's or menu bar's items (text, shortcut, separators,
// submenus). Object names, colours and icons are left out: the floor has none of them.
QStringList OutlineWindow(const QWidget* window);

}  // namespace bench
