#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QWheelEvent>

#include "lumvik/global/Global.h"

namespace lumvik {

RZTimelineWidget::RZTimelineWidget(QWidget* parent)
    : QWidget(parent), tiles_(new RZFrameTiles(this)) {
    setObjectName(QStringLiteral("timelineView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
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
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.6);
    scroller->setScrollerProperties(properties);
    connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Dragging) model_.userScrollBegan();
    });
    model_.setBounds(size());
}

RZTimelineWidget::~RZTimelineWidget() {
    QScroller::scroller(this)->stop();
    model_.changed = {};
    model_.fade = {};
    model_.autoScrollTimer = {};
}

QScroller* RZTimelineWidget::scroller() const {
    return QScroller::scroller(const_cast<RZTimelineWidget*>(this));
}

bool RZTimelineWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ScrollPrepare: {
            auto* prepare = static_cast<QScrollPrepareEvent*>(event);
            prepare->setViewportSize(size());
            prepare->setContentPosRange(QRectF(0, 0, model_.maximumOffset(), 0));
            prepare->setContentPos(QPointF(model_.contentOffsetX(), 0));
            prepare->accept();
            return true;
        }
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

void RZTimelineWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || mode_ != Mode::none) return;
    pressPos_ = lastPos_ = event->position();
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
    mode_ = Mode::scroll;
    if (hit.kind == RZTimelineView::Hit::item) {
        pressLayer_ = hit.cell->mediaInfo;
        longPress_.start();
    }
    scroller()->handleInput(QScroller::InputPress, pressPos_, event->timestamp());
}

void RZTimelineWidget::mouseMoveEvent(QMouseEvent* event) {
    if (mode_ == Mode::none) return;
    const QPointF pos = event->position();
    const QPointF delta = pos - lastPos_;
    lastPos_ = pos;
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
            if (!moveBegun_) {
                moveBegun_ = true;
                model_.cellMoveBegan(pressLayer_);
            }
            model_.cellMoved(pressLayer_, delta.x());
            break;
        case Mode::scroll:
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
            if (moveBegun_) model_.cellMoveEnded(pressLayer_);
            model_.cellLongPress(pressLayer_, false);
            break;
        case Mode::scroll:
            scroller()->handleInput(QScroller::InputRelease, event->position(), event->timestamp());
            if (!moved_) model_.tap(event->position());
            break;
        case Mode::none:
            break;
    }
    pressLayer_.reset();
}

void RZTimelineWidget::longPressed() {
    if (mode_ != Mode::scroll || moved_ || !pressLayer_) return;
    // The press becomes a move of the item: the strip stays where it is.
    scroller()->stop();
    model_.cellLongPress(pressLayer_, true);
    mode_ = Mode::cellMove;
}

void RZTimelineWidget::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->pixelDelta();
    const QPointF steps = QPointF(event->angleDelta()) / 120.0;
    if (event->modifiers() & Qt::ShiftModifier) {
        const double dy = !pixels.isNull() ? pixels.y() : steps.y() * RZTimelineView::rowPitch / 2;
        model_.rowsPan(dy);
        event->accept();
        return;
    }
    // Down or right moves later in time; a notch is half a second.
    const double points = -(!pixels.isNull() ? (pixels.x() != 0 ? pixels.x() : pixels.y())
                                             : (steps.x() != 0 ? steps.x() : steps.y()) * 25);
    if (points == 0) return;
    if (!wheeling_) {
        wheeling_ = true;
        scroller()->stop();
        model_.userScrollBegan();
    }
    wheelEnd_.start();
    model_.userScrolled(std::clamp(model_.contentOffsetX() + points, 0.0, model_.maximumOffset()));
    event->accept();
}

// --- painting ---

void RZTimelineWidget::startFade() {
    if (frame_.isNull()) return;
    // From the picture last shown to what comes next.
    fadingFrom_ = frame_;
    fadeClock_.start();
    fadeTick_.start();
}

QPixmap RZTimelineWidget::shipped(const QString& name) {
    auto found = shippedImages_.constFind(name);
    if (found != shippedImages_.constEnd()) return *found;
    QPixmap pixmap;
    if (const auto path = Global::resourcePath(name)) pixmap.load(*path);
    shippedImages_.insert(name, pixmap);
    return pixmap;
}

void RZTimelineWidget::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    if (frame_.size() != size() * dpr) {
        frame_ = QPixmap(size() * dpr);
        frame_.setDevicePixelRatio(dpr);
    }
    {
        QPainter painter(&frame_);
        paintContent(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, frame_);
    if (!fadingFrom_.isNull()) {
        const double left = 1 - fadeClock_.elapsed() / double(fadeMs);
        if (left > 0) {
            painter.setOpacity(left);
            painter.drawPixmap(0, 0, fadingFrom_);
        } else {
            fadingFrom_ = QPixmap();
            fadeTick_.stop();
        }
    }
    tiles_->flush();
}

