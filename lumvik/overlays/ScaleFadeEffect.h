#pragma once
// Draws a widget (with its children) scaled about its centre and at an opacity: the grow, shrink
// and fade of the overlays' boxes and banners. GUI thread.

#include <QGraphicsEffect>

namespace lumvik {

class ScaleFadeEffect : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
  public:
    explicit ScaleFadeEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}

    double scale() const { return m_scale; }
    void setScale(double scale);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

  protected:
    void draw(QPainter* painter) override;

  private:
    double m_scale = 1;
    double m_opacity = 1;
};

}  // namespace lumvik
