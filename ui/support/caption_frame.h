// A group frame drawn as the windows' design has it: an etched border whose caption sits on the
// top edge, so the frame's content may start right below the caption line.
#pragma once

#include <QGroupBox>

namespace ui {

// A QGroupBox (title(), setTitle(), the palette's WindowText for the caption and Window behind
// it) that only paints differently; place its children with pixel geometry.
class CaptionFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit CaptionFrame(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
