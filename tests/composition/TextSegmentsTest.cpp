// A text's segments drawn into copies of the layer's target, each over its own part of it, give
// the pixels of each segment drawn and composited alone over the whole target.

#include <gtest/gtest.h>

#include <QImage>

#include "CompositorRig.h"
#include "lumvik/composition/CompositorFrame.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/composition/TextSegmentPlan.h"
#include "platform/media/AssetImageGenerator.h"

namespace {

using namespace lumvik;
using namespace platform::media;
using Matrix = std::array<float, 16>;
using compositortest::largestDifference;

// The unit quad scaled and moved so that it covers [left, right] × [top, bottom] of a target of
// size, in pixels from the top-left corner.
Matrix placing(QSize size, double left, double top, double right, double bottom) {
    const double sx = (right - left) / size.width(), sy = (bottom - top) / size.height();
    const double tx = (left + right) / size.width() - 1, ty = 1 - (top + bottom) / size.height();
    return {float(sx), 0, 0, 0, 0, float(sy), 0, 0, 0, 0, 1, 0, float(tx), float(ty), 0, 1};
}

TEST(TextSegmentPlan, GivesTouchingSegmentsOtherCopiesOfTheTarget) {
    const QSize size(400, 100);
    struct Case {
        const char* what;
        std::vector<Matrix> matrices;
        std::vector<std::pair<int, int>> places;  // copy, round
    };
    const Matrix far = placing(size, 300, 10, 350, 90);
    const Matrix behindTheEye{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1};
    std::vector<Matrix> stacked(6, placing(size, 10, 10, 60, 60));
    const std::vector<Case> cases = {
        {"letters side by side alternate",
         {placing(size, 0, 10, 50, 90), placing(size, 50, 10, 100, 90),
          placing(size, 100, 10, 150, 90), placing(size, 150, 10, 200, 90)},
         {{0, 0}, {1, 0}, {0, 0}, {1, 0}}},
        {"apart share the target", {placing(size, 0, 0, 40, 40), far}, {{0, 0}, {0, 0}}},
        {"overlapping each have a copy",
         {placing(size, 0, 0, 100, 100), placing(size, 20, 0, 120, 100),
          placing(size, 40, 0, 140, 100)},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"one that cannot be bounded meets all",
         {placing(size, 0, 0, 40, 40), behindTheEye, far},
         {{0, 0}, {1, 0}, {0, 0}}},
        {"more on one spot than copies start a new round",
         stacked,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto places = planTextSegments(size, c.matrices);
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].copy, c.places[i].first) << i;
            EXPECT_EQ(places[i].round, c.places[i].second) << i;
        }
    }

    // The pixels whose centres the quad covers; 2 more composited, 3 more cleared.
    const auto places = planTextSegments(size, {placing(size, 10.5, 20, 30.25, 60)});
    EXPECT_EQ(places[0].covered, QRect(QPoint(10, 20), QPoint(29, 59)));
    EXPECT_EQ(places[0].composited, QRect(QPoint(8, 18), QPoint(31, 61)));
    EXPECT_EQ(places[0].cleared, QRect(QPoint(7, 17), QPoint(32, 62)));
    EXPECT_EQ(quadPixels(size, behindTheEye), QRect(QPoint(0, 0), size));
    EXPECT_TRUE(quadPixels(size, placing(size, 500, 0, 600, 50)).isEmpty());
}

TEST(TextSegmentPlan, APartOfTheQuadLandsWhereThatPartOfTheWholeQuadDoes) {
    const QSize size(200, 100);
    const Matrix onOutput = placing(QSize(1000, 1000), 100, 300, 700, 600);
    const PartialQuad part = partOfQuad(size, QRect(QPoint(50, 20), QPoint(99, 59)), onOutput);
    // The part's top-left and bottom-right corners, through the part's matrix, where the whole
    // quad puts pixel (50, 20) and the far corner of pixel (99, 59).
    auto place = [](const Matrix& m, double x, double y) {
        return QPointF(x * m[0] + y * m[4] + m[12], x * m[1] + y * m[5] + m[13]);
    };
    auto onWhole = [&](double column, double row) {
        return place(onOutput, column / size.width() * 2 - 1, 1 - row / size.height() * 2);
    };
    const QPointF topLeft = place(part.matrix, -1, 1), bottomRight = place(part.matrix, 1, -1);
    EXPECT_NEAR(topLeft.x(), onWhole(50, 20).x(), 1e-6);
    EXPECT_NEAR(topLeft.y(), onWhole(50, 20).y(), 1e-6);
    EXPECT_NEAR(bottomRight.x(), onWhole(100, 60).x(), 1e-6);
    EXPECT_NEAR(bottomRight.y(), onWhole(100, 60).y(), 1e-6);
    const std::array<float, 12> coordinates = {0.25f, 0.2f, 0.25f, 0.6f, 0.5f, 0.6f,
                                               0.25f, 0.2f, 0.5f,  0.6f, 0.5f, 0.2f};
    for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(part.textureCoordinates[i], coordinates[i]);
}

QImage frameAt(const CustomCompositionBuilder& builder, double seconds, bool batches) {
    CompositorFrame::setBatchesTextSegments(batches);
    AssetImageGenerator generator(builder.composition, builder.videoComposition);
    generator.requestedTimeToleranceBefore = Time::zero();
    generator.requestedTimeToleranceAfter = Time::zero();
    const QImage image = generator.imageAt(Time::withSeconds(seconds, 600));
    CompositorFrame::setBatchesTextSegments(true);
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(TextSegments, EveryTemplateDrawsItsTextsAsWithEachSegmentAlone) {
    // Early, while the letters still come in and overlap, and later, at rest.
    compositortest::forEveryTemplate(
        480,
        [](double length) {
            return std::vector<double>{0.3, 1.0, length / 2};
        },
        [](const CustomCompositionBuilder& builder, double seconds) {
            const QImage alone = frameAt(builder, seconds, false);
            const QImage batched = frameAt(builder, seconds, true);
            ASSERT_FALSE(alone.isNull());
            ASSERT_EQ(batched.size(), alone.size());
            EXPECT_LE(largestDifference(batched, alone), 1);
        });
}

}  // namespace
