#include <QLabel>
#include <QSignalSpy>
#include <thread>

#include "ProgressHudFixture.h"

namespace lumvik {
namespace {

using test::ProgressHudTest;

TEST_F(ProgressHudTest, PresentShowsOnTheGuiThreadStepAndOnlyOnce) {
    RZProgress::currentConfig().message = "Exporting";
    RZProgress::presentHUD(false);
    EXPECT_EQ(hud().hudWindow(), nullptr);  // nothing until the GUI-thread step runs
    runSteps();
    RZProgressViewController* window = hud().hudWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), host.rect());
    EXPECT_EQ(window->opacity(), 1.0);

    // A second present while one is up changes nothing, not even the message.
    RZProgress::currentConfig().message = "Saving";
    RZProgress::presentHUD(true);
    runSteps();
    EXPECT_EQ(hud().hudWindow(), window);
    EXPECT_EQ(window->messageLabel()->text(), "Exporting");
    EXPECT_EQ(hudsOnHost(), 1);
}

TEST_F(ProgressHudTest, PercentReadsTheNumberThenThePercentSign) {
    RZProgress::setPercent(37);  // no HUD: no effect
    RZProgress::presentHUD(false);
    runSteps();
    EXPECT_EQ(hud().hudWindow()->percentLabel()->text(), "");
    const struct {
        qint64 percent;
        const char* text;
    } cases[] = {{37, "37%"}, {-3, "-3%"}, {0, "0%"}, {100, "100%"}};
    for (const auto& c : cases) {
        RZProgress::setPercent(c.percent);
        EXPECT_EQ(hud().hudWindow()->percentLabel()->text(), c.text);
    }
    // A new HUD starts with an empty percentage.
    RZProgress::dismissHUD(false);
    runSteps();
    RZProgress::presentHUD(false);
    runSteps();
    EXPECT_EQ(hud().hudWindow()->percentLabel()->text(), "");
}

TEST_F(ProgressHudTest, CallsFromAWorkerThreadHopToTheGuiThread) {
    std::thread worker([] {
        RZProgress::presentHUD(false);
        RZProgress::setPercent(12);
    });
    worker.join();
    runSteps();
    ASSERT_NE(hud().hudWindow(), nullptr);
    EXPECT_EQ(hud().hudWindow()->percentLabel()->text(), "12%");
    std::thread([] { RZProgress::dismissHUD(false); }).join();
    runSteps();
    EXPECT_EQ(hud().hudWindow(), nullptr);
}

// The last request wins: a present made after a dismiss, before the dismiss's step ran, keeps the
// HUD up, with or without animation.
TEST_F(ProgressHudTest, PresentRightAfterDismissKeepsTheHud) {
    for (bool animated : {false, true}) {
        RZProgress::presentHUD(false);
        runSteps();
        RZProgressViewController* window = hud().hudWindow();
        RZProgress::dismissHUD(animated);
        RZProgress::presentHUD(animated);
        runSteps();
        waitForFades();
        EXPECT_EQ(hud().hudWindow(), window) << animated;
        EXPECT_FALSE(hud().isDismissing());
        EXPECT_EQ(window->opacity(), 1.0);
        RZProgress::dismissHUD(false);
        runSteps();
    }
}

TEST_F(ProgressHudTest, PresentDuringFadeOutBringsTheHudBack) {
    RZProgress::presentHUD(true);
    runSteps();
    waitForFades();
    RZProgress::dismissHUD(true);
    runSteps();
    EXPECT_TRUE(hud().isDismissing());
    RZProgress::presentHUD(true);
    EXPECT_FALSE(hud().isDismissing());
    runSteps();
    ASSERT_NE(hud().hudWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return hud().hudWindow()->opacity() == 1.0; }, 2000));
    waitForFades();  // the first fade-out's end, which must leave the HUD alone
    ASSERT_NE(hud().hudWindow(), nullptr);
    EXPECT_EQ(hudsOnHost(), 1);
    EXPECT_TRUE(hud().hudWindow()->isVisible());
}

