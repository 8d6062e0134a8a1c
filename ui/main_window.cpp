#include "ui/main_window.h"

namespace ui {

Form1::Form1(AppContext& context, QWidget* parent) : QMainWindow(parent), ctx_(context) {
    setObjectName(QStringLiteral("Form1"));
}

}  // namespace ui
