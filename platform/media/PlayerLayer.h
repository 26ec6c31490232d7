#pragma once
// What shows a player's frames: the player it shows and how a frame is placed in its bounds
// (the video gravity). Display-free; a view draws what placement() says.
//
// Threads: the GUI thread.

#include <QPointer>
#include <QRectF>

#include "platform/media/Player.h"

namespace platform::media {

enum class VideoGravity {
    resizeAspect,      // the whole frame, aspect kept, centred (bars where it does not fill)
    resizeAspectFill,  // the bounds filled, aspect kept, centred, the overflow cropped
    resize,            // stretched to the bounds
};

class PlayerLayer {
  public:
    struct Placement {
        QRectF target;  // where in the bounds the frame is drawn
        QRectF source;  // which part of the frame, in frame pixels
    };

    Player* player() const { return player_; }
    void setPlayer(Player* player) { player_ = player; }
    VideoGravity videoGravity = VideoGravity::resizeAspect;

    // Where a frame of frameSize goes in bounds under the gravity; empty rectangles when either
    // size is empty.
    static Placement placement(QSizeF bounds, QSizeF frameSize, VideoGravity gravity);
    // The rectangle the current video fills in bounds (empty when there is no frame yet).
    QRectF videoRect(QRectF bounds) const;
    bool isReadyForDisplay() const { return player_ && player_->currentFrame(); }

  private:
    QPointer<Player> player_;
};

}  // namespace platform::media
