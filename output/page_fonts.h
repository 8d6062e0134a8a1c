// The program's two faces, "MS Sans Serif" and "Arial", as the windows and the printed pages use
// them, without any window: the command line draws pages with them too.
#pragma once

class QFont;

namespace output {

// "MS Sans Serif" at a point size given for 96 dots per inch (8.25 is the windows' usual text),
// resolved to a close face with Cyrillic glyphs where the original is missing: once
// SubstituteMissingFaces has run, the font names the installed face itself.
QFont SansSerif(double points, bool bold = false, bool italic = false, bool underline = false);
// "Arial" likewise.
QFont ArialFont(double points, bool bold = false, bool italic = false, bool underline = false);

// The font at `points` points of the device it draws on, as the printed pages size their texts.
QFont AtPrintSize(QFont font, double points);

// Makes both faces resolve to a free face with Cyrillic glyphs where the system lacks them, and
// has SansSerif and ArialFont name the face each comes to; called once, after the application
// object is made and before anything is drawn.
void SubstituteMissingFaces();

}  // namespace output
