/*
 * Takes one still picture from a video asset, held within the box the caller gives; without an
 * asset, or when no frame comes back, the result is a null image.
 */
#include <algorithm>

#include "lumvik/global/Global.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik {

QImage Global::videoThumbnail(const std::shared_ptr<platform::media::Asset>& asset, double maxWidth,
                              double maxHeight) {
    using platform::media::Time;
    // The null test comes first because the duration is read through the pointer below.
    if (!asset) return QImage();
    platform::media::AssetImageGenerator generator(asset);
    generator.maximumSize = QSize(int(maxWidth), int(maxHeight));
    const double at = std::min(asset->duration().seconds(), 2.0) + 8.0;
    const QImage image = generator.imageAt(Time::withSeconds(at, 1'000'000'000));
    return image.isNull() ? QImage() : image;
}

}  // namespace lumvik
