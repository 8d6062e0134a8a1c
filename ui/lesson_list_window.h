// The lesson list editor: adds and removes lesson names.
#pragma once

#include <QWidget>

#include "ui/app_context.h"

namespace ui {

class Form4 : public QWidget {
    Q_OBJECT
  public:
    explicit Form4(AppContext& context, QWidget* parent = nullptr);

  private:
    AppContext& ctx_;
};

}  // namespace ui
