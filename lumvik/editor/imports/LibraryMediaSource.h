#pragma once
// The picked assets' files from the photo library: movies exported through the picker's asset,
// pictures decoded by the picker's library on a worker, at most 1080 on their long side. GUI
// thread.

#include "lumvik/editor/imports/ImportPorts.h"

namespace lumvik {

class LibraryMediaSource : public PickedMediaSource {
  public:
    void exportVideo(const VXPHAsset& asset, const QString& path,
                     std::function<void(bool, const QString&)> done) override;
    void fullResolutionImage(const VXPHAsset& asset,
                             std::function<void(const QImage&)> done) override;
    void downloadCloudImage(const VXPHAsset& asset,
                            std::function<void(const QImage&)> done) override;
};

}  // namespace lumvik
