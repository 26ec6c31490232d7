/*
 * Computes the toast banner's measures from its arguments alone, with y growing downwards and no
 * state kept between calls. The hidden and visible transforms are the two ends of a slide for one
 * side, so they must agree on the same window and banner heights. A drag offset is a distance to
 * add to the visible position, not a position itself.
 */
#include "lumvik/overlays/ToastIndicatorLayout.h"

#include <algorithm>
#include <cmath>

namespace lumvik {
namespace {

// The window's safe-area insets: none on a desktop window.
constexpr double topInset = 0;
constexpr double bottomInset = 0;

}  // namespace

ToastIndicatorHaptic ToastIndicatorIconPreset::haptic() const {
    return kind == error ? ToastIndicatorHaptic::error : ToastIndicatorHaptic::success;
}

// A custom image leaves the switch and takes the default layout, 28 by 28 with side margins of 15.
ToastIndicatorLayout ToastIndicatorLayout::forPreset(const ToastIndicatorIconPreset& preset) {
    switch (preset.kind) {
        case ToastIndicatorIconPreset::done:
            return ToastIndicatorLayout(QSizeF(24, 24), QMarginsF(15, 8, 15, 8));
        case ToastIndicatorIconPreset::error:
            return ToastIndicatorLayout(QSizeF(14, 14), QMarginsF(19, 8, 19, 8));
        case ToastIndicatorIconPreset::custom:
            break;
    }
    return ToastIndicatorLayout();
}

// With factor 2.5 and limits 196 and 260, a label of 90 gives 225, one of 40 gives 196 and one of
// 200 gives 260. The maximum is applied last, so it wins if the limits cross.
double toastAreaWidth(double widestLabel, double titleAreaFactor, double minimum, double maximum) {
    const double width = std::round(widestLabel * titleAreaFactor);
    return std::min(std::max(width, minimum), maximum);
}

// At the top, t = -30 moves the banner by -30, while t = 100 moves it by 10, and a maximum of 60
// is reached at t = 3600. The bottom mirrors this.
double toastDragTranslation(ToastIndicatorPresentSide side, double t, double maximum) {
    if (t == 0) return 0;
    switch (side) {
        case ToastIndicatorPresentSide::top:
            return t < 0 ? t : std::min(std::sqrt(t), maximum);
        case ToastIndicatorPresentSide::bottom:
            return t < 0 ? -std::min(std::sqrt(-t), maximum) : t;
        case ToastIndicatorPresentSide::center:
            return t < 0 ? -std::sqrt(-t) : std::min(std::sqrt(t), maximum);
    }
    return 0;
}

ToastTransform toastHiddenTransform(ToastIndicatorPresentSide side, double windowHeight,
                                    double bannerHeight) {
    switch (side) {
        case ToastIndicatorPresentSide::top:
            return {-(topInset + 50), 1};
        case ToastIndicatorPresentSide::center:
            // The centre is already at its final height and differs from the visible state in
            // scale alone.
            return {windowHeight / 2 - bannerHeight / 2, 0.9};
        case ToastIndicatorPresentSide::bottom:
            return {windowHeight + bottomInset + 50, 1};
    }
    return {};
}

ToastTransform toastVisibleTransform(ToastIndicatorPresentSide side, double windowHeight,
                                     double bannerHeight, double offset) {
    const double inset = std::max(topInset, 20.0);
    switch (side) {
        case ToastIndicatorPresentSide::top:
            // With no offset the top lands at 20 - 3 = 17. A positive offset pushes the banner
            // further into the window from either edge; the centre ignores it.
            return {inset - 3 + offset, 1};
        case ToastIndicatorPresentSide::center:
            return {windowHeight / 2 - bannerHeight / 2, 1};
        case ToastIndicatorPresentSide::bottom:
            // The bottom side measures with the top inset too.
            return {windowHeight - inset - 3 - bannerHeight - offset, 1};
    }
    return {};
}

// A subtitle without a title is not arranged, and bothFit matters just when icon, title and
// subtitle are all there.
ToastArrangement toastArrangement(bool icon, bool title, bool subtitle, bool bothFit) {
    if (!title) return icon ? ToastArrangement::iconOnly : ToastArrangement::nothing;
    if (!icon)
        return subtitle ? ToastArrangement::fullWidthTitleSubtitle
                        : ToastArrangement::fullWidthTitle;
    if (!subtitle) return ToastArrangement::iconCentredTitle;
    return bothFit ? ToastArrangement::iconCentredTitleSubtitle
                   : ToastArrangement::iconLeadingTitleSubtitle;
}

QList<QPointF> toastCheckMarkPoints(double w) {
    return {QPointF(0.196 * w, 0.527 * w), QPointF(0.47 * w, 0.777 * w),
            QPointF(0.99 * w, 0.25 * w)};
}

// The diagonals are separate strokes, so no line joins the end of one to the start of the other.
QList<QList<QPointF>> toastCrossStrokes(double w) {
    return {{QPointF(0, 0), QPointF(w, w)}, {QPointF(0, w), QPointF(w, 0)}};
}

}  // namespace lumvik
