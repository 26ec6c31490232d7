/*
 * Keeps one looping player for a view: play() makes it or swaps its item, and stop(), which the
 * destructor also calls, releases it.
 */
#include "lumvik/panels/media/widgets/CellPreview.h"

#include "lumvik/global/Global.h"
#include "platform/media/DecoderBudget.h"

namespace lumvik {

using namespace platform::media;

CellPreview::~CellPreview() {
    stop();
}

void CellPreview::play(const QString& resourceName, VideoGravity gravity) {
    const QString path = Global::resourcePath(resourceName).value_or(QString());
    PlayerItemPtr item = PlayerItem::itemWithURL(path);
    const double ratio = view_->devicePixelRatioF();
    // The limit is in device pixels: a 60 by 60 view at ratio 2 decodes to at most 120 by 120.
    item->preferredMaximumResolution = (QSizeF(view_->size()) * ratio).toSize();
    // The player is reused only while the view still shows it.
    if (player_ && view_->player() == player_.get()) {
        player_->replaceCurrentItemWithPlayerItem(item);
    } else {
        player_ = std::make_unique<AutoReplayPlayer>();
        player_->setDecoderBudget(DecoderBudget::shared());
        player_->replaceCurrentItemWithPlayerItem(item);
        view_->setVideoGravity(VideoGravity::resizeAspectFill);
        view_->setPlayer(player_.get());
    }
    view_->setVideoGravity(gravity);
    name_ = resourceName;
    player_->play();
}

void CellPreview::stop() {
    name_.clear();
    if (!player_) return;
    player_->pause();
    view_->setVideoGravity(VideoGravity::resizeAspectFill);
    // The view holds a plain pointer, so it lets go before the player is destroyed.
    view_->setPlayer(nullptr);
    player_.reset();
}

bool CellPreview::isPlaying() const {
    return player_ && player_->rate() != 0;
}

}  // namespace lumvik
