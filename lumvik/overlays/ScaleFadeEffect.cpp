/*
 * Redraws a widget from a pixmap when it is scaled or faded, and directly when it is neither. The
 * setters ask for a repaint only when the value changes.
 */
#include "lumvik/overlays/ScaleFadeEffect.h"

#include <QPainter>

namespace lumvik {

void ScaleFadeEffect::setScale(double scale) {
    if (scale == m_scale) return;
    m_scale = scale;
    update();
}

void ScaleFadeEffect::setOpacity(double opacity) {
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    update();
}

void ScaleFadeEffect::draw(QPainter* painter) {
    if (m_opacity <= 0) return;
    if (m_scale == 1 && m_opacity >= 1) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QRectF bounds = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Shifting the centre to the origin and back keeps it fixed: at scale 0.5 with the centre at
    // 100, x 80 lands on 90.
    painter->translate(bounds.center());
    painter->scale(m_scale, m_scale);
    painter->translate(-bounds.center());
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace lumvik