TEST_F(ProgressHudTest, PresentDismissPresentSequences) {
    const struct {
        const char* calls;  // p = present, d = dismiss, s = run the queued steps
        bool shown;
    } cases[] = {
        {"pps", true},      // two presents before the step: one HUD
        {"pds", false},     // the dismiss comes last
        {"pdps", true},     // the present comes last
        {"psdps", true},    // dismiss then present while up
        {"psdpds", false},  // ... and another dismiss
        {"ds", false},      // nothing to hide
    };
    for (const auto& c : cases) {
        for (const char* call = c.calls; *call; ++call) {
            if (*call == 'p') RZProgress::presentHUD(false);
            if (*call == 'd') RZProgress::dismissHUD(false);
            if (*call == 's') runSteps();
        }
        EXPECT_EQ(hud().hudWindow() != nullptr, c.shown) << c.calls;
        EXPECT_EQ(hudsOnHost(), c.shown ? 1 : 0) << c.calls;
        EXPECT_FALSE(hud().isDismissing()) << c.calls;
        RZProgress::dismissHUD(false);
        runSteps();
    }
}

TEST_F(ProgressHudTest, DelayedPresentShowsUnlessDismissedMeanwhile) {
    RZProgress::presentAfterDelay(0.05, false);
    EXPECT_TRUE(hud().isWaitingToShow());
    RZProgress::dismissHUD(false);
    EXPECT_FALSE(hud().isWaitingToShow());
    QTest::qWait(150);
    EXPECT_EQ(hud().hudWindow(), nullptr);

    RZProgress::presentAfterDelay(0.02, false);
    runSteps();
    EXPECT_EQ(hud().hudWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return hud().hudWindow() != nullptr; }, 2000));
}

TEST_F(ProgressHudTest, AnimatedHideFadesOutAndStopsTheRing) {
    RZProgress::presentHUD(true);
    runSteps();
    waitForFades();
    RZRotationView* ring = hud().hudWindow()->rotationView();
    QSignalSpy ringChanged(ring->radialLayer(), &AnimationLayer::animationsChanged);
    QStringList keysWhenRemoved;
    QObject::connect(ring->radialLayer(), &AnimationLayer::animationsChanged,
                     [&] { keysWhenRemoved = ring->radialLayer()->animationKeys(); });

    RZProgress::dismissHUD(true);
    runSteps();
    EXPECT_TRUE(hud().isDismissing());
    EXPECT_TRUE(QTest::qWaitFor([] { return hud().hudWindow() == nullptr; }, 2000));
    EXPECT_FALSE(hud().isDismissing());
    EXPECT_EQ(ringChanged.count(), 1);
    EXPECT_TRUE(keysWhenRemoved.isEmpty());
    EXPECT_EQ(hudsOnHost(), 0);
}

// Hiding stops the indicator of the kind in force at that moment, not of the kind shown.
TEST_F(ProgressHudTest, HideStopsTheKindConfiguredNow) {
    RZProgress::presentHUD(false);
    runSteps();
    RZProgressViewController* window = hud().hudWindow();
    QSignalSpy spinner(window->indicator()->activityIndicatorView(),
                       &ActivityIndicator::animatingChanged);
    QSignalSpy ring(window->rotationView()->radialLayer(), &AnimationLayer::animationsChanged);
    RZProgress::currentConfig().hudType = HudType::activityIndicator;
    RZProgress::dismissHUD(false);
    runSteps();
    ASSERT_EQ(spinner.count(), 1);
    EXPECT_FALSE(spinner.at(0).at(0).toBool());
    EXPECT_EQ(ring.count(), 0);
}

TEST_F(ProgressHudTest, ConfigurationChangesStayForLaterHuds) {
    RZProgress::currentConfig().message = "Importing";
    RZProgress::currentConfig().hudType = HudType::activityIndicator;
    for (int show = 0; show < 2; ++show) {
        RZProgress::presentHUD(false);
        runSteps();
        EXPECT_EQ(hud().hudWindow()->messageLabel()->text(), "Importing");
        EXPECT_EQ(hud().hudWindow()->shownIndicator(), hud().hudWindow()->indicator());
        RZProgress::dismissHUD(false);
        runSteps();
    }
}

// The HUD hears of its end while it is still whole: under UndefinedBehaviorSanitizer (halting on
// errors) a QPointer to it read when only its QObject part was left stopped this test.
TEST_F(ProgressHudTest, AHostThatGoesTakesTheHudWithIt) {
    auto* window = new QWidget;
    window->resize(300, 200);
    window->show();
    RZProgress::setHostWidget(window);
    RZProgress::presentHUD(false);
    runSteps();
    ASSERT_NE(hud().hudWindow(), nullptr);
    delete window;
    EXPECT_EQ(hud().hudWindow(), nullptr);
    RZProgress::setHostWidget(&host);
    RZProgress::presentHUD(false);
    runSteps();
    EXPECT_NE(hud().hudWindow(), nullptr);
}

}  // namespace
}  // namespace lumvik
