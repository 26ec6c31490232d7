// The timeline widget's painting: the rows, the ruler, the background strip with its add button,
// the range thumbs and the centre line, and the fade of a reload. Right to left, the whole strip
// is painted through a mirror and only the pictures and texts are turned back.

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "lumvik/editor/timeline/widgets/RZTimelineWidget.h"
#include "lumvik/global/Global.h"

namespace lumvik {

// Keeps the last frame as the picture to fade out and starts the clock that paintEvent() reads.
// The blend is never written into frame_, so a call during a running fade starts from the newer
// content at full strength. The copy shares its pixels until the next painter on frame_ detaches
// it.
void RZTimelineWidget::startFade() {
    // Before the first paint there is no picture to fade from, so neither clock nor tick starts.
    if (frame_.isNull()) return;
    // From the picture last shown to what comes next.
    fadingFrom_ = frame_;
    fadeClock_.start();
    fadeTick_.start();
}

// Loads an image once per name. A name without a file, or a file that fails to load, is stored as
// a null pixmap too, so later paints don't look for it again; callers have to check isNull().
QPixmap RZTimelineWidget::shipped(const QString& name) {
    auto found = shippedImages_.constFind(name);
    if (found != shippedImages_.constEnd()) return *found;
    QPixmap pixmap;
    if (const auto path = Global::resourcePath(name)) pixmap.load(*path);
    shippedImages_.insert(name, pixmap);
    return pixmap;
}

// Paints in two steps: the content goes into frame_, then frame_ goes to the widget with the
// outgoing picture, if there is one, over it. startFade() relies on frame_ being filled here.
void RZTimelineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The kept frame is a screen's pixels; rendered onto another kind of device (a picture, a
    // printer) the timeline is drawn there itself.
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        paintContent(painter);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // frame_ is sized in device pixels: a 400 by 200 widget at a ratio of 1.5 needs 600 by 300.
    // With the ratio set on the pixmap, paintContent() still draws in widget coordinates. A
    // changed ratio changes the product, so it also leads to a new pixmap.
    if (frame_.size() != size() * dpr) {
        frame_ = QPixmap(size() * dpr);
        frame_.setDevicePixelRatio(dpr);
    }
    {
        // The inner scope ends this painter before frame_ is itself drawn below.
        QPainter framePainter(&frame_);
        paintContent(framePainter);
    }
    painter.drawPixmap(0, 0, frame_);
    if (!fadingFrom_.isNull()) {
        // The share of the old picture that still shows: 1 at the start, 0.75 after a quarter of
        // fadeMs, and 0 or less once the time is up.
        const double left = 1 - fadeClock_.elapsed() / double(fadeMs);
        if (left > 0) {
            painter.setOpacity(left);
            painter.drawPixmap(0, 0, fadingFrom_);
        } else {
            // A null pixmap means that no fade is running; stopping the tick ends the repaints
            // that drove it.
            fadingFrom_ = QPixmap();
            fadeTick_.stop();
        }
    }
    tiles_->flush();
}

// Calls draw with a rectangle in which pictures and texts come out unmirrored. Left to right that
// is rect itself; right to left it is the place rect lands on after the mirror, with the transform
// reset. So draw must place things by the rectangle it is given, not by coordinates from outside.
// It should also leave the painter's state alone, because only the right-to-left path restores it.
void RZTimelineWidget::upright(QPainter& painter, const QRectF& rect,
                               const std::function<void(const QRectF&)>& draw) const {
    if (!isRightToLeft()) {
        draw(rect);
        return;
    }
    // The clip set so far stays where it was put.
    painter.save();
    // mapRect() returns a normal rectangle even through a mirror: in a widget 400 wide with no
    // scroll offset, x 50 to 100 becomes 300 to 350. It has to run before the transform is reset.
    const QRectF shown = painter.transform().mapRect(rect);
    painter.setTransform(QTransform());
    draw(shown);
    painter.restore();
}

// Paints from back to front: item rows, ruler, add button, background strip, range thumbs, and the
// centre line last. Everything but the line is placed in content coordinates.
void RZTimelineWidget::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x1c, 0x1c, 0x24));
    if (isRightToLeft()) {
        // Together these two map x to width - x, so 50 in a widget 400 wide lands on 350. The
        // other way round, the shift itself would be mirrored and the strip would leave the
        // widget.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    const double offset = model_.contentOffsetX();
    // The part of the content on screen, in content coordinates: an offset of 300 and a width of
    // 400 give 300 to 700. It is used below to skip what can't be seen.
    const QRectF visible(offset, 0, width(), height());

    painter.save();
    painter.translate(-offset, 0);

    // The item rows, clipped to their window.
    const QRectF root = model_.overRootFrame();
    // A save of its own, so that the clip to the rows' window ends before the ruler and the
    // background strip are drawn.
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
    // The visible range measured from the ruler's own left edge, so that only ticks and labels
    // near the screen are asked for. With visible at 300 to 700 and the ruler starting at 200, it
    // is 100 to 500.
    const double from = visible.left() - ruler.left(), to = visible.right() - ruler.left();
    QVector<QLineF> lines;
    for (const auto& tick : RZRulerView::ticks(ruler.width(), from, to))
        lines.append(tick.line.translated(ruler.topLeft()));
    painter.drawLines(lines);
    const QFontMetricsF metrics(rulerFont);
    for (const auto& label : RZRulerView::labels(ruler.width(), from, to)) {
        // The box is as wide as the text because a mirror turns its right edge into the left edge
        // where the text starts.
        const QRectF box(label.topLeft + ruler.topLeft(),
                         QSizeF(metrics.horizontalAdvance(label.text), metrics.height()));
        upright(painter, box, [&](const QRectF& at) {
            // drawText() with a point expects the baseline, hence the ascent added to the top.
            painter.drawText(at.topLeft() + QPointF(0, metrics.ascent()), label.text);
        });
    }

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

    // Drawn after the cells so that the thumbs lie on top of them, and before the restore because
    // their frames are in content coordinates.
    paintThumb(painter, model_.leftThumb());
    paintThumb(painter, model_.rightThumb());
    painter.restore();

    // The current time's line stays in the middle.
    painter.fillRect(model_.lineFrame(), QColor(255, 214, 10));
}

