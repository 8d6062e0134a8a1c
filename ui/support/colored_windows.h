// The windows that take the colours, each with the elements it colours: a window puts itself on
// the list when it is built and leaves it when it is destroyed, and applying colours walks the
// list without knowing which windows there are.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {

// One element of a window that takes the colours. Buttons, combo boxes and text boxes are never
// listed: they keep the system's colours.
struct ColoredElement {
    QWidget* widget;
    bool back;
    bool fore;
    bool fill = true;  // false: a transparent element keeps the value and shows what is behind
};
using ColoredElements = std::vector<ColoredElement>;

class ColoredWindows {
  public:
    // The elements a window colours, asked for each time colours are applied.
    using ElementsOf = std::function<ColoredElements()>;

    // Puts a window on the list; it is dropped from it once destroyed.
    void Add(QWidget* window, ElementsOf elements);
    // The elements of every window on the list that still exists, in the order they were added.
    std::vector<ColoredElements> Elements() const;

  private:
    struct Entry {
        QPointer<QWidget> window;
        ElementsOf elements;
    };
    std::vector<Entry> entries_;
};

}  // namespace ui
