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

// One element of a window that takes the colours, found by its object name.
struct Element {
    QString name;  // empty: the window itself
    bool back;
    bool fore;
    bool fill = true;  // false: a transparent element keeps the value and shows what is behind
};

// What takes which colour in the window of that object name; nothing for any other name.
// Buttons, combo boxes and text boxes are never listed, and the main window keeps its own text
// colour.
std::vector<Element> ElementsOf(const QString& window) {
    std::vector<Element> elements;
    auto add = [&](const QString& name, bool back, bool fore, bool fill = true) {
        elements.push_back({name, back, fore, fill});
    };
    auto addArray = [&](const QString& name, int count, bool fill) {
        for (int i = 0; i < count; ++i)
            add(name + QLatin1Char('_') + QString::number(i), true, true, fill);
    };
    auto numbered = [](const char* name, int n) {
        return QString::fromLatin1(name) + QString::number(n);
    };
    if (window == QLatin1String("Form1")) {
        add(QString(), true, false);
        for (int n = 1; n <= 6; ++n) add(numbered("Frame", n), true, true);
        add(QStringLiteral("Label2"), true, true);
        addArray(QStringLiteral("Label1"), 48, false);  // the lesson lines are transparent
    } else if (window == QLatin1String("Form2")) {
        add(QString(), true, true);
        add(QStringLiteral("Frame1"), true, true);
        for (int n = 1; n <= 10; ++n) add(numbered("Label", n), false, true);
    } else if (window == QLatin1String("Form3")) {
        add(QString(), true, true);
        add(QStringLiteral("Frame1"), true, true);
        add(QStringLiteral("Frame2"), true, true);
    } else if (window == QLatin1String("Form4")) {
        add(QString(), true, true);
    } else if (window == QLatin1String("Form5")) {
        add(QString(), true, true);
        add(QStringLiteral("Frame1"), true, true);
        add(QStringLiteral("Frame2"), true, true);
        addArray(QStringLiteral("Label1"), 8, true);
        addArray(QStringLiteral("Label2"), 8, true);
    }
    return elements;
}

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
void ColorWindow(QWidget* window, std::optional<std::int32_t> back,
                 std::optional<std::int32_t> fore) {
    for (const Element& element : ElementsOf(window->objectName())) {
        QWidget* widget =
            element.name.isEmpty() ? window : window->findChild<QWidget*>(element.name);
        if (!widget) continue;
        if (element.back && back) {
            SetBackColor(widget, *back, element.fill);
            if (widget == window) KeepMenuBarColors(window);
        }
        if (element.fore && fore) SetForeColor(widget, *fore);
    }
}

// Gives every window that exists the pair in effect.
void ColorOpenWindows(AppContext& context) {
    const data::Module1& module = context.module;
    for (QWidget* window :
         {static_cast<QWidget*>(context.form1.data()), static_cast<QWidget*>(context.form2.data()),
          static_cast<QWidget*>(context.form3.data()), static_cast<QWidget*>(context.form4.data()),
          static_cast<QWidget*>(context.form5.data())}) {
        if (window) ColorWindow(window, module.AppliedBackColor, module.AppliedForeColor);
    }
}

}  // namespace

void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore) {
    context.module.AppliedBackColor = back;
    context.module.AppliedForeColor = data::ColorFromText(fore);
    ColorOpenWindows(context);
    data::WriteColorFile(back, fore);
}

void ColorNewWindow(AppContext& context, QWidget* window) {
    const data::Module1& module = context.module;
    if (!module.AppliedBackColor) return;  // no pair applied yet: the window keeps its design
    ColorWindow(window, module.AppliedBackColor, module.AppliedForeColor);
}

void ApplyStoredColors(AppContext& context) {
    data::Module1& module = context.module;
    module.AppliedBackColor = module.PendingBackColor;
    module.AppliedForeColor = data::ColorFromText(module.PendingForeColor);
    ColorOpenWindows(context);
}

}  // namespace ui
