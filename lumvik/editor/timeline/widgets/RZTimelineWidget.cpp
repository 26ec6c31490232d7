/*
 * Turns mouse, wheel and scroller events into calls on the timeline model and repaints when the
 * model reports a change. A left press chooses a mode from what it hit, moves feed that mode and
 * the release ends it; a long press can turn a scroll into the move of an item. Drags of the strip
 * pass through QScroller, which asks for the range and sends positions back as events, while the
 * wheel sets the offset directly. Mouse positions are first turned into the model's left-to-right
 * direction.
 */
#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QVariantMap>
#include <QWheelEvent>

#include "lumvik/model/MediaType.h"

namespace lumvik {

RZTimelineWidget::RZTimelineWidget(QWidget* parent)
    : QWidget(parent), tiles_(new RZFrameTiles(this)) {
    setObjectName(QStringLiteral("timelineView"));
    // Holds because paintContent() fills the whole rectangle first; Qt then doesn't clear the
    // background before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // The model reaches the widget only through these callbacks. They capture this, so the
    // destructor empties them.
    model_.changed = [this] { update(); };
    model_.fade = [this] { startFade(); };
    model_.autoScrollTimer = [this](bool run) {
        if (run)
            autoScroll_.start();
        else
            autoScroll_.stop();
    };
    connect(tiles_, &RZFrameTiles::ready, this, qOverload<>(&QWidget::update));

    longPress_.setSingleShot(true);
    longPress_.setInterval(longPressMs);
    connect(&longPress_, &QTimer::timeout, this, &RZTimelineWidget::longPressed);
    // The period is in seconds and QTimer takes milliseconds.
    autoScroll_.setInterval(int(RZTimelineView::autoScrollPeriod * 1000));
    autoScroll_.setTimerType(Qt::PreciseTimer);
    connect(&autoScroll_, &QTimer::timeout, this, [this] { model_.autoScrollStep(); });
    // The wheel has no end of its own: a short pause ends its gesture.
    wheelEnd_.setSingleShot(true);
    wheelEnd_.setInterval(300);
    connect(&wheelEnd_, &QTimer::timeout, this, [this] { wheeling_ = false; });

    fadeTick_.setInterval(16);
    connect(&fadeTick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));

    QScroller* scroller = QScroller::scroller(this);
    QScrollerProperties properties = scroller->scrollerProperties();
    // Without overshoot the scroller's positions stay within the range given in ScrollPrepare.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.6);
    scroller->setScrollerProperties(properties);
    connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
        // Dragging starts only once the pointer has really moved, so a plain press doesn't count
        // as the user scrolling.
        if (state == QScroller::Dragging) model_.userScrollBegan();
    });
    model_.setBounds(size());
}

RZTimelineWidget::~RZTimelineWidget() {
    // Stopping a strip still in motion sends one last scroll, which must reach no one: the editor
    // that is the delegate is deleted before the widgets of its screen.
    model_.delegate = nullptr;
    QScroller::scroller(this)->stop();
    // model_ is a member and is destroyed after this body, so its callbacks must not lead back
    // into the widget.
    model_.changed = {};
    model_.fade = {};
    model_.autoScrollTimer = {};
}

QScroller* RZTimelineWidget::scroller() const {
    // The cast picks the overload that returns a scroller that can be changed.
    return QScroller::scroller(const_cast<RZTimelineWidget*>(this));
}

// Lists the cells in widget coordinates as they appear on screen, background strip first, then the
// items. "frame" is the whole cell, even off screen; "rect" is its visible part, or an empty
// rectangle if nothing shows.
QVariantList RZTimelineWidget::items() const {
    QVariantList list;
    const QRectF view(QPointF(0, 0), QSizeF(size()));
    const QRectF rows = model_.overRootFrame().translated(-model_.contentOffsetX(), 0);
    const auto painted = [this](const QRectF& rect) {
        // The same mirror as in painting: in a width of 400, x 50 to 150 becomes 250 to 350.
        return isRightToLeft() && !rect.isEmpty()
                   ? QRectF(width() - rect.right(), rect.top(), rect.width(), rect.height())
                   : rect;
    };
    auto add = [&](const RZTimelineCell& cell) {
        const QRectF frame = model_.contentRect(cell).translated(-model_.contentOffsetX(), 0);
        QRectF shown = frame & view;
        // Items are also cut by the rows' window; background cells lie outside it and are cut by
        // the widget alone.
        if (!cell.isBackground()) shown &= rows;
        const ContentInfoPtr first =
            cell.mediaInfo ? cell.mediaInfo->contents.value(0) : ContentInfoPtr();
        list.append(
            QVariantMap{{QStringLiteral("kind"),
                         cell.mediaInfo ? toString(cell.mediaInfo->mediaType) : QString()},
                        {QStringLiteral("file"), first ? first->fileName : QString()},
                        {QStringLiteral("rect"), shown.isEmpty() ? QRectF() : painted(shown)},
                        {QStringLiteral("frame"), painted(frame)}});
    };
    for (const auto& cell : model_.videoChannel()) add(*cell);
    for (const auto& cell : model_.overayChannel()) add(*cell);
    return list;
}

