// Where the canvas, frames and handles go, and the quarter-turn snapping.

#include <gtest/gtest.h>

#include <numbers>

#include "lumvik/editor/canvas/CanvasGeometry.h"

using namespace lumvik;
using namespace lumvik::canvas;

namespace {

constexpr double pi = std::numbers::pi;

TEST(CanvasGeometry, CanvasIsTheRatioFittedIntoNinetyPercentOfTheWidthAndCentred) {
    struct Case {
        double ratio;
        QSizeF overlay;
        QRectF canvas;
    };
    const Case cases[] = {
        {1, {400, 600}, {20, 120, 360, 360}},
        {9.0 / 16, {400, 600}, {31.25, 0, 337.5, 600}},
        {16.0 / 9, {400, 600}, {20, 198.75, 360, 202.5}},
        {1, {1000, 500}, {250, 0, 500, 500}},
        {0, {400, 600}, {20, 120, 360, 360}},  // no ratio: square
        {1, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const QRectF canvas = videoRect(c.ratio, c.overlay);
        EXPECT_DOUBLE_EQ(canvas.x(), c.canvas.x()) << c.ratio;
        EXPECT_DOUBLE_EQ(canvas.y(), c.canvas.y()) << c.ratio;
        EXPECT_DOUBLE_EQ(canvas.width(), c.canvas.width()) << c.ratio;
        EXPECT_DOUBLE_EQ(canvas.height(), c.canvas.height()) << c.ratio;
    }
}

TEST(CanvasGeometry, FrameOutlinesTheLayerWithRoomForTheHandles) {
    const QRectF canvas(20, 120, 360, 360);
    TransInfo trans;
    trans.scale = 0.5;
    EXPECT_EQ(frameCenter(trans, canvas), QPointF(200, 300));
    EXPECT_EQ(frameSize(trans, canvas), QSizeF(210, 210));
    trans.posX = 1;
    trans.posY = 1;
    trans.aspectIn = 2;
    EXPECT_EQ(frameCenter(trans, canvas), QPointF(380, 120));
    EXPECT_EQ(frameSize(trans, canvas), QSizeF(390, 210));

    const QSizeF bounds(210, 110);
    EXPECT_EQ(handleRect(Handle::btnDelete, bounds), QRectF(0, 0, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnRotate, bounds), QRectF(0, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMaskRotate, bounds), QRectF(0, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnResize, bounds), QRectF(180, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMaskResize, bounds), QRectF(180, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMove, bounds), QRectF(180, 0, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMaskMove, bounds), QRectF(180, 0, 30, 30));
}

TEST(CanvasGeometry, RotationsSnapToQuarterTurnsWithinTolerance) {
    using Guide = Snap::Guide;
    struct Case {
        double angle;
        bool changing;
        double expected;
        Guide guide;
    };
    const Case cases[] = {
        {1.56, true, 5 * pi / 2, Guide::vertical},
        {1.50, true, 1.50 + 2 * pi, Guide::none},
        {0.02, true, 2 * pi, Guide::horizontal},
        {-0.02, true, 2 * pi, Guide::horizontal},
        {pi - 0.029, true, 3 * pi, Guide::horizontal},
        {-pi / 2 + 0.025, true, 3 * pi / 2, Guide::vertical},
        {1.56, false, 1.56 + 2 * pi, Guide::none},    // began or ended: never snapped
        {2.5 * pi, true, 2.5 * pi, Guide::vertical},  // already raised
    };
    for (const Case& c : cases) {
        const Snap snap = snapRotation(c.angle, c.changing);
        EXPECT_NEAR(snap.angle, c.expected, 1e-12) << c.angle;
        EXPECT_EQ(snap.guide, c.guide) << c.angle;
    }
    EXPECT_DOUBLE_EQ(snapRotation(1.56, true).angle, 5 * (pi / 2));
}

}  // namespace
