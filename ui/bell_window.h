// The bell schedule editor: the eight bell times of each shift.
#pragma once

#include <QWidget>

#include "ui/app_context.h"

namespace ui {

class Form5 : public QWidget {
    Q_OBJECT
  public:
    explicit Form5(AppContext& context, QWidget* parent = nullptr);

  private:
    AppContext& ctx_;
};

}  // namespace ui
