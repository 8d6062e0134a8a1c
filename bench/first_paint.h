// What the start-up benchmarks share: noticing a window's first paint on the screen, reporting
// when it was done, and ending the run.
#pragma once

#include <QObject>

class QWidget;

namespace bench {

// Watches every paint of `window` and its children. Once the first paint of the window that
// starts after the window is exposed is done (its whole picture drawn and handed to the screen;
// on an X server, also drawn by the server, which a round trip to it makes sure of), prints one
// line
//   paint_ns=<CLOCK_MONOTONIC at that moment> since_start_ms=<time since the process started,
//   from /proc/self/stat> size=<width>x<height>
// and ends the event loop.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Report();

    QWidget* window_;
    bool seen_ = false;
};

}  // namespace bench
