#pragma once
// The status HUD's plain views: the touch-catching control view that covers its host, the dimming
// view with its mask look, and the translucent rounded box. Thin; the HUD sets them up. GUI thread.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

#include "lumvik/overlays/RadialGradientLayer.h"
#include "lumvik/overlays/ScaleFadeEffect.h"

namespace lumvik {

// Reports every press on it; lets presses through when it takes no touches.
class QDControlView : public QWidget {
    Q_OBJECT
  public:
    explicit QDControlView(QWidget* parent = nullptr);
    void setTakesTouches(bool takes);
    bool takesTouches() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

  signals:
    void touchedDown(QPoint position);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};

// The dimming between the box and the application: a colour, or the radial gradient.
class QDDimmingView : public QWidget {
    Q_OBJECT
  public:
    explicit QDDimmingView(QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Shown at this alpha while the HUD fades.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    std::optional<RadialGradientLayer>& gradientLayer() { return m_gradient; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_color = Qt::transparent;
    double m_alpha = 0;
    std::optional<RadialGradientLayer> m_gradient;
};

// The box: a rounded, translucent panel (the desktop's stand-in for a blur) that grows, shrinks
// and fades through its effect.
class QDBoxView : public QWidget {
    Q_OBJECT
  public:
    explicit QDBoxView(QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    void setBorderColor(const QColor& color);
    void setBorderWidth(double width);
    // What the box covers, blurred, drawn under its colour.
    void setBackdrop(const QImage& backdrop);
    const QImage& backdrop() const { return m_backdrop; }
    ScaleFadeEffect* effect() const { return m_effect; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_color = Qt::transparent;
    double m_cornerRadius = 14;
    QColor m_borderColor = Qt::transparent;
    double m_borderWidth = 0;
    QImage m_backdrop;
    ScaleFadeEffect* m_effect;
};

}  // namespace lumvik
