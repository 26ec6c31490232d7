/*
 * Draws a ring of fading spokes whose brightest one is computed from the time since
 * startAnimating. The timer only asks for repaints, so a late tick makes the ring skip ahead
 * rather than slow down. Starting and stopping keep the flag, timer and visibility in step, and
 * signal only real changes.
 */
#include "lumvik/overlays/ActivityIndicator.h"

#include <QPainter>
#include <cmath>

namespace lumvik {

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style, const QColor& color,
                                     QWidget* parent)
    : QWidget(parent), m_style(style), m_color(color) {
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stepTimer.setInterval(1000 / spokes);
    connect(&m_stepTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    hide();
}

int ActivityIndicator::sideFor(ActivityIndicatorStyle style) {
    return style == ActivityIndicatorStyle::whiteLarge ? 37 : 20;
}

int ActivityIndicator::leadingSpoke(double seconds) {
    // Half a second gives 6, and a full second wraps from 12 to 0.
    return int(std::floor(seconds * spokes)) % spokes;
}

QSize ActivityIndicator::sizeHint() const {
    return QSize(sideFor(m_style), sideFor(m_style));
}

void ActivityIndicator::startAnimating() {
    if (m_animating) return;
    m_animating = true;
    m_clock.start();
    m_stepTimer.start();
    show();
    emit animatingChanged(true);
}

void ActivityIndicator::stopAnimating() {
    if (!m_animating) return;
    m_animating = false;
    m_stepTimer.stop();
    hide();
    emit animatingChanged(false);
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = width();
    const double spokeWidth = side * 0.09;
    const int lead = leadingSpoke(m_clock.isValid() ? m_clock.elapsed() / 1000.0 : 0);
    painter.translate(side / 2, side / 2);
    for (int i = 0; i < spokes; ++i) {
        // Spokes trail the leading one, fading as they fall behind.
        const int behind = (lead - i + spokes) % spokes;
        QColor spoke = m_color;
        // Alpha falls evenly to a quarter at the last spoke: 9 behind gives 1 - 0.75 * 9 / 11,
        // about 0.39 of the colour's own alpha.
        spoke.setAlphaF(m_color.alphaF() * (1.0 - 0.75 * behind / double(spokes - 1)));
        QPen pen(spoke, spokeWidth);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        // The quarter turn back puts spoke 0 at the top, with later ones following clockwise.
        painter.rotate(i * 360.0 / spokes - 90);
        painter.drawLine(QPointF(side * 0.24, 0), QPointF(side * 0.45, 0));
        painter.restore();
    }
}

}  // namespace lumvik
