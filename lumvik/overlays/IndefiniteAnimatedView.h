#pragma once
// The status HUD's endless spinner: either an arc whose graded mask turns once a second (flat), or
// a system-style activity indicator (native), which makes it 50 × 50. GUI thread.

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "lumvik/overlays/ActivityIndicator.h"

namespace lumvik {

class IndefiniteAnimatedView : public QWidget {
    Q_OBJECT
  public:
    explicit IndefiniteAnimatedView(QWidget* parent = nullptr);

    ActivityIndicator* activityIndicator() const { return m_activityIndicator; }
    std::optional<double> strokeThickness() const { return m_strokeThickness; }
    std::optional<QColor> strokeColor() const { return m_strokeColor; }
    std::optional<double> radius() const { return m_radius; }

    void setStrokeThickness(double thickness);
    void setStrokeColor(const QColor& color);
    // A different radius rebuilds the arc.
    void setRadius(double radius);

    // Puts the arc back in the view.
    void layoutAnimatedLayer();
    // Takes out the system indicators and the arc.
    void removeAnimationLayer();
    // A fresh, running activity indicator in that colour, hidden until the caller places it.
    void setActivityIndicatorColor(const QColor& color);

    bool hasArc() const { return m_arcShown; }
    int arcBuilds() const { return m_arcBuilds; }
    // The mask's turn in turns (0 to 1) now.
    double maskTurn() const;
    QSize sizeHint() const override;
    void sizeToFit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool holdsSystemIndicator() const;

    QPointer<ActivityIndicator> m_activityIndicator;
    std::optional<double> m_strokeThickness;
    std::optional<QColor> m_strokeColor;
    std::optional<double> m_radius;
    bool m_arcShown = true;
    int m_arcBuilds = 1;
    QElapsedTimer m_clock;
    QTimer m_frameTimer;
};

}  // namespace lumvik
