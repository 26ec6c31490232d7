/*
 * Builds items from a file or a composition, and passes questions about time on to the player that
 * holds them. Both factories leave a composition in place even on failure, so the error text alone
 * decides whether an item counts as failed. The link to the player is checked on each use:
 * currentTime and seekToTime go through to it only while it still names this item as its current
 * one, and otherwise work on the item's own stored time.
 */
#include "platform/media/PlayerItem.h"

#include <QCoreApplication>

#include "platform/media/Asset.h"
#include "platform/media/PassthroughCompositor.h"
#include "platform/media/Player.h"

namespace platform::media {

std::shared_ptr<PlayerItem> PlayerItem::itemWithURL(const QString& path) {
    std::shared_ptr<PlayerItem> item(new PlayerItem);
    const AssetPtr asset = Asset::make(path);
    auto composition = std::make_shared<MutableComposition>();
    item->error_ = asset->error();
    if (item->error_.isEmpty() && !asset->hasVideo() && !asset->hasAudio())
        item->error_ =
            QCoreApplication::translate("Media", "%1 has neither picture nor sound").arg(path);
    if (item->error_.isEmpty()) {
        // The first video track and every sound track, over the asset's whole length.
        bool hasVideo = false;
        for (const AssetTrackPtr& track : asset->tracks()) {
            // Later video tracks are skipped while sound tracks all go in: a file with two video
            // and three sound tracks gives a composition of four.
            if (track->mediaType == MediaType::video && hasVideo) continue;
            hasVideo = hasVideo || track->mediaType == MediaType::video;
            const CompositionTrackPtr target = composition->addMutableTrack(track->mediaType);
            QString why;
            if (!target || !target->insertTimeRange(track->timeRange, track, Time::zero(), &why)) {
                item->error_ = QStringLiteral("%1: %2").arg(path, why);
                // Tracks inserted before the failing one stay in the composition; the error is
                // what marks the item as failed.
                break;
            }
            target->setPreferredTransform(track->preferredTransform);
            if (track->mediaType == MediaType::video)
                composition->setNaturalSize(track->displaySize());
        }
    }
    item->composition_ = std::move(composition);
    return item;
}

std::shared_ptr<PlayerItem> PlayerItem::itemWithAsset(
    std::shared_ptr<const MutableComposition> composition) {
    std::shared_ptr<PlayerItem> item(new PlayerItem);
    if (!composition) {
        item->error_ = QCoreApplication::translate("Media", "No composition to play");
        composition = std::make_shared<MutableComposition>();
    }
    item->composition_ = std::move(composition);
    return item;
}

Time PlayerItem::duration() const {
    return composition_ ? composition_->duration() : Time::zero();
}

Time PlayerItem::currentTime() const {
    // player_ reads as null once the player is destroyed; the comparison covers a player that has
    // moved on to another item.
    if (player_ && player_->currentItem().get() == this) return player_->currentTime();
    return time_;
}

void PlayerItem::seekToTime(Time time, Time toleranceBefore, Time toleranceAfter,
                            std::function<void(bool)> completion) {
    if (player_ && player_->currentItem().get() == this) {
        player_->seekToTime(time, toleranceBefore, toleranceAfter, std::move(completion));
        return;
    }
    // The time is kept as given, not limited to the duration, and the completion runs before this
    // call returns.
    time_ = time;
    if (completion) completion(false);
}

void PlayerItem::seekToTime(Time time, std::function<void(bool)> completion) {
    seekToTime(time, Time::zero(), Time::zero(), std::move(completion));
}

VideoCompositionPtr PlayerItem::effectiveVideoComposition() const {
    if (videoComposition) return videoComposition;
    if (!composition_) return nullptr;
    // The box only ever shrinks the picture: 1920x1080 under a limit of 640x640 gives 640x360,
    // while 320x240 leaves the box empty.
    QSizeF box;
    const QSizeF natural = composition_->naturalSize();
    if (!preferredMaximumResolution.isEmpty() && !natural.isEmpty() &&
        (natural.width() > preferredMaximumResolution.width() ||
         natural.height() > preferredMaximumResolution.height()))
        box = natural.scaled(QSizeF(preferredMaximumResolution), Qt::KeepAspectRatio);
    return makePassthroughVideoComposition(*composition_, box);
}

PlayerItemNotifier& PlayerItemNotifier::shared() {
    static PlayerItemNotifier notifier;
    return notifier;
}

}  // namespace platform::media
