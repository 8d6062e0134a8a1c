#include "ui/support/caption_frame.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace ui {
namespace {

constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

CaptionFrame::CaptionFrame(QWidget* parent) : QGroupBox(parent) {}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;

    // Etched border: a dark line with a light one inside and below it.
    const QRect border = rect().adjusted(0, top, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    const QString caption = title();
    if (caption.isEmpty()) return;
    const QSize size = metrics.size(Qt::TextShowMnemonic, caption);
    const QRect area(kCaptionLeft, 0, std::min(size.width(), width() - 2 * kCaptionLeft),
                     metrics.height());
    painter.fillRect(area.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0), palette().window());
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::WindowText);
}

}  // namespace ui
