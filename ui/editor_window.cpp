#include "ui/editor_window.h"

namespace ui {

Form2::Form2(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("Form2"));
}

}  // namespace ui
