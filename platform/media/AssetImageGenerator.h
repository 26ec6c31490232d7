#pragma once
// Single frames as images: of an asset's first video track, or of a composition drawn by its video
// composition. Each call opens what it needs and decodes on the calling thread (any thread; one
// call at a time per generator).

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/media/Asset.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

namespace platform::media {

class AssetImageGenerator {
  public:
    explicit AssetImageGenerator(AssetPtr asset);
    AssetImageGenerator(std::shared_ptr<const MutableComposition> composition,
                        VideoCompositionPtr videoComposition);
    ~AssetImageGenerator();

    // The image fits in this box, aspect kept, never enlarged; an empty size (or a zero side)
    // leaves that side unbounded.
    QSize maximumSize;
    // Turn an asset's frames upright with the track's preferred transform (assets only; a video
    // composition draws what its compositor draws).
    bool appliesPreferredTrackTransform = false;
    // How far the frame's time may be from the asked one. Zero both ways gives the exact frame
    // (the last one starting at or before the time; for a composition, the time itself);
    // otherwise the frame (or output frame time) starting nearest the time within the tolerance.
    Time requestedTimeToleranceBefore = Time::positiveInfinity();
    Time requestedTimeToleranceAfter = Time::positiveInfinity();

    // The frame at requested; a time past the end gives the last frame, before 0 the first. A
    // null image and a plain line in *error when there is no frame to give.
    QImage imageAt(Time requested, Time* actualTime = nullptr, QString* error = nullptr);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
