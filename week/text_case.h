// Small rules for the names the school types: blanks at either end, the characters of a UTF-8
// text, a lower-case form for comparing names regardless of case, and the form names are looked
// up by whatever their spelling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace week {

// The text without the spaces and tabs at either end.
std::string_view Trimmed(std::string_view text);

// The characters of a UTF-8 text, each as its bytes; a byte that starts no valid sequence stands
// for itself, so nothing is lost or read past the end.
std::vector<std::string> Characters(std::string_view text);

// The text with its capitals in lower case («Физкультура» → «физкультура»): Latin, Greek and
// Cyrillic letters, all those the school's files can hold among them.
std::string FoldedCase(std::string_view text);

// Whether FoldedCase(text) is `folded`, found without making the folded copy.
bool FoldsTo(std::string_view text, std::string_view folded);

// A name as the school's look-ups compare names written in different ways: in lower case, «ё»
// as «е», and only its letters and digits, so «Физ-ра», «физ. культура» and «Россия — мои
// горизонты» meet «физра», «физкультура» and «россиямоигоризонты».
std::string FoldedName(std::string_view name);

}  // namespace week
