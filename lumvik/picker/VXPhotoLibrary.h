#pragma once
// The picker's door to the photo library: thumbnail and movie requests, the album list in a fixed
// order, and the full picture of a chosen photo.
//
// Threads: made and used on the GUI thread, except imageAsset and videoAsset, which any thread may
// call. Album fetches run on one serial worker; a new fetch replaces one that runs (the old one
// stops at its next album and its results are dropped), and results reach the delegate on the GUI
// thread, where the lists assetCollections and albums are replaced with them.

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lumvik/picker/VXAssetsCollection.h"
#include "lumvik/picker/VXPhotosPickerConfigure.h"
#include "platform/photos/ImageManager.h"
#include "platform/photos/PhotoLibrary.h"

namespace lumvik {

class VXPhotoLibraryDelegate {
  public:
    virtual ~VXPhotoLibraryDelegate() = default;
    // The user-library album, before the others are fetched.
    virtual void cameraRollLoaded(const VXAssetsCollection& collection) = 0;
    virtual void allCollectionsLoaded(const std::vector<VXAssetsCollection>& collections) = 0;
};

class VXPhotoLibrary : public QObject {
    Q_OBJECT
  public:
    explicit VXPhotoLibrary(platform::photos::PhotoLibrary* library = nullptr,
                            QObject* parent = nullptr);
    ~VXPhotoLibrary() override;  // stops the album work and waits for it

    // Not owned; the owner clears it before it goes away.
    VXPhotoLibraryDelegate* delegate = nullptr;
    bool limitMode = false;  // kept for the owner; nothing reads it
    // The collection fetch results of the last album fetch, in the order they were made.
    std::vector<platform::photos::FetchResult<platform::photos::AssetCollection>> assetCollections;
    // The top-level user collections of the last default album fetch.
    std::optional<platform::photos::FetchResult<platform::photos::AssetCollection>> albums;

    platform::photos::PhotoLibrary& library() const { return *library_; }
    // Lives as long as this object; any thread may make and cancel requests through it.
    platform::photos::ImageManager& imageManager();
    // Device pixels per point of the screen (at most 2 is used).
    static double screenScale();

    // A thumbnail of sizeInPoints (times the screen scale, at most 2), filling it. completion gets
    // the picture and whether it is final (always: there is one delivery), on the GUI thread.
    platform::photos::ImageRequestID imageAsset(
        platform::photos::AssetPtr asset, QSizeF sizeInPoints,
        std::optional<platform::photos::ImageRequestOptions> options,
        std::function<void(const QImage&, bool complete)> completion);
    // There are no live photos here: nothing is requested and 0 is returned.
    platform::photos::ImageRequestID livePhotoAsset(
        platform::photos::AssetPtr asset, QSizeF sizeInPoints, std::function<void(double)> progress,
        std::function<void(const QImage&, bool)> completion);
    // The movie, ready to play, on the GUI thread.
    platform::photos::ImageRequestID videoAsset(
        platform::photos::AssetPtr asset, std::function<void(double)> progress,
        std::function<void(platform::media::AssetPtr, const platform::photos::ImageResultInfo&)>
            completion);

    // Starts an album fetch with a copy of the configuration and returns at once.
    void fetchCollection(const VXPhotosPickerConfigure& configuration);

    // The chosen photo decoded on a worker straight to longSide on its long side (0: full size),
    // upright; completion on the GUI thread with the picture, or a null one.
    static platform::photos::ImageRequestID fullResolutionImage(
        platform::photos::AssetPtr asset, int longSide,
        std::function<void(const QImage&)> completion);
    // Everything is local: the same picture as fullResolutionImage, progress reported once as
    // done.
    static platform::photos::ImageRequestID downloadCloudImage(
        platform::photos::AssetPtr asset, int longSide, std::function<void(double)> progress,
        std::function<void(const QImage&)> completion);

  private:
    struct AlbumWork;
    void runAlbumFetch(std::shared_ptr<AlbumWork> work);

    platform::photos::PhotoLibrary* library_;
    std::unique_ptr<platform::photos::ImageManager> imageManager_;
    QThreadPool albumWorker_;  // one thread: album fetches never overlap
    std::atomic<quint64> generation_{0};
};

}  // namespace lumvik
