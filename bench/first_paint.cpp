#include "bench/first_paint.h"

#include <unistd.h>

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

// Milliseconds since this process was started, by the start time the kernel keeps in
// /proc/self/stat (field 22, in clock ticks since boot: 10 ms steps on most systems).
double MillisecondsSinceStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name in field 2 may hold spaces; the fields after it are plain numbers.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) fields >> field;
    if (!fields) return -1;
    const double startSeconds = std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
            startSeconds) *
           1e3;
}

long long MonotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// On an X server, waits until the server has carried out every request sent so far, the
// window's picture among them: the answer to a request comes only after those before it are done.
void WaitForXServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

FirstPaint::FirstPaint(QWidget* window) : window_(window) {
    QGuiApplication::instance()->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // A paint before the window is on the screen (mapped and exposed) is not what users see.
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_ && window_->windowHandle() &&
        window_->windowHandle()->isExposed()) {
        seen_ = true;
        // The window and its children are painted and flushed in one go; a zero timer runs
        // once that is over.
        QTimer::singleShot(0, this, [this] { Report(); });
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaint::Report() {
    WaitForXServer();
    const long long paint = MonotonicNanoseconds();
    std::printf("paint_ns=%lld since_start_ms=%.1f size=%dx%d\n", paint, MillisecondsSinceStart(),
                window_->width(), window_->height());
    std::fflush(stdout);
    QGuiApplication::exit(0);
}

}  // namespace bench
