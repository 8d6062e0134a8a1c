// The timetable editor: builds a class's week day by day and saves it.
#pragma once

#include <QWidget>

#include "ui/app_context.h"

namespace ui {

class Form2 : public QWidget {
    Q_OBJECT
  public:
    explicit Form2(AppContext& context, QWidget* parent = nullptr);

  private:
    AppContext& ctx_;
};

}  // namespace ui
