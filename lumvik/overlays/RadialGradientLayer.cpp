/*
 * Paints a radial dimming over its frame, around a centre set separately; an empty frame draws
 * nothing.
 */
#include "lumvik/overlays/RadialGradientLayer.h"

#include <QRadialGradient>
#include <algorithm>

namespace lumvik {

void RadialGradientLayer::draw(QPainter& painter) const {
    // A 400 by 300 frame gives radius 300; with the gradient centred, the corners are 250 away and
    // reach alpha 0.625.
    const double radius = std::min(m_frame.width(), m_frame.height());
    if (radius <= 0) return;
    QRadialGradient gradient(m_gradientCenter, radius);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.75f));
    gradient.setSpread(QGradient::PadSpread);  // the end colour reaches past the end circle
    painter.fillRect(m_frame, gradient);
}

}  // namespace lumvik
