#pragma once
// Media helpers shared by the model and the editor: image resizing, a video's displayed size and
// recorded rotation, the sound of a movie on its own, and the outcome of an export.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/media/Asset.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/MutableComposition.h"

namespace lumvik {

// image redrawn so that its longer side is n pixels (integer sizes, as the callers expect);
// nothing for an image without pixels.
std::optional<QImage> resizedImage(int n, const QImage& image);
// Displayed size of the first video track (natural size through its transform, made positive);
// 100 x 100 without video.
QSizeF videoSize(const platform::media::Asset& asset);
// Rotation recorded in the first video track, in radians: 0, pi, -pi/2 or pi/2 (32-bit values).
double videoRotationAngle(const platform::media::Asset& asset);
// A composition of the asset's sound tracks only, or the reason it cannot be made.
std::shared_ptr<platform::media::MutableComposition> audioOnlyComposition(
    const platform::media::Asset& asset, QString* error = nullptr);
// completion(true) once the session completed, false for every other outcome.
void notifyExportResult(const platform::media::AssetExportSession& session,
                        const std::function<void(bool)>& completion);

}  // namespace lumvik
