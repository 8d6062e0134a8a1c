// Where a Russian word may be broken with a hyphen, by the Russian hyphenation patterns that
// office programs use (Debian's libhyphen with the hyphen-ru patterns): never fewer than two
// letters on either side of the break.
#pragma once

#include <QString>
#include <vector>

namespace output {

// The places inside `word` after which a hyphen may break it, as counts of its characters from
// its start, in increasing order. A hyphen the word holds is a place too (the break keeps it);
// a part of other letters than Russian ones, or no patterns installed, gives no places there.
std::vector<qsizetype> HyphenPlaces(const QString& word);

}  // namespace output
