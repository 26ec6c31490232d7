// Where the canvas, frames, handles, the play button and the note of a hidden text go, and the
// quarter-turn snapping.

#include <gtest/gtest.h>

#include <numbers>

#include "lumvik/editor/canvas/CanvasGeometry.h"

// Checks the canvas geometry functions one call at a time, mostly through tables of inputs and
// worked-out results. The functions build on one another: videoRect gives the canvas, frameCenter
// and frameSize place a layer on it, handleOutset and handleRect put the handles round that frame,
// and playButtonPlace and coveredNotePlace then look for room near it. No state passes between the
// tests. PrintTo stands in QPointF's own namespace, where googletest finds it by
// argument-dependent lookup, so a failed comparison shows coordinates.
QT_BEGIN_NAMESPACE
void PrintTo(const QPointF& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}
QT_END_NAMESPACE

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
    // The width starts at 90% of the overlay's and the height follows from the ratio; where that
    // is too high, the height sets the limit instead. For 9:16 in 400 x 600, a width of 360 would
    // need 640, so the canvas is 600 high, 337.5 wide and starts at (400 - 337.5) / 2 = 31.25.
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
    // Position 0 is the middle of the canvas: 20 + 360 / 2 = 200 across. The frame is the layer's
    // 360 * 0.5 = 180 plus one btnSize, 30, which lets a handle centre on each corner of the
    // layer.
    EXPECT_EQ(frameCenter(trans, canvas), QPointF(200, 300));
    EXPECT_EQ(frameSize(trans, canvas), QSizeF(210, 210));
    trans.posX = 1;
    trans.posY = 1;
    trans.aspectIn = 2;
    // Positions run from -1 to 1 with y upwards, so (1, 1) is the canvas's top right corner.
    // aspectIn stretches the width alone: 360 * 0.5 * 2 + 30 = 390.
    EXPECT_EQ(frameCenter(trans, canvas), QPointF(380, 120));
    EXPECT_EQ(frameSize(trans, canvas), QSizeF(390, 210));

    const QSizeF bounds(210, 110);
    EXPECT_EQ(handleRect(Handle::btnDelete, bounds), QRectF(0, 0, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnRotate, bounds), QRectF(0, 80, 30, 30));
    // A mask handle takes the same corner as its plain counterpart, so the two kinds would cover
    // each other if shown together.
    EXPECT_EQ(handleRect(Handle::btnMaskRotate, bounds), QRectF(0, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnResize, bounds), QRectF(180, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMaskResize, bounds), QRectF(180, 80, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMove, bounds), QRectF(180, 0, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMaskMove, bounds), QRectF(180, 0, 30, 30));
}

TEST(CanvasGeometry, HandlesStandOutOfSmallTextsAndOfEachOther) {
    struct Case {
        const char* what;
        QSizeF box;
        double sideRoom;
        QSizeF outset;
    };
    // Sideways, the inner half of a handle (15) may use sideRoom and sticks out by the rest: 15 -
    // 5 = 10, 15 - 8 = 7. A box smaller than a handle pushes them apart by half of what it lacks,
    // (30 - 10) / 2 = 10 in height or (30 - 20) / 2 = 5 in width, since two would overlap
    // otherwise.
    const Case cases[] = {
        {"a large picture keeps them on its corners", {200, 100}, btnSize, {0, 0}},
        {"a text with room beside its lines", {200, 40}, 20, {0, 0}},
        {"a text with little room beside its lines", {200, 40}, 5, {10, 0}},
        {"a left-aligned text, none", {200, 40}, 0, {15, 0}},
        {"a text lower than a handle", {60, 10}, 8, {7, 10}},
        {"a picture narrower than a handle", {20, 100}, btnSize, {5, 0}},
    };
    for (const Case& c : cases) {
        const QSizeF outset = handleOutset(c.box, c.sideRoom);
        EXPECT_DOUBLE_EQ(outset.width(), c.outset.width()) << c.what;
        EXPECT_DOUBLE_EQ(outset.height(), c.outset.height()) << c.what;
    }

    // Each handle moves away from the frame's centre, out of a 60 x 10 text's lines.
    const QSizeF box(60, 10), bounds = box + QSizeF(btnSize, btnSize);
    // The outset is (15, 10) here and bounds is 90 x 40, so the right handles go from x = 60 to 75
    // and the lower ones from y = 10 to 20.
    const QSizeF outset = handleOutset(box, 0);
    const QRectF lines(btnSize / 2, btnSize / 2, box.width(), box.height());
    EXPECT_EQ(handleRect(Handle::btnDelete, bounds, outset), QRectF(-15, -10, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnRotate, bounds, outset), QRectF(-15, 20, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnResize, bounds, outset), QRectF(75, 20, 30, 30));
    EXPECT_EQ(handleRect(Handle::btnMove, bounds, outset), QRectF(75, -10, 30, 30));
    for (int i = 0; i < handleCount; ++i) {
        const QRectF rect = handleRect(Handle(i), bounds, outset);
        // QRectF::intersects does not count a shared edge, and the layout relies on that: the
        // delete handle ends at x = 15, just where the lines begin.
        EXPECT_FALSE(rect.intersects(lines)) << "handle " << i;
        // Handles of the same corner have equal rects and are skipped. btnMove can stay out of
        // this list because the outer loop pairs it with these three.
        for (const Handle other : {Handle::btnDelete, Handle::btnRotate, Handle::btnResize})
            if (handleRect(other, bounds, outset) != rect)
                EXPECT_FALSE(handleRect(other, bounds, outset).intersects(rect)) << i;
    }
}

