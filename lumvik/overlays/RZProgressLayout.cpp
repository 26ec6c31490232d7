/*
 * Works out the HUD's rectangles by centring each on a point computed from the covered area and
 * the configuration.
 */
#include "lumvik/overlays/RZProgressLayout.h"

namespace lumvik {
namespace {

QRectF centredRect(QPointF centre, QSizeF size) {
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                  size.height());
}

}  // namespace

RZProgressLayout layoutProgressHUD(const RZConfig& config, const QSizeF& area) {
    const QPointF centre(area.width() / 2, area.height() / 2);
    RZProgressLayout layout;
    layout.indicator =
        centredRect(centre - QPointF(0, config.hudYOffset), QSizeF(config.width, config.height));
    layout.percent = layout.indicator;
    // With width 100 and hudYOffset 20 in an area 300 high, the box centres at 150 - 20 = 130 and
    // the message at 150 + 50 + 10 - 20 = 190, so a positive offset lifts both equally.
    const double messageDrop = config.width * 0.5 + 10 - config.hudYOffset;
    layout.message = centredRect(centre + QPointF(0, messageDrop), QSizeF(300, 50));
    return layout;
}

QPointF ringCentre(const RZConfig& config) {
    return QPointF(config.width * 0.5, config.width * 0.5);
}

QRectF logoRect(const RZConfig& config, const QSizeF& box) {
    return centredRect(QPointF(box.width() / 2, box.height() / 2), config.logoImageSize);
}

}  // namespace lumvik
