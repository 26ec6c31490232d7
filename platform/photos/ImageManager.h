#pragma once
// Pictures of library assets at the size asked, decoded on worker threads. Every request gets an
// identifier greater than zero and exactly one final delivery (none once cancelled), handed to
// the thread the manager lives on (the GUI thread); small pictures are kept in the thumbnail cache.
// Requests and cancellation may come from any thread.

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/media/Asset.h"
#include "platform/photos/Asset.h"
#include "platform/photos/ImageDecoding.h"
#include "platform/photos/ThumbnailCache.h"

namespace platform::photos {

using ImageRequestID = int32_t;
constexpr ImageRequestID kInvalidImageRequestID = 0;

enum class DeliveryMode { opportunistic, highQualityFormat, fastFormat };
enum class ResizeMode { none, fast, exact };

struct ImageRequestOptions {
    DeliveryMode deliveryMode = DeliveryMode::opportunistic;
    ResizeMode resizeMode = ResizeMode::fast;  // none: the full picture whatever the target
    bool networkAccessAllowed = false;         // every asset is local: nothing to download
    bool synchronous = false;  // decode on the calling thread and deliver before returning
    std::function<void(double)> progressHandler;
};

struct ImageResultInfo {
    ImageRequestID requestID = kInvalidImageRequestID;
    bool degraded = false;  // always false: the one delivery is the final picture
    bool cancelled = false;
    QString error;
};

class ImageManager : public QObject {
    Q_OBJECT
  public:
    // thumbnailFolder: where small pictures are cached; empty for none.
    explicit ImageManager(QString thumbnailFolder = {}, QObject* parent = nullptr);
    ~ImageManager() override;  // cancels what is pending and waits for running decodes

    using ImageHandler = std::function<void(const QImage&, const ImageResultInfo&)>;
    using DataHandler = std::function<void(const QByteArray&, const ImageResultInfo&)>;
    using MovieHandler = std::function<void(media::AssetPtr, const ImageResultInfo&)>;

    // A picture of about targetSize in pixels (an empty size: the full picture).
    ImageRequestID requestImage(AssetPtr asset, QSize targetSize, ContentMode mode,
                                const ImageRequestOptions& options, ImageHandler handler);
    // The picture file's bytes.
    ImageRequestID requestImageData(AssetPtr asset, const ImageRequestOptions& options,
                                    DataHandler handler);
    // A movie asset ready for playing or exporting.
    ImageRequestID requestAVAsset(AssetPtr asset, MovieHandler handler);
    void cancelImageRequest(ImageRequestID requestID);

    // Decodes ahead into the thumbnail cache, at low priority.
    void startCachingImages(const std::vector<AssetPtr>& assets, QSize targetSize,
                            ContentMode mode);
    void stopCachingImages(const std::vector<AssetPtr>& assets, QSize targetSize, ContentMode mode);
    void stopCachingImagesForAllAssets();

    // The largest side cached as a thumbnail; larger pictures are decoded each time.
    static constexpr int kLargestCachedSide = 1024;
    // A HEIC picture whose small sizes would each cost a decode of its primary picture (it holds
    // no thumbnail that large) is decoded once, to a base covering this square, kept in the
    // thumbnail cache and in memory; every size up to it is made from that base.
    static constexpr int kBaseSide = 512;

  private:
    struct Pending;
    ImageRequestID begin(std::shared_ptr<Pending>& pending);
    // Hands a result to the manager's thread, where it is delivered unless cancelled.
    void deliver(ImageRequestID id, std::function<void()> call);
    QImage picture(const Asset& asset, QSize target, ContentMode mode, ResizeMode resize,
                   QString* error) const;
    // The picture from the asset's base (see kBaseSide): nothing when it is not such a picture or
    // the size is larger than its base; a null picture, with *error, when its base cannot be
    // decoded.
    std::optional<QImage> fromBase(const Asset& asset, QSize target, ContentMode mode,
                                   QString* error) const;

    ThumbnailCache thumbnails_;
    QThreadPool pool_;
    std::mutex mutex_;
    QHash<ImageRequestID, std::shared_ptr<Pending>> pending_;
    QHash<QString, std::shared_ptr<std::atomic<bool>>> caching_;  // key: id|size|mode
    // Bases by asset version, in kilobytes, and those being decoded (one decode for all asking).
    mutable std::mutex basesMutex_;
    mutable std::condition_variable baseDone_;
    mutable QCache<QString, QImage> bases_{32 * 1024};
    mutable QSet<QString> basesDecoding_;
    // Why a version of a file (its size and time) could not be decoded: a damaged or cut-short
    // file is decoded once, not again for each cell and size that shows it.
    mutable QCache<QString, QString> failed_{1024};
    std::atomic<ImageRequestID> nextID_{1};
};

}  // namespace platform::photos
