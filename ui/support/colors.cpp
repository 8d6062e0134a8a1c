#include "ui/support/colors.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <array>

#include "data/school.h"

namespace ui {
namespace {

// The bit that marks a system colour reference.
constexpr auto kSystemBit = static_cast<std::uint32_t>(data::SystemColor(0));

// Where the platform palette keeps the colour of each system colour index, 0..24; NoRole where
// it has none, and the caller's fallback is taken.
struct SystemEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr std::array<SystemEntry, 25> kSystemColors = {{
    {kActive, QPalette::Window},           // 0 scroll bar
    {kActive, QPalette::Dark},             // 1 desktop
    {kActive, QPalette::Highlight},        // 2 active caption
    {kActive, QPalette::Window},           // 3 inactive caption
    {kActive, QPalette::Window},           // 4 menu
    {kActive, QPalette::Base},             // 5 window
    {kActive, QPalette::Shadow},           // 6 window frame
    {kActive, QPalette::WindowText},       // 7 menu text
    {kActive, QPalette::Text},             // 8 window text
    {kActive, QPalette::HighlightedText},  // 9 caption text
    {kActive, QPalette::NoRole},           // 10 active border: none of its own
    {kActive, QPalette::NoRole},           // 11 inactive border: none of its own
    {kActive, QPalette::Dark},             // 12 application workspace
    {kActive, QPalette::Highlight},        // 13 highlight
    {kActive, QPalette::HighlightedText},  // 14 highlight text
    {kActive, QPalette::Button},           // 15 button face
    {kActive, QPalette::Dark},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},  // 17 grey text
    {kActive, QPalette::ButtonText},       // 18 button text
    {QPalette::Disabled, QPalette::Text},  // 19 inactive caption text
    {kActive, QPalette::Light},            // 20 button highlight
    {kActive, QPalette::Shadow},           // 21 3D dark shadow
    {kActive, QPalette::Midlight},         // 22 3D light
    {kActive, QPalette::ToolTipText},      // 23 tool tip text
    {kActive, QPalette::ToolTipBase},      // 24 tool tip background
}};

// Keeps a background's value on the element and puts its screen colour into `palette`. A
// background shows whether the element is enabled or not (a disabled day group too).
void PutBackColor(QWidget* widget, QPalette& palette, std::int32_t value) {
    widget->setProperty("backColor", value);
    const QColor color = ScreenColor(value, QPalette::Window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, color);
}

// Keeps a text colour's value on the element and puts its screen colour into `palette`, for the
// element while it is enabled.
void PutForeColor(QWidget* widget, QPalette& palette, std::int32_t value) {
    widget->setProperty("foreColor", value);
    const QColor color = ScreenColor(value, QPalette::WindowText);
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
}

}  // namespace

QColor ScreenColor(std::int32_t value, QPalette::ColorRole fallback) {
    const auto bits = static_cast<std::uint32_t>(value);
    const QPalette palette = QApplication::palette();
    if (bits & kSystemBit) {
        const std::uint32_t index = bits & ~kSystemBit;
        if (index >= kSystemColors.size()) return palette.color(fallback);
        const SystemEntry& entry = kSystemColors[index];
        if (entry.role == QPalette::NoRole) return palette.color(fallback);
        return palette.color(entry.group, entry.role);
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

std::int32_t ColorValue(const QColor& color) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                     static_cast<std::uint32_t>(color.green()) << 8 |
                                     static_cast<std::uint32_t>(color.blue()) << 16);
}

// Each sets the element's palette once: every setting passes it on to every control inside.
void SetBackColor(QWidget* widget, std::int32_t value, bool fill) {
    QPalette palette = widget->palette();
    PutBackColor(widget, palette, value);
    widget->setPalette(palette);
    widget->setAutoFillBackground(fill);
}

void SetForeColor(QWidget* widget, std::int32_t value) {
    QPalette palette = widget->palette();
    PutForeColor(widget, palette, value);
    widget->setPalette(palette);
}

void SetBackAndForeColor(QWidget* widget, std::int32_t back, std::int32_t fore, bool fill) {
    QPalette palette = widget->palette();
    PutBackColor(widget, palette, back);
    PutForeColor(widget, palette, fore);
    widget->setPalette(palette);
    widget->setAutoFillBackground(fill);
}

void SetOwnForeColor(QWidget* widget, std::int32_t value) {
    widget->setProperty("foreColor", value);
}

std::int32_t BackColorOf(const QWidget* widget) {
    QVariant v = widget->property("backColor");
    return v.isValid() ? v.toInt() : data::kButtonFace;
}

std::int32_t ForeColorOf(const QWidget* widget) {
    QVariant v = widget->property("foreColor");
    return v.isValid() ? v.toInt() : data::kButtonText;
}

}  // namespace ui
