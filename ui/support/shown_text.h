// Texts that come from the school's files, cut for showing: the windows show them as the
// messages of the outputs do.
#pragma once

#include "output/shown_text.h"

namespace ui {

using output::kShownLength;
using output::Shown;
using output::Text;

}  // namespace ui
