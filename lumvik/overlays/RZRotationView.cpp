#include "lumvik/overlays/RZRotationView.h"

#include <QPainter>
#include <numbers>

#include "lumvik/overlays/RZProgressLayout.h"

namespace lumvik {

RZRotationView::RZRotationView(const RZConfig& config, QWidget* parent, MediaClock clock)
    : RZProgressBaseView(config, parent),
      m_radialLayer(new AnimationLayer(this, std::move(clock))),
      m_logo(config.logoImage.value_or(QImage())) {
    // Repaints only while the ring is seen turning, and only the ring: each frame repaints what
    // lies beneath it too, the editor's preview among them, while an import or export works.
    m_frameTimer.setInterval(16);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        if (isVisible() && !m_radialLayer->isPaused() && m_radialLayer->hasRunningAnimations())
            update(ringBounds());
    });
    setup();
}

void RZRotationView::setup() {
    RZProgressBaseView::setup();
    m_radialLayer->makeAnimationsPersistent();
    drawRadialLayer();
    startRotation();
}

void RZRotationView::drawRadialLayer() {
    m_centre = lumvik::ringCentre(m_config);
    m_radius = m_config.circleRadius * 2 / 2;
    m_stroke = m_config.circleBorderColor;
    m_lineWidth = m_config.circleBorderWidth;
    m_strokeEnd = m_config.circleArcPercentage;
    m_radialLayer->makeAnimationsPersistent();
}

void RZRotationView::startRotation() {
    BasicAnimation turn;
    turn.keyPath = rotationAnimationKeyPath;
    turn.byValue = 2 * std::numbers::pi;
    turn.duration = m_config.circleAnimationDuration;
    turn.repeatCount = BasicAnimation::repeatForever;
    m_radialLayer->addAnimation(turn, rotationAnimationKey);
    m_frameTimer.start();
}

double RZRotationView::currentAngle() const {
    return m_radialLayer->presentationValue(rotationAnimationKeyPath, 0);
}

QRect RZRotationView::ringBounds() const {
    const double reach = m_radius + m_lineWidth;  // the round caps and antialiasing included
    return QRectF(m_centre.x() - reach, m_centre.y() - reach, 2 * reach, 2 * reach)
        .toAlignedRect();
}

QRectF RZRotationView::logoRect() const {
    return lumvik::logoRect(m_config, size());
}

void RZRotationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBox(painter);
    if (!m_logo.isNull()) painter.drawImage(logoRect(), m_logo);

    QPen pen(m_stroke, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(m_centre.x() - m_radius, m_centre.y() - m_radius, 2 * m_radius,
                        2 * m_radius);
    // Qt counts angles anticlockwise in sixteenths of a degree; the ring turns clockwise.
    const double startDegrees = -currentAngle() * 180 / std::numbers::pi;
    const double spanDegrees = -m_strokeEnd * 360;
    painter.drawArc(circle, qRound(startDegrees * 16), qRound(spanDegrees * 16));
}

}  // namespace lumvik