// The rows' window over the full width, cut to the widget, independent of the horizontal scroll.
QRectF RZTimelineWidget::rowsArea() const {
    const QRectF rows = model_.overRootFrame();
    return QRectF(0, rows.top(), width(), rows.height()) & QRectF(QPointF(0, 0), QSizeF(size()));
}

bool RZTimelineWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ScrollPrepare: {
            auto* prepare = static_cast<QScrollPrepareEvent*>(event);
            prepare->setViewportSize(size());
            // The range has no height, so the scroller moves only sideways; mouseMoveEvent() pans
            // the rows itself.
            prepare->setContentPosRange(QRectF(0, 0, model_.maximumOffset(), 0));
            // Starting from the model's offset lets a drag go on from where the wheel or playback
            // left the strip.
            prepare->setContentPos(QPointF(model_.contentOffsetX(), 0));
            prepare->accept();
            return true;
        }
        case QEvent::LayoutDirectionChange:
            // The mirror is applied while painting, so a repaint is all the new direction needs.
            update();
            return QWidget::event(event);
        case QEvent::Scroll: {
            auto* scroll = static_cast<QScrollEvent*>(event);
            // Only the user's drag and its deceleration come through the scroller.
            model_.userScrolled(scroll->contentPos().x());
            return true;
        }
        default:
            return QWidget::event(event);
    }
}

void RZTimelineWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    model_.setBounds(size());
}

// --- input ---

QPointF RZTimelineWidget::toModel(QPointF inWidget) const {
    // The flip is its own inverse: in a width of 400, 50 becomes 350 and 350 becomes 50. The
    // scroll offset is not added here.
    return isRightToLeft() ? QPointF(width() - inWidget.x(), inWidget.y()) : inWidget;
}

void RZTimelineWidget::mousePressEvent(QMouseEvent* event) {
    // While a gesture runs, a further press is ignored, so its mode and start position stay
    // intact.
    if (event->button() != Qt::LeftButton || mode_ != Mode::none) return;
    pressPos_ = lastPos_ = toModel(event->position());
    moved_ = moveBegun_ = false;
    pressLayer_.reset();
    const RZTimelineView::Hit hit = model_.hitTest(pressPos_);
    if (hit.kind == RZTimelineView::Hit::leftThumb) {
        mode_ = Mode::leftThumb;
        model_.leftThumbPan(RZTimelineView::Pan::began, 0);
        return;
    }
    if (hit.kind == RZTimelineView::Hit::rightThumb) {
        mode_ = Mode::rightThumb;
        model_.rightThumbPan(RZTimelineView::Pan::began, 0);
        return;
    }
    // A press on an item starts as a scroll too, and becomes a move only if longPressed() fires
    // first.
    mode_ = Mode::scroll;
    if (hit.kind == RZTimelineView::Hit::item) {
        pressLayer_ = hit.cell->mediaInfo;
        longPress_.start();
    }
    // The scroller gets model positions, so dragging follows the pointer in a mirrored strip as
    // well.
    scroller()->handleInput(QScroller::InputPress, pressPos_, event->timestamp());
}

