#pragma once
// Where the progress HUD's parts stand, worked out from the configuration and the size of the area
// it covers. Pure functions; any thread.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "lumvik/overlays/RZConfig.h"

namespace lumvik {

struct RZProgressLayout {
    QRectF indicator;  // the indicator box, in the covered area
    QRectF percent;    // the percentage text: the same box, so it stands inside the ring
    QRectF message;    // the one-line message under the box
};

RZProgressLayout layoutProgressHUD(const RZConfig& config, const QSizeF& area);

// Centre of the ring inside the indicator box: half the width from the left and from the top, so
// the box's centre only when the box is square.
QPointF ringCentre(const RZConfig& config);

// The logo's place inside the indicator box: centred, at the logo size.
QRectF logoRect(const RZConfig& config, const QSizeF& box);

}  // namespace lumvik
