// A push button whose caption wraps onto further lines when it is wider than the button.
#pragma once

#include <QPushButton>

namespace ui {

// Behaves as a QPushButton (text(), setText(), clicked(), the access key of "&"); only the
// caption is drawn word-wrapped and centred inside the button.
class WrapButton : public QPushButton {
    Q_OBJECT
  public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);
    explicit WrapButton(QWidget* parent = nullptr) : WrapButton(QString(), parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
