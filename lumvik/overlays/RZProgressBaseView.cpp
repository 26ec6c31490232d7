/*
 * Draws the rounded box behind the ring or spinner. Radius and colour keep their defaults until
 * setup() copies them from the configuration, so a subclass must run it before the first paint.
 */
#include "lumvik/overlays/RZProgressBaseView.h"

#include <QPainter>

namespace lumvik {

RZProgressBaseView::RZProgressBaseView(const RZConfig& config, QWidget* parent)
    : QWidget(parent), m_config(config) {}

void RZProgressBaseView::setup() {
    m_cornerRadius = m_config.cornerRadius;
    m_boxColor = m_config.hudColor;
}

QPainterPath RZProgressBaseView::boxPath() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    return path;
}

void RZProgressBaseView::paintBox(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(boxPath());
    painter.fillPath(boxPath(), m_boxColor);
}

}  // namespace lumvik
