#pragma once
// What a player plays: a movie file, or a composition with the video composition that draws it
// and, where given, the audio mix of its sound. An item is played by one player at a time; its
// current time is that player's. When an item plays to its end, the process-wide notifier below
// says so (whichever player played it), on the GUI thread.
//
// Threads: made and changed on the GUI thread; the player's worker only reads what it was given.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

namespace platform::media {

class Player;

class PlayerItem {
  public:
    enum class Status { unknown, readyToPlay, failed };

    // A movie file; an unreadable one gives an item that has failed (see error()).
    static std::shared_ptr<PlayerItem> itemWithURL(const QString& path);
    // A composition; without a video composition its first video track is shown as it is.
    static std::shared_ptr<PlayerItem> itemWithAsset(
        std::shared_ptr<const MutableComposition> composition);

    std::shared_ptr<const MutableComposition> asset() const { return composition_; }
    // Set before the item is given to a player; later changes apply from its next seek or play.
    VideoCompositionPtr videoComposition;
    AudioMixPtr audioMix;
    // For a file (or a composition without a video composition): frames are decoded and
    // drawn no larger than this (an empty size keeps the movie's size), so a small preview
    // decodes at its own size.
    QSize preferredMaximumResolution;

    Status status() const { return error_.isEmpty() ? Status::readyToPlay : Status::failed; }
    QString error() const { return error_; }
    Time duration() const;
    // The time of its player when it is that player's current item; else where it was left.
    Time currentTime() const;
    // Seeks its player when it is that player's current item (see Player::seekToTime);
    // otherwise remembers the time, and the completion is called with false.
    void seekToTime(Time time, Time toleranceBefore, Time toleranceAfter,
                    std::function<void(bool)> completion = {});
    void seekToTime(Time time, std::function<void(bool)> completion = {});

    // The video composition frames are drawn with: the one set, or the passthrough one of the
    // first video track fitted into preferredMaximumResolution; null without video.
    VideoCompositionPtr effectiveVideoComposition() const;

  private:
    friend class Player;
    PlayerItem() = default;

    std::shared_ptr<const MutableComposition> composition_;
    QString error_;
    QPointer<Player> player_;  // the player whose current item this is
    Time time_ = Time::zero();
};

using PlayerItemPtr = std::shared_ptr<PlayerItem>;

// The end-of-item notification: every item's end, from any player, on the GUI thread.
class PlayerItemNotifier : public QObject {
    Q_OBJECT
  public:
    static PlayerItemNotifier& shared();

  signals:
    void didPlayToEndTime(const platform::media::PlayerItem* item);
};

}  // namespace platform::media
