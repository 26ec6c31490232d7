/*
 * Draws a draggable handle and keeps a time label under it. Both setCenterX() and outside callers
 * place it through setFrame(), which moves the label along. A drag only emits the pointer's step;
 * the handle stays put until its owner moves it.
 */
#include "lumvik/editor/trim/widgets/VideoRangeThumb.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumvik {

namespace {
const QColor yellow(255, 204, 0);
}

VideoRangeThumb::VideoRangeThumb(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SizeHorCursor);
    timeLabel_ = new QLabel(parent);
    timeLabel_->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    timeLabel_->setFont(font);
    timeLabel_->setStyleSheet(QStringLiteral("color: #ffcc00; background: transparent;"));
}

void VideoRangeThumb::setFrame(const QRect& rect) {
    setGeometry(rect);
    // Centred under the handle, but kept inside the selector so the first and last times show.
    int x = rect.x() + rect.width() / 2 - 30;
    // A 25 wide handle at x 350 in a parent 375 wide puts the label at 332, which is clamped to
    // 315. The inner max keeps the upper bound from dropping below 0, as std::clamp needs ordered
    // bounds.
    if (QWidget* parent = parentWidget()) x = std::clamp(x, 0, std::max(0, parent->width() - 60));
    timeLabel_->setGeometry(x, rect.bottom() + 1 + 5, 60, 15);
}

void VideoRangeThumb::setCenterX(double x) {
    QRect rect = geometry();
    rect.moveLeft(int(std::lround(x - rect.width() / 2.0)));
    setFrame(rect);
}

void VideoRangeThumb::setTime(const QString& text) {
    timeLabel_->setText(text);
}

void VideoRangeThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRectF(width() / 2.0 - 2.5, 0, 5, height()), yellow);
}

void VideoRangeThumb::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    // Global, because the handle moves under the pointer during a drag and local positions would
    // shift with it.
    lastX_ = event->globalPosition().x();
}

void VideoRangeThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    const double x = event->globalPosition().x();
    const double dx = x - lastX_;
    lastX_ = x;
    if (dx != 0) emit dragged(dx);
}

void VideoRangeThumb::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace lumvik
