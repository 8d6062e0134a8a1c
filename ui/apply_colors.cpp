#include "ui/apply_colors.h"

#include "data/color_file.h"

namespace ui {

void ApplyColors(AppContext& context, std::int32_t back, const std::string& fore) {
    context.module.AppliedBackColor = back;
    context.module.AppliedForeColor = data::ColorFromText(fore);
    data::WriteColorFile(back, fore);
}

void ColorNewWindow(AppContext&, QWidget*) {}

}  // namespace ui
