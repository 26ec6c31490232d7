#pragma once
// What the sticker animation panel reports to the editor. GUI thread.

#include "lumvik/model/MediaInfo.h"

namespace lumvik {

class StickerAnimationDelegate {
  public:
    virtual ~StickerAnimationDelegate() = default;
    // templateLayer: the first overlay of the chosen template (a private copy of the panel's).
    virtual void applyStickerAnimation(const MediaInfoPtr& templateLayer) = 0;
    // The speed slider moved: the animation's length in seconds.
    virtual void animationSpeedChanged(double seconds) = 0;
    // The speed slider was released.
    virtual void animationSpeedEnded() {}
};

}  // namespace lumvik
