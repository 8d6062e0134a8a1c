// The bell file "zvonki.txt": eight times of the first shift, "*", eight of the second.
#pragma once

#include "data/module1.h"

namespace data {

inline constexpr const char* kBellFile = "zvonki.txt";

// Reads the bell file into BellTimes. Cells that get no line keep what they held; lines past
// the eighth of a shift are ignored.
void ReadBellFile(Module1& module);

// `savezvon`: writes BellTimes to the bell file. A time that cannot be stored (among them "*",
// which would read back as the separator) raises UnstorableValue before anything is written.
void savezvon(const Module1& module);

}  // namespace data
