#include "ui/bell_window.h"

namespace ui {

Form5::Form5(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("Form5"));
}

}  // namespace ui
