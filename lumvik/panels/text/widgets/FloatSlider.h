#pragma once
// A horizontal slider over a range of floats, as the panels' sliders are: valueChanged while
// dragging (and on clicks and keys), released when the drag ends and after a click or key that
// moved the knob. GUI thread.

#include <QSlider>

namespace lumvik {

class FloatSlider : public QSlider {
    Q_OBJECT
  public:
    FloatSlider(float minimum, float maximum, QWidget* parent = nullptr);

    float value() const;
    // Moves the knob without reporting a change; values out of range are clamped.
    void setValue(float value);
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }

  signals:
    void valueChanged(float value);
    // The user's change is over.
    void released();

  private:
    static constexpr int steps = 1000;
    float minimum_, maximum_;
    float value_;
};

}  // namespace lumvik
