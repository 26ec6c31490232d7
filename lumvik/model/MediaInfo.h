#pragma once
// The layer of backgrounds, overlays, masks, margins and stickers.

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

class MediaInfo : public BaseInfo {
  public:
    static std::shared_ptr<MediaInfo> initWithDictionary(const Dictionary& map);

    // Sizes the layer box for a W x H canvas by kind, then fills every content into the box.
    void prepareTransform(double width, double height) override;

  protected:
    MediaInfo() = default;
};

using MediaInfoPtr = std::shared_ptr<MediaInfo>;

}  // namespace lumvik
