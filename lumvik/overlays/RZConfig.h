#pragma once
// The progress HUD's look: one process-wide value (RZProgress::currentConfig()) that callers change
// field by field before a show. Sizes are in device-independent pixels. Plain value; the shared
// one is read and written on the GUI thread.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

namespace lumvik {

// Which indicator the HUD shows; the raw values are the stored ones.
enum class HudType { activityIndicator = 0, radial = 1 };

// The HUD type of a raw value, or nothing for a value that names none.
std::optional<HudType> hudTypeFromRawValue(int rawValue);

// Size classes of the spinning activity indicator; the colour comes from the configuration.
enum class ActivityIndicatorStyle { whiteLarge = 0, white = 1, gray = 2 };

// Status bar look, kept for callers that set it; a desktop window has no status bar.
enum class StatusBarStyle { defaultStyle = 0, lightContent = 1, darkContent = 3 };

struct RZConfig {
    double width = 110;
    double height = 110;
    ActivityIndicatorStyle activityIndicatorStyle = ActivityIndicatorStyle::whiteLarge;
    QColor activityIndicatorColor = QColor(0, 0, 0);
    QColor hudColor = QColor(0, 0, 0, 0);
    double cornerRadius = 16;
    QColor backgroundColor = QColor::fromRgbF(0, 0, 0, 0.75f);
    StatusBarStyle preferredStatusBarStyle = StatusBarStyle::defaultStyle;
    bool prefersStatusBarHidden = false;
    double fadeInAnimationDuration = 0.2;
    double fadeOutAnimationDuration = 0.25;
    double hudYOffset = 15;
    HudType hudType = HudType::radial;
    QString message;
    double circleRadius = 40;
    double circleBorderWidth = 5;
    QColor circleBorderColor = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);  // dark grey
    double circleAnimationDuration = 0.9;
    double circleArcPercentage = 0.85;
    std::optional<QImage> logoImage;
    QSizeF logoImageSize = QSizeF(40, 40);
};

}  // namespace lumvik
