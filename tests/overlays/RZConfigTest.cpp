/*
 * Pins the defaults of RZConfig, the mapping from raw integers to HudType, and the places that the
 * layout functions work out from a configuration. No widget is shown: a test fills a local
 * RZConfig, passes it with an area size to a layout function and compares the returned points and
 * rectangles. The expected numbers are written out by hand, so a change to a default or to a
 * spacing has to be made here too.
 */
#include <gtest/gtest.h>

#include "lumvik/overlays/RZConfig.h"
#include "lumvik/overlays/RZProgressLayout.h"

namespace lumvik {
namespace {

TEST(RZConfigTest, DefaultsAreTheDocumentedOnes) {
    const RZConfig config;
    EXPECT_EQ(config.width, 110);
    EXPECT_EQ(config.height, 110);
    EXPECT_EQ(config.activityIndicatorStyle, ActivityIndicatorStyle::whiteLarge);
    EXPECT_EQ(config.activityIndicatorColor, QColor(0, 0, 0));
    EXPECT_EQ(config.hudColor.alpha(), 0);
    EXPECT_EQ(config.cornerRadius, 16);
    EXPECT_EQ(config.backgroundColor.rgb(), qRgb(0, 0, 0));
    // The tolerance leaves room for an alpha kept in 8 bits: 191 / 255 is about 0.749, not exactly
    // 0.75.
    EXPECT_NEAR(config.backgroundColor.alphaF(), 0.75, 0.005);
    EXPECT_EQ(config.preferredStatusBarStyle, StatusBarStyle::defaultStyle);
    EXPECT_FALSE(config.prefersStatusBarHidden);
    EXPECT_EQ(config.fadeInAnimationDuration, 0.2);
    EXPECT_EQ(config.fadeOutAnimationDuration, 0.25);
    EXPECT_EQ(config.hudYOffset, 15);
    EXPECT_EQ(config.hudType, HudType::radial);
    EXPECT_TRUE(config.message.isEmpty());
    EXPECT_EQ(config.circleRadius, 40);
    EXPECT_EQ(config.circleBorderWidth, 5);
    EXPECT_EQ(config.circleBorderColor, QColor(85, 85, 85));
    EXPECT_EQ(config.circleAnimationDuration, 0.9);
    EXPECT_FLOAT_EQ(config.circleArcPercentage, 0.85);
    EXPECT_FALSE(config.logoImage.has_value());
    EXPECT_EQ(config.logoImageSize, QSizeF(40, 40));
}

TEST(RZConfigTest, HudTypeFromRawValue) {
    const struct {
        int raw;
        std::optional<HudType> type;
    } cases[] = {{0, HudType::activityIndicator}, {1, HudType::radial}, {2, {}}, {-1, {}}};
    // A raw value outside 0 and 1, negative ones included, gives an empty optional instead of a
    // fallback kind.
    for (const auto& c : cases) EXPECT_EQ(hudTypeFromRawValue(c.raw), c.type) << c.raw;
}

TEST(RZProgressLayoutTest, IndicatorAboveAndMessageBelowTheCentre) {
    const struct {
        double width, height, offset;
        QPointF indicatorCentre, messageCentre;
    } cases[] = {
        // Defaults: 15 above and 50 below the centre of a 1000 x 800 area.
        {110, 110, 15, {500, 385}, {500, 450}},
        // The editor's offset: 30 above, 35 below.
        {110, 110, 30, {500, 370}, {500, 435}},
        // The message follows the width, not the height.
        {200, 110, 30, {500, 370}, {500, 480}},
    };
    for (const auto& c : cases) {
        RZConfig config;
        config.width = c.width;
        config.height = c.height;
        config.hudYOffset = c.offset;
        // The centre of the area is (500, 400). In the first row the box centre is 400 - 15 = 385,
        // and the message centre lies half the width plus 10 below that: 385 + 55 + 10 = 450. With
        // width 200 and offset 30 it is 370 + 100 + 10 = 480.
        const RZProgressLayout layout = layoutProgressHUD(config, QSizeF(1000, 800));
        EXPECT_EQ(layout.indicator.center(), c.indicatorCentre) << c.offset;
        EXPECT_EQ(layout.indicator.size(), QSizeF(c.width, c.height));
        EXPECT_EQ(layout.percent, layout.indicator);
        EXPECT_EQ(layout.message.center(), c.messageCentre) << c.offset;
        EXPECT_EQ(layout.message.size(), QSizeF(300, 50));
    }
}

TEST(RZProgressLayoutTest, RingCentreAndLogo) {
    RZConfig config;
    EXPECT_EQ(ringCentre(config), QPointF(55, 55));
    config.height = 200;  // the ring stays 55 from the top of a box 200 high
    EXPECT_EQ(ringCentre(config), QPointF(55, 55));
    config.logoImageSize = QSizeF(30, 20);
    // The logo is centred in the size passed in, not on the ring: (110 - 30) / 2 = 40 and (200 -
    // 20) / 2 = 90.
    EXPECT_EQ(logoRect(config, QSizeF(110, 200)), QRectF(40, 90, 30, 20));
}

}  // namespace
}  // namespace lumvik
