#pragma once
// The toast banner's figures as pure functions and small values: sides, haptic kinds, icon presets'
// sizes and margins, the banner's width, where it stands hidden and shown, how a drag moves it,
// how its texts are arranged, and the strokes of its check mark and cross. Any thread.

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace lumvik {

enum class ToastIndicatorPresentSide { top, center, bottom };
enum class ToastIndicatorHaptic { success, warning, error, none };

struct ToastIndicatorIconPreset {
    enum Kind { done, error, custom } kind = done;
    QImage image;  // the custom icon

    static ToastIndicatorIconPreset customImage(const QImage& image) { return {custom, image}; }
    ToastIndicatorHaptic haptic() const;
};

class ToastIndicatorLayout {
  public:
    ToastIndicatorLayout() = default;
    ToastIndicatorLayout(const QSizeF& iconSize, const QMarginsF& margins)
        : m_iconSize(iconSize), m_margins(margins) {}
    static ToastIndicatorLayout forPreset(const ToastIndicatorIconPreset& preset);

    QSizeF iconSize() const { return m_iconSize; }
    // left, top, right, bottom
    QMarginsF margins() const { return m_margins; }

  private:
    QSizeF m_iconSize = QSizeF(28, 28);
    QMarginsF m_margins = QMarginsF(15, 8, 15, 8);
};

// The banner's width: the wider label times the factor, rounded half away from zero, kept between
// the least and the greatest width.
double toastAreaWidth(double widestLabel, double titleAreaFactor, double minimum, double maximum);

// The offset a drag of t (negative upwards) moves the banner by, with the downward pull (and the
// upward one at the bottom) slowed to √t and held to maximum.
double toastDragTranslation(ToastIndicatorPresentSide side, double t, double maximum);

// Where the banner stands, as a vertical translation from the window's top and a scale.
struct ToastTransform {
    double translationY = 0;
    double scale = 1;
    bool operator==(const ToastTransform&) const = default;
};
ToastTransform toastHiddenTransform(ToastIndicatorPresentSide side, double windowHeight,
                                    double bannerHeight);
ToastTransform toastVisibleTransform(ToastIndicatorPresentSide side, double windowHeight,
                                     double bannerHeight, double offset);

// How the texts stand beside the icon.
enum class ToastArrangement {
    iconCentredTitle,          // icon; centred title, up to two lines
    iconCentredTitleSubtitle,  // icon; centred title; subtitle under it
    iconLeadingTitleSubtitle,  // icon; leading title; subtitle under it
    iconOnly,
    fullWidthTitle,          // full-width title, up to two lines
    fullWidthTitleSubtitle,  // full-width title; subtitle under it
    nothing,
};
ToastArrangement toastArrangement(bool icon, bool title, bool subtitle, bool bothFit);

// Strokes of the icons, in a square of side w from its top-left corner.
QList<QPointF> toastCheckMarkPoints(double w);
QList<QList<QPointF>> toastCrossStrokes(double w);

}  // namespace lumvik
