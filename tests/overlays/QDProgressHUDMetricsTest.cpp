/*
 * Checks the arithmetic and lookups behind the status HUD without showing a widget: how long a
 * text stays, which colours a style and mask give, how large the box is and where it stands.
 * Inputs go into plain functions and the results are compared with numbers worked out by hand. The
 * last test also paints the radial gradient into an image and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <limits>

#include "lumvik/overlays/QDProgressHUDMetrics.h"
#include "lumvik/overlays/QDProgressHUDTypes.h"
#include "lumvik/overlays/RadialGradientLayer.h"

namespace lumvik {
namespace {

// As a maximum, infinity leaves the duration uncapped.
constexpr double never = std::numeric_limits<double>::infinity();

// The expected time is 0.5 s plus 0.06 s per character, raised to the minimum and then cut to the
// maximum: 100 characters give 6.5 s and "Saved" gives 0.8 s. Without a text the minimum is used.
// The maximum is applied last, so a minimum of 5 with a maximum of 2 gives 2.
TEST(QDProgressHUDMetricsTest, DisplayDurationFollowsTheText) {
    const struct {
        std::optional<QString> status;
        double minimum, maximum, seconds;
    } cases[] = {
        {QString(100, 'x'), 5, never, 6.5},
        {std::nullopt, 5, never, 5},
        {QString("Saved"), 0, never, 0.8},
        {QString(100, 'x'), 5, 2, 2},
        {std::nullopt, 5, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(qdDisplayDuration(c.status, c.minimum, c.maximum), c.seconds, 1e-9)
            << c.status.value_or("(none)").size() << " " << c.maximum;
}

// The first colour setting replaces the text colour and also the image colour, unless the second
// gives the image its own. The third and fourth matter for the box in the custom style, where the
// third wins over the fourth; with neither, the box is transparent.
TEST(QDProgressHUDMetricsTest, StyleColours) {
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), grey(90, 90, 90);
    const struct {
        QDProgressHUDStyle style;
        QDColorSettings settings;
        QColor text, image, hud;
    } cases[] = {
        {QDProgressHUDStyle::light, {}, Qt::black, Qt::black, Qt::white},
        {QDProgressHUDStyle::dark, {}, Qt::white, Qt::white, Qt::black},
        {QDProgressHUDStyle::custom, {}, Qt::black, Qt::black, Qt::transparent},
        {QDProgressHUDStyle::dark, {red, {}, {}, {}}, red, red, Qt::black},
        {QDProgressHUDStyle::light, {red, green, {}, {}}, red, green, Qt::white},
        {QDProgressHUDStyle::custom, {{}, {}, blue, grey}, Qt::black, Qt::black, blue},
        {QDProgressHUDStyle::custom, {{}, {}, {}, grey}, Qt::black, Qt::black, grey},
    };
    for (const auto& c : cases) {
        const QDStyleColors colors = qdStyleColors(c.style, c.settings);
        EXPECT_EQ(colors.text, c.text) << int(c.style);
        EXPECT_EQ(colors.image, c.image) << int(c.style);
        EXPECT_EQ(colors.hud, c.hud) << int(c.style);
    }
}

TEST(QDProgressHUDMetricsTest, MaskColoursAndRawValues) {
    const QColor custom(10, 20, 30, 40);
    EXPECT_EQ(qdMaskColor(QDProgressHUDMaskType::custom, custom), custom);
    // The custom colour is passed for the other masks too and must be ignored there.
    EXPECT_EQ(qdMaskColor(QDProgressHUDMaskType::black, custom), QColor::fromRgbF(0, 0, 0, 0.4f));
    EXPECT_EQ(qdMaskColor(QDProgressHUDMaskType::none, custom).alpha(), 0);
    EXPECT_EQ(qdMaskColor(QDProgressHUDMaskType::clear, custom).alpha(), 0);
    // Zero and 6 name no mask and give an empty result rather than a fallback.
    EXPECT_FALSE(qdMaskTypeFromRawValue(0));
    EXPECT_EQ(qdMaskTypeFromRawValue(4), QDProgressHUDMaskType::gradient);
    EXPECT_FALSE(qdMaskTypeFromRawValue(6));
    EXPECT_EQ(qdStyleFromRawValue(2), QDProgressHUDStyle::custom);
    EXPECT_EQ(qdAnimationTypeFromRawValue(1), QDProgressHUDAnimationType::native);
    EXPECT_EQ(qdNotificationString(QDNotificationName::willAppear), "QDProgressHUDWillAppear");
    EXPECT_EQ(qdNotificationFromString("QDProgressHUDStatusUserInfoKey"),
              QDNotificationName::statusUserInfoKey);
    EXPECT_FALSE(qdNotificationFromString("QDProgressHUDWillVanish"));
}

// The sides fit twice the first value plus the second plus 10: 2 × 24 + 2 + 10 = 60, and 2 × 18 +
// 2 + 10 = 48, which is also the side when neither is given.
TEST(QDProgressHUDMetricsTest, FittedIndicatorSides) {
    EXPECT_EQ(qdRingFittingSide({}, {}), 48);
    EXPECT_EQ(qdRingFittingSide(18, 2), 48);
    EXPECT_EQ(qdRingFittingSide(24, 2), 60);
    EXPECT_EQ(qdRingFittingSide(24, 6), 64);
}

TEST(QDProgressHUDMetricsTest, BoxAroundTheSpinnerWithoutText) {
    QDContentInput input;
    input.progressUsed = true;
    input.spinner = QSizeF(60, 60);
    const QDContentLayout layout = qdLayoutHudContents(input);
    // The box adds a margin of 12 on each side: 60 + 2 × 12 = 84.
    EXPECT_EQ(layout.box, QSizeF(84, 84));
    EXPECT_EQ(layout.indicatorCentre, QPointF(42, 42));
}

TEST(QDProgressHUDMetricsTest, BoxAroundAnImageAndOneLine) {
    QDContentInput input;
    input.hasText = true;
    input.label = QSizeF(40.3, 17.2);  // measured sizes are rounded up
    input.imageUsed = true;
    input.image = QSizeF(28, 28);
    QDContentLayout layout = qdLayoutHudContents(input);
    // From top to bottom: margin, image of 28, gap of 8, text rounded up to 18, margin, which
    // makes 78. The text is the wider part and sets the width of 65.
    EXPECT_EQ(layout.box, QSizeF(12 + 41 + 12, 12 + 18 + 28 + 8 + 12));
    EXPECT_EQ(layout.indicatorCentre, QPointF(32.5, 12 + 14));
    EXPECT_EQ(layout.label.center(), QPointF(32.5, 12 + 28 + 8 + 9));

    // A narrow text: the least size holds.
    input.label = QSizeF(10, 10);
    input.imageUsed = false;
    input.progressUsed = false;
    layout = qdLayoutHudContents(input);
    // Text and margins come to 10 + 24 = 34, below the least side of 50.
    EXPECT_EQ(layout.box, QSizeF(50, 50));
    EXPECT_EQ(layout.label.center(), QPointF(25, 25));
}

// The centre sits at 45 percent of the free height, rounded down, and the offset is added
// afterwards. With a keyboard the status bar counts twice, which gives the 94 below.
TEST(QDProgressHUDMetricsTest, PlacementAboveTheKeyboard) {
    const struct {
        double keyboard, statusBar;
        QPointF offset;
        double y;
    } cases[] = {
        {300, 47, {}, 267},  // floor((800 + 94 - 300) × 0.45)
        {0, 47, {}, 360},    // no keyboard: the status bar does not count
        {0, 0, {0, 100}, 460},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qdPlaceHud(QSizeF(400, 800), c.keyboard, c.statusBar, c.offset),
                  QPointF(200 + c.offset.x(), c.y))
            << c.keyboard;
}

TEST(QDProgressHUDMetricsTest, RadialGradientIsClearAtTheCentreAndDarkAtTheRim) {
    EXPECT_EQ(qdRadialGradientAlpha(0, 300), 0);
    EXPECT_EQ(qdRadialGradientAlpha(150, 300), 0.375);
    EXPECT_EQ(qdRadialGradientAlpha(300, 300), 0.75);
    EXPECT_EQ(qdRadialGradientAlpha(420, 300), 0.75);

    QImage image(300, 600, QImage::Format_ARGB32);
    // Starts fully transparent, so the alpha read back comes from the layer alone.
    image.fill(Qt::transparent);
    RadialGradientLayer layer;
    layer.setFrame(QRectF(0, 0, 300, 600));
    layer.setGradientCenter(QPointF(150, 300));
    QPainter painter(&image);
    layer.draw(painter);
    painter.end();
    EXPECT_LE(image.pixelColor(150, 300).alpha(), 2);
    EXPECT_NEAR(image.pixelColor(150, 150).alphaF(), 0.375, 0.01);
    EXPECT_NEAR(image.pixelColor(150, 0).alphaF(), 0.75, 0.01);
    // About 334 pixels from the centre, beyond the radius of 300, where the alpha stays at its
    // greatest value.
    EXPECT_NEAR(image.pixelColor(0, 599).alphaF(), 0.75, 0.01);
}

}  // namespace
}  // namespace lumvik
