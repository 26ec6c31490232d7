#pragma once
// The gradient dimming of the status HUD: clear at its centre, black at alpha 0.75 at the distance
// of the smaller side of its bounds and beyond. Drawn by the dimming view; GUI thread.

#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace lumvik {

class RadialGradientLayer {
  public:
    QPointF gradientCenter() const { return m_gradientCenter; }
    void setGradientCenter(const QPointF& centre) { m_gradientCenter = centre; }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }

    void draw(QPainter& painter) const;

  private:
    QPointF m_gradientCenter;
    QRectF m_frame;
};

}  // namespace lumvik
