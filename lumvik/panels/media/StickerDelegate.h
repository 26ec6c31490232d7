#pragma once
// What the sticker picker (panel and screen) reports to the editor. GUI thread.

#include "lumvik/model/MediaInfo.h"

namespace lumvik {

class StickerDelegate {
  public:
    virtual ~StickerDelegate() = default;
    // sticker: the first overlay of the chosen sticker's project; the editor adds a copy of it.
    virtual void stickerChosen(const MediaInfoPtr& sticker) = 0;
};

}  // namespace lumvik
