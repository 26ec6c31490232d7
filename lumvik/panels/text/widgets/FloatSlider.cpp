/*
 * Maps a float range onto an integer slider of 1000 steps, reporting the user's moves but not
 * setValue().
 */
#include "lumvik/panels/text/widgets/FloatSlider.h"

#include <QSignalBlocker>
#include <cmath>

namespace lumvik {

FloatSlider::FloatSlider(float minimum, float maximum, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), minimum_(minimum), maximum_(maximum), value_(minimum) {
    QSlider::setRange(0, steps);
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        value_ = minimum_ + (maximum_ - minimum_) * static_cast<float>(position) / steps;
        emit valueChanged(value_);
        // With no drag in progress, sliderReleased won't follow, so a click or key ends its change
        // here.
        if (!isSliderDown()) emit released();
    });
    connect(this, &QSlider::sliderReleased, this, &FloatSlider::released);
}

float FloatSlider::value() const {
    return value_;
}

void FloatSlider::setValue(float value) {
    if (!std::isfinite(value)) value = minimum_;
    // Keeps the exact value: over 0 to 1, 0.12345 puts the knob at 123 but value() still returns
    // 0.12345.
    value_ = std::clamp(value, minimum_, maximum_);
    const QSignalBlocker block(this);
    const float span = maximum_ - minimum_;
    QSlider::setValue(span > 0 ? static_cast<int>(std::lround((value_ - minimum_) / span * steps))
                               : 0);
}

}  // namespace lumvik
