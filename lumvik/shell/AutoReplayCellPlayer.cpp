/*
 * Adapts an AutoReplayPlayer to the cell player interface: calls are passed through, and the
 * player's frame signal comes back as an image in frameReady. setSource() pauses before it swaps
 * the item, and an empty path hands the player a null item.
 */
#include "lumvik/shell/AutoReplayCellPlayer.h"

#include "lumvik/playback/AutoReplayPlayer.h"
#include "platform/media/DecoderBudget.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/PlayerItem.h"

namespace lumvik {

using namespace platform::media;

AutoReplayCellPlayer::AutoReplayCellPlayer(QSize maxSize, std::shared_ptr<DecoderBudget> budget,
                                           QObject* parent)
    : PreviewCellPlayer(parent), maxSize_(maxSize), player_(std::make_unique<AutoReplayPlayer>()) {
    player_->setDecoderBudget(budget ? std::move(budget) : DecoderBudget::shared());
    player_->setVolume(0);
    connect(player_.get(), &Player::frameChanged, this, &AutoReplayCellPlayer::frameChanged);
}

AutoReplayCellPlayer::~AutoReplayCellPlayer() = default;

void AutoReplayCellPlayer::setSource(const QString& path) {
    player_->pause();
    PlayerItemPtr item;
    if (!path.isEmpty()) {
        item = PlayerItem::itemWithURL(path);
        item->preferredMaximumResolution = maxSize_;
    }
    // Forgotten before the new item goes in: its first frame may have the same time as the last
    // one shown, for instance 0, and would then be dropped as a repeat.
    shownTime_.reset();
    player_->replaceCurrentItemWithPlayerItem(std::move(item));
}

void AutoReplayCellPlayer::play() {
    player_->play();
}

void AutoReplayCellPlayer::pause() {
    player_->pause();
}

bool AutoReplayCellPlayer::isPlaying() const {
    return player_->rate() != 0;
}

QString AutoReplayCellPlayer::error() const {
    return player_->error();
}

void AutoReplayCellPlayer::frameChanged() {
    const PixelBufferPtr frame = player_->currentFrame();
    if (!frame) return;
    // The frame drawn when the item is loaded comes again as the first one played.
    const Time time = player_->currentFrameTime();
    if (shownTime_ && *shownTime_ == time) return;
    shownTime_ = time;
    emit frameReady(frame->toImage());
}

}  // namespace lumvik