void RZTimelineWidget::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x1c, 0x1c, 0x24));
    const double offset = model_.contentOffsetX();
    const QRectF visible(offset, 0, width(), height());

    painter.save();
    painter.translate(-offset, 0);

    // The item rows, clipped to their window.
    const QRectF root = model_.overRootFrame();
    painter.save();
    painter.setClipRect(root.intersected(visible));
    for (const auto& cell : model_.overayChannel()) {
        const QRectF rect = model_.contentRect(*cell);
        if (rect.intersects(visible)) paintCell(painter, *cell, rect, visible);
    }
    painter.restore();

    // The ruler.
    const QRectF ruler = model_.rulerFrame();
    QFont rulerFont(QStringLiteral("Arial"));
    rulerFont.setPixelSize(RZRulerView::fontSize);
    painter.setFont(rulerFont);
    const QColor lightGray(170, 170, 170);
    QPen tickPen(lightGray, RZRulerView::lineWidth);
    painter.setPen(tickPen);
    const double from = visible.left() - ruler.left(), to = visible.right() - ruler.left();
    QVector<QLineF> lines;
    for (const auto& tick : RZRulerView::ticks(ruler.width(), from, to))
        lines.append(tick.line.translated(ruler.topLeft()));
    painter.drawLines(lines);
    const QFontMetricsF metrics(rulerFont);
    for (const auto& label : RZRulerView::labels(ruler.width(), from, to))
        painter.drawText(label.topLeft + ruler.topLeft() + QPointF(0, metrics.ascent()),
                         label.text);

    // The add button at the end of the background strip.
    const QRectF add = model_.addButtonFrame();
    if (add.intersects(visible)) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
        painter.setBrush(QColor(255, 255, 255, 30));
        painter.drawRoundedRect(add.adjusted(2, 2, -2, -2), 8, 8);
        const QPointF c = add.center();
        painter.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
        painter.drawLine(c + QPointF(0, -8), c + QPointF(0, 8));
        painter.setBrush(Qt::NoBrush);
    }

    for (const auto& cell : model_.videoChannel())
        if (cell->frame.intersects(visible)) paintCell(painter, *cell, cell->frame, visible);

    paintThumb(painter, model_.leftThumb());
    paintThumb(painter, model_.rightThumb());
    painter.restore();

    // The current time's line stays in the middle.
    painter.fillRect(model_.lineFrame(), QColor(255, 214, 10));
}

void RZTimelineWidget::paintCell(QPainter& painter, const RZTimelineCell& cell, const QRectF& rect,
                                 const QRectF& visible) {
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(rect, 5, 5);
    painter.setClipPath(shape, Qt::IntersectClip);
    if (cell.background.isValid()) painter.fillRect(rect, cell.background);
    const qreal dpr = devicePixelRatioF();

    for (const auto& sub : cell.subCellList) {
        const QRectF subRect = sub.frame.translated(rect.topLeft());
        if (!subRect.intersects(visible)) continue;
        painter.save();
        QPainterPath subShape;
        subShape.addRoundedRect(subRect, 3, 3);
        painter.setClipPath(subShape, Qt::IntersectClip);
        const int px = int(std::ceil(subRect.height() * dpr));
        for (int i = 0; i < sub.tiles.size(); ++i) {
            const QRectF tile = sub.tiles[i].translated(subRect.topLeft());
            if (!tile.intersects(visible)) continue;
            painter.fillRect(tile, Qt::black);
            const QImage image = tiles_->frame(*sub.contentInfo, sub.tileAssetTime(i), px);
            if (image.isNull()) continue;
            // Aspect fill: the middle of the picture.
            const QSizeF shown =
                QSizeF(image.size()).scaled(tile.size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(tile.center() - QPointF(shown.width() / 2, shown.height() / 2),
                                shown);
            painter.drawImage(target, image);
        }
        if (sub.borderWidth > 0) {
            painter.setPen(QPen(Qt::white, sub.borderWidth * 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(subShape);
        }
        painter.restore();
    }

    if (cell.thumbOne.shown) {
        const QRectF icon = cell.thumbOne.frame.translated(rect.topLeft());
        painter.save();
        QPainterPath iconShape;
        iconShape.addRoundedRect(icon, 5, 5);
        painter.setClipPath(iconShape, Qt::IntersectClip);
        if (!cell.thumbOne.imageName.isEmpty()) {
            const QPixmap pixmap = shipped(cell.thumbOne.imageName);
            if (!pixmap.isNull()) painter.drawPixmap(icon, pixmap, pixmap.rect());
        } else if (!cell.mediaInfo->contents.isEmpty()) {
            const ContentInfo& content = *cell.mediaInfo->contents.first();
            const int px = int(std::ceil(icon.height() * dpr));
            const QImage image =
                tiles_->frame(content, content.assetStart + content.assetDuration / 2, px,
                              RZFrameTiles::Fit::fit);
            if (!image.isNull()) {
                const QSizeF shown = QSizeF(image.size()).scaled(icon.size(), Qt::KeepAspectRatio);
                painter.drawImage(
                    QRectF(icon.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                    image);
            }
        }
        painter.restore();
    }

    if (cell.textLabel.shown && !cell.textLabel.text.isEmpty()) {
        QFont font = this->font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QRectF label = cell.textLabel.frame.translated(rect.topLeft());
        const QString text =
            QFontMetricsF(font).elidedText(cell.textLabel.text, Qt::ElideRight, label.width());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    if (cell.timeLabel.shown) {
        const QRectF label = cell.timeLabel.frame.translated(rect.topLeft());
        painter.save();
        painter.setOpacity(0.6);
        QPainterPath back;
        back.addRoundedRect(label, 4, 4);
        painter.fillPath(back, Qt::black);
        QFont font = this->font();
        font.setPixelSize(10);
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(label, Qt::AlignCenter, cell.timeLabel.text);
        painter.restore();
    }
    painter.restore();

    if (cell.borderWidth > 0) {
        painter.save();
        painter.setPen(QPen(Qt::white, cell.borderWidth * 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
        painter.restore();
    }
}

void RZTimelineWidget::paintThumb(QPainter& painter, const RZRangeThumb& thumb) {
    if (thumb.hidden) return;
    painter.save();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(thumb.thumb(), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    painter.drawRoundedRect(thumb.lineView(), 1, 1);
    painter.restore();
}

}  // namespace lumvik