TEST(CanvasGeometry, ThePlayButtonKeepsOffTheSelectedFrame) {
    // A 1024 x 175 preview (a 1024 x 700 window with the text panel open) and its 9:16 canvas.
    const QSizeF preview(1024, 175), button(48, 48);
    const QRectF canvas(463, 0, 98, 175);
    struct Case {
        const char* what;
        QSizeF preview;
        QRectF canvas, frame;
        QPointF place;
    };
    // Places keep 12 off the edges, the canvas and the frame: the bottom centre is (512 - 24, 175
    // - 48 - 12) = (488, 115), the canvas's right side 561 + 12 = 573. The canvas's top serves
    // only while it is clear: a text from y = 100 leaves 12 to 60 free, one from y = 40 does not.
    // In the last row the frame hides 40 of the button's 48 points at the bottom but all of them
    // at the top.
    const Case cases[] = {
        {"nothing selected: the bottom centre", preview, canvas, {}, {488, 115}},
        {"a frame at the top", preview, canvas, {450, 10, 120, 60}, {488, 115}},
        {"a frame at the bottom: beside the canvas",
         preview,
         canvas,
         {450, 120, 120, 60},
         {573, 115}},
        {"a frame reaching past the right: the left side",
         preview,
         canvas,
         {455, 120, 240, 60},
         {403, 115}},
        {"a text wider than the canvas at its bottom: over the canvas's top, not a far corner",
         preview,
         canvas,
         {310, 100, 400, 90},
         {488, 12}},
        {"a tall text wider than the canvas: beside the frame",
         preview,
         canvas,
         {310, 40, 400, 140},
         {722, 115}},
        {"a canvas as wide as the preview: beside the frame",
         {400, 300},
         {0, 0, 400, 300},
         {100, 200, 250, 100},
         {40, 240}},
        {"a canvas as wide as the preview, no room beside the frame: a free corner",
         {400, 300},
         {0, 0, 400, 300},
         {60, 200, 300, 100},
         {12, 240}},
        {"a frame over the whole bottom: the top",
         {400, 300},
         {0, 0, 400, 300},
         {0, 200, 400, 100},
         {176, 12}},
        {"no free place: the least covered",
         {400, 300},
         {0, 0, 400, 300},
         {0, 0, 400, 280},
         {176, 240}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playButtonPlace(c.preview, c.canvas, c.frame, button), c.place) << c.what;
}

TEST(CanvasGeometry, TheNoteOfAHiddenTextKeepsOffPlayInsideThePreview) {
    const QRectF view(0, 0, 400, 300), play(176, 240, 48, 48);
    const QSizeF note(100, 20);
    struct Case {
        const char* what;
        QRectF frame, view, keepOff;
        QPointF place;
    };
    // The gap is 4: under a frame ending at 150 the note starts at 154, and over one starting at
    // 250 at 250 - 4 - 20 = 226. Sliding goes left first, to 176 - 4 - 100 = 72; with the button
    // at x = 40 that would be -64, so the note goes right, to 88 + 4 = 92.
    const Case cases[] = {
        {"centred under the frame", {150, 100, 100, 50}, view, play, {150, 154}},
        {"over the frame when there is no room below", {150, 250, 100, 40}, view, {}, {150, 226}},
        {"slid off the play button beside the canvas's bottom",
         {150, 200, 100, 60},
         view,
         play,
         {72, 264}},
        {"slid to the right where the left has no room",
         {0, 200, 100, 60},
         view,
         {40, 240, 48, 48},
         {92, 264}},
        {"over the frame when the button fills the row below",
         {0, 220, 400, 50},
         view,
         {0, 270, 400, 30},
         {150, 196}},
        {"inside the part of the view that the preview shows",
         {0, 100, 80, 40},
         {40, 0, 320, 300},
         {},
         {40, 144}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coveredNotePlace(c.frame, note, c.view, c.keepOff), c.place) << c.what;
}

TEST(CanvasGeometry, RotationsSnapToQuarterTurnsWithinTolerance) {
    using Guide = Snap::Guide;
    struct Case {
        double angle;
        bool changing;
        double expected;
        Guide guide;
    };
    // Angles below a full turn come back raised by 2 pi, snapped or not, so callers must not
    // expect the value they passed in. 1.56 is 0.011 from pi / 2 and snaps; 1.50 is 0.07 away and
    // stays free. Even quarter turns give the horizontal guide, odd ones the vertical.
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
    // Tighter than the 1e-12 above: a snapped angle has to be the multiple of a quarter turn
    // itself, not a sum that carries rounding errors.
    EXPECT_DOUBLE_EQ(snapRotation(1.56, true).angle, 5 * (pi / 2));
}

}  // namespace
