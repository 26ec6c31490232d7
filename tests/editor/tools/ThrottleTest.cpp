// The throttle of costly slider consequences.

#include <gtest/gtest.h>

#include "editor/EditorFakes.h"
#include "lumvik/editor/Throttle.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The pushed number tells which request ran. Request 1 runs inside its call; 2 and 3 wait, and 3
// takes the place of 2, so the interval's end gives {1, 3}.
TEST(Throttle, FirstRunsAtOnceLaterOnesFoldIntoOneAtTheIntervalsEnd) {
    auto scheduler = std::make_shared<FakeScheduler>();
    Throttle throttle(scheduler, 0.2);
    std::vector<int> runs;
    throttle.request([&] { runs.push_back(1); });
    throttle.request([&] { runs.push_back(2); });
    throttle.request([&] { runs.push_back(3); });
    EXPECT_EQ(runs, std::vector<int>{1});
    scheduler->advance(0.2);
    EXPECT_EQ(runs, (std::vector<int>{1, 3}));
    scheduler->advance(0.2);
    EXPECT_EQ(runs, (std::vector<int>{1, 3})) << "nothing folded, nothing run";
    throttle.request([&] { runs.push_back(4); });
    EXPECT_EQ(runs, (std::vector<int>{1, 3, 4})) << "a quiet interval lets the next run at once";
}

TEST(Throttle, FlushRunsTheFoldedRequestNow) {
    auto scheduler = std::make_shared<FakeScheduler>();
    Throttle throttle(scheduler, 0.2);
    int runs = 0;
    throttle.request([&] { ++runs; });
    throttle.request([&] { ++runs; });
    // The second request waits until here and runs without the scheduler moving. Advancing
    // afterwards must find nothing left, or runs would reach 3.
    throttle.flush();
    EXPECT_EQ(runs, 2);
    scheduler->advance(1);
    EXPECT_EQ(runs, 2);
}

TEST(Throttle, AStepDueAfterTheThrottleIsGoneDoesNothing) {
    auto scheduler = std::make_shared<FakeScheduler>();
    int runs = 0;
    {
        // The throttle ends with this scope while its second request is still waiting. The
        // scheduler lives on, so its due step must cope with the throttle being gone.
        Throttle throttle(scheduler, 0.2);
        throttle.request([&] { ++runs; });
        throttle.request([&] { ++runs; });
    }
    scheduler->advance(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
