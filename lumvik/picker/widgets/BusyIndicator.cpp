/*
 * Draws a ring of twelve spokes and turns the brightest one by a twelfth every 80 ms, so a round
 * takes 0.96 s. The timer runs from startAnimating to stopAnimating, which also show and hide the
 * widget.
 */
#include "lumvik/picker/widgets/BusyIndicator.h"

#include <QPainter>
#include <cmath>

namespace lumvik {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    setFixedSize(36, 36);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % 12;
        update();
    });
    hide();
}

void BusyIndicator::startAnimating() {
    timer_.start();
    show();
    raise();
}

void BusyIndicator::stopAnimating() {
    timer_.stop();
    hide();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        // Steps since spoke i was brightest; adding 12 keeps it from going negative. At step 2,
        // spoke 2 has alpha 255 and spoke 3, at age 11, has 57.
        const int age = (step_ - i + 12) % 12;
        QPen pen(QColor(120, 120, 128, 255 - age * 18), 3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const double a = i * M_PI / 6;
        painter.drawLine(QPointF(std::sin(a) * 8, -std::cos(a) * 8),
                         QPointF(std::sin(a) * 15, -std::cos(a) * 15));
    }
}

}  // namespace lumvik
