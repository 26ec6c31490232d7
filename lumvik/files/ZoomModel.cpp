/*
 * Keeps the zoom scale within its limits and computes the margins that centre content smaller than
 * the view.
 */
#include "lumvik/files/ZoomModel.h"

#include <algorithm>

namespace lumvik::files {

double ZoomModel::setZoomScale(double scale) {
    zoomScale_ = std::clamp(scale, minimumZoomScale, maximumZoomScale);
    return zoomScale_;
}

// A view 300 wide with content 200 wide gets 50 left and right; content 300 wide or more gets 0.
QMarginsF ZoomModel::centringInsets(QSizeF view, QSizeF content) {
    const double h = content.width() < view.width() ? (view.width() - content.width()) * 0.5 : 0;
    const double v =
        content.height() < view.height() ? (view.height() - content.height()) * 0.5 : 0;
    return QMarginsF(h, v, h, v);
}

}  // namespace lumvik::files
