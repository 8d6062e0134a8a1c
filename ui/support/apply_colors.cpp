#include "ui/support/apply_colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "data/color_file.h"
#include "ui/support/colors.h"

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

// Gives a control every colour of the palette it shows now as its own, so that a colour set
// on its window or group later no longer reaches it: the style draws the edges of buttons and
// the frames of pickers and text boxes from the surrounding background, and those keep the
// system's colours.
void KeepOwnColors(QWidget* control) {
    static const char* const kKept = "keepsOwnColors";
    if (control->property(kKept).toBool()) return;
    QPalette palette = control->palette();
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (role == QPalette::NoRole) continue;
            palette.setBrush(group, role, palette.brush(group, role));
        }
    }
    control->setPalette(palette);
    control->setProperty(kKept, true);
}

// The buttons, pickers and text boxes inside an element keep their own colours.
void KeepControlColors(QWidget* element) {
    for (QWidget* child : element->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) ||
            qobject_cast<QLineEdit*>(child))
            KeepOwnColors(child);
    }
}

// Colours the elements of one window; a colour that is not given is left as it is.
void ColorWindow(const ColoredElements& elements, std::optional<std::int32_t> back,
                 std::optional<std::int32_t> fore) {
    for (const ColoredElement& element : elements) KeepControlColors(element.widget);
    for (const ColoredElement& element : elements) {
        QWidget* widget = element.widget;
        const bool backGiven = element.back && back;
        const bool foreGiven = element.fore && fore;
        // An element that takes both gets them in one change of its palette.
        if (backGiven && foreGiven)
            SetBackAndForeColor(widget, *back, *fore, element.fill);
        else if (backGiven)
            SetBackColor(widget, *back, element.fill);
        else if (foreGiven)
            SetForeColor(widget, *fore);
        if (backGiven && widget->isWindow()) KeepMenuBarColors(widget);
    }
}

// Gives every window on the list the pair in effect.
void ColorOpenWindows(AppContext& context) {
    const RunState& state = context.state;
    for (const ColoredElements& elements : context.coloredWindows.Elements())
        ColorWindow(elements, state.appliedBack, state.appliedFore);
}

}  // namespace

void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore) {
    context.state.appliedBack = back;
    context.state.appliedFore = data::ColorFromText(fore);
    ColorOpenWindows(context);
    if (!context.readOnly) data::WriteColorFile(context.folder, back, fore);
}

void JoinColoredWindows(AppContext& context, QWidget* window, ColoredWindows::ElementsOf elements) {
    ColorNewWindow(context.state, elements());
    context.coloredWindows.Add(window, std::move(elements));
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
