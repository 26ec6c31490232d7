/*
 * Draws a ring spinner whose fading tail turns with the clock, or leaves the view to a child
 * activity indicator. A timer asks for repaints while the view is visible, and each paint works
 * out the turn from the elapsed time, so late frames don't slow it down. Radius and thickness feed
 * both the painting and sizeHint, so sizeToFit belongs after them.
 */
#include "lumvik/overlays/IndefiniteAnimatedView.h"

#include <QConicalGradient>
#include <QPainter>
#include <cmath>

#include "lumvik/overlays/QDProgressHUDMetrics.h"

namespace lumvik {

IndefiniteAnimatedView::IndefiniteAnimatedView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clock.start();
    m_frameTimer.setInterval(16);
    connect(&m_frameTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void IndefiniteAnimatedView::setStrokeThickness(double thickness) {
    m_strokeThickness = thickness;
    update();
}

void IndefiniteAnimatedView::setStrokeColor(const QColor& color) {
    m_strokeColor = color;
    update();
}

void IndefiniteAnimatedView::setRadius(double radius) {
    // An equal radius returns before the arc is shown again, so after removeAnimationLayer it
    // takes layoutAnimatedLayer to bring the arc back. The first call goes through even with 18,
    // the radius drawn while none is set.
    if (m_radius && *m_radius == radius) return;
    m_radius = radius;
    m_arcShown = true;
    ++m_arcBuilds;
    update();
}

void IndefiniteAnimatedView::layoutAnimatedLayer() {
    m_arcShown = true;
    update();
}

void IndefiniteAnimatedView::removeAnimationLayer() {
    // m_activityIndicator is a QPointer, so deleting its indicator clears it and
    // holdsSystemIndicator turns false.
    for (auto* indicator : findChildren<ActivityIndicator*>(QString(), Qt::FindDirectChildrenOnly))
        delete indicator;
    m_arcShown = false;
    update();
}

void IndefiniteAnimatedView::setActivityIndicatorColor(const QColor& color) {
    delete m_activityIndicator;
    m_activityIndicator = new ActivityIndicator(ActivityIndicatorStyle::whiteLarge, color, this);
    m_activityIndicator->startAnimating();
    m_activityIndicator->hide();  // shown once placed
}

bool IndefiniteAnimatedView::holdsSystemIndicator() const {
    return m_activityIndicator != nullptr;
}

double IndefiniteAnimatedView::maskTurn() const {
    // 2750 ms gives 0.75 of a turn.
    return std::fmod(m_clock.elapsed() / 1000.0, 1.0);
}

QSize IndefiniteAnimatedView::sizeHint() const {
    const double side = holdsSystemIndicator() ? qdNativeSpinnerSide
                                               : qdRingFittingSide(m_radius, m_strokeThickness);
    return QSize(int(std::lround(side)), int(std::lround(side)));
}

void IndefiniteAnimatedView::sizeToFit() {
    const QPoint centre = geometry().center();
    resize(sizeHint());
    move(centre - QPoint(width() / 2, height() / 2));
}

void IndefiniteAnimatedView::showEvent(QShowEvent*) {
    m_frameTimer.start();
}
void IndefiniteAnimatedView::hideEvent(QHideEvent*) {
    m_frameTimer.stop();
}

void IndefiniteAnimatedView::paintEvent(QPaintEvent*) {
    if (!m_arcShown || holdsSystemIndicator()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = m_radius.value_or(18);
    const QPointF c(width() / 2.0, height() / 2.0);
    // The graded mask: the arc fades out round the circle, and the grading turns once a second.
    const QColor color = m_strokeColor.value_or(Qt::black);
    // 90 degrees is twelve o'clock, and subtracting turns the grading clockwise: a turn of 0.25
    // puts its start at 0 degrees, three o'clock.
    QConicalGradient mask(c, 90 - maskTurn() * 360);
    QColor faded = color;
    faded.setAlphaF(0);
    mask.setColorAt(0, color);
    // Full colour returns over the last 0.015 of the circle, about 5 degrees, which makes a short
    // edge between faint tail and full head.
    mask.setColorAt(0.985, faded);
    mask.setColorAt(1, color);
    QPen pen(QBrush(mask), m_strokeThickness.value_or(2));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawEllipse(c, r, r);
}

}  // namespace lumvik
