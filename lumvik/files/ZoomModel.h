#pragma once
// The image viewer's zoom: a scale between half and double size, and the insets that keep content
// narrower or lower than the view centred. Plain value, any thread.

#include <QMarginsF>
#include <QSizeF>

namespace lumvik::files {

class ZoomModel {
  public:
    static constexpr double minimumZoomScale = 0.5;
    static constexpr double maximumZoomScale = 2.0;

    double zoomScale() const { return zoomScale_; }
    // Clamped to [minimumZoomScale, maximumZoomScale]; returns the scale in force.
    double setZoomScale(double scale);
    double zoomBy(double factor) { return setZoomScale(zoomScale_ * factor); }

    // At scale 1 the content is the view's size; it grows and shrinks with the scale.
    QSizeF contentSize(QSizeF viewSize) const { return viewSize * zoomScale_; }
    // Half the free room on each side where the content is smaller than the view, else 0.
    static QMarginsF centringInsets(QSizeF viewSize, QSizeF contentSize);

  private:
    double zoomScale_ = 1.0;
};

}  // namespace lumvik::files
