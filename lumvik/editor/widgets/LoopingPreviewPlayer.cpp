/*
 * Plays the editor's current build in a view and swaps in newer builds without losing the place.
 * makeItem turns a build into a player item, and one player_ serves for the whole life of this
 * object while its items change. The view is borrowed and may be destroyed first, so view_ is
 * tested before use.
 */
#include "lumvik/editor/widgets/LoopingPreviewPlayer.h"

namespace lumvik {

using namespace platform::media;

PlayerItemPtr LoopingPreviewPlayer::makeItem(const PreviewItem& item) {
    // A build without a composition gives a null item, which is handed on to the player as it is.
    if (!item.composition) return nullptr;
    PlayerItemPtr playerItem = PlayerItem::itemWithAsset(item.composition);
    playerItem->videoComposition = item.videoComposition;
    playerItem->audioMix = item.audioMix;
    return playerItem;
}

LoopingPreviewPlayer::LoopingPreviewPlayer(VideoPlayerView* view, const PreviewItem& first)
    : player_(std::make_unique<AutoReplayPlayer>(makeItem(first))), view_(view) {
    if (view_) {
        view_->setPlayer(player_.get());
        view_->setVideoGravity(VideoGravity::resizeAspect);
    }
}

// The view holds a bare pointer to player_, so it has to let go before player_ is freed.
LoopingPreviewPlayer::~LoopingPreviewPlayer() {
    detach();
}

void LoopingPreviewPlayer::replaceItem(const PreviewItem& item) {
    const PlayerItemPtr next = makeItem(item);
    // A new build goes on from where the old one was: its first frame is the one at the
    // editor's time, not at its own start.
    if (next) next->seekToTime(player_->currentTime());
    player_->replaceCurrentItemWithPlayerItem(next);
}

bool LoopingPreviewPlayer::isPlaying() const {
    // A player with an error counts as not playing, whatever its rate says.
    return player_->rate() != 0 && player_->error().isEmpty();
}

double LoopingPreviewPlayer::currentTime() const {
    return player_->currentTime().seconds();
}

void LoopingPreviewPlayer::seek(double seconds, std::function<void(bool)> done) {
    player_->seekToTime(Time::withSeconds(seconds, 1000000000), Time::zero(), Time::zero(),
                        std::move(done));
}

void LoopingPreviewPlayer::setPeriodicObserver(double interval, std::function<void()> tick) {
    // Only one token is kept: an older observer left in place would tick on with nothing to remove
    // it by.
    removePeriodicObserver();
    observer_ = player_->addPeriodicTimeObserver(Time::withSeconds(interval, 1000000000),
                                                 [tick = std::move(tick)](Time) { tick(); });
}

void LoopingPreviewPlayer::removePeriodicObserver() {
    if (observer_) player_->removeTimeObserver(observer_);
    observer_ = nullptr;
}

void LoopingPreviewPlayer::detach() {
    player_->pause();
    // A view that has since been given another player keeps it.
    if (view_ && view_->player() == player_.get()) view_->setPlayer(nullptr);
}

}  // namespace lumvik
