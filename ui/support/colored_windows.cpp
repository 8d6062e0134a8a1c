#include "ui/support/colored_windows.h"

#include <algorithm>
#include <utility>

namespace ui {

void ColoredWindows::Add(QWidget* window, ElementsOf elements) {
    // The windows destroyed since the last one was added go first, so the list stays as long
    // as the windows that are open.
    std::erase_if(entries_, [](const Entry& entry) { return entry.window.isNull(); });
    entries_.push_back({window, std::move(elements)});
}

std::vector<ColoredElements> ColoredWindows::Elements() const {
    std::vector<ColoredElements> windows;
    for (const Entry& entry : entries_) {
        if (entry.window) windows.push_back(entry.elements());
    }
    return windows;
}

}  // namespace ui
