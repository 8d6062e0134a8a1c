#include "ui/settings_window.h"

namespace ui {

Form3::Form3(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("Form3"));
}

}  // namespace ui
