/*
 * Checks that a layer's endless rotation stops while the application is hidden or suspended and
 * then runs on from the same angle, both on a bare layer and in the ring view built on one. Time
 * moves only through the fake clock, so angles follow by arithmetic from the seconds advanced.
 * State changes go through the shared notifier, which reaches whatever observers are attached, so
 * an observer has to be attached before the state it should react to is set.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <numbers>

#include "FakeClock.h"
#include "lumvik/overlays/AnimationLayer.h"
#include "lumvik/overlays/ApplicationStateNotifier.h"
#include "lumvik/overlays/RZConfig.h"
#include "lumvik/overlays/RZLayerAnimationPersistence.h"
#include "lumvik/overlays/RZRotationView.h"

namespace lumvik {
namespace {

// Angles here are in radians, and one full turn is the amount the animation adds in each repeat.
constexpr double turn = 2 * std::numbers::pi;

// With a by-value of one turn and endless repeats, the angle is the elapsed share of the duration
// times a turn: 0.25 s into a 1 s animation gives a quarter turn.
BasicAnimation rotation(double duration) {
    BasicAnimation animation;
    animation.keyPath = "transform.rotation";
    animation.byValue = turn;
    animation.duration = duration;
    animation.repeatCount = BasicAnimation::repeatForever;
    return animation;
}

class AnimationPersistenceTest : public ::testing::Test {
  protected:
    // The notifier is shared by the whole process, so a state left as hidden or suspended would
    // carry over into the next test.
    void TearDown() override { notifier().setApplicationState(Qt::ApplicationActive); }
    static ApplicationStateNotifier& notifier() { return ApplicationStateNotifier::shared(); }
    double angle(const AnimationLayer& layer) {
        return layer.presentationValue("transform.rotation", 0);
    }
    // Layers made with this clock read the same counter, so one advance moves them all.
    test::FakeClock time;
};

// The angle must continue rather than jump on resume: 0.25 s before the pause and 0.5 s after it
// make three quarters of a turn.
TEST_F(AnimationPersistenceTest, PauseFreezesAndResumeRunsOnFromTheSameTime) {
    AnimationLayer layer(nullptr, time.clock());
    layer.addAnimation(rotation(1.0), "rotation");
    time.advance(0.25);
    EXPECT_NEAR(angle(layer), turn / 4, 1e-9);

    layer.pauseAnimations();
    EXPECT_TRUE(layer.isPaused());
    time.advance(10);
    layer.pauseAnimations();  // already paused: nothing changes
    EXPECT_NEAR(angle(layer), turn / 4, 1e-9);

    layer.resumeAnimations();
    EXPECT_EQ(layer.speed(), 1);
    EXPECT_NEAR(angle(layer), turn / 4, 1e-9);
    time.advance(0.5);
    EXPECT_NEAR(angle(layer), 3 * turn / 4, 1e-9);
}

TEST_F(AnimationPersistenceTest, MakingPersistentTwiceAttachesOneObserver) {
    AnimationLayer layer;
    layer.makeAnimationsPersistent();
    layer.makeAnimationsPersistent();
    EXPECT_EQ(layer.findChildren<RZLayerAnimationPersistence*>().size(), 1);
}

// Going to the background and back keeps the animation and its angle, for each speed the layer
// ran at; a layer that ran at speed 2 runs on at speed 2.
TEST_F(AnimationPersistenceTest, BackgroundAndBackKeepsTheAnimationAndItsAngle) {
    // A quarter second adds a quarter turn at speed 1 and half a turn at speed 2. At speed 0 the
    // layer was standing still before it was hidden and has to come back that way, not at speed 1.
    const struct {
        double speed;
        double angleAfterQuarterSecond;  // once back
    } cases[] = {{1, turn / 4}, {2, turn / 2}, {0, 0}};
    for (const auto& c : cases) {
        AnimationLayer layer(nullptr, time.clock());
        layer.makeAnimationsPersistent();
        layer.addAnimation(rotation(1.0), "rotation");
        time.advance(0.1);
        layer.setSpeed(c.speed);
        // Read after the speed change, so the comparison covers only the trip to the background,
        // whatever the new speed does to the angle.
        const double before = angle(layer);

        notifier().setApplicationState(Qt::ApplicationHidden);
        EXPECT_TRUE(layer.isPaused()) << c.speed;
        auto* observer = layer.findChild<RZLayerAnimationPersistence*>();
        // The observer holds the animations by key only while in the background; once they are
        // back on the layer its store is empty again.
        EXPECT_EQ(observer->persistentAnimations().keys(), QStringList{"rotation"});
        time.advance(30);
        notifier().setApplicationState(Qt::ApplicationActive);

        EXPECT_EQ(layer.animationKeys(), QStringList{"rotation"}) << c.speed;
        EXPECT_TRUE(observer->persistentAnimations().isEmpty());
        EXPECT_EQ(layer.speed(), c.speed);
        EXPECT_NEAR(angle(layer), before, 1e-9) << c.speed;
        time.advance(0.25);
        // The presented angle starts over after each full turn, so the expected sum is wrapped the
        // same way.
        EXPECT_NEAR(angle(layer), std::fmod(before + c.angleAfterQuarterSecond, turn), 1e-9)
            << c.speed;
    }
}

// An inactive window may still be in view, so only the later step to suspended pauses the layer.
TEST_F(AnimationPersistenceTest, LosingFocusToAnotherWindowDoesNotPause) {
    AnimationLayer layer(nullptr, time.clock());
    layer.makeAnimationsPersistent();
    layer.addAnimation(rotation(1.0), "rotation");
    notifier().setApplicationState(Qt::ApplicationInactive);
    EXPECT_FALSE(layer.isPaused());
    notifier().setApplicationState(Qt::ApplicationSuspended);
    EXPECT_TRUE(layer.isPaused());
}

// Calls the observer directly with no resign before it. Nothing was saved, so it must not
// overwrite the speed of 0 with a default.
TEST_F(AnimationPersistenceTest, BecomingActiveWithoutResigningChangesNothing) {
    AnimationLayer layer(nullptr, time.clock());
    layer.makeAnimationsPersistent();
    layer.setSpeed(0);
    auto* observer = layer.findChild<RZLayerAnimationPersistence*>();
    observer->didBecomeActive();
    EXPECT_EQ(layer.speed(), 0);
    EXPECT_TRUE(layer.animationKeys().isEmpty());
}

// QPointer turns null when its object is destroyed, which shows that deleting the layer deleted
// the observer too.
TEST_F(AnimationPersistenceTest, ALayerReleasedInTheBackgroundTakesItsObserverWithIt) {
    auto* layer = new AnimationLayer(nullptr, time.clock());
    layer->makeAnimationsPersistent();
    layer->addAnimation(rotation(1.0), "rotation");
    QPointer<QObject> observer = layer->findChild<RZLayerAnimationPersistence*>();
    notifier().setApplicationState(Qt::ApplicationHidden);
    delete layer;
    EXPECT_TRUE(observer.isNull());
    notifier().setApplicationState(Qt::ApplicationActive);  // no observer is left to run
}

// The layer is not made persistent here, so pausing and resuming come from the helper alone.
TEST_F(AnimationPersistenceTest, HelperFollowsBackgroundNotifications) {
    AnimationLayer layer(nullptr, time.clock());
    new LayerPersistentHelper(&layer);
    layer.addAnimation(rotation(1.0), "rotation");
    notifier().setApplicationState(Qt::ApplicationHidden);
    EXPECT_TRUE(layer.isPaused());
    notifier().setApplicationState(Qt::ApplicationActive);
    EXPECT_FALSE(layer.isPaused());
}

TEST_F(AnimationPersistenceTest, TheRingStopsAndGoesOnAtTheSameAngle) {
    RZConfig config;
    RZRotationView ring(config, nullptr, time.clock());
    ring.resize(110, 110);
    time.advance(0.3);
    const double angle = ring.currentAngle();
    EXPECT_NEAR(angle, turn * 0.3 / 0.9, 1e-9);

    notifier().setApplicationState(Qt::ApplicationHidden);
    time.advance(5);
    EXPECT_NEAR(ring.currentAngle(), angle, 1e-9);
    notifier().setApplicationState(Qt::ApplicationActive);
    EXPECT_NEAR(ring.currentAngle(), angle, 1e-9);
    time.advance(0.45);
    EXPECT_NEAR(ring.currentAngle(), angle + turn / 2, 1e-9);
}

TEST_F(AnimationPersistenceTest, EachFrameOfTheTurnChangesOnlyTheRingsBounds) {
    RZConfig config;
    config.circleBorderColor = Qt::red;
    RZRotationView ring(config, nullptr, time.clock());
    ring.resize(110, 110);
    // A new QImage holds undefined pixels, so it is filled first; otherwise two frames could
    // differ where nothing was painted.
    const auto frame = [&] {
        QImage image(ring.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        ring.render(&image);
        return image;
    };
    // The bounds must be smaller than the widget, or the containment check below could not fail.
    const QRect bounds = ring.ringBounds();
    EXPECT_LT(bounds.width() * bounds.height(), 110 * 110);
    QImage before = frame();
    int changed = 0;
    // Twelve steps of 0.075 s cover one whole turn, 30 degrees at a time, each frame compared with
    // the one before it.
    for (int step = 0; step < 12; ++step) {
        time.advance(0.9 / 12);
        const QImage after = frame();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    EXPECT_TRUE(bounds.contains(x, y)) << x << "," << y << " at step " << step;
                }
        before = after;
    }
    // Without this count a ring that never moved would pass, since no pixel would reach the check
    // inside the loop.
    EXPECT_GT(changed, 0);  // the ring did turn
}

}  // namespace
}  // namespace lumvik
