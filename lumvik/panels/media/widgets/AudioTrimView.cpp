/*
 * Moves a strip of ticks over a fixed window and reports the place as a trim start. All gestures
 * work on offset_, which place turns into widget positions and reportOffset into seconds. The
 * frames come from the geometry's setup, so they must be computed anew before place whenever the
 * size or the lengths change.
 */
#include "lumvik/panels/media/widgets/AudioTrimView.h"

#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace lumvik {

void ImpulsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Right to left, the ticks start at the music's start, on the right.
    if (isRightToLeft()) {
        // Draws a tick at x at width - x. The shift must precede the flip, since the painter
        // applies the later call to the coordinates first.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    painter.setPen(QPen(QColor(61, 215, 190), 3));
    painter.drawLines(impulsTicks(width(), height()));
}

// Siblings stack in order of creation, so the ticks lie above the window. The strip's widget must
// exist before contentView_, its child, which it also clips.
AudioTrimView::AudioTrimView(QWidget* parent)
    : QWidget(parent),
      bgView_(new QWidget(this)),
      scrollView_(new QWidget(this)),
      contentView_(new ImpulsView(scrollView_)) {
    setObjectName(QStringLiteral("AudioTrimView"));
    bgView_->setObjectName(QStringLiteral("trimWindow"));
    bgView_->setAttribute(Qt::WA_StyledBackground);
    bgView_->setStyleSheet(
        QStringLiteral("#trimWindow { background: rgb(45, 167, 147); border: 3px solid white;"
                       " border-radius: 10px; }"));
    // Mouse events pass by the strip and its ticks, leaving the drag to this widget's handlers.
    scrollView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    wheelPause_.setSingleShot(true);
    wheelPause_.setInterval(300);
    connect(&wheelPause_, &QTimer::timeout, this, [this] {
        reportOffset();
        clampOffset();
    });
}

void AudioTrimView::setup(double audioSeconds, double layerSeconds) {
    frames_ = geometry_.setup(audioSeconds, layerSeconds, QSizeF(size()));
    place();
    // A setup that leaves the geometry as it was would cause no repaint by itself.
    contentView_->update();
}

void AudioTrimView::place() {
    bgView_->setGeometry(frames_.bgView.toRect());
    scrollView_->setGeometry(frames_.scrollView.toRect());
    // Relative to scrollView_, hence y 0. An offset of 30 puts the left edge 30 before the view's;
    // right to left, in a view 200 wide, the right edge goes to 230 instead.
    QRectF content(frames_.contentView.x() - offset_, 0, frames_.contentView.width(),
                   frames_.contentView.height());
    // Right to left, the music runs leftwards: its start under the window's right edge.
    if (isRightToLeft()) content.moveRight(frames_.scrollView.width() - content.left());
    contentView_->setGeometry(content.toRect());
}

// Left to right, a drag of 10 to the left raises the offset by 10; right to left, a drag to the
// right does.
double AudioTrimView::towardsLater(double dx) const {
    return isRightToLeft() ? dx : -dx;
}

void AudioTrimView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The children are placed by hand, with no layout to mirror them.
    if (event->type() == QEvent::LayoutDirectionChange) place();
}

// Does not clamp, so a drag can pull the strip past its ends until the release.
void AudioTrimView::setContentOffset(double x) {
    offset_ = x;
    place();
}

void AudioTrimView::reportOffset() {
    const double seconds = geometry_.trimStartForOffset(offset_);
    if (delegate_) delegate_->trimOffsetChanged(seconds);
    qInfo().noquote() << AudioTrimGeometry::logLine(seconds);
}

void AudioTrimView::clampOffset() {
    setContentOffset(geometry_.clampOffset(offset_));
}

void AudioTrimView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragStartX_ = event->position().x();
    // Moves are measured from the press, not from the last event, so rounding does not add up.
    dragStartOffset_ = offset_;
}

void AudioTrimView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    setContentOffset(dragStartOffset_ + towardsLater(event->position().x() - dragStartX_));
}

void AudioTrimView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    // Takes the release's own position, which may differ from the last move's.
    setContentOffset(dragStartOffset_ + towardsLater(event->position().x() - dragStartX_));
    reportOffset();
    // The strip stops where it was let go, not after a fling.
    clampOffset();
}

void AudioTrimView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A sideways turn moves the strip as a drag that way would; down moves it later.
    const double step = delta.x() != 0 ? towardsLater(delta.x()) : -delta.y();
    // A common wheel notch of 120 moves the strip 30 points. Unlike a drag, a turn is held within
    // the ends at once.
    setContentOffset(geometry_.clampOffset(offset_ + step / 4.0));
    // Restarts the 300 ms wait, so a run of turns ends in one report.
    wheelPause_.start();
    event->accept();
}

void AudioTrimView::resizeEvent(QResizeEvent*) {
    // Uses the lengths held in the geometry, since the frames depend on the size as well; the
    // offset is left as it is.
    frames_ = geometry_.setup(geometry_.audioDuration, geometry_.videoDuration, QSizeF(size()));
    place();
}

}  // namespace lumvik
