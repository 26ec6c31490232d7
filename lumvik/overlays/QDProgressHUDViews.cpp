/*
 * Implements the three layers of the HUD as widgets that hold a few values and repaint when a
 * setter changes them. The control view deals with the mouse, the dimming view paints a colour or
 * gradient at a variable alpha, and the box view paints a rounded panel. None of them decides when
 * to show or fade; their owner drives them through the setters.
 */
#include "lumvik/overlays/QDProgressHUDViews.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumvik {

QDControlView::QDControlView(QWidget* parent) : QWidget(parent) {}

void QDControlView::setTakesTouches(bool takes) {
    // The attribute has the opposite sense: while it is set, Qt hands mouse events to whatever
    // lies beneath, and the view's children get none either.
    setAttribute(Qt::WA_TransparentForMouseEvents, !takes);
}

void QDControlView::mousePressEvent(QMouseEvent* event) {
    emit touchedDown(event->position().toPoint());
    // Accepting the press stops Qt from passing it on to the parent widget.
    event->accept();
}

bool QDControlView::event(QEvent* event) {
    // While it takes touches, nothing under it gets the mouse or the wheel.
    switch (event->type()) {
        // Presses are not listed, because they must go through QWidget::event to reach
        // mousePressEvent.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
    }
}

QDDimmingView::QDDimmingView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QDDimmingView::setColor(const QColor& color) {
    m_color = color;
    update();
}

void QDDimmingView::setAlpha(double alpha) {
    m_alpha = alpha;
    update();
}

void QDDimmingView::paintEvent(QPaintEvent*) {
    // The alpha starts at 0, so the view paints nothing until setAlpha raises it.
    if (m_alpha <= 0) return;
    QPainter painter(this);
    painter.setOpacity(m_alpha);
    // A gradient replaces the colour altogether. Setting it through gradientLayer() schedules no
    // repaint by itself, unlike the setters.
    if (m_gradient)
        m_gradient->draw(painter);
    else
        painter.fillRect(rect(), m_color);
}

QDBoxView::QDBoxView(QWidget* parent) : QWidget(parent), m_effect(new ScaleFadeEffect(this)) {
    // The widget takes ownership of the effect, and setting another one would delete the object
    // m_effect points to.
    setGraphicsEffect(m_effect);
    setAccessibleName("HUD View");
}

void QDBoxView::setColor(const QColor& color) {
    m_color = color;
    update();
}

void QDBoxView::setBackdrop(const QImage& backdrop) {
    m_backdrop = backdrop;
    update();
}

void QDBoxView::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    update();
}

void QDBoxView::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void QDBoxView::setBorderWidth(double width) {
    m_borderWidth = width;
    update();
}

void QDBoxView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A stroke is centred on its path, so half the border width is taken off each side; a border
    // of 2 moves the path in by 1 and stays inside the widget.
    const double inset = m_borderWidth / 2;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius,
                        m_cornerRadius);
    // An opaque colour would hide the backdrop, so it is skipped then. The clip rounds the image's
    // corners and is undone before the border, whose outer half lies outside the path.
    if (!m_backdrop.isNull() && m_color.alpha() < 255) {
        painter.save();
        painter.setClipPath(path);
        painter.drawImage(QRectF(rect()), m_backdrop);
        painter.restore();
    }
    painter.fillPath(path, m_color);
    if (m_borderWidth > 0) painter.strokePath(path, QPen(m_borderColor, m_borderWidth));
}

}  // namespace lumvik
