/*
 * Plays short generated items in real time and checks that a player returns to the start of its
 * current item at the end and keeps playing. Ends arrive through one shared notifier, so the tests
 * pick out an item's ends by its pointer. Frames carry their own time, which lets a restart be
 * seen as a drop in the times shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerTestSupport.h"
#include "lumvik/playback/AutoReplayPlayer.h"

using namespace platform::media;
using lumvik::AutoReplayPlayer;
using playertest::waitFor;

namespace {

Time seconds(double s) {
    return Time::withSeconds(s, 1000000);
}

// An item of the given length whose frames carry their time (see LiveValueCompositor).
PlayerItemPtr timedItem(double length) {
    auto item = PlayerItem::itemWithAsset(playertest::emptyComposition(seconds(length)));
    item->videoComposition = playertest::liveValueComposition(
        seconds(length), std::make_shared<std::atomic<int>>(100), Time::make(1, 10));
    return item;
}

// The drawn times of the frames a player shows, in milliseconds.
std::shared_ptr<std::vector<int>> recordFrames(Player& player) {
    // Shared, because the connected lambda goes on filling the list after this function returns;
    // the connection ends with the player.
    auto times = std::make_shared<std::vector<int>>();
    QObject::connect(&player, &Player::frameChanged, &player, [&player, times] {
        times->push_back(playertest::drawnMilliseconds(*player.currentFrame()));
    });
    return times;
}

int countEnds(const std::vector<const PlayerItem*>& ends, const PlayerItem* item) {
    return int(std::count(ends.begin(), ends.end(), item));
}

TEST(AutoReplayPlayer, AShortItemStartsAgainAfterItsLastFrameAndKeepsPlaying) {
    const PlayerItemPtr item = timedItem(0.8);
    AutoReplayPlayer player(item);
    EXPECT_EQ(player.actionAtItemEnd, Player::ActionAtItemEnd::none);
    std::vector<const PlayerItem*> ends;
    QObject::connect(&PlayerItemNotifier::shared(), &PlayerItemNotifier::didPlayToEndTime, &player,
                     [&](const PlayerItem* ended) { ends.push_back(ended); });
    ASSERT_TRUE(waitFor([&] { return player.currentFrame() != nullptr; }));
    const auto shown = recordFrames(player);
    player.play();
    ASSERT_TRUE(waitFor([&] { return countEnds(ends, item.get()) == 2; }, 4000));
    ASSERT_TRUE(waitFor([&] { return player.currentTime().seconds() > 0.2; }));
    EXPECT_EQ(player.rate(), 1);
    // Once per loop: two ends so far, each followed by the first frame again.
    EXPECT_EQ(countEnds(ends, item.get()), 2);
    int restarts = 0;
    // A drop in time is a restart: 600, 700, 0 counts one. Starting at 1 keeps the look back
    // inside the list, also when it is empty.
    for (size_t i = 1; i < shown->size(); ++i)
        if ((*shown)[i] < (*shown)[i - 1]) {
            ++restarts;
            EXPECT_EQ((*shown)[i], 0) << "a loop starts again at its first frame";
            // The item ends at 800 ms, so the last frame shown may fall up to 200 ms short.
            EXPECT_GE((*shown)[i - 1], 600) << "a loop ends near its last frame";
        }
    EXPECT_EQ(restarts, 2);
}

TEST(AutoReplayPlayer, TheEndOfAnotherPlayersItemChangesNothing) {
    AutoReplayPlayer player(timedItem(3));
    // Never told to play, so its rate of 1 further down can only come from the end notice.
    AutoReplayPlayer other(timedItem(3));
    player.play();
    playertest::runEventsFor(300);
    const double before = player.currentTime().seconds();
    // The end is sent by hand: with 3 s items neither player gets there by itself during the test.
    emit PlayerItemNotifier::shared().didPlayToEndTime(other.currentItem().get());
    emit PlayerItemNotifier::shared().didPlayToEndTime(nullptr);
    playertest::runEventsFor(100);
    EXPECT_EQ(player.rate(), 1);
    // A wrong restart would show here: about 0.1 s after the second wait, against roughly 0.3 s
    // before it.
    EXPECT_GT(player.currentTime().seconds(), before);
    // The other player, whose item the end was, starts it again from its beginning.
    EXPECT_EQ(other.rate(), 1);
    EXPECT_LT(other.currentTime().seconds(), 0.2);
}

TEST(AutoReplayPlayer, ReplacingTheItemKeepsTheLoopAndPausingStopsIt) {
    AutoReplayPlayer player(timedItem(3));
    const PlayerItemPtr replacement = timedItem(0.5);
    player.replaceCurrentItemWithPlayerItem(replacement);
    std::vector<const PlayerItem*> ends;
    QObject::connect(&PlayerItemNotifier::shared(), &PlayerItemNotifier::didPlayToEndTime, &player,
                     [&](const PlayerItem* ended) { ends.push_back(ended); });
    player.play();
    ASSERT_TRUE(waitFor([&] { return countEnds(ends, replacement.get()) == 1; }, 3000));
    ASSERT_TRUE(waitFor([&] { return player.currentTime().seconds() > 0.1; }));
    EXPECT_EQ(player.rate(), 1);
    player.pause();
    // Longer than the 0.5 s item, so a loop still running would reach a second end.
    playertest::runEventsFor(700);
    EXPECT_EQ(countEnds(ends, replacement.get()), 1);
    EXPECT_EQ(player.rate(), 0);
}

}  // namespace
