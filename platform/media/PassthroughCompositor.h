#pragma once
// The simplest custom compositor: the first source frame, upright and fitted into the render size.
// Used for transcoding, thumbnails of plain assets and tests.

#include <QTransform>
#include <utility>
#include <vector>

#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

struct SwsContext;

namespace platform::media {

// The frame itself when its size is the render size and its track's transform is identity;
// otherwise turned upright with the transform and scaled to fit, centred on opaque black. A
// request without a source frame gives opaque black. Finishes each request on the calling thread.
class PassthroughCompositor : public VideoCompositor {
  public:
    // Transforms by track id (the composition tracks' preferred transforms); missing = identity.
    explicit PassthroughCompositor(std::vector<std::pair<TrackID, QTransform>> transforms = {});
    ~PassthroughCompositor() override;
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override;
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override;
    void renderContextChanged(RenderContextPtr newContext) override;
    void startRequest(RequestPtr request) override;
    void cancelAllPendingVideoCompositionRequests() override {}

    // The size a source frame of the track, coded at codedSize, is best decoded at for
    // renderSize: the coded size shrunk as the fitted upright frame will be (never enlarged), so
    // that decoding scales once and the frame is often passed on untouched.
    QSize preferredSourceSize(TrackID trackID, QSize codedSize, QSize renderSize) const;

  private:
    QTransform transformFor(TrackID trackID) const;

    std::vector<std::pair<TrackID, QTransform>> transforms_;
    std::mutex mutex_;
    RenderContextPtr context_;
    SwsContext* scaler_ = nullptr;
};

// The shortest frame a passthrough export makes: 60 frames a second at most.
inline const Time kShortestFrameDuration = Time::make(1, 60);

// A video composition that draws the composition's first video track upright at its displayed
// size (or fitted in renderSize when given) with the passthrough compositor, at the track's
// frame rate (at most 60 frames a second); null when the composition has no video track.
std::shared_ptr<VideoComposition> makePassthroughVideoComposition(
    const MutableComposition& composition, QSizeF renderSize = {});

}  // namespace platform::media
