#pragma once
// The status HUD's figures as pure functions: how long an image show stays, the colours of each
// style, the size of the box and where its contents and the box itself stand, the indicators'
// sizes and the gradient mask. Any thread.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "lumvik/overlays/QDProgressHUDTypes.h"

namespace lumvik {

// 0.5 s plus 0.06 s a character, kept between the least and the greatest display time.
double qdDisplayDuration(const std::optional<QString>& status, double minimum, double maximum);

struct QDStyleColors {
    QColor text;
    QColor image;
    QColor hud;
};

struct QDColorSettings {
    std::optional<QColor> foregroundColor;
    std::optional<QColor> foregroundImageColor;
    std::optional<QColor> hudBackgroundColor;
    QColor viewBackgroundColor = Qt::transparent;  // the HUD view's own background
};

QDStyleColors qdStyleColors(QDProgressHUDStyle style, const QDColorSettings& settings);

// The dimming colour of a mask (the gradient mask draws its own layer and leaves this alone).
QColor qdMaskColor(QDProgressHUDMaskType mask, const QColor& backgroundLayerColor);

// Fitting side of the ring views and of the flat spinner: 2 × (radius + thickness / 2 + 5).
double qdRingFittingSide(std::optional<double> radius, std::optional<double> thickness);
// The spinner holding a system activity indicator is 50 × 50 whatever its radius.
inline constexpr double qdNativeSpinnerSide = 50;

// What the box holds, for laying it out.
struct QDContentInput {
    QSizeF label;  // the status text's measured size (empty without a text)
    bool hasText = false;
    bool imageUsed = false;
    bool progressUsed = false;
    QSizeF image;    // the image view's size
    QSizeF spinner;  // the spinner's (or ring's) size
    QSizeF minimumSize = QSizeF(50, 50);
};

struct QDContentLayout {
    QSizeF box;
    QPointF indicatorCentre;  // spinner, ring and image
    QRectF label;
};

QDContentLayout qdLayoutHudContents(const QDContentInput& input);

// Centre of the box in a HUD view of the given size: 45 percent down the height left above the
// keyboard (the status bar counted twice while a keyboard is up), shifted by the offset.
QPointF qdPlaceHud(const QSizeF& view, double keyboardHeight, double statusBarHeight,
                   const QPointF& offsetFromCenter = {});

// Alpha of the gradient mask at a distance from its centre: clear at the centre, 0.75 at the
// radius (the smaller side of the layer) and beyond.
double qdRadialGradientAlpha(double distance, double radius);

}  // namespace lumvik
