/*
 * Loops a movie by listening to the application-wide end-of-item signal and restarting the current
 * item when the signal names it.
 */
#include "lumvik/playback/AutoReplayPlayer.h"

namespace lumvik {

using namespace platform::media;

AutoReplayPlayer::AutoReplayPlayer(PlayerItemPtr item, QObject* parent) : Player(nullptr, parent) {
    actionAtItemEnd = ActionAtItemEnd::none;
    connect(&PlayerItemNotifier::shared(), &PlayerItemNotifier::didPlayToEndTime, this,
            &AutoReplayPlayer::playerItemDidReachEnd);
    if (item) replaceCurrentItemWithPlayerItem(std::move(item));
}

void AutoReplayPlayer::playerItemDidReachEnd(const PlayerItem* item) {
    const PlayerItemPtr current = currentItem();
    // Null is turned away first, so a player without an item never matches null with null.
    if (!item || item != current.get()) return;
    pause();
    current->seekToTime(Time::zero());
    play();
}

}  // namespace lumvik
