/*
 * Scrolls a row of preview cells by changing one content offset, from which layoutCells works out
 * which rows need a cell and where it stands. A drag sets the offset directly, while a release, a
 * wheel notch or an arrow key goes through animateTo, which a timer advances until
 * didEndDecelerating is emitted. Cells move between visible_ and reuse_, and cells_ records each
 * one made. The SnappingStripLayout supplies item frames and snap targets, and reaches the view
 * through the StripScrollView interface.
 */
#include "lumvik/shell/browser/TemplateStripView.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include "lumvik/shell/browser/TabTemplateCell.h"

namespace lumvik {

TemplateStripView::TemplateStripView(QWidget* parent) : QWidget(parent), tick_(new QTimer(this)) {
    setObjectName(QStringLiteral("templateCollection"));
    setFocusPolicy(Qt::StrongFocus);
    layout_.setCollectionView(this);
    // The interval only sets how often the strip is redrawn; positions come from elapsed time, so
    // a late tick does not lengthen the move.
    tick_->setInterval(16);
    connect(tick_, &QTimer::timeout, this, &TemplateStripView::advanceAnimation);
    clock_.start();
}

TemplateStripView::~TemplateStripView() {
    // The layout is detached while the view is still whole, before its members are destroyed.
    layout_.setCollectionView(nullptr);
}

double TemplateStripView::along(const QPointF& point) const {
    return layout_.scrollDirection == ScrollDirection::horizontal ? point.x() : point.y();
}

bool TemplateStripView::isAnimating() const {
    return tick_->isActive();
}

// Clearing decelerating_ means that an interrupted move never reports didEndDecelerating.
void TemplateStripView::stopAnimation() {
    tick_->stop();
    decelerating_ = false;
}

void TemplateStripView::advanceAnimation() {
    // Capping at 1 makes the last tick land exactly on animationTo_. Halfway, at 140 of 280 ms,
    // the easing has already covered 0.875 of the distance.
    const double t = std::min(1.0, animationClock_.elapsed() / double(animationMs));
    static const QEasingCurve ease(QEasingCurve::OutCubic);
    placeOffset(animationFrom_ + (animationTo_ - animationFrom_) * ease.valueForProgress(t));
    if (t < 1) return;
    tick_->stop();
    if (!decelerating_) return;
    // Cleared before the signal, so a slot that starts another move keeps the flag that move sets.
    decelerating_ = false;
    emit didEndDecelerating();
}

// Neither path emits didEndDecelerating. The direct one stops a running animation first, or its
// next tick would overwrite the new offset.
void TemplateStripView::setContentOffset(const QPointF& offset, bool animated) {
    if (animated) {
        animateTo(offset, false);
        return;
    }
    stopAnimation();
    placeOffset(offset);
}

void TemplateStripView::animateTo(const QPointF& target, bool decelerating) {
    stopAnimation();
    decelerating_ = decelerating;
    // A target less than half a pixel away needs no animation, but the end is still reported so
    // that listeners update.
    if ((target - offset_).manhattanLength() < 0.5) {
        placeOffset(target);
        if (decelerating_) {
            decelerating_ = false;
            emit didEndDecelerating();
        }
        return;
    }
    // Every cell the move passes is dequeued (and its preview built) before it starts, so the
    // animation itself only moves cells.
    layoutCells(QRectF(target, boundsSize()));
    animationFrom_ = offset_;
    animationTo_ = target;
    animationClock_.start();
    tick_->start();
}

void TemplateStripView::placeOffset(const QPointF& offset) {
    offset_ = offset;
    layoutCells();
}

// Emptying visible_ makes layoutCells treat each row as new and call configureCell again, even
// where the row numbers stay the same.
void TemplateStripView::reloadData() {
    for (TabTemplateCell* cell : std::as_const(visible_)) {
        cell->hide();
        reuse_.append(cell);
    }
    visible_.clear();
    layoutCells();
}

// A new cell is made only when the pool is empty. It is a child of the view, which deletes it.
TabTemplateCell* TemplateStripView::dequeueCell() {
    if (!reuse_.isEmpty()) return reuse_.takeLast();
    auto* cell = new TabTemplateCell(this);
    cells_.append(cell);
    return cell;
}

void TemplateStripView::layoutCells(const QRectF& alsoArea) {
    // The visible area and one item on either side, so a swipe never shows an empty place.
    const QSizeF bounds = boundsSize();
    // With items 405 wide and a spacing of 20 the page is 425, so a view 1000 wide at offset 425
    // covers content from 0 to 1850.
    const double page = along(QPointF(layout_.itemSize.width(), layout_.itemSize.height())) +
                        layout_.minimumLineSpacing;
    QRectF area(offset_, bounds);
    if (!alsoArea.isEmpty()) area = area.united(alsoArea);
    area = layout_.scrollDirection == ScrollDirection::horizontal
               ? area.adjusted(-page, 0, page, 0)
               : area.adjusted(0, -page, 0, page);
    // The count is read afresh, and rows at or past it get no cell whatever the layout returns.
    // With empty bounds nothing is wanted and all cells go to the pool.
    const int count = numberOfItems();
    QMap<int, QRectF> wanted;
    if (!bounds.isEmpty())
        for (const LayoutAttributes& item : layout_.layoutAttributesForElements(area))
            if (item.row < count) wanted.insert(item.row, item.frame);
    // Cells that left are released before new rows are served, so the loop below can reuse them in
    // the same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        reuse_.append(it.value());
        it = visible_.erase(it);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        TabTemplateCell* cell = visible_.value(it.key(), nullptr);
        if (!cell) {
            cell = dequeueCell();
            visible_.insert(it.key(), cell);
            // The cell gets its place and is shown before configureCell runs, so it is filled at
            // its final size. Frames are in content coordinates: one at 425 with an offset of 300
            // stands at 125 in the view.
            cell->setGeometry(it.value().translated(-offset_).toAlignedRect());
            cell->show();
            if (configureCell) configureCell(cell, it.key());
        }
        cell->setGeometry(it.value().translated(-offset_).toAlignedRect());
    }
}

