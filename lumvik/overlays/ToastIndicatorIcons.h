#pragma once
// The toast's animated icons: a check mark and a cross, each drawn by strokes that grow from their
// start when animate() runs. They draw into a square of their width. GUI thread.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>
#include <optional>

#include "lumvik/overlays/ToastIndicatorLayout.h"

class QVariantAnimation;

namespace lumvik {

class ToastIndicatorIconAnimatable {
  public:
    virtual ~ToastIndicatorIconAnimatable() = default;
    virtual void animate() = 0;
};

// One drawn stroke: its points, colour, and how much of it is drawn (0 to 1).
struct ToastIconStroke {
    QList<QPointF> points;
    std::optional<QColor> color;
    double strokeEnd = 0;
};

class ToastIndicatorIconView : public QWidget, public ToastIndicatorIconAnimatable {
    Q_OBJECT
  public:
    // The tint set on this view, else the one it inherits (the window's accent colour).
    QColor tintColor() const;
    void setTintColor(const QColor& color);
    const QList<ToastIconStroke>& strokes() const { return m_strokes; }

  protected:
    explicit ToastIndicatorIconView(QWidget* parent) : QWidget(parent) {}
    // Adds a stroke through the points and draws it from its start over the duration.
    void addStroke(const QList<QPointF>& points, double seconds);
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QColor> m_tint;
    QList<ToastIconStroke> m_strokes;
};

class ToastIndicatorIconDoneView : public ToastIndicatorIconView {
    Q_OBJECT
  public:
    explicit ToastIndicatorIconDoneView(QWidget* parent = nullptr)
        : ToastIndicatorIconView(parent) {}
    void animate() override;
};

class ToastIndicatorIconErrorView : public ToastIndicatorIconView {
    Q_OBJECT
  public:
    explicit ToastIndicatorIconErrorView(QWidget* parent = nullptr)
        : ToastIndicatorIconView(parent) {}
    void animate() override;
};

// The custom preset's icon: the image fitted in the view, not animated.
class ToastIndicatorImageIconView : public QWidget {
    Q_OBJECT
  public:
    explicit ToastIndicatorImageIconView(const QImage& image, QWidget* parent = nullptr)
        : QWidget(parent), m_image(image) {}
    const QImage& image() const { return m_image; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_image;
};

// The view a preset shows: the check mark, the red cross, or the custom image fitted.
QWidget* createToastIconView(const ToastIndicatorIconPreset& preset, QWidget* parent = nullptr);

// Plays a haptic kind; a desktop has none, so nothing happens.
void impact(ToastIndicatorHaptic haptic);

}  // namespace lumvik
