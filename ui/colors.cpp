#include "ui/colors.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "data/school.h"

namespace ui {
namespace {

// The bit that marks a system colour reference.
constexpr auto kSystemBit = static_cast<std::uint32_t>(data::SystemColor(0));

// The platform palette role that stands for a system colour index.
bool SystemRole(std::uint32_t index, QPalette::ColorGroup& group, QPalette::ColorRole& role) {
    group = QPalette::Active;
    switch (index) {
        case 1:   // desktop
        case 12:  // application workspace
        case 16:  // button shadow
            role = QPalette::Dark;
            return true;
        case 2:   // active caption
        case 13:  // highlight
            role = QPalette::Highlight;
            return true;
        case 9:   // caption text
        case 14:  // highlight text
            role = QPalette::HighlightedText;
            return true;
        case 3:   // inactive caption
        case 4:   // menu
        case 15:  // button face
        case 0:   // scroll bar
            role = index == 15 ? QPalette::Button : QPalette::Window;
            return true;
        case 5:  // window
            role = QPalette::Base;
            return true;
        case 6:   // window frame
        case 21:  // 3D dark shadow
            role = QPalette::Shadow;
            return true;
        case 7:  // menu text
        case 8:  // window text
            role = index == 8 ? QPalette::Text : QPalette::WindowText;
            return true;
        case 17:  // grey text
        case 19:  // inactive caption text
            group = QPalette::Disabled;
            role = QPalette::Text;
            return true;
        case 18:  // button text
            role = QPalette::ButtonText;
            return true;
        case 20:  // button highlight
        case 22:  // 3D light
            role = index == 20 ? QPalette::Light : QPalette::Midlight;
            return true;
        case 23:  // tool tip text
            role = QPalette::ToolTipText;
            return true;
        case 24:  // tool tip background
            role = QPalette::ToolTipBase;
            return true;
        default:
            return false;
    }
}

void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    widget->setPalette(palette);
}

}  // namespace

QColor ScreenColor(std::int32_t value, QPalette::ColorRole fallback) {
    const auto bits = static_cast<std::uint32_t>(value);
    const QPalette palette = QApplication::palette();
    if (bits & kSystemBit) {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        if (!SystemRole(bits & ~kSystemBit, group, role)) return palette.color(fallback);
        return palette.color(group, role);
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

std::int32_t ColorValue(const QColor& color) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                     static_cast<std::uint32_t>(color.green()) << 8 |
                                     static_cast<std::uint32_t>(color.blue()) << 16);
}

void SetBackColor(QWidget* widget, std::int32_t value, bool fill) {
    widget->setProperty("backColor", value);
    const QColor color = ScreenColor(value, QPalette::Window);
    SetRole(widget, QPalette::Window, color);
    // A background shows whether the element is enabled or not (a disabled day group too).
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(fill);
}

void SetForeColor(QWidget* widget, std::int32_t value) {
    widget->setProperty("foreColor", value);
    SetRole(widget, QPalette::WindowText, ScreenColor(value, QPalette::WindowText));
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
