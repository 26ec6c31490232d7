#pragma once
// The one instruction of a built composition: it spans the whole movie and hands the compositor
// the ordered items to draw and the texture store they name. Filled by the builder right after it
// is made; afterwards only read (on the compositor's thread), so it needs no lock of its own.

#include <memory>
#include <optional>
#include <vector>

#include "LumvikLib/TextureLoader.h"
#include "lumvik/composition/TrackInfo.h"
#include "lumvik/model/Project.h"
#include "platform/media/VideoComposition.h"

namespace lumvik {

class CustomCompositionInstruction : public platform::media::VideoCompositionInstructionProtocol {
  public:
    CustomCompositionInstruction(std::vector<platform::media::TrackID> requiredSourceTrackIDs,
                                 platform::media::TimeRange timeRange)
        : overrideTimeRange(timeRange),
          overrideContainsTweening(true),
          overrideRequiredSourceTrackIDs(std::move(requiredSourceTrackIDs)) {}

    platform::media::TimeRange timeRange() const override { return overrideTimeRange; }
    bool enablePostProcessing() const override { return overrideEnablePostProcessing; }
    bool containsTweening() const override { return overrideContainsTweening; }
    std::optional<std::vector<platform::media::TrackID>> requiredSourceTrackIDs() const override {
        return overrideRequiredSourceTrackIDs;
    }
    platform::media::TrackID passthroughTrackID() const override {
        return overridePassthroughTrackID;
    }

    // Drawing order of every frame.
    std::vector<TrackInfoPtr> trackInfos;
    // Every image texture and render target the items name; a frame cannot be drawn without it.
    std::shared_ptr<TextureLoader> textureLoader;
    // The project the items' layers belong to; a frame holds its mutex() while it reads and
    // updates them, so an edit on another thread never races a frame.
    std::shared_ptr<const Project> project;

    platform::media::TimeRange overrideTimeRange;
    bool overrideEnablePostProcessing = false;
    bool overrideContainsTweening = false;
    std::optional<std::vector<platform::media::TrackID>> overrideRequiredSourceTrackIDs;
    platform::media::TrackID overridePassthroughTrackID = platform::media::kInvalidTrackID;
};

using CustomCompositionInstructionPtr = std::shared_ptr<CustomCompositionInstruction>;

}  // namespace lumvik
