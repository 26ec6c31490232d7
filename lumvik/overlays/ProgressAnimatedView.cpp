/*
 * Draws one arc of a ring from a radius, a thickness, a colour and an end fraction. The end is
 * kept twice, as last set and as drawn, and a new radius resets only the drawn one. Callers
 * therefore set the stroke end after the radius, and call sizeToFit after radius and thickness,
 * since the setters only ask for a repaint.
 */
#include "lumvik/overlays/ProgressAnimatedView.h"

#include <QPainter>
#include <cmath>

#include "lumvik/overlays/QDProgressHUDMetrics.h"

namespace lumvik {

ProgressAnimatedView::ProgressAnimatedView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressAnimatedView::setStrokeThickness(double thickness) {
    m_strokeThickness = thickness;
    update();
}

void ProgressAnimatedView::setStrokeColor(const QColor& color) {
    m_strokeColor = color;
    update();
}

void ProgressAnimatedView::setStrokeEnd(double end) {
    m_strokeEnd = end;
    m_layerStrokeEnd = end;
    update();
}

void ProgressAnimatedView::setWithRadius(double radius) {
    if (m_radius && *m_radius == radius) return;
    m_radius = radius;
    rebuildLayer();
}

void ProgressAnimatedView::rebuildLayer() {
    // After setStrokeEnd(0.3) and a new radius, strokeEnd() still gives 0.3 while the whole ring
    // is drawn.
    m_layerStrokeEnd = 1;
    ++m_layerBuilds;
    update();
}

QRectF ProgressAnimatedView::ringLayerFrame() const {
    const double side = qdRingFittingSide(m_radius, m_strokeThickness);
    return QRectF(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
}

QSize ProgressAnimatedView::sizeHint() const {
    const int side = int(std::lround(qdRingFittingSide(m_radius, m_strokeThickness)));
    return QSize(side, side);
}

void ProgressAnimatedView::sizeToFit() {
    const QPoint centre = geometry().center();
    resize(sizeHint());
    move(centre - QPoint(width() / 2, height() / 2));
}

void ProgressAnimatedView::paintEvent(QPaintEvent*) {
    // There is no default colour, unlike radius and thickness: until one is set, nothing is
    // painted.
    if (!m_strokeColor || m_layerStrokeEnd <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = m_radius.value_or(18);
    QPen pen(*m_strokeColor, m_strokeThickness.value_or(2));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    // An end of 0.25 spans -1440 sixteenths of a degree, from twelve to three o'clock; ends above
    // 1 are held to one full turn.
    const QPointF c = ringLayerFrame().center();
    // From the top, clockwise (Qt's angles run anticlockwise from three o'clock).
    painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90 * 16,
                    -int(std::lround(std::min(m_layerStrokeEnd, 1.0) * 360 * 16)));
}

}  // namespace lumvik
