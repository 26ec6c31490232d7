#pragma once
// One drawable item of a built composition: one content of a layer (or one text layer) tied to
// where its pixels come from: a composition video track, a named texture, a named render target
// in which overlay-kind layers and texts are assembled, and the optional mask sources. Made by the
// builder; read, never written, by the compositor while it draws.

#include <QString>
#include <memory>
#include <optional>

#include "lumvik/model/BaseInfo.h"
#include "lumvik/model/ContentInfo.h"
#include "platform/media/Asset.h"

namespace lumvik {

class TrackInfo {
  public:
    BaseInfoPtr mediaInfo;       // the layer; an item without one is passed over
    ContentInfoPtr contentInfo;  // a text item: the layer's first content
    std::optional<platform::media::TrackID> trackID;  // video contents only
    std::optional<QString> targetKey;                 // empty for backgrounds and stickers
    std::optional<QString> textureKey;                // photo contents and texts
    std::optional<QString> maskFrameKey;              // overlay-kind layers with a mask image
    platform::media::TrackID maskEffectTrackID = 0;   // 0: no mask-effect movie
    // A text's: the rows of its box that its raster and target hold, as parts of the box's
    // height from its top (TextInfo::rasterRows when built).
    struct Rows {
        double top = 0;
        double height = 1;
    };
    Rows textRows;
};

using TrackInfoPtr = std::shared_ptr<TrackInfo>;

}  // namespace lumvik