void RZTimelineWidget::mouseMoveEvent(QMouseEvent* event) {
    if (mode_ == Mode::none) return;
    const QPointF pos = toModel(event->position());
    const QPointF delta = pos - lastPos_;
    lastPos_ = pos;
    // Measured from the press, not from the last event: with a threshold of 10, 6 across and 5
    // down make 11 and count as moved. moved_ then stays set until the next press, so returning to
    // the start is no tap.
    if (!moved_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        moved_ = true;
        if (mode_ == Mode::scroll) longPress_.stop();
    }
    switch (mode_) {
        case Mode::leftThumb:
            model_.leftThumbPan(RZTimelineView::Pan::changed, delta.x());
            break;
        case Mode::rightThumb:
            model_.rightThumbPan(RZTimelineView::Pan::changed, delta.x());
            break;
        case Mode::cellMove:
            // The move begins with the first motion after the long press; holding still and
            // letting go never begins one.
            if (!moveBegun_) {
                moveBegun_ = true;
                model_.cellMoveBegan(pressLayer_);
            }
            model_.cellMoved(pressLayer_, delta.x());
            break;
        case Mode::scroll:
            // Gets the small moves as well, since the scroller decides by its own threshold when a
            // drag starts.
            scroller()->handleInput(QScroller::InputMove, pos, event->timestamp());
            if (moved_ && delta.y() != 0) model_.rowsPan(delta.y());
            break;
        case Mode::none:
            break;
    }
}

void RZTimelineWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Mode mode = mode_;
    // Cleared before the model is called, so the gesture is already over for whatever those calls
    // set off.
    mode_ = Mode::none;
    longPress_.stop();
    switch (mode) {
        case Mode::leftThumb:
            model_.leftThumbPan(RZTimelineView::Pan::ended, 0);
            break;
        case Mode::rightThumb:
            model_.rightThumbPan(RZTimelineView::Pan::ended, 0);
            break;
        case Mode::cellMove:
            // Ends only a move that began, while the long press below is withdrawn in either case,
            // to match the call in longPressed().
            if (moveBegun_) model_.cellMoveEnded(pressLayer_);
            model_.cellLongPress(pressLayer_, false);
            break;
        case Mode::scroll:
            scroller()->handleInput(QScroller::InputRelease, toModel(event->position()),
                                    event->timestamp());
            if (!moved_) model_.tap(toModel(event->position()));
            break;
        case Mode::none:
            break;
    }
    pressLayer_.reset();
}

void RZTimelineWidget::longPressed() {
    // Only a press that is still held, has not moved and hit an item can become a move.
    if (mode_ != Mode::scroll || moved_ || !pressLayer_) return;
    // The press becomes a move of the item: the strip stays where it is.
    scroller()->stop();
    model_.cellLongPress(pressLayer_, true);
    mode_ = Mode::cellMove;
}

void RZTimelineWidget::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->pixelDelta();
    const QPointF steps = QPointF(event->angleDelta()) / 120.0;
    // A notch is 120 units of angle and counts as one row; devices that report pixels are followed
    // exactly.
    const double vertical = !pixels.isNull() ? pixels.y() : steps.y() * RZTimelineView::rowPitch;
    const bool rowsOverflow = model_.lowestRowsTop() < 0;
    // With more rows than fit, a turn of the wheel scrolls them, a row a notch; Shift+wheel, a
    // sideways wheel or a timeline whose rows all fit moves the time.
    if (vertical != 0 && rowsOverflow && !(event->modifiers() & Qt::ShiftModifier) &&
        (pixels.isNull() ? steps.x() : pixels.x()) == 0) {
        const double top = model_.overViewFrame().top();
        // Limits the rows' new top and pans by the difference: with the top at -30 and a turn of
        // +50, 20 is clamped to 0 and the pan is 30.
        model_.rowsPan(std::clamp(top + vertical, model_.lowestRowsTop(), 0.0) - top);
        event->accept();
        return;
    }
    // Down, or sideways towards the end of the strip, moves later in time; a notch is half a
    // second.
    const double across = isRightToLeft() ? -1 : 1;
    // The factor 25 applies to notches only, pixels are taken as they are. One notch down is -1
    // and gives +25; a sideways value wins over a vertical one and changes sign in a mirrored
    // strip.
    const double points =
        -(!pixels.isNull() ? (pixels.x() != 0 ? across * pixels.x() : pixels.y())
                           : (steps.x() != 0 ? across * steps.x() : steps.y()) * 25);
    if (points == 0) return;
    if (!wheeling_) {
        wheeling_ = true;
        // A strip still gliding from a flick would otherwise keep sending positions that compete
        // with the wheel's.
        scroller()->stop();
        model_.userScrollBegan();
    }
    // Restarted by each event, so the gesture ends 300 ms after the last one.
    wheelEnd_.start();
    // The wheel bypasses the scroller and its range, so the limits are applied here.
    model_.userScrolled(std::clamp(model_.contentOffsetX() + points, 0.0, model_.maximumOffset()));
    event->accept();
}

}  // namespace lumvik