void TemplateStripView::resizeEvent(QResizeEvent*) {
    // Listeners come first, so they can change the item size before the layout is invalidated and
    // the cells placed.
    emit boundsChanged();
    layout_.invalidateLayout();
    layoutCells();
}

void TemplateStripView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    stopAnimation();
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = event->position();
    pressOffset_ = offset_;
    // Starting the samples over keeps an earlier drag out of this one's release speed.
    samples_ = {{clock_.elapsed(), offset_}};
}

void TemplateStripView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF moved = event->position() - pressPosition_;
    // Movement below 4 pixels along the strip still counts as a tap. Once a drag has begun, this
    // test no longer applies, even if the pointer returns.
    if (!dragging_ && std::abs(along(moved)) < 4) return;
    dragging_ = true;
    // The content follows the pointer along the strip only.
    QPointF offset = pressOffset_;
    if (layout_.scrollDirection == ScrollDirection::horizontal)
        offset.rx() -= moved.x();
    else
        offset.ry() -= moved.y();
    placeOffset(offset);
    samples_.append({clock_.elapsed(), offset_});
    // Keeps about the last 100 ms, but at least two samples, so a slow drag still has a starting
    // point to measure from.
    while (samples_.size() > 2 && samples_.last().first - samples_.first().first > 100)
        samples_.removeFirst();
}

void TemplateStripView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (!dragging_) return;  // a tap on a preview does nothing
    dragging_ = false;
    QPointF velocity;
    const qint64 now = clock_.elapsed();
    // The speed of the last tenth of a second; a drag held still before release has none.
    if (!samples_.isEmpty() && now - samples_.last().first < 80) {
        // 50 pixels over 100 ms gives 0.5 pixels per ms. The lower limit of 1 ms prevents a
        // division by zero.
        const auto& [since, from] = samples_.first();
        const double elapsed = std::max<qint64>(1, now - since);
        velocity = (offset_ - from) / elapsed;
    }
    endDragging(velocity);
}

// The factor is 0.99 / 0.01 = 99, so a speed of 0.5 proposes a stop 49.5 pixels further on. The
// layout turns that into the resting offset; a zero velocity goes through it as well.
void TemplateStripView::endDragging(const QPointF& velocity) {
    // Where a free deceleration at the fast rate would stop.
    const QPointF proposed = offset_ + velocity * (decelerationRate / (1 - decelerationRate));
    animateTo(layout_.targetContentOffset(proposed, velocity), true);
}

void TemplateStripView::stepItems(int delta) {
    const int count = numberOfItems();
    // Without items the clamp below would have an upper limit under its lower one.
    if (count == 0) return;
    const double page = along(QPointF(layout_.itemSize.width(), layout_.itemSize.height())) +
                        layout_.minimumLineSpacing;
    const double start =
        layout_.scrollDirection == ScrollDirection::horizontal ? inset_.left : inset_.top;
    // From the item nearest the centre now, even mid-animation.
    const double position = along(isAnimating() ? animationTo_ : offset_);
    // With a page of 425 and a left inset of 297.5, position 127.5 is item 1, and a step of 1 aims
    // at 552.5 for item 2. During an animation its target is the base, so quick key presses add
    // up.
    const int current = int(std::lround((position + start) / page));
    const int target = std::clamp(current + delta, 0, count - 1);
    QPointF offset = offset_;
    if (layout_.scrollDirection == ScrollDirection::horizontal)
        offset.setX(page * target - start);
    else
        offset.setY(page * target - start);
    animateTo(offset, true);
}

void TemplateStripView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    wheelRemainder_ += std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // Small deltas collect until they make a full 120: three events of 50 give one step and leave
    // 30. The division truncates towards zero, so it works alike in both directions. A positive
    // delta moves to earlier items.
    const int steps = wheelRemainder_ / 120;
    if (steps != 0) {
        wheelRemainder_ -= steps * 120;
        stepItems(-steps);
    }
    event->accept();
}

void TemplateStripView::keyPressEvent(QKeyEvent* event) {
    // The strip is laid out left to right in every language, so the arrows follow it.
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            stepItems(-1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            stepItems(1);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace lumvik
