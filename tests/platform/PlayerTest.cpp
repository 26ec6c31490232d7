/*
 * Drives a Player through its public calls and judges the result from the picture in
 * currentFrame() as much as from the reported times. Two kinds of source make that possible: a
 * counter clip whose frames carry a readable index, and a composition that draws a shared level
 * and its own time into each frame. The level is an atomic that the tests change between calls,
 * which shows when a frame was drawn and not just which one. Callbacks and signals write into
 * locals of the test, and waitFor or runEventsFor gives the player time to deliver them before the
 * checks. Timing checks leave wide margins, while checks after a seek or at the end ask for exact
 * values.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <vector>

#include "MediaClips.h"
#include "PlayerTestSupport.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerAudioOutput.h"

using namespace platform::media;
using playertest::waitFor;

namespace {

Time seconds(double s) {
    return Time::withSeconds(s, 1000000);
}

// Seeks and waits for the completion; the completion's answer.
bool seekAndWait(Player& player, Time target) {
    // Empty until the completion runs, so that "no answer yet" differs from an answer of false. A
    // wait that runs out also returns false, and callers see it as a failed seek.
    std::optional<bool> finished;
    // Zero tolerance on both sides: the callers compare the time shown with the target itself, so
    // landing near it is not enough.
    player.seekToTime(target, Time::zero(), Time::zero(), [&](bool done) { finished = done; });
    waitFor([&] { return finished.has_value(); });
    return finished.value_or(false);
}

struct Shown {
    // Read back from the picture, so it proves which frame was really decoded.
    int index;
    qint64 ms;  // since play
};

TEST(Player, AFilePlaysItsFramesInOrderAtItsRate) {
    const QString clip = mediaclips::sharedCounterClip();
    ASSERT_FALSE(clip.isEmpty());
    Player player(PlayerItem::itemWithURL(clip));
    ASSERT_TRUE(player.error().isEmpty());
    ASSERT_TRUE(waitFor([&] { return player.currentFrame() != nullptr; }));
    std::vector<Shown> shown;
    QElapsedTimer clock;
    // Connected only once the first frame is there, so the list holds what playing shows and not
    // the picture that opening the item produced.
    QObject::connect(&player, &Player::frameChanged, [&] {
        shown.push_back({mediaclips::frameIndex(*player.currentFrame()), clock.elapsed()});
    });
    clock.start();
    player.play();
    playertest::runEventsFor(1200);
    player.pause();

    // 1200 ms at 10 frames a second make about 12 frames; half of them are enough on a busy
    // machine, as long as their order is strict.
    ASSERT_GE(shown.size(), 6u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i].index, shown[i - 1].index);
    // 10 frames a second: frame n shows from n·100 ms on (generous for loaded machines).
    for (const Shown& s : shown) {
        // For frame 5, due at 500 ms, this accepts 440 ms to 750 ms: little room for being early,
        // more for being late.
        EXPECT_GE(s.ms + 60, s.index * 100) << "frame " << s.index << " early";
        EXPECT_LE(s.ms, s.index * 100 + 250) << "frame " << s.index << " late";
    }
    const double time = player.currentTime().seconds();
    EXPECT_NEAR(time, 1.2, 0.25);
}

TEST(Player, ASeekShowsTheExactFrameAtTheTarget) {
    const QString clip = mediaclips::sharedCounterClip();
    ASSERT_FALSE(clip.isEmpty());
    Player player(PlayerItem::itemWithURL(clip));
    // Frame n of the clip starts at n/10 s; past the end the last frame stays.
    const struct {
        // The targets jump back and forth, so decoding onwards from the last position cannot
        // satisfy them all. 1.25 falls inside frame 12, which lasts from 1.2 to 1.3, and 0.1 lies
        // exactly on a boundary and belongs to the frame that starts there.
        double target;
        int frame;
    } cases[] = {{1.25, 12}, {0, 0}, {0.05, 0}, {2.95, 29}, {0.1, 1}, {7, 29}};
    for (const auto& c : cases) {
        EXPECT_TRUE(seekAndWait(player, seconds(c.target))) << c.target;
        ASSERT_TRUE(player.currentFrame());
        EXPECT_EQ(mediaclips::frameIndex(*player.currentFrame()), c.frame) << c.target;
        // The target 7 lies past the end, so the time is held at 3.0, the length of the clip.
        EXPECT_NEAR(player.currentTime().seconds(), std::min(c.target, 3.0), 1e-6);
    }
}

TEST(Player, ASeekRedrawsFromTheStateAtDrawingTime) {
    auto level = std::make_shared<std::atomic<int>>(40);
    const Time length = seconds(2);
    auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(length));
    item->videoComposition = playertest::liveValueComposition(length, level);
    Player player(item);
    const struct {
        double target;
        // 1.0001 comes twice, with 40 and then 200: a frame kept from the first visit would still
        // show 40 and fail the third case.
        int level;
    } cases[] = {{1.0001, 40}, {1.0, 90}, {1.0001, 200}, {0.5, 10}};
    for (const auto& c : cases) {
        // Stored before the seek, so the drawing that the seek causes finds the new level.
        level->store(c.level);
        ASSERT_TRUE(seekAndWait(player, seconds(c.target)));
        EXPECT_EQ(playertest::drawnLevel(*player.currentFrame()), c.level);
        EXPECT_EQ(player.currentFrameTime(), seconds(c.target));
        // Milliseconds cannot tell 1.0001 from 1.0, as both round to 1000; the check of
        // currentFrameTime above does that.
        EXPECT_EQ(playertest::drawnMilliseconds(*player.currentFrame()),
                  int(std::lround(c.target * 1000)));
    }
}

// Frames that take longer to draw than they last all come late: playing still moves the
// picture on, and pausing shows the frame at the paused time, drawn from the state of then.
TEST(Player, APlayerThatCannotKeepUpStillMovesAndPausesOnTheFrameAtItsTime) {
    auto level = std::make_shared<std::atomic<int>>(1);
    auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(6)));
    item->videoComposition =
        playertest::liveValueComposition(seconds(6), level, Time::make(1, 30), 300);
    Player player(item);
    ASSERT_TRUE(seekAndWait(player, seconds(0)));
    std::vector<int> shown;
    QObject::connect(&player, &Player::frameChanged,
                     [&] { shown.push_back(playertest::drawnMilliseconds(*player.currentFrame())); });
    player.play();
    playertest::runEventsFor(2500);
    // At 30 frames a second, 2.5 s would hold 75 frames. Three are asked for, as drawing is too
    // slow for more than a few; a player that dropped every late frame would show none.
    EXPECT_GE(shown.size(), 3u) << "the picture stays on its first frame";

    // Changed before the pause, so 77 in the picture proves a drawing made for the pause; a
    // leftover frame from playing would carry 1.
    level->store(77);
    player.pause();
    // Read after pausing, when the clock stands still, so it is a fixed target for the frame that
    // arrives later.
    const Time paused = player.currentTime();
    EXPECT_TRUE(waitFor([&] { return player.currentFrameTime() == paused; }, 3000))
        << "paused at " << paused.seconds() << " s, showing " << player.currentFrameTime().seconds();
    EXPECT_EQ(playertest::drawnLevel(*player.currentFrame()), 77);
    EXPECT_EQ(playertest::drawnMilliseconds(*player.currentFrame()),
              int(std::lround(paused.seconds() * 1000)));
}

TEST(Player, ANewerSeekFinishesTheOlderOneWithFalse) {
    auto level = std::make_shared<std::atomic<int>>(1);
    auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(2)));
    item->videoComposition = playertest::liveValueComposition(seconds(2), level);
    Player player(item);
    std::vector<std::pair<int, bool>> finished;
    player.seekToTime(seconds(0.5), [&](bool done) { finished.push_back({1, done}); });
    // Follows the first seek with no event handling in between, so that one is overtaken while
    // still pending.
    player.seekToTime(seconds(1.5), [&](bool done) { finished.push_back({2, done}); });
    ASSERT_TRUE(waitFor([&] { return finished.size() == 2; }));
    // The order counts too: the overtaken seek has to answer before the one that replaced it, and
    // the picture is then that of the second target.
    EXPECT_EQ(finished[0], std::make_pair(1, false));
    EXPECT_EQ(finished[1], std::make_pair(2, true));
    EXPECT_EQ(playertest::drawnMilliseconds(*player.currentFrame()), 1500);
}

TEST(Player, TheEndIsSignalledOnceAndPausesByDefault) {
    auto level = std::make_shared<std::atomic<int>>(1);
    auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(1)));
    item->videoComposition = playertest::liveValueComposition(seconds(1), level);
    auto other = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(1)));
    Player player(item);
    std::vector<const PlayerItem*> ends;
    // The notifier is shared by all items, so the ended item is recorded and compared below.
    // Passing the player as context ends the connection along with it.
    QObject::connect(&PlayerItemNotifier::shared(), &PlayerItemNotifier::didPlayToEndTime, &player,
                     [&](const PlayerItem* ended) { ends.push_back(ended); });
    // Leaves 0.3 s to play, well inside the 3 s wait.
    ASSERT_TRUE(seekAndWait(player, seconds(0.7)));
    player.play();
    ASSERT_TRUE(waitFor([&] { return !ends.empty(); }, 3000));
    // Goes on past the first signal, so that a repeated one would be counted.
    playertest::runEventsFor(300);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], item.get());
    EXPECT_EQ(player.rate(), 0);
    EXPECT_EQ(player.currentTime(), seconds(1));
    EXPECT_EQ(item->currentTime(), seconds(1));
}

TEST(Player, TheTimeObserverTicksOnTheGuiThreadWhilePlaying) {
    auto level = std::make_shared<std::atomic<int>>(1);
    auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(3)));
    item->videoComposition = playertest::liveValueComposition(seconds(3), level);
    Player player(item);
    std::vector<double> ticks;
    bool allOnGuiThread = true;
    // 1000000 / 1000000000 s is an interval of 1 ms, far finer than the 10 ticks in 500 ms that
    // the test insists on.
    auto token = player.addPeriodicTimeObserver(Time::make(1000000, 1000000000), [&](Time t) {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == qApp->thread();
        ticks.push_back(t.seconds());
    });
    playertest::runEventsFor(150);
    EXPECT_TRUE(ticks.empty()) << "ticks while paused";
    player.play();
    playertest::runEventsFor(500);
    player.pause();
    // Taken right after the pause; the later checks count from here, so a single stray tick shows.
    const size_t whilePlaying = ticks.size();
    EXPECT_GE(whilePlaying, 10u);
    EXPECT_TRUE(allOnGuiThread);
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    EXPECT_GT(ticks.back(), 0.2);
    playertest::runEventsFor(100);
    EXPECT_EQ(ticks.size(), whilePlaying);
    // A seek ticks once; a removed observer never again.
    ASSERT_TRUE(seekAndWait(player, seconds(2)));
    EXPECT_EQ(ticks.size(), whilePlaying + 1);
    EXPECT_DOUBLE_EQ(ticks.back(), 2.0);
    player.removeTimeObserver(token);
    player.play();
    playertest::runEventsFor(100);
    EXPECT_EQ(ticks.size(), whilePlaying + 1);
}

TEST(Player, AnItemWithSoundPlaysWithOrWithoutASoundDevice) {
    const QString clip = mediaclips::sharedCounterClip();  // has a tone
    ASSERT_FALSE(clip.isEmpty());
    Player player(PlayerItem::itemWithURL(clip));
    ASSERT_TRUE(waitFor([&] { return player.currentFrame() != nullptr; }));
    player.play();
    // Compared with the machine's own state, so the test holds with and without a sound device;
    // the checks below ask for the same progress either way.
    EXPECT_EQ(player.isClockedBySound(), PlayerAudioOutput::hasDevice());
    playertest::runEventsFor(700);
    ASSERT_TRUE(player.currentFrame());
    // 700 ms would reach frame 7; frame 3 leaves about 400 ms for a slow start.
    EXPECT_GE(mediaclips::frameIndex(*player.currentFrame()), 3);
    EXPECT_GT(player.currentTime().seconds(), 0.4);
    EXPECT_GE(player.statistics().shown, 4);
}

TEST(Player, ReplacingTheItemKeepsPlayingAndForgetsTheOldItem) {
    auto level = std::make_shared<std::atomic<int>>(1);
    auto first = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(3)));
    first->videoComposition = playertest::liveValueComposition(seconds(3), level);
    auto second = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(3)));
    second->videoComposition = playertest::liveValueComposition(seconds(3), level);
    Player player(first);
    player.play();
    playertest::runEventsFor(300);
    player.replaceCurrentItemWithPlayerItem(second);
    // The new item takes over the running state without another call to play().
    EXPECT_EQ(player.rate(), 1);
    EXPECT_GT(first->currentTime().seconds(), 0.1);  // left where it was
    playertest::runEventsFor(300);
    EXPECT_EQ(player.currentItem(), second);
    EXPECT_GT(player.currentTime().seconds(), 0.1);
    // The second item starts from its own zero and has played for about 0.3 s. Carrying on from
    // the first one's position would give about 0.6.
    EXPECT_LT(player.currentTime().seconds(), 0.6);
}

TEST(Player, ItemsThatCannotPlayReportWhyAndNeverCrash) {
    const QString missing = mediaclips::sharedFolder() + "/missing.mov";
    const QString notAMovie = mediaclips::sharedFolder() + "/not-a-movie.mov";
    {
        // The inner block closes the file at its end, so the bytes are on disk before an item
        // opens it.
        QFile file(notAMovie);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a movie at all");
    }
    for (const QString& path : {missing, notAMovie}) {
        auto item = PlayerItem::itemWithURL(path);
        EXPECT_EQ(item->status(), PlayerItem::Status::failed);
        Player player(item);
        EXPECT_FALSE(player.error().isEmpty());
        // Starts as true, so the check after the seek proves that the completion ran, and did so
        // before seekToTime returned, as no events are handled in between.
        bool finished = true;
        player.seekToTime(seconds(1), [&](bool done) { finished = done; });
        EXPECT_FALSE(finished);
        player.play();
        playertest::runEventsFor(50);
        EXPECT_EQ(player.currentFrame(), nullptr);
    }
    // A player without any item accepts play() as well and stays at time zero.
    Player empty;
    empty.play();
    EXPECT_EQ(empty.currentTime(), Time::zero());
}

TEST(Player, ManyPreviewPlayersShareTheDecoderBudget) {
    const QString clip = mediaclips::sharedCounterClip();
    ASSERT_FALSE(clip.isEmpty());
    auto budget = std::make_shared<DecoderBudget>(2);
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < 20; ++i) {
        auto player = std::make_unique<Player>();
        // Set before the player gets its item, so that opening the decoder already counts against
        // the shared budget of two.
        player->setDecoderBudget(budget);
        auto item = PlayerItem::itemWithURL(clip);
        item->preferredMaximumResolution = QSize(32, 24);
        player->replaceCurrentItemWithPlayerItem(item);
        players.push_back(std::move(player));
    }
    // Opening twenty decoders takes turns too.
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(players.begin(), players.end(), [](const auto& player) {
                return player->currentFrame() != nullptr;
            });
        },
        20000));
    for (const auto& player : players) player->play();
    playertest::runEventsFor(1000);
    // The peak covers opening as well as playing: twenty players, yet never more than two decoders
    // in use at once.
    EXPECT_LE(budget->peakInUse(), 2);
    for (const auto& player : players) {
        ASSERT_TRUE(player->currentFrame());
        // Decoded at the preview's size.
        EXPECT_EQ(player->currentFrame()->width(), 32);
        EXPECT_GT(player->currentTime().seconds(), 0.5);
        // Frame 1 or later shows that each player moved on from its first picture, so none was
        // starved by the others.
        EXPECT_GE(mediaclips::frameIndex(*player->currentFrame()), 1);
    }
}

}  // namespace
