#pragma once
// The progress HUD's spinning ring: an arc of circleArcPercentage of a circle, drawn round
// (width/2, width/2) of the box, turning clockwise once every circleAnimationDuration seconds for
// as long as its rotation animation is on its layer. The turn lives on radialLayer, whose
// animations survive the application going to the background. GUI thread.

#include <QImage>
#include <QTimer>

#include "lumvik/overlays/AnimationLayer.h"
#include "lumvik/overlays/RZProgressBaseView.h"

namespace lumvik {

class RZRotationView : public RZProgressBaseView {
    Q_OBJECT
  public:
    explicit RZRotationView(const RZConfig& config, QWidget* parent = nullptr,
                            MediaClock clock = currentMediaTime);

    const QString rotationAnimationKeyPath = QStringLiteral("transform.rotation");
    const QString rotationAnimationKey = QStringLiteral("rotation");

    AnimationLayer* radialLayer() const { return m_radialLayer; }
    // The ring's turn in radians now, clockwise from the right-hand side of the circle.
    double currentAngle() const;
    QPointF ringCentre() const { return m_centre; }
    const QImage& logoImage() const { return m_logo; }
    QRectF logoRect() const;
    // What a frame of the turn repaints: the ring with its caps.
    QRect ringBounds() const;

    virtual void drawRadialLayer();
    virtual void startRotation();

  protected:
    void setup() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    AnimationLayer* m_radialLayer;
    QImage m_logo;
    QTimer m_frameTimer;
    // The arc as drawn: centre, radius, colour, width and how much of the circle.
    QPointF m_centre;
    double m_radius = 0;
    QColor m_stroke;
    double m_lineWidth = 0;
    double m_strokeEnd = 1;
};

}  // namespace lumvik
