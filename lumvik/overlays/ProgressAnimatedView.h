#pragma once
// A ring drawn from the top, clockwise, up to a fraction of the circle: the status HUD's progress
// ring and its faint full background ring. Its ring layer is rebuilt when the radius changes and
// then draws the whole circle until a stroke end is set again. GUI thread.

#include <QColor>
#include <QWidget>
#include <optional>

namespace lumvik {

class ProgressAnimatedView : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressAnimatedView(QWidget* parent = nullptr);

    std::optional<double> radius() const { return m_radius; }
    std::optional<double> strokeThickness() const { return m_strokeThickness; }
    std::optional<QColor> strokeColor() const { return m_strokeColor; }
    std::optional<double> strokeEnd() const { return m_strokeEnd; }

    void setStrokeThickness(double thickness);
    void setStrokeColor(const QColor& color);
    void setStrokeEnd(double end);
    // A different radius rebuilds the ring layer; the same radius changes nothing.
    void setWithRadius(double radius);

    // The ring layer as drawn: its frame in the view and how much of the circle it draws.
    QRectF ringLayerFrame() const;
    double ringLayerStrokeEnd() const { return m_layerStrokeEnd; }
    int ringLayerBuilds() const { return m_layerBuilds; }

    QSize sizeHint() const override;
    // Sizes the view to its fitting size, keeping its centre.
    void sizeToFit();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuildLayer();

    std::optional<double> m_radius;
    std::optional<double> m_strokeThickness;
    std::optional<QColor> m_strokeColor;
    std::optional<double> m_strokeEnd;
    double m_layerStrokeEnd = 1;
    int m_layerBuilds = 0;
};

}  // namespace lumvik
