// The main window: the week of one class, the class list, and the way to the other windows.
#pragma once

#include <QMainWindow>

#include "ui/app_context.h"

namespace ui {

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit Form1(AppContext& context, QWidget* parent = nullptr);

  private:
    AppContext& ctx_;
};

}  // namespace ui
