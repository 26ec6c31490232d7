/*
 * Draws the selection frame from values that follow() copies out of the model. follow() must run
 * after each model change, since it sets the bounds, the transform and the handle places that
 * paint() and the scene rely on. The handles come from shipped images, or are drawn by hand where
 * an image does not load.
 */
#include "lumvik/editor/canvas/widgets/FrameItem.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

using canvas::Handle;

const QColor kTheme(61, 188, 183);

// The image of a handle when the resources ship one.
QPixmap handleImage(Handle handle) {
    // An image that failed to load is kept too, as a null pixmap, so the resource is looked up
    // once per handle and not at each paint. The cache has no lock and holds pixmaps, so it
    // belongs to the GUI thread.
    static QHash<int, QPixmap> images;
    if (const auto it = images.constFind(int(handle)); it != images.constEnd()) return *it;
    QString name;
    switch (handle) {
        case Handle::btnDelete:
            name = QStringLiteral("remove@2x");
            break;
        case Handle::btnRotate:
        case Handle::btnMaskRotate:
            name = QStringLiteral("rotate@2x");
            break;
        case Handle::btnResize:
        case Handle::btnMaskResize:
            name = QStringLiteral("resize@2x");
            break;
        default:
            name = QStringLiteral("move@2x");
    }
    QPixmap image;
    if (const std::optional<QString> path = Global::resourcePath(name, QStringLiteral("png")))
        image.load(*path);
    images.insert(int(handle), image);
    return image;
}

// A drawn handle: a round button with its sign, when no image is shipped.
void drawHandle(QPainter& painter, Handle handle, const QRectF& rect) {
    const QRectF disc = rect.adjusted(3, 3, -3, -3);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(handle == Handle::btnDelete ? QColor(230, 70, 70) : kTheme);
    painter.drawEllipse(disc);
    const QPointF c = disc.center();
    // Half the sign's width: a rect 30 wide leaves a disc of 24 and an r of 5.76.
    const double r = disc.width() * 0.24;
    QPainterPath sign;
    switch (handle) {
        case Handle::btnDelete:
            sign.moveTo(c + QPointF(-r, -r));
            sign.lineTo(c + QPointF(r, r));
            sign.moveTo(c + QPointF(r, -r));
            sign.lineTo(c + QPointF(-r, r));
            break;
        case Handle::btnRotate:
        case Handle::btnMaskRotate:
            // Qt counts angles counterclockwise from three o'clock, so the arc starts at the top
            // and runs by the left and the bottom to the right. The arrow head sits at its start.
            sign.arcMoveTo(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 90);
            sign.arcTo(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 90, 270);
            sign.moveTo(c + QPointF(0, -r) + QPointF(-3, -3));
            sign.lineTo(c + QPointF(0, -r));
            sign.lineTo(c + QPointF(0, -r) + QPointF(-3, 3));
            break;
        case Handle::btnResize:
        case Handle::btnMaskResize:
            sign.moveTo(c + QPointF(-r, -r));
            sign.lineTo(c + QPointF(r, r));
            sign.moveTo(c + QPointF(-r, -r) + QPointF(4, 0));
            sign.lineTo(c + QPointF(-r, -r));
            sign.lineTo(c + QPointF(-r, -r) + QPointF(0, 4));
            sign.moveTo(c + QPointF(r, r) + QPointF(-4, 0));
            sign.lineTo(c + QPointF(r, r));
            sign.lineTo(c + QPointF(r, r) + QPointF(0, -4));
            break;
        default:
            sign.moveTo(c + QPointF(-r, 0));
            sign.lineTo(c + QPointF(r, 0));
            sign.moveTo(c + QPointF(0, -r));
            sign.lineTo(c + QPointF(0, r));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(sign);
}

}  // namespace

void FrameItem::follow() {
    std::array<QRectF, canvas::handleCount> handles;
    const QSizeF outset = model_.handleOutset();
    QRectF bounds =
        QRectF(QPointF(), model_.frameSize())
            .adjusted(-outset.width(), -outset.height(), outset.width(), outset.height());
    for (int i = 0; i < canvas::handleCount; ++i) {
        handles[i] = model_.handleRect(Handle(i));
        // A hidden handle keeps its rect but does not widen the bounds.
        if (model_.handleVisible(Handle(i))) bounds |= handles[i];
    }
    // Has to come before bounds_ changes, because the scene still needs the old rectangle to clear
    // and re-index the item.
    if (bounds != bounds_) prepareGeometryChange();
    size_ = model_.frameSize();
    handles_ = handles;
    bounds_ = bounds;
    // The steps act on a point in reverse order: centre the frame on the origin, turn it, move it
    // to its place. For a frame of 200 by 100 centred at (300, 200), the top left corner lands at
    // (200, 150) unturned and at (350, 100) after a quarter turn.
    QTransform transform;
    transform.translate(model_.frameCenter().x(), model_.frameCenter().y());
    transform.rotateRadians(model_.frameAngle());
    transform.translate(-size_.width() / 2, -size_.height() / 2);
    setTransform(transform);
    setVisible(model_.frameVisible() && model_.selected());
    // Asked for in any case, since a handle or the border line can appear or go without a change
    // of bounds.
    update();
}

void FrameItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const double s = canvas::btnSize;
    if (model_.lineVisible()) {
        painter->setPen(QPen(kTheme, 1));
        painter->setBrush(Qt::NoBrush);
        // The border runs through the middle of a button-wide margin: were s 20, a frame of 200 by
        // 100 would get a line rectangle of 180 by 80 at (10, 10).
        painter->drawRect(QRectF(s / 2, s / 2, size_.width() - s, size_.height() - s));
    }
    for (int i = 0; i < canvas::handleCount; ++i) {
        const auto handle = Handle(i);
        if (!model_.handleVisible(handle)) continue;
        const QRectF& rect = handles_[i];
        if (const QPixmap image = handleImage(handle); !image.isNull())
            painter->drawPixmap(rect, image, image.rect());
        else
            drawHandle(*painter, handle, rect);
    }
}

}  // namespace lumvik
