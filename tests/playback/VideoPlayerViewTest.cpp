#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "../support/HeldQtPool.h"
#include "PlayerTestSupport.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"

using namespace platform::media;
using lumvik::AutoReplayPlayer;
using lumvik::VideoPlayerView;
using playertest::waitFor;

namespace {

Time seconds(double s) {
    return Time::withSeconds(s, 1000000);
}

TEST(PlayerLayer, PlacesTheFrameByItsGravity) {
    const struct {
        VideoGravity gravity;
        QSizeF bounds, frame;
        QRectF target, source;
    } cases[] = {
        // A wide frame in a tall box: bars above and below, or the sides cropped.
        {VideoGravity::resizeAspect, {100, 200}, {200, 100}, {0, 75, 100, 50}, {0, 0, 200, 100}},
        {VideoGravity::resizeAspectFill,
         {100, 200},
         {200, 100},
         {0, 0, 100, 200},
         {75, 0, 50, 100}},
        {VideoGravity::resize, {100, 200}, {200, 100}, {0, 0, 100, 200}, {0, 0, 200, 100}},
        // A tall frame in a wide box.
        {VideoGravity::resizeAspect,
         {400, 100},
         {90, 160},
         {171.875, 0, 56.25, 100},
         {0, 0, 90, 160}},
        {VideoGravity::resizeAspectFill,
         {400, 100},
         {90, 160},
         {0, 0, 400, 100},
         {0, 68.75, 90, 22.5}},
        // Same shape: the whole frame everywhere.
        {VideoGravity::resizeAspectFill, {64, 48}, {32, 24}, {0, 0, 64, 48}, {0, 0, 32, 24}},
        // Nothing to place.
        {VideoGravity::resizeAspect, {0, 48}, {32, 24}, {}, {}},
        {VideoGravity::resizeAspectFill, {64, 48}, {0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        const auto place = PlayerLayer::placement(c.bounds, c.frame, c.gravity);
        EXPECT_EQ(place.target, c.target) << int(c.gravity) << " " << c.bounds.width();
        EXPECT_EQ(place.source, c.source) << int(c.gravity) << " " << c.bounds.width();
    }
}

// A view showing a 32x24 grey frame of level 200 (its first pixel carries the time).
struct ShownView {
    std::shared_ptr<std::atomic<int>> level = std::make_shared<std::atomic<int>>(200);
    AutoReplayPlayer player;
    VideoPlayerView view;
    ShownView() {
        auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(3)));
        item->videoComposition = playertest::liveValueComposition(seconds(3), level);
        player.replaceCurrentItemWithPlayerItem(item);
        view.setPlayer(&player);
        view.resize(120, 40);
        view.setAutoFillBackground(true);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, Qt::blue);
        view.setPalette(palette);
    }
};

TEST(VideoPlayerView, DrawsTheFrameFittedOrFillingTheView) {
    ShownView shown;
    EXPECT_EQ(shown.view.layer().videoGravity, VideoGravity::resizeAspect);
    shown.view.show();
    ASSERT_TRUE(waitFor([&] { return shown.player.currentFrame() != nullptr; }));
    // Fit: a 53x40 grey picture in the middle, the view's own blue at the sides.
    QImage fit = shown.view.grab().toImage();
    EXPECT_EQ(QColor(fit.pixel(60, 20)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(fit.pixel(5, 20)), QColor(Qt::blue));
    EXPECT_EQ(QColor(fit.pixel(115, 20)), QColor(Qt::blue));
    EXPECT_EQ(shown.view.layer().videoRect(shown.view.rect()).toAlignedRect(),
              QRect(33, 0, 54, 40));
    shown.view.setVideoGravity(VideoGravity::resizeAspectFill);
    QImage fill = shown.view.grab().toImage();
    EXPECT_EQ(QColor(fill.pixel(5, 20)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(fill.pixel(115, 35)), QColor(200, 200, 200));
    if (const QByteArray folder = qgetenv("LUMVIK_SHOT_DIR"); !folder.isEmpty()) {
        fit.save(QString::fromLocal8Bit(folder) + "/view-fit.png");
        fill.save(QString::fromLocal8Bit(folder) + "/view-fill.png");
    }
    // A new frame is drawn when the player shows it.
    shown.level->store(60);
    bool sought = false;
    shown.player.seekToTime(seconds(1), [&](bool done) { sought = done; });
    ASSERT_TRUE(waitFor([&] { return sought; }));
    EXPECT_EQ(QColor(shown.view.grab().toImage().pixel(60, 20)), QColor(60, 60, 60));
}

TEST(VideoPlayerView, BecomingActiveResumesOnlyAPlayerThatWasPlaying) {
    ShownView shown;
    shown.view.show();
    auto becomes = [](Qt::ApplicationState state) { emit qGuiApp->applicationStateChanged(state); };
    // Paused (as the editor's preview starts): stays paused across focus changes.
    becomes(Qt::ApplicationInactive);
    becomes(Qt::ApplicationActive);
    EXPECT_EQ(shown.player.rate(), 0);
    // Playing when the application went inactive, then stopped meanwhile: plays again.
    shown.player.play();
    becomes(Qt::ApplicationInactive);
    shown.player.pause();
    becomes(Qt::ApplicationActive);
    EXPECT_EQ(shown.player.rate(), 1);
    // Paused by the user while active, then a focus change: stays paused.
    shown.player.pause();
    becomes(Qt::ApplicationInactive);
    becomes(Qt::ApplicationActive);
    EXPECT_EQ(shown.player.rate(), 0);
}

TEST(VideoPlayerView, AHiddenViewStopsItsPlayerUntilShownAgain) {
    ShownView shown;
    shown.view.show();
    shown.player.play();
    shown.view.hide();
    EXPECT_EQ(shown.player.rate(), 0);
    shown.view.show();
    EXPECT_EQ(shown.player.rate(), 1);
    // A player paused before hiding stays paused.
    shown.player.pause();
    shown.view.hide();
    shown.view.show();
    EXPECT_EQ(shown.player.rate(), 0);
    // Without a player nothing happens.
    shown.view.setPlayer(nullptr);
    shown.view.hide();
    shown.view.show();
    shown.view.resume();
}

TEST(VideoPlayerView, PaintsAFrameWhileQtsPoolIsHeld) {
    ShownView shown;
    shown.view.setAutoFillBackground(false);
    shown.view.setVideoGravity(VideoGravity::resizeAspectFill);
    // Tall enough that Qt would split a single scaled draw of the frame on its pool.
    shown.view.resize(480, 400);
    shown.view.show();
    ASSERT_TRUE(waitFor([&] { return shown.player.currentFrame() != nullptr; }));
    // The pool is held until the paint is done, or for a minute: a paint that still waits for
    // it then returns, late.
    auto held = std::make_unique<lumvik::test::HeldQtPool>();
    std::mutex mutex;
    std::condition_variable changed;
    bool painted = false, letGo = false;
    std::thread keeper([&] {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return painted; });
        letGo = !painted;
        lock.unlock();
        held.reset();
    });
    const QImage shot = shown.view.grab().toImage();
    {
        std::lock_guard lock(mutex);
        painted = true;
    }
    changed.notify_all();
    keeper.join();
    EXPECT_FALSE(letGo) << "the paint waited for Qt's pool";
    // The grey frame fills the whole view.
    const QImage grey = shot.convertToFormat(QImage::Format_RGB32);
    QImage expected(grey.size(), grey.format());
    expected.fill(QColor(200, 200, 200));
    EXPECT_EQ(grey, expected);
}

}  // namespace