// Draws one cell with rect as its place in the content. Frames inside the cell are relative to
// their holder: a cell at x 500 with a sub cell at 20 and a tile at 30 puts that tile at 550. The
// order is background, tiles, icon, title, length and, outside the cell's clip, the border.
void RZTimelineWidget::paintCell(QPainter& painter, const RZTimelineCell& cell, const QRectF& rect,
                                 const QRectF& visible) {
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(rect, 5, 5);
    // Intersecting keeps the clip set by paintContent(); replacing it would let an item show
    // outside the rows' window.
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
        // Tiles are requested in device pixels, rounded up: a height of 45 at a ratio of 1.25 is
        // 56.25 and asks for 57.
        const int px = int(std::ceil(subRect.height() * dpr));
        for (int i = 0; i < sub.tiles.size(); ++i) {
            const QRectF tile = sub.tiles[i].translated(subRect.topLeft());
            // Skipping here also keeps tiles off screen from being requested at all.
            if (!tile.intersects(visible)) continue;
            // The black stays visible until the tile's picture has been made.
            painter.fillRect(tile, Qt::black);
            const QImage image = tiles_->frame(*sub.contentInfo, sub.tileAssetTime(i), px);
            if (image.isNull()) continue;
            upright(painter, tile, [&](const QRectF& at) {
                // Aspect fill: the middle of the picture.
                const QSizeF shown =
                    QSizeF(image.size()).scaled(at.size(), Qt::KeepAspectRatioByExpanding);
                painter.drawImage(
                    QRectF(at.center() - QPointF(shown.width() / 2, shown.height() / 2), shown),
                    image);
            });
        }
        if (sub.borderWidth > 0) {
            // The clip is the same outline and cuts off the outer half of the stroke, so a border
            // of 2 needs a pen of 4 to show 2 inside.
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
        // A named image takes precedence; the first content's picture is used only when there is
        // no name.
        if (!cell.thumbOne.imageName.isEmpty()) {
            const QPixmap pixmap = shipped(cell.thumbOne.imageName);
            if (!pixmap.isNull())
                upright(painter, icon,
                        [&](const QRectF& at) { painter.drawPixmap(at, pixmap, pixmap.rect()); });
        } else if (!cell.mediaInfo->contents.isEmpty()) {
            const ContentInfo& content = *cell.mediaInfo->contents.first();
            const int px = int(std::ceil(icon.height() * dpr));
            // The frame from the middle of the used part: a start of 2 and a duration of 6 give
            // second 5.
            const QImage image =
                tiles_->frame(content, content.assetStart + content.assetDuration / 2, px,
                              RZFrameTiles::Fit::fit);
            if (!image.isNull())
                upright(painter, icon, [&](const QRectF& at) {
                    // The whole picture is shown, centred: 200 by 100 in a 40 by 40 icon becomes
                    // 40 by 20 with 10 free above and below.
                    const QSizeF shown =
                        QSizeF(image.size()).scaled(at.size(), Qt::KeepAspectRatio);
                    painter.drawImage(
                        QRectF(at.center() - QPointF(shown.width() / 2, shown.height() / 2),
                               shown),
                        image);
                });
        }
        painter.restore();
    }

    if (cell.textLabel.shown && !cell.textLabel.text.isEmpty()) {
        QFont font = this->font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        QRectF label = cell.textLabel.frame.translated(rect.topLeft());
        // The words stop short of the length shown at the cell's end instead of running under it.
        if (cell.timeLabel.shown)
            label.setRight(std::min(label.right(), rect.left() + cell.timeLabel.frame.left() - 4));
        // Elided only now, after the label may have been narrowed for the length at the cell's
        // end.
        const QString text =
            QFontMetricsF(font).elidedText(cell.textLabel.text, Qt::ElideRight, label.width());
        // Beside the icon, which a mirror puts on the right.
        const Qt::Alignment side =
            isRightToLeft() ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft;
        // AlignAbsolute, set above for right to left, keeps Qt from swapping the right side for
        // the left.
        upright(painter, label,
                [&](const QRectF& at) { painter.drawText(at, side | Qt::AlignVCenter, text); });
    }

    if (cell.timeLabel.shown) {
        const QRectF label = cell.timeLabel.frame.translated(rect.topLeft());
        painter.save();
        // Applies to the plate and the digits alike, until the restore.
        painter.setOpacity(0.6);
        QPainterPath back;
        back.addRoundedRect(label, 4, 4);
        painter.fillPath(back, Qt::black);
        QFont font = this->font();
        font.setPixelSize(10);
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        upright(painter, label, [&](const QRectF& at) {
            painter.drawText(at, Qt::AlignCenter, cell.timeLabel.text);
        });
        painter.restore();
    }
    painter.restore();

    // The cell's clip is gone here, so the whole stroke shows, borderWidth to each side of the
    // outline, within whatever clip the caller set.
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
    // Without this the grey bar would get the white outline of the thumb's body.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    painter.drawRoundedRect(thumb.lineView(), 1, 1);
    painter.restore();
}

}  // namespace lumvik
