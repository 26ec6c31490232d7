/*
 * Paints a rectangle of a host widget into an image, blurs it and cuts it to size. blurredBackdrop
 * draws the host's own background first and its visible children over it, in an area grown on
 * every side. The result goes through blurred, which runs a graphics effect in a throwaway scene,
 * and the extra border is cropped off last.
 */
#include "lumvik/overlays/Backdrop.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QWidget>
#include <QtMath>

namespace lumvik {

namespace {

QImage blurred(const QImage& image, qreal radius) {
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    const QRectF all(QPointF(), QSizeF(image.size()));
    scene.render(&painter, all, all);
    painter.end();
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

}  // namespace

QImage blurredBackdrop(QWidget* host, const QRect& area, const QWidget* skip, qreal radius) {
    if (!host || area.isEmpty()) return {};
    // A margin keeps the blur from fading to transparent at the box's edges.
    const int margin = qCeil(radius);
    const QRect source = area.adjusted(-margin, -margin, margin, margin);
    const qreal ratio = host->devicePixelRatioF();
    QImage image((QSizeF(source.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(host->palette().color(host->backgroundRole()));
    {
        QPainter painter(&image);
        // DrawChildren is left out, since with it the skipped overlay would be painted too.
        host->render(&painter, QPoint(), QRegion(source), QWidget::DrawWindowBackground);
        for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child == skip || !child->isVisible() || child->isWindow()) continue;
            const QRect covered = source.intersected(child->geometry());
            if (covered.isEmpty()) continue;
            // The offset counts from the source's corner, the region from the child's own. With
            // the source at (10, 10) and a child at (30, 20), painting starts at (20, 10) and the
            // region at (0, 0).
            child->render(&painter, covered.topLeft() - source.topLeft(),
                          QRegion(covered.translated(-child->pos())));
        }
    }
    const QImage soft = blurred(image, radius);
    // copy counts in device pixels: radius 4.2 gives margin 5, so at ratio 2 a 100 × 50 area is
    // cut from (10, 10) at 200 × 100.
    return soft.copy(QRectF(QPointF(margin, margin) * ratio, QSizeF(area.size()) * ratio)
                         .toRect());
}

}  // namespace lumvik
