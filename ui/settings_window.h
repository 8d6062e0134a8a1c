// The settings window: picks the background and text colours from two palettes.
#pragma once

#include <QWidget>

#include "ui/app_context.h"

namespace ui {

class Form3 : public QWidget {
    Q_OBJECT
  public:
    explicit Form3(AppContext& context, QWidget* parent = nullptr);

  private:
    AppContext& ctx_;
};

}  // namespace ui
