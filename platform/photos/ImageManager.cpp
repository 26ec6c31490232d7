/*
 * Answers requests for pictures, file data and movies, on a small thread pool or at once when
 * synchronous, and fills the thumbnail store ahead of need. begin registers a request, a job does
 * the work, and deliver hands the result over on the manager's thread if the request is still
 * registered. picture tries the thumbnail store, the remembered failures, fromBase and last a
 * decode of the asset. mutex_ guards requests and caching flags; basesMutex_ guards the bases, the
 * failures and the set of base decodes in progress.
 */
#include "platform/photos/ImageManager.h"

#include <QFile>
#include <QThread>
#include <algorithm>

#include "platform/foundation/PooledJob.h"
#include "platform/foundation/QueuedCall.h"
#include "platform/foundation/UnpooledImage.h"
#include "platform/photos/ContentKind.h"
#include "platform/photos/HeifImage.h"

namespace platform::photos {

// Held by both pending_ and the job, so the job can still read the flag after a cancel has removed
// the entry.
struct ImageManager::Pending {
    std::atomic<bool> cancelled{false};
};

namespace {

// Starting and stopping must build the same key, so a stop with another size or mode finds
// nothing.
QString cachingKey(const Asset& asset, QSize size, ContentMode mode) {
    return QStringLiteral("%1|%2x%3|%4")
        .arg(asset.localIdentifier)
        .arg(size.width())
        .arg(size.height())
        .arg(int(mode));
}

// A version of a file: a file changed in place is decoded afresh.
QString versionKey(const Asset& asset) {
    // Failures are remembered under this key too, so a broken file is tried again once its size or
    // modification time changes.
    return QStringLiteral("%1|%2|%3")
        .arg(asset.localIdentifier)
        .arg(asset.fileSize)
        .arg(asset.modificationMs());
}

}  // namespace

ImageManager::ImageManager(QString thumbnailFolder, QObject* parent)
    : QObject(parent), thumbnails_(std::move(thumbnailFolder)) {
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

ImageManager::~ImageManager() {
    {
        std::lock_guard lock(mutex_);
        for (const auto& pending : std::as_const(pending_)) pending->cancelled = true;
        for (const auto& flag : std::as_const(caching_)) *flag = true;
        pending_.clear();
    }
    pool_.clear();
    // Jobs use this object, so the running ones must end first. The lock is released by then,
    // because a finishing job takes mutex_ and would otherwise block for ever.
    pool_.waitForDone();
}

ImageRequestID ImageManager::begin(std::shared_ptr<Pending>& pending) {
    pending = std::make_shared<Pending>();
    ImageRequestID id = nextID_++;
    if (id <= 0) {  // wrapped round after two thousand million requests
        nextID_ = 2;
        id = 1;
    }
    std::lock_guard lock(mutex_);
    pending_.insert(id, pending);
    return id;
}

// Removing the entry decides between delivery and cancelling: whichever takes it out first wins.
// The call is made after the lock is released, so a handler may start or cancel requests itself.
void ImageManager::deliver(ImageRequestID id, std::function<void()> call) {
    const auto finish = [this, id, call = std::move(call)] {
        {
            std::lock_guard lock(mutex_);
            if (!pending_.remove(id)) return;  // cancelled meanwhile
        }
        call();
    };
    if (QThread::currentThread() == thread())
        finish();
    else
        platform::foundation::postCall(this, finish);
}

void ImageManager::cancelImageRequest(ImageRequestID requestID) {
    std::lock_guard lock(mutex_);
    // A number already delivered or unknown gives null, and nothing happens. A decode under way is
    // not interrupted; its result is dropped.
    if (auto pending = pending_.take(requestID)) pending->cancelled = true;
}

QImage ImageManager::picture(const Asset& asset, QSize target, ContentMode mode, ResizeMode resize,
                             QString* error) const {
    // An invalid size asks for the full picture and also makes cacheable false below.
    if (resize == ResizeMode::none) target = QSize();
    const bool cacheable =
        target.isValid() && std::max(target.width(), target.height()) <= kLargestCachedSide;
    if (cacheable) {
        QImage cached = thumbnails_.load(asset, target, mode);
        if (!cached.isNull()) return cached;
    }
    const QString version = versionKey(asset);
    {
        std::lock_guard lock(basesMutex_);
        if (const QString* failed = failed_.object(version)) {
            if (error) *error = *failed;
            return {};
        }
    }
    std::optional<QImage> based = cacheable ? fromBase(asset, target, mode, error) : std::nullopt;
    // A base that failed to decode would fail again whole: no second decode of the file.
    if (based) {
        if (cacheable) thumbnails_.store(asset, target, mode, *based);
        return *based;
    }
    QString reason;
    QImage image = decodeAsset(asset, target, mode, &reason);
    if (error) *error = reason;
    if (image.isNull()) {
        std::lock_guard lock(basesMutex_);
        failed_.insert(version, new QString(reason));
    } else if (cacheable) {
        thumbnails_.store(asset, target, mode, image);
    }
    return image;
}

// Nothing means that the caller should decode the asset itself, a null picture that the base
// failed. Otherwise the small sizes of one HEIF file share a single decode, the base, which is
// reduced to the size wanted.
std::optional<QImage> ImageManager::fromBase(const Asset& asset, QSize target, ContentMode mode,
                                             QString* error) const {
    if (asset.mediaType != MediaType::image || !heifPicturesReadable() ||
        contentKindOfFile(asset.path()) != ContentKind::heif)
        return std::nullopt;
    const QSize baseTarget(kBaseSide, kBaseSide);
    const QSize base = decodeSize(asset.pixelSize(), baseTarget, ContentMode::aspectFill);
    const QSize wanted = decodeSize(asset.pixelSize(), target, mode);
    // The base would have to be enlarged for this request.
    if (wanted.width() > base.width() || wanted.height() > base.height()) return std::nullopt;
    // A thumbnail in the file that will do costs little.
    if (QImage small = decodeHeifThumbnail(asset.path(), target, mode); !small.isNull())
        return small;
    const QString key = versionKey(asset);
    QImage picture;
    std::unique_lock lock(basesMutex_);
    // One thread decodes a given version while others wait. A waiter looks again from the top,
    // since the wake-up may be for another file and the outcome may be a base or a failure.
    for (;;) {
        if (const QImage* known = bases_.object(key)) {
            // Copied under the lock, because the cache may delete its own image when another base
            // is inserted.
            picture = *known;
            break;
        }
        if (const QString* failed = failed_.object(key)) {
            if (error) *error = *failed;
            return QImage();
        }
        if (basesDecoding_.contains(key)) {
            baseDone_.wait(lock);
            continue;
        }
        basesDecoding_.insert(key);
        // Unlocked for the slow part, so that bases of other files can be decoded meanwhile; the
        // mark in basesDecoding_ keeps this one from being decoded twice at once.
        lock.unlock();
        picture = thumbnails_.load(asset, baseTarget, ContentMode::aspectFill);
        QString reason;
        if (picture.isNull()) {
            picture = decodeAsset(asset, baseTarget, ContentMode::aspectFill, &reason);
            if (error) *error = reason;
            thumbnails_.store(asset, baseTarget, ContentMode::aspectFill, picture);
        }
        lock.lock();
        basesDecoding_.remove(key);
        // The cost is in KiB: 1024 x 768 at 4 bytes per pixel is 3,145,728 / 1024 = 3072.
        if (!picture.isNull())
            bases_.insert(key, new QImage(picture),
                          std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
        else
            failed_.insert(key, new QString(reason));
        baseDone_.notify_all();
        break;
    }
    lock.unlock();
    if (picture.isNull() || picture.size() == wanted) return picture;
    return foundation::reducedUnpooled(picture, wanted.width(), wanted.height());
}

ImageRequestID ImageManager::requestImage(AssetPtr asset, QSize targetSize, ContentMode mode,
                                          const ImageRequestOptions& options,
                                          ImageHandler handler) {
    if (!asset || !handler) return kInvalidImageRequestID;
    std::shared_ptr<Pending> pending;
    const ImageRequestID id = begin(pending);
    const ResizeMode resize = options.resizeMode;
    auto work = [this, id, pending, asset, targetSize, mode, resize, handler](bool synchronous) {
        if (pending->cancelled) return;
        ImageResultInfo info;
        info.requestID = id;
        const QImage image = picture(*asset, targetSize, mode, resize, &info.error);
        // A synchronous request calls its handler on the calling thread, before the number is
        // returned, so it claims the entry here instead of through deliver. The lock ends with
        // this block, before the handler runs.
        if (synchronous) {
            std::lock_guard lock(mutex_);
            if (!pending_.remove(id)) return;
        } else if (pending->cancelled) {
            return;
        }
        if (synchronous)
            handler(image, info);
        else
            deliver(id, [handler, image, info] { handler(image, info); });
    };
    if (options.synchronous)
        work(true);
    else
        platform::foundation::startPooled(pool_, [work] { work(false); });
    return id;
}

ImageRequestID ImageManager::requestImageData(AssetPtr asset, const ImageRequestOptions& options,
                                              DataHandler handler) {
    if (!asset || !handler) return kInvalidImageRequestID;
    std::shared_ptr<Pending> pending;
    const ImageRequestID id = begin(pending);
    // Hands over the file's bytes undecoded. A file that cannot be opened still reaches the
    // handler, with empty data and the error.
    auto work = [this, id, pending, asset, handler](bool synchronous) {
        if (pending->cancelled) return;
        ImageResultInfo info;
        info.requestID = id;
        QFile file(asset->localIdentifier);
        QByteArray data;
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        else
            info.error = file.errorString();
        if (synchronous) {
            {
                std::lock_guard lock(mutex_);
                if (!pending_.remove(id)) return;
            }
            handler(data, info);
        } else {
            deliver(id, [handler, data, info] { handler(data, info); });
        }
    };
    if (options.synchronous)
        work(true);
    else
        platform::foundation::startPooled(pool_, [work] { work(false); });
    return id;
}

ImageRequestID ImageManager::requestAVAsset(AssetPtr asset, MovieHandler handler) {
    if (!asset || !handler) return kInvalidImageRequestID;
    std::shared_ptr<Pending> pending;
    const ImageRequestID id = begin(pending);
    platform::foundation::startPooled(pool_, [this, id, pending, asset, handler] {
        if (pending->cancelled) return;
        ImageResultInfo info;
        info.requestID = id;
        media::AssetPtr movie;
        // Other assets still get an answer: a null movie and the reason.
        if (asset->mediaType == MediaType::video) {
            movie = media::Asset::make(asset->localIdentifier);
            info.error = movie->error();
        } else {
            info.error = QStringLiteral("%1 is not a movie").arg(asset->originalFilename());
        }
        deliver(id, [handler, movie, info] { handler(movie, info); });
    });
    return id;
}

void ImageManager::startCachingImages(const std::vector<AssetPtr>& assets, QSize targetSize,
                                      ContentMode mode) {
    // picture stores nothing above this size, so for larger ones, or with the store off, the
    // finished pictures would not be kept.
    if (!thumbnails_.isEnabled() || !targetSize.isValid() ||
        std::max(targetSize.width(), targetSize.height()) > kLargestCachedSide)
        return;
    for (const AssetPtr& asset : assets) {
        if (!asset) continue;
        auto stop = std::make_shared<std::atomic<bool>>(false);
        {
            std::lock_guard lock(mutex_);
            const QString key = cachingKey(*asset, targetSize, mode);
            if (caching_.contains(key)) continue;
            caching_.insert(key, stop);
        }
        platform::foundation::startPooled(
            pool_,
            [this, asset, targetSize, mode, stop] {
                // The flag is looked at once, before the decode; a stop that comes later lets it
                // finish and fill the store.
                if (!*stop) picture(*asset, targetSize, mode, ResizeMode::fast, nullptr);
                std::lock_guard lock(mutex_);
                const QString key = cachingKey(*asset, targetSize, mode);
                // After a stop and a new start the key holds the new job's flag; comparing the
                // pointers keeps the old job from removing it.
                if (caching_.value(key) == stop) caching_.remove(key);
            },
            -1);  // below requests that a cell waits for
    }
}

void ImageManager::stopCachingImages(const std::vector<AssetPtr>& assets, QSize targetSize,
                                     ContentMode mode) {
    std::lock_guard lock(mutex_);
    // take also forgets the key, so the same pictures can be queued again at once.
    for (const AssetPtr& asset : assets)
        if (asset)
            if (auto stop = caching_.take(cachingKey(*asset, targetSize, mode))) *stop = true;
}

void ImageManager::stopCachingImagesForAllAssets() {
    std::lock_guard lock(mutex_);
    // The flags must be set before the table is cleared, since the jobs see the flags and not the
    // table.
    for (const auto& stop : std::as_const(caching_)) *stop = true;
    caching_.clear();
}

}  // namespace platform::photos
