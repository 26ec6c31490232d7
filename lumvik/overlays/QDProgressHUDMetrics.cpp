/*
 * Works out the status HUD's times, colours, sizes and positions from its arguments alone, with no
 * state kept and no widget touched. The layout runs in two stages: qdLayoutHudContents sizes the
 * box and places its contents measured from the box's top left corner, and qdPlaceHud then gives
 * the centre of that box in the view.
 */
#include "lumvik/overlays/QDProgressHUDMetrics.h"

#include <algorithm>
#include <cmath>

namespace lumvik {

double qdDisplayDuration(const std::optional<QString>& status, double minimum, double maximum) {
    // A text of 10 characters gives 0.5 + 0.6 = 1.1 s, and no text gives 0.5 s. QString counts
    // UTF-16 units, so most emoji count as two.
    const double base = 0.5 + (status ? 0.06 * status->size() : 0);
    // The maximum is applied last, so it wins if the minimum is set above it.
    return std::min(std::max(base, minimum), maximum);
}

QDStyleColors qdStyleColors(QDProgressHUDStyle style, const QDColorSettings& settings) {
    // The custom style shares black with the light one when no foreground colour is set.
    const QColor fallback = style == QDProgressHUDStyle::dark ? Qt::white : Qt::black;
    QDStyleColors colors;
    colors.text = settings.foregroundColor.value_or(fallback);
    // The image takes its own colour first, then the text's, then the fallback, so setting only
    // foregroundColor tints both.
    colors.image =
        settings.foregroundImageColor.value_or(settings.foregroundColor.value_or(fallback));
    // Only the custom style reads the background settings; light and dark keep their fixed box
    // colours whatever is set.
    switch (style) {
        case QDProgressHUDStyle::light:
            colors.hud = Qt::white;
            break;
        case QDProgressHUDStyle::dark:
            colors.hud = Qt::black;
            break;
        case QDProgressHUDStyle::custom:
            colors.hud = settings.hudBackgroundColor.value_or(settings.viewBackgroundColor);
            break;
    }
    return colors;
}

QColor qdMaskColor(QDProgressHUDMaskType mask, const QColor& backgroundLayerColor) {
    switch (mask) {
        case QDProgressHUDMaskType::custom:
            return backgroundLayerColor;
        case QDProgressHUDMaskType::black:
            return QColor::fromRgbF(0, 0, 0, 0.4f);
        // Covers none, clear and gradient, which need no flat colour.
        default:
            return Qt::transparent;
    }
}

double qdRingFittingSide(std::optional<double> radius, std::optional<double> thickness) {
    // With neither value given this is (18 + 1 + 5) × 2 = 48.
    return (radius.value_or(18) + thickness.value_or(2) / 2 + 5) * 2;
}

QDContentLayout qdLayoutHudContents(const QDContentInput& in) {
    const double labelWidth = in.hasText ? std::ceil(in.label.width()) : 0;
    const double labelHeight = in.hasText ? std::ceil(in.label.height()) : 0;
    double contentWidth = 0;
    double contentHeight = 0;
    // An image takes precedence when both flags are set, here and in the label's placing below.
    if (in.imageUsed) {
        contentWidth = std::max(labelWidth, in.image.width());
        contentHeight = in.image.height();
    } else if (in.progressUsed) {
        contentWidth = std::max(labelWidth, in.spinner.width());
        contentHeight = in.spinner.height();
    } else {
        contentWidth = std::max(labelWidth, 0.0);
    }
    const double boxWidth = 12 + contentWidth + 12;
    double boxHeight = 12 + labelHeight + contentHeight + 12;
    // The gap of 8 counts only when a text stands under an indicator, matching the 8 added to
    // labelY.
    if (in.hasText && (in.imageUsed || in.progressUsed)) boxHeight += 8;

    QDContentLayout layout;
    layout.box = QSizeF(std::max(boxWidth, in.minimumSize.width()),
                        std::max(boxHeight, in.minimumSize.height()));
    const double middleX = layout.box.width() / 2;
    // The indicator and label are centred as a group in the minimum height, but never closer than
    // 12 to the top. A 28-high image with a 20-high label and a minimum of 50 gives (50 - 28 - 8 -
    // 20) / 2 = -3, so 12 is used and the centre is 14 + 12 = 26. The label's centre is then 26 +
    // 14 + 8 + 10 = 58, in a box 80 high.
    const double centreY =
        in.hasText
            ? contentHeight / 2 +
                  std::max((in.minimumSize.height() - contentHeight - 8 - labelHeight) / 2, 12.0)
            : layout.box.height() / 2;
    layout.indicatorCentre = QPointF(middleX, centreY);
    // A text with no indicator stays in the middle of the box.
    double labelY = layout.box.height() / 2;
    if (in.imageUsed)
        labelY = centreY + in.image.height() / 2 + 8 + labelHeight / 2;
    else if (in.progressUsed)
        labelY = centreY + in.spinner.height() / 2 + 8 + labelHeight / 2;
    const QSizeF label = in.hasText ? in.label : QSizeF();
    layout.label = QRectF(QPointF(middleX - label.width() / 2, labelY - label.height() / 2), label);
    return layout;
}

QPointF qdPlaceHud(const QSizeF& view, double keyboardHeight, double statusBarHeight,
                   const QPointF& offsetFromCenter) {
    double activeHeight = view.height();
    if (keyboardHeight > 0) activeHeight += 2 * statusBarHeight;
    activeHeight -= keyboardHeight;
    // A view 800 high with a keyboard of 300 and a status bar of 20 leaves 540, so the centre is
    // at 243. The rounding down comes before the offset, which may therefore bring a fraction
    // back.
    return QPointF(view.width() / 2, std::floor(activeHeight * 0.45)) + offsetFromCenter;
}

double qdRadialGradientAlpha(double distance, double radius) {
    // Avoids dividing by zero and treats every point as lying at or beyond the edge.
    if (radius <= 0) return 0.75;
    return 0.75 * std::clamp(distance / radius, 0.0, 1.0);
}

}  // namespace lumvik
