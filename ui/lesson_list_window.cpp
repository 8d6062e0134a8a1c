#include "ui/lesson_list_window.h"

namespace ui {

Form4::Form4(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("Form4"));
}

}  // namespace ui
