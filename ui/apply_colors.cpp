#include "ui/apply_colors.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <optional>
#include <vector>

#include "data/color_file.h"
#include "ui/bell_window.h"
#include "ui/colors.h"
#include "ui/editor_window.h"
#include "ui/lesson_list_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

namespace ui {
namespace {

// A window's menu bar belongs to its frame, not to its client area: it keeps the system's
// colours, whatever background the window takes.
void KeepMenuBarColors(QWidget* window) {
    auto* main = qobject_cast<QMainWindow*>(window);
    QWidget* bar = main ? main->menuWidget() : nullptr;
    if (!bar) return;
    const QPalette system = QApplication::palette(bar);
    QPalette palette = bar->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            palette.setColor(group, role, system.color(group, role));
    }
    bar->setPalette(palette);
}

// Colours the elements of one window; a colour that is not given is left as it is.
void ColorWindow(const ColoredElements& elements, std::optional<std::int32_t> back,
                 std::optional<std::int32_t> fore) {
    for (const ColoredElement& element : elements) {
        QWidget* widget = element.widget;
        if (element.back && back) {
            SetBackColor(widget, *back, element.fill);
            if (widget->isWindow()) KeepMenuBarColors(widget);
        }
        if (element.fore && fore) SetForeColor(widget, *fore);
    }
}

// Gives every window that exists the pair in effect.
void ColorOpenWindows(AppContext& context) {
    const RunState& state = context.state;
    std::vector<ColoredElements> windows;
    if (context.mainWindow) windows.push_back(context.mainWindow->coloredElements());
    if (context.editor) windows.push_back(context.editor->coloredElements());
    if (context.settings) windows.push_back(context.settings->coloredElements());
    if (context.lessonListEditor) windows.push_back(context.lessonListEditor->coloredElements());
    if (context.bellEditor) windows.push_back(context.bellEditor->coloredElements());
    for (const ColoredElements& elements : windows)
        ColorWindow(elements, state.appliedBack, state.appliedFore);
}

}  // namespace

void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore) {
    context.state.appliedBack = back;
    context.state.appliedFore = data::ColorFromText(fore);
    ColorOpenWindows(context);
    data::WriteColorFile(context.folder, back, fore);
}

void ColorNewWindow(const RunState& state, const ColoredElements& elements) {
    if (!state.appliedBack) return;  // no pair applied yet: the window keeps its design
    ColorWindow(elements, state.appliedBack, state.appliedFore);
}

void ApplyStoredColors(AppContext& context) {
    RunState& state = context.state;
    state.appliedBack = state.pending.back;
    state.appliedFore = data::ColorFromText(state.pending.fore);
    ColorOpenWindows(context);
}

}  // namespace ui
