// One preview redraw in flight at a time: asks in between run once, after the frame or the
// patience.

#include <gtest/gtest.h>

#include <QTest>

#include "lumvik/editor/canvas/RedrawGate.h"
#include "QtTry.h"

using namespace lumvik;

TEST(RedrawGate, AsksWhileAFrameIsAwaitedRunOnceAfterIt) {
    int redraws = 0;
    RedrawGate gate([&] { ++redraws; }, 60000);
    gate.request();
    EXPECT_EQ(redraws, 1);
    gate.request();
    gate.request();
    EXPECT_EQ(redraws, 1);
    gate.frameShown();
    EXPECT_EQ(redraws, 2);  // the asks in between, once
    EXPECT_TRUE(gate.inFlight());
    gate.frameShown();
    EXPECT_EQ(redraws, 2);
    EXPECT_FALSE(gate.inFlight());
    gate.frameShown();  // a frame of playback: nothing to release
    gate.request();
    EXPECT_EQ(redraws, 3);
}

TEST(RedrawGate, AFrameThatNeverComesHoldsBackOnlyForThePatience) {
    int redraws = 0;
    RedrawGate gate([&] { ++redraws; }, 20);
    gate.request();
    gate.request();
    EXPECT_EQ(redraws, 1);
    QTRY_COMPARE_WITH_TIMEOUT(redraws, 2, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!gate.inFlight(), 2000);
    EXPECT_EQ(redraws, 2);
}
