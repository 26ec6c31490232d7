#pragma once
// A spinning activity indicator: twelve spokes in one colour, the brightest stepping round once a
// second while it animates. Hidden while stopped. Its size is its own (37 or 20 pixels by style).
// GUI thread.

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "lumvik/overlays/RZConfig.h"

namespace lumvik {

class ActivityIndicator : public QWidget {
    Q_OBJECT
  public:
    ActivityIndicator(ActivityIndicatorStyle style, const QColor& color, QWidget* parent = nullptr);

    static int sideFor(ActivityIndicatorStyle style);
    // Which spoke is brightest after the given seconds of animation.
    static int leadingSpoke(double seconds);
    static constexpr int spokes = 12;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

  signals:
    void animatingChanged(bool animating);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ActivityIndicatorStyle m_style;
    QColor m_color;
    bool m_animating = false;
    QElapsedTimer m_clock;
    QTimer m_stepTimer;
};

}  // namespace lumvik
