/*
 * Serves pictures and movies through two image managers and builds the album list in the
 * background. Thumbnails and movies go through the manager made in the constructor, which gets a
 * cache folder when the library has one; full pictures go through a separate manager with no
 * folder. fetchCollection empties the lists and starts runAlbumFetch on a one-thread worker, which
 * gathers everything in an AlbumWork and posts the outcome back to this object's thread, where the
 * lists are replaced and the delegate is told. generation_ ties these together: raising it makes
 * an older fetch stop and its posted results be ignored.
 */
#include "lumvik/picker/VXPhotoLibrary.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "lumvik/global/InterfaceText.h"
#include "platform/foundation/PooledJob.h"

namespace lumvik {

using namespace platform::photos;

// What one album fetch works with and what it makes.
struct VXPhotoLibrary::AlbumWork {
    // The value of generation_ when this fetch began; once the two differ, a newer fetch has
    // started or the library object is going away.
    quint64 generation = 0;
    VXPhotosPickerConfigure configuration;
    FetchOptions assetOptions;
    std::vector<VXAssetsCollection> list;
    // The raw fetch results, kept also for albums that are left out of list; they become
    // assetCollections at the end.
    std::vector<FetchResult<AssetCollection>> collectionResults;
    std::optional<FetchResult<AssetCollection>> topLevel;
};

VXPhotoLibrary::VXPhotoLibrary(PhotoLibrary* library, QObject* parent)
    : QObject(parent), library_(library ? library : PhotoLibrary::shared()) {
    // One thread makes the fetches run one after another, so a new fetch begins once the older one
    // has noticed that it is stale.
    albumWorker_.setMaxThreadCount(1);
    // Made here, on the GUI thread, so that its deliveries land there and requests from other
    // threads never race to make it.
    const QString cache = library_->roots().cacheFolder;
    // Without a cache folder the path stays empty; adding the suffix to it would name
    // "/thumbnails" at the root of the disk.
    imageManager_ = std::make_unique<ImageManager>(
        cache.isEmpty() ? QString() : cache + QStringLiteral("/thumbnails"));
}

VXPhotoLibrary::~VXPhotoLibrary() {
    ++generation_;  // the running fetch stops at its next album
    // Queued fetches are dropped and the running one is waited for, because the job uses this
    // object's members through a plain pointer.
    albumWorker_.clear();
    albumWorker_.waitForDone();
}

ImageManager& VXPhotoLibrary::imageManager() {
    return *imageManager_;
}

double VXPhotoLibrary::screenScale() {
    // Without a GUI application or a screen the scale is 1, so sizes in points are taken as
    // pixels.
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

ImageRequestID VXPhotoLibrary::imageAsset(AssetPtr asset, QSizeF sizeInPoints,
                                          std::optional<ImageRequestOptions> options,
                                          std::function<void(const QImage&, bool)> completion) {
    // The scale is capped at 2 to bound the size of thumbnails: 100 points become 150 pixels at
    // scale 1.5, but 200 at scale 3.
    const double factor = std::min(screenScale(), 2.0);
    const QSize target = (sizeInPoints * factor).toSize();
    ImageRequestOptions chosen;
    // Options from the caller are used whole; exact resizing is set only when none are given.
    if (options)
        chosen = *options;
    else
        chosen.resizeMode = ResizeMode::exact;
    return imageManager().requestImage(
        std::move(asset), target, ContentMode::aspectFill, chosen,
        [completion](const QImage& image, const ImageResultInfo& info) {
            // An empty image is dropped, so completion is not called for it. The flag passed on is
            // true for the final picture and false for a degraded one.
            if (image.isNull() || !completion) return;
            completion(image, !info.degraded);
        });
}

ImageRequestID VXPhotoLibrary::livePhotoAsset(AssetPtr, QSizeF, std::function<void(double)>,
                                              std::function<void(const QImage&, bool)>) {
    return kInvalidImageRequestID;
}

ImageRequestID VXPhotoLibrary::videoAsset(
    AssetPtr asset, std::function<void(double)>,
    std::function<void(platform::media::AssetPtr, const ImageResultInfo&)> completion) {
    return imageManager().requestAVAsset(std::move(asset), std::move(completion));
}

namespace {

// One manager for the chosen photos, on the GUI thread (where the first call must come from).
ImageManager& fullPictureManager() {
    // Made on the first call and owned by the application object, which deletes it while Qt is
    // still running; a static value would be destroyed only at process exit.
    static ImageManager* manager = new ImageManager(QString(), qApp);
    return *manager;
}

}  // namespace

ImageRequestID VXPhotoLibrary::fullResolutionImage(AssetPtr asset, int longSide,
                                                   std::function<void(const QImage&)> completion) {
    ImageRequestOptions options;
    // A long side of 0 or less asks for the picture unresized. Otherwise the picture is fitted
    // into a square of that side: 4000x3000 with 2000 gives 2000x1500.
    options.resizeMode = longSide > 0 ? ResizeMode::exact : ResizeMode::none;
    return fullPictureManager().requestImage(
        std::move(asset), QSize(longSide, longSide), ContentMode::aspectFit, options,
        [completion](const QImage& image, const ImageResultInfo&) {
            // Unlike imageAsset, this hands on an empty image too, so the caller must test for
            // one.
            if (completion) completion(image);
        });
}

ImageRequestID VXPhotoLibrary::downloadCloudImage(AssetPtr asset, int longSide,
                                                  std::function<void(double)> progress,
                                                  std::function<void(const QImage&)> completion) {
    return fullResolutionImage(std::move(asset), longSide,
                               [progress, completion](const QImage& image) {
                                   // The only progress reported is 1, just before completion.
                                   if (progress) progress(1.0);
                                   if (completion) completion(image);
                               });
}

void VXPhotoLibrary::fetchCollection(const VXPhotosPickerConfigure& configuration) {
    albums.reset();
    assetCollections.clear();
    auto work = std::make_shared<AlbumWork>();
    // Raising the counter here makes a fetch still running stale, so it stops early and cannot
    // fill the lists just cleared.
    work->generation = ++generation_;
    work->configuration = configuration;
    // The options are worked out on the calling thread and stored with a copy of the
    // configuration, so later changes by the caller do not reach the worker.
    work->assetOptions = configuration.fetchOptions();
    platform::foundation::startPooled(albumWorker_, [this, work] { runAlbumFetch(work); });
}

void VXPhotoLibrary::runAlbumFetch(std::shared_ptr<AlbumWork> work) {
    const auto stale = [this, work] { return generation_ != work->generation; };
    if (stale()) return;
    const VXPhotosPickerConfigure& config = work->configuration;
    // A title without a custom entry comes back unchanged.
    const auto title = [&](const QString& t) { return config.customLocalizedTitle.value(t, t); };
    const auto listed = [&](const QString& id) {
        return std::any_of(work->list.begin(), work->list.end(),
                           [&](const VXAssetsCollection& c) { return c.localIdentifier == id; });
    };
    // Makes the album value with its assets; appends it when it has some (or when forced).
    const auto append = [&](const AssetCollectionPtr& collection,
                            bool force) -> std::optional<VXAssetsCollection> {
        // An album reached by several routes is listed once, at the place where it was first
        // added.
        if (!collection || listed(collection->localIdentifier)) return std::nullopt;
        VXAssetsCollection album(collection);
        album.title = title(album.title);
        // The smart albums' names are the string tables' keys; folders keep their own names.
        if (collection->assetCollectionType == CollectionType::smartAlbum)
            album.title = interfaceText("PhotoAlbums", album.title);
        album.fetchResult = library_->fetchAssets(*collection, work->assetOptions);
        // Empty albums are left out unless forced, which is how the camera roll stays when its
        // grid has a camera cell to show.
        if (album.fetchResult->count() == 0 && !force) return std::nullopt;
        work->list.push_back(album);
        // The caller gets a copy; changes to it must be written back to the list.
        return album;
    };
    const auto appendSmartAlbum = [&](CollectionSubtype subtype, bool camera) {
        const auto found = library_->fetchAssetCollections(CollectionType::smartAlbum, subtype);
        work->collectionResults.push_back(found);
        return append(found.firstObject(), camera);
    };
    const auto appendAlbums = [&](CollectionSubtype subtype) {
        const auto found = library_->fetchAssetCollections(CollectionType::album, subtype);
        work->collectionResults.push_back(found);
        for (const AssetCollectionPtr& album : found.objects()) {
            // This leaves only the helper; runAlbumFetch makes its own test before it goes on.
            if (stale()) return;
            if (album->assetCollectionSubtype == CollectionSubtype::albumCloudShared &&
                !config.allowedAlbumCloudShared)
                continue;
            append(album, false);
        }
    };
    // Results replace the lists on the GUI thread, unless a newer fetch has started.
    const auto post = [this, work](std::function<void()> call) {
        QMetaObject::invokeMethod(
            this,
            [this, work, call] {
                // Tested again on delivery, since a newer fetch may start while the call waits in
                // the event queue, after the worker's last test has passed.
                if (generation_ == work->generation) call();
            },
            Qt::QueuedConnection);
    };

    // A configured list of types replaces the whole default order below, and gives no album a
    // camera cell and no early camera roll report.
    if (config.fetchCollectionTypes) {
        for (const auto& [type, subtype] : *config.fetchCollectionTypes) {
            if (stale()) return;
            if (type == CollectionType::smartAlbum)
                appendSmartAlbum(subtype, false);
            else
                appendAlbums(subtype);
        }
    } else {
        if (auto roll = appendSmartAlbum(CollectionSubtype::smartAlbumUserLibrary,
                                         config.usedCameraButton)) {
            // The custom titles are applied a second time because the name may since have come
            // from the string table; an entry for the displayed name works as well as one for the
            // library's name.
            roll->title = title(roll->title);
            roll->useCameraButton = config.usedCameraButton;
            // The roll is the first album added on this path, so the front entry is the one to
            // overwrite with the changed copy.
            work->list.front() = *roll;
            // Posted before the other albums are fetched, so the grid can show the roll early;
            // queued calls keep their order, so it arrives before allCollectionsLoaded.
            post([this, album = *roll] {
                if (delegate) delegate->cameraRollLoaded(album);
            });
        }
        for (CollectionSubtype subtype :
             {CollectionSubtype::smartAlbumScreenshots, CollectionSubtype::smartAlbumSelfPortraits,
              CollectionSubtype::smartAlbumPanoramas, CollectionSubtype::smartAlbumFavorites,
              CollectionSubtype::albumCloudShared}) {
            if (stale()) return;
            appendSmartAlbum(subtype, false);
        }
        appendAlbums(CollectionSubtype::any);
        if (config.allowedVideo) appendSmartAlbum(CollectionSubtype::smartAlbumVideos, false);
        work->topLevel = library_->fetchTopLevelUserCollections();
        for (const AssetCollectionPtr& collection : work->topLevel->objects()) {
            if (stale()) return;
            // Top-level entries that are not asset collections are skipped, and albums already
            // added above are filtered out by append.
            if (collection->isAssetCollection()) append(collection, false);
        }
    }
    if (stale()) return;
    // Both lists are replaced in the same call and before the delegate is told, so a delegate that
    // reads them from allCollectionsLoaded finds the new ones.
    post([this, work] {
        assetCollections = work->collectionResults;
        albums = work->topLevel;
        if (delegate) delegate->allCollectionsLoaded(work->list);
    });
}

}  // namespace lumvik
