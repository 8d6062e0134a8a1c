// Texts that come from the school's files, cut for showing, and the conversion of a whole text.
#pragma once

#include <QString>
#include <string>

#include "data/file_error.h"

namespace output {

// The most characters of a text from a file that a message, a caption or a list shows, as the
// messages of failed files cut their names (data::kShownLength).
inline constexpr qsizetype kShownLength = static_cast<qsizetype>(data::kShownLength);

// The text as shown: whole when it is at most `limit` characters long, otherwise its start
// and "…" within `limit` characters. Only what is shown is cut; the value itself is kept.
QString Shown(const QString& text, qsizetype limit = kShownLength);
// The same for a UTF-8 text; only the part shown is converted.
QString Shown(const std::string& text, qsizetype limit = kShownLength);

// A UTF-8 text, whole, as the toolkit holds it: for texts of the program's own or already known
// to be short.
inline QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace output
