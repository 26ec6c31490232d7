/*
 * Drives the photo picker behind an abstract screen: it settles access, loads albums, serves grid
 * cells and thumbnails, and keeps selection, previews and library changes in step. startLoading
 * leads through processAuthorization to one fetch, whose answers arrive in cameraRollLoaded and
 * allCollectionsLoaded and fill albums_, the state the grid methods read. Thumbnails travel from
 * willDisplay to showThumbnail, into the images_ cache, and reach the view when it asks cell()
 * again. Set configure before startLoading, and call sizeGridItems before cells are displayed,
 * since willDisplay requests nothing without a size.
 */
#include "lumvik/picker/PickerController.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "lumvik/picker/PickerCellText.h"
#include "lumvik/picker/PickerLibraryChange.h"
#include "platform/foundation/Isolated.h"
#include "platform/foundation/PooledJob.h"

namespace lumvik {

using namespace platform::photos;

namespace {

// Stands in until the owner gives a screen: the logic runs the same without one.
class NullScreen : public PickerScreen {
  public:
    void setTitle(const QString&) override {}
    void setHint(const QString&, bool) override {}
    void setIndicatorSpinning(bool) override {}
    void setEmptyState(bool, const QImage&, const QString&) override {}
    void setAccessMessage(const QString&) override {}
    void reloadGrid() override {}
    void batchUpdate(const std::vector<IndexPath>&, const std::vector<IndexPath>&,
                     const std::vector<IndexPath>&) override {}
    void reloadItems(const std::vector<IndexPath>&) override {}
    QPointF contentOffset() const override { return {}; }
    void setContentOffset(QPointF) override {}
    // With nothing visible, refreshThumbnails and autoplayVisibleVideo have no paths to walk and
    // start no requests.
    std::vector<IndexPath> visibleItems() const override { return {}; }
    void popItem(IndexPath) override {}
    void fitAlbumPopup(double) override {}
    void reloadAlbumRows(const std::vector<int>&) override {}
    void setAlbumCover(int, const QImage&) override {}
    bool isAlbumPopupShown() const override { return false; }
    void animateAlbumPopup(bool, double) override {}
    void playPreview(IndexPath, platform::media::AssetPtr, bool) override {}
    void stopPreview(IndexPath) override {}
};

// The cache counts in kilobytes, the same unit showThumbnail uses for the cost of a picture: 96 *
// 1024 allows 96 MB.
constexpr int kThumbnailMemoryKB = 96 * 1024;
// Thumbnails are drawn scaled to their cell; past this growth of the cell they look soft.
constexpr double kSharpGrowth = 1.25;

// Modification time and file size are part of the key, so an edited file misses the cache and is
// drawn anew instead of showing its old picture. The old entry stays until the cache evicts it.
QString thumbnailKey(const Asset& asset) {
    return asset.localIdentifier + QLatin1Char('\n') + QString::number(asset.modificationMs()) +
           QLatin1Char('\n') + QString::number(asset.fileSize);
}

}  // namespace

PickerScreen& PickerController::nullScreen() {
    static NullScreen screen;
    return screen;
}

// A null library means the shared one. photoLibrary_ is built from library_, and members are
// initialised in the order they are declared, so library_ has to be declared first.
PickerController::PickerController(PhotoLibrary* library, PhotoAccess* access, QObject* parent)
    : QObject(parent),
      library_(library ? library : PhotoLibrary::shared()),
      access_(access),
      photoLibrary_(std::make_unique<VXPhotoLibrary>(library_)),
      images_(kThumbnailMemoryKB) {
    // Either way access_ is a plain pointer: an object passed in stays the caller's and must
    // outlive the picker, while the default made here is owned by ownAccess_.
    if (!access_) {
        ownAccess_ = std::make_unique<LibraryPhotoAccess>(*library_);
        access_ = ownAccess_.get();
    }
    selection_.reloadCell = [this](const AssetPtr& asset) { reloadAssetCell(asset); };
}

// Both the library and photoLibrary_ hold a plain pointer to this picker, which has to be
// withdrawn before the object is gone. observing_ tells whether registration ever took place.
PickerController::~PickerController() {
    if (observing_) library_->unregisterChangeObserver(this);
    photoLibrary_->delegate = nullptr;
}

// Runs once; later calls return at the flag. The selection limits are copied from configure here,
// so a change made to them afterwards does not reach selection_ through this method.
void PickerController::startLoading() {
    if (started_) return;
    started_ = true;
    selection_.singleSelectedMode = configure.singleSelectedMode;
    selection_.maxSelectedAssets = configure.maxSelectedAssets;
    screen().setIndicatorSpinning(true);
    screen().setTitle(title());
    screen().setHint(pickerText(configure.tapHereToChange), true);
    screen().setEmptyState(false, configure.emptyImage, pickerText(configure.emptyMessage));
    // The status is read once: with access granted the album list is fetched once, not twice.
    processAuthorization(access_->status());
}

// Entered first with the status read by startLoading and, when that was undecided, a second time
// with the user's answer from the event queue.
void PickerController::processAuthorization(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::authorized:
        case AuthorizationStatus::limited:
            // Mode and delegate are set before fetchCollection, so its first answer already finds
            // them in place.
            photoLibrary_->limitMode = status == AuthorizationStatus::limited;
            photoLibrary_->delegate = this;
            screen().setAccessMessage({});
            // A repeated grant, such as a second answer to the request, updates the mode above but
            // does not start another fetch.
            if (!fetchStarted_) {
                fetchStarted_ = true;
                photoLibrary_->fetchCollection(configure);
            }
            break;
        case AuthorizationStatus::notDetermined: {
            QPointer<PickerController> self(this);
            access_->request([self](AuthorizationStatus answer) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, answer] {
                        if (self) self->processAuthorization(answer);
                    },
                    Qt::QueuedConnection);
            });
            break;
        }
        case AuthorizationStatus::restricted:
        case AuthorizationStatus::denied:
            // Instead of a spinning indicator for ever, the empty grid says why it is empty.
            screen().setIndicatorSpinning(false);
            screen().setAccessMessage(accessDeniedMessage());
            emit albumAccessDenied();
            break;
    }
}

QStringList PickerController::libraryFolders() const {
    QStringList folders = library_->roots().pictures + library_->roots().videos;
    // A folder that serves both pictures and videos would otherwise be named twice in the message.
    folders.removeDuplicates();
    return folders;
}

QString PickerController::accessDeniedMessage() const {
    const QStringList folders = libraryFolders();
    return tr("Photos and videos are read from %1. None of these folders can be read, so there "
              "is nothing to show.")
        .arg(folders.isEmpty() ? tr("the pictures and videos folders")
                               : platform::isolated(folders.join(tr(", "))));
}

QString PickerController::unsupportedFilesNotice() const {
    const QStringList kinds = library_->unsupportedKinds();
    if (kinds.isEmpty()) return {};
    return tr("%1 files are left out: this computer cannot read them.")
        .arg(platform::isolated(kinds.join(tr(", "))));
}

// Five paths give three file names followed by "and 2 more"; three or fewer are listed in full,
// since mid() stops at the end of a short list.
QString PickerController::namedFiles(const QStringList& paths) const {
    // A few names say enough; the rest are counted.
    constexpr int kNamed = 3;
    QStringList names;
    for (const QString& path : paths.mid(0, kNamed))
        names.append(platform::isolated(QFileInfo(path).fileName()));
    QString list = names.join(tr(", "));
    if (paths.size() > kNamed) list = tr("%1 and %2 more").arg(list).arg(paths.size() - kNamed);
    return list;
}

QString PickerController::cutShortFilesNotice() const {
    const QStringList paths = library_->cutShortFiles();
    if (paths.isEmpty()) return {};
    return tr("Files cut short are left out: %1.").arg(namedFiles(paths));
}

QString PickerController::unreadableFilesNotice() const {
    const QStringList paths = library_->unreadableFiles();
    if (paths.isEmpty()) return {};
    return tr("Files that cannot be read are left out: %1.").arg(namedFiles(paths));
}

void PickerController::showNotice() {
    QStringList parts;
    for (const QString& part :
         {unsupportedFilesNotice(), cutShortFilesNotice(), unreadableFilesNotice()})
        if (!part.isEmpty()) parts.append(part);
    const QString notice = parts.join(QLatin1Char('\n'));
    // The screen hears about a notice when its text differs from the last one. That includes a
    // change to empty, which clears it, while a first empty notice is not sent at all.
    if (notice == notice_) return;
    notice_ = notice;
    screen().setNotice(notice);
}

// Adds columns until a square item fits the view's height, then rebuilds the pictures that depend
// on the edge. Returns whether a usable item size exists, be it new or from an earlier call.
bool PickerController::sizeGridItems(double viewWidth, double viewHeight) {
    // Enough to fill the widest screen with items of a short panel's height.
    constexpr int kMostColumns = 32;
    const double spacing = configure.minimumInteritemSpacing;
    int columns = std::max(1, configure.numberOfColumn);
    double edge = gridItemEdge(viewWidth, columns, spacing);
    // An unknown height of 0 skips the search. The column limit ends it even if the item is still
    // taller than the view.
    while (viewHeight > 0 && edge > viewHeight && columns < kMostColumns)
        edge = gridItemEdge(viewWidth, ++columns, spacing);
    // A view not laid out yet yields no edge; columns and size from an earlier call are then left
    // untouched.
    if (edge <= 0) return !thumbnailSize_.isEmpty();
    columns_ = columns;
    if (edge == thumbnailSize_.width()) return true;
    thumbnailSize_ = QSizeF(edge, edge);
    const QSize size{int(edge), int(edge)};
    placeholder_ = iconOnBackground(configure.placeholderIcon, Qt::white, size);
    cameraImage_ = iconOnBackground(configure.cameraIcon, configure.cameraBgColor, size);
    // imagesEdge_ is the edge the cached thumbnails were fetched for, not the last edge, so small
    // steps add up: from 100, growing to 120 keeps them and growing on to 126 fetches anew. The
    // key holds no size, hence the cache is cleared, and requests are cancelled first because
    // willDisplay passes over paths with one on record.
    if (imagesEdge_ > 0 && edge > imagesEdge_ * kSharpGrowth) {
        cancelThumbnailRequests();
        images_.clear();
        imagesEdge_ = edge;
        refreshThumbnails({});
    }
    if (imagesEdge_ <= 0) imagesEdge_ = edge;
    return true;
}

int PickerController::itemCount() const {
    const auto& focused = albums_.focusedCollection();
    if (!focused) return 0;
    int count = 0;
    for (int s = 0; s < gridSectionCount(focused); ++s) count += gridItemCount(focused, s);
    return count;
}

// Turns a flat row into a section and item by taking off each section's count: with sections of 3
// and 5, row 4 becomes {1, 1}. A row past the end gives a section equal to the section count,
// which is no real section. Without sections the row is passed on unchecked.
IndexPath PickerController::pathForRow(int row) const {
    const auto& focused = albums_.focusedCollection();
    if (!focused || !focused->sections) return {0, row};
    for (int s = 0; s < focused->sectionCount(); ++s) {
        const int n = focused->itemCount(s);
        if (row < n) return {s, row};
        row -= n;
    }
    return {focused->sectionCount(), row};
}

// The reverse of pathForRow: with sections of 3 and 5, {1, 1} gives 3 + 1 = 4. An item outside its
// section, or no focused album, gives -1.
int PickerController::rowForPath(IndexPath path) const {
    const auto& focused = albums_.focusedCollection();
    if (!focused) return -1;
    int row = 0;
    for (int s = 0; s < path.section; ++s) row += gridItemCount(focused, s);
    row += path.item;
    return path.item >= 0 && path.item < gridItemCount(focused, path.section) ? row : -1;
}

// Reads what is already there and starts no request, so it can be called for each paint. A path
// without an asset gives a default cell, and an asset without a cached thumbnail gives one with no
// image.
PickerController::Cell PickerController::cell(IndexPath path) const {
    Cell cell;
    const auto& focused = albums_.focusedCollection();
    if (!focused) return cell;
    if (focused->useCameraButton && path.section == 0 && path.item == 0) {
        cell.isCamera = true;
        cell.image = cameraImage_;
        return cell;
    }
    const auto asset = focused->getVXAsset(path);
    if (!asset || !asset->phAsset) return cell;
    cell.asset = asset->phAsset;
    // object() returns a pointer the cache still owns and may delete at a later insert, so the
    // image is copied; QImage shares its pixels, which keeps the copy cheap.
    if (const QImage* image = images_.object(thumbnailKey(*cell.asset))) cell.image = *image;
    if (const auto order = selection_.orderOf(cell.asset)) {
        cell.selected = true;
        cell.order = *order;
    }
    if (configure.allowedVideo && cell.asset->mediaType == MediaType::video &&
        !cell.asset->hasSubtype(MediaSubtype::photoLive)) {
        cell.showsDuration = true;
        cell.durationText = timeFormattedWithTimeInterval(cell.asset->duration);
    }
    return cell;
}

// A cached picture is shown at once, a path with a request on record is left waiting, and
// otherwise a new request starts whose result comes back through showThumbnail.
void PickerController::willDisplay(IndexPath path) {
    const auto& focused = albums_.focusedCollection();
    if (!focused || thumbnailSize_.isEmpty()) return;
    const auto asset = focused->getVXAsset(path);
    if (!asset || !asset->phAsset) return;
    const QString key = thumbnailKey(*asset->phAsset);
    if (images_.contains(key)) {
        screen().reloadItems({path});  // the row may have shown another asset until now
        return;
    }
    if (requestIDs_.request(path)) return;
    // The identifier is recorded here, on the GUI thread, before any delivery can arrive (the
    // image manager hands every delivery to this thread through the event queue).
    auto id = std::make_shared<ImageRequestID>(kInvalidImageRequestID);
    // The callback is built before imageAsset returns the id it needs, so both share one variable
    // that is filled in by the assignment below.
    QPointer<PickerController> self(this);
    std::optional<ImageRequestOptions> options;
    if (configure.usedPrefetch) {
        options = ImageRequestOptions{};
        options->resizeMode = ResizeMode::exact;
        options->networkAccessAllowed = true;
    }
    *id = photoLibrary_->imageAsset(asset->phAsset, thumbnailSize_, options,
                                    [self, path, id, key](const QImage& image, bool complete) {
                                        if (self)
                                            self->showThumbnail(path, *id, key, image, complete);
                                    });
    requestIDs_.record(path, *id);
}

// A delivery has to pass two tests. accept checks that the request is still the one recorded for
// this path; the key then checks that the path still shows the same version of the same asset, as
// rows may have moved or the file been edited since.
void PickerController::showThumbnail(IndexPath path, ImageRequestID id, const QString& key,
                                     const QImage& image, bool complete) {
    if (!requestIDs_.accept(path, id, complete)) return;
    const auto& focused = albums_.focusedCollection();
    const auto asset = focused ? focused->getVXAsset(path) : std::nullopt;
    if (!asset || !asset->phAsset || thumbnailKey(*asset->phAsset) != key) return;
    // The cache takes ownership of the new image. Its cost is in kilobytes and at least 1, so tiny
    // pictures count too: 200x200 at 4 bytes a pixel is 160000 bytes and costs 156.
    images_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    // Comes after the insert, because the reloaded cell takes its picture from the cache.
    screen().reloadItems({path});
}

// Requests of changed paths are dropped first, or willDisplay would find them on record and skip
// those paths. An empty list drops none and merely asks for visible items that lack a picture.
void PickerController::refreshThumbnails(const std::vector<IndexPath>& changed) {
    for (const IndexPath& path : changed)
        requestIDs_.endDisplaying(path, [this](ImageRequestID id) {
            photoLibrary_->imageManager().cancelImageRequest(id);
        });
    for (const IndexPath& path : screen().visibleItems()) willDisplay(path);
}

void PickerController::endDisplaying(IndexPath path) {
    // A preview cannot go on in a cell that has left the view, so it ends along with the cell's
    // thumbnail request.
    if (playRequest_ && playRequest_->indexPath == path) {
        screen().stopPreview(path);
        photoLibrary_->imageManager().cancelImageRequest(playRequest_->requestID);
        playRequest_.reset();
    }
    requestIDs_.endDisplaying(
        path, [this](ImageRequestID id) { photoLibrary_->imageManager().cancelImageRequest(id); });
}

void PickerController::cancelThumbnailRequests() {
    requestIDs_.cancelAll(
        [this](ImageRequestID id) { photoLibrary_->imageManager().cancelImageRequest(id); });
}

// --- albums ---------------------------------------------------------------------------------

void PickerController::cameraRollLoaded(const VXAssetsCollection& album) {
    // A refetch keeps the list on screen whole until the new one is complete.
    if (refetching_) return;
    // The camera roll arrives ahead of the full list, so the grid can show it and the indicator
    // stop early. With an album already in focus the call returns false and the grid is left
    // alone.
    if (albums_.cameraRollLoaded(album)) showFocusedAlbum();
    screen().setIndicatorSpinning(false);
    screen().fitAlbumPopup(albums_.popupHeight());
    screen().reloadAlbumRows({});
}

void PickerController::allCollectionsLoaded(const std::vector<VXAssetsCollection>& albums) {
    // Read and cleared in one step, so the next camera roll answer is taken again unless another
    // refetch starts.
    const bool refetched = std::exchange(refetching_, false);
    if (albums_.allCollectionsLoaded(albums))
        showFocusedAlbum();
    else if (refetched)
        followRefetchedList();
    const bool empty = albums_.isEmpty();
    screen().setHint(pickerText(configure.tapHereToChange), !empty);
    screen().setEmptyState(empty, configure.emptyImage, pickerText(configure.emptyMessage));
    screen().setIndicatorSpinning(false);
    screen().fitAlbumPopup(albums_.popupHeight());
    screen().reloadAlbumRows({});
    // Registered once, after the first full list, so that changes are followed from the point
    // where there are albums to apply them to.
    if (!observing_) {
        observing_ = true;
        library_->registerChangeObserver(this);
    }
    if (!noticeGiven_) {
        noticeGiven_ = true;
        showNotice();
    }
}

void PickerController::showFocusedAlbum() {
    screen().setTitle(title());
    reloadGrid();
}

// Without grouping, or with prefetching on, the grid reloads at once. Otherwise the date sections
// are built first and the grid reloads when they are installed, so this method can return before
// the screen has changed.
void PickerController::reloadGrid() {
    const auto& focused = albums_.focusedCollection();
    if (!focused) return;
    if (!configure.groupByFetch || configure.usedPrefetch) {
        screen().reloadGrid();
        return;
    }
    // Sections are made on a worker from a copy and installed here, so the GUI thread never
    // reads an album that another thread writes.
    QPointer<PickerController> self(this);
    VXAssetsCollection album = *focused;
    const PHFetchedResultGroupedBy grouping = *configure.groupByFetch;
    // The worker gets copies of the album and the grouping and reads nothing of the picker. The
    // lambda is mutable because reloadSections changes the captured copy.
    platform::foundation::startPooled([self, album, grouping]() mutable {
        album.reloadSections(grouping);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id = album.localIdentifier, sections = album.sections] {
                if (!self) return;
                // Passing the identifier lets setFocusedSections ignore sections of an album the
                // user has left while they were being built.
                self->albums_.setFocusedSections(id, sections);
                self->screen().reloadGrid();
            },
            Qt::QueuedConnection);
    });
}

void PickerController::refetchAlbums() {
    // The popup stays as it is, open or not: its rows are filled anew when the list arrives, so
    // a click meant for a row still lands on the list, never on the grid under it.
    refetching_ = true;
    // The flag has to be set before this call: cameraRollLoaded tests it, and without it the list
    // would shrink to one album until the rest arrived.
    photoLibrary_->fetchCollection(configure);
}

void PickerController::followRefetchedList() {
    const auto& focused = albums_.focusedCollection();
    if (!focused || albums_.isEmpty()) return;
    // focusedIndex cannot answer this, since it gives 0 both for the first album and for one that
    // is not listed.
    const bool listed = std::any_of(albums_.collections().begin(), albums_.collections().end(),
                                    [&](const VXAssetsCollection& album) {
                                        return album.localIdentifier == focused->localIdentifier;
                                    });
    if (listed) {
        // Every change has kept the focused assets current; the list may have been read earlier.
        if (focused->fetchResult) albums_.updateFocusedFetchResult(*focused->fetchResult);
        return;
    }
    // The focused album has vanished from the list. Requests and preview refer to paths of its
    // grid, so they end before the first album takes its place.
    cancelThumbnailRequests();
    stopPreviewPlayback();
    // As the old album is not listed, focusedIndex gives 0 inside this call and the zero offset is
    // stored on the first album itself. The grid therefore starts at the top, and the returned
    // offset is not needed.
    albums_.focusCollection(albums_.collections().front(), QPointF(), *library_,
                            configure.fetchOptions());
    const auto& first = albums_.focusedCollection();
    if (first->fetchResult) selection_.keepOnly(*first->fetchResult);
    screen().setTitle(title());
    reloadGrid();
    screen().setContentOffset(QPointF());
}

// The same tap opens and closes the popup; without albums there are no rows to show.
void PickerController::titleTap() {
    if (albums_.isEmpty()) return;
    screen().animateAlbumPopup(!screen().isAlbumPopupShown(), configure.popupDuration());
}

// The row is returned at once without waiting for its cover picture, which follows through
// setAlbumCover when the image is delivered.
PickerAlbums::PopupRow PickerController::albumRow(int row) {
    PickerAlbums::PopupRow result = albums_.popupRow(row);
    if (result.cover) {
        QPointer<PickerController> self(this);
        // The index is in range here: popupRow gives an out-of-range row no cover. The identifier
        // is kept because a later list may put another album in this row.
        const QString albumID = albums_.collections()[row].localIdentifier;
        photoLibrary_->imageAsset(
            result.cover, QSizeF(80, 80), std::nullopt,
            [self, row, albumID](const QImage& image, bool) {
                // Only while the row still shows the same album.
                if (self && row < self->albumCount() &&
                    self->albums_.collections()[row].localIdentifier == albumID)
                    self->screen().setAlbumCover(row, image);
            });
    }
    return result;
}

void PickerController::selectAlbum(int row) {
    if (row < 0 || row >= albumCount()) return;
    // A copy, because focusCollection writes to the list while it still reads the album passed to
    // it.
    const VXAssetsCollection album = albums_.collections()[row];
    if (log.albumSelected) log.albumSelected(album.title, row);
    cancelThumbnailRequests();
    stopPreviewPlayback();
    // Read before the focus moves: the row left loses its check mark and the new one gains it, so
    // both are reloaded.
    const int old = albums_.focusedIndex();
    // The current offset is handed over before the grid reloads and is stored for the album being
    // left. Choosing the focused album again finds that offset just stored and returns it, so the
    // grid keeps its place.
    const QPointF offset = albums_.focusCollection(album, screen().contentOffset(), *library_,
                                                   configure.fetchOptions());
    screen().reloadAlbumRows({old, albums_.focusedIndex()});
    screen().animateAlbumPopup(false, configure.popupDuration());
    screen().setTitle(title());
    reloadGrid();
    screen().setContentOffset(offset);
}

// --- selection ------------------------------------------------------------------------------

void PickerController::selectItem(IndexPath path) {
    const auto& focused = albums_.focusedCollection();
    if (!focused) return;
    // The camera cell takes item 0 of section 0 and has no asset, so it is handled before
    // toggleSelection looks one up.
    if (focused->useCameraButton && path.section == 0 && path.item == 0) {
        if (configure.cameraCellNibSet)
            screen().cameraCellSelected();
        else
            openCameraIfAllowed();
        if (log.cameraCellTapped) log.cameraCellTapped();
        return;
    }
    toggleSelection(path);
}

void PickerController::toggleSelection(IndexPath path) {
    const auto& focused = albums_.focusedCollection();
    if (!focused) return;
    const auto asset = focused->getVXAsset(path);
    if (!asset || !asset->phAsset) return;
    // Which log to tell is decided before toggle, since afterwards orderOf would describe the new
    // state instead of the tap.
    const auto& told = selection_.orderOf(asset->phAsset) ? log.assetDeselected : log.assetSelected;
    if (told) told(path.item);
    screen().popItem(path);
    switch (selection_.toggle(*asset)) {
        case PickerSelection::Toggle::deselected:
            // The other badges are renumbered.
            screen().reloadItems(screen().visibleItems());
            screen().reloadItems({path});
            if (playRequest_ && playRequest_->indexPath == path) stopPreviewPlayback();
            break;
        case PickerSelection::Toggle::selected:
            // A new pick goes at the end of the order, so the other badges keep their numbers and
            // one cell is enough.
            screen().reloadItems({path});
            break;
        default:
            break;
    }
}

// Finds the asset's path in the focused album and reloads that cell. With sections it searches
// them one by one, otherwise it uses the index in the fetch result. The camera cell shifts items
// of section 0 by one, so index 4 becomes item 5. An asset of another album changes nothing on
// screen.
void PickerController::reloadAssetCell(const AssetPtr& asset) {
    const auto& focused = albums_.focusedCollection();
    if (!focused) return;
    if (focused->sections) {
        for (int s = 0; s < int(focused->sections->size()); ++s) {
            const auto& assets = (*focused->sections)[s].assets;
            for (int i = 0; i < int(assets.size()); ++i)
                if (sameAsset(assets[i].phAsset, asset)) {
                    screen().reloadItems(
                        {IndexPath{s, i + (focused->useCameraButton && s == 0 ? 1 : 0)}});
                    return;
                }
        }
        return;
    }
    if (!focused->fetchResult) return;
    const int index = focused->fetchResult->indexOf(asset);
    if (index < 0) return;
    screen().reloadItems({IndexPath{0, index + (focused->useCameraButton ? 1 : 0)}});
}

void PickerController::doneButtonTap() {
    stopPreviewPlayback();
    selection_.done();
}

void PickerController::cancelButtonTap() {
    stopPreviewPlayback();
    selection_.cancel();
}

// --- library changes ------------------------------------------------------------------------

void PickerController::photoLibraryDidChange(const PhotoLibraryChange& change) {
    // Albums and selection are updated first, and the plan says how the screen should catch up.
    // Cells asked for during the updates below therefore already read the new data.
    const LibraryChangePlan plan =
        applyLibraryChange(change, *photoLibrary_, albums_, selection_, configure);
    switch (plan.action) {
        case LibraryChangePlan::Action::nothing:
            break;
        case LibraryChangePlan::Action::batchUpdate:
            // The preview's cell moves with the rows before it.
            if (!plan.deleted.empty() || !plan.inserted.empty()) stopPreviewPlayback();
            screen().batchUpdate(plan.deleted, plan.inserted, plan.reloaded);
            // Runs after the batch update, when visible paths refer to the new rows; reloaded
            // cells lose their old requests and ask again.
            refreshThumbnails(plan.reloaded);
            break;
        case LibraryChangePlan::Action::reloadGrid:
            reloadGrid();
            refreshThumbnails({});
            break;
    }
    // The popup shows the album's new count, and each album whose files changed its new cover.
    std::vector<int> rows = albums_.followLibraryChange(change);
    // followLibraryChange leaves out the focused album, so its row is added here whenever the plan
    // changed the grid.
    if (plan.action != LibraryChangePlan::Action::nothing) rows.push_back(albums_.focusedIndex());
    if (!rows.empty()) screen().reloadAlbumRows(rows);
    if (plan.refetchAlbums) refetchAlbums();
    // Before the first notice the library's lists have not been reported yet; allCollectionsLoaded
    // does that once the albums are there.
    if (noticeGiven_) showNotice();
}

// --- previews and the context menu ------------------------------------------------------------

void PickerController::autoplayVisibleVideo() {
    if (!configure.autoPlay || playRequest_) return;
    const auto& focused = albums_.focusedCollection();
    if (!focused) return;
    std::vector<IndexPath> visible = screen().visibleItems();
    std::sort(visible.begin(), visible.end(),
              [](const IndexPath& a, const IndexPath& b) { return a.item < b.item; });
    // One pass notes the first video and the first selected one, and the selected one wins: with
    // videos at items 2 and 7 and item 7 selected, item 7 plays.
    std::optional<std::pair<IndexPath, VXPHAsset>> first, firstSelected;
    for (const IndexPath& path : visible) {
        const auto asset = focused->getVXAsset(path);
        if (!asset || !asset->phAsset || asset->phAsset->mediaType != MediaType::video) continue;
        if (!first) first = {path, *asset};
        if (!firstSelected && selection_.orderOf(asset->phAsset)) firstSelected = {path, *asset};
    }
    const auto chosen = firstSelected ? firstSelected : first;
    if (!chosen) return;
    if (playRequest_ && playRequest_->indexPath == chosen->first) return;
    startPreview(chosen->first, chosen->second);
}

void PickerController::startPreview(IndexPath path, const VXPHAsset& asset) {
    // Ends the previous preview first, so there is one at a time and playRequest_ can describe it
    // alone.
    stopPreviewPlayback();
    if (!asset.phAsset || asset.phAsset->mediaType != MediaType::video ||
        asset.phAsset->hasSubtype(MediaSubtype::photoLive))
        return;  // no live photos here; photos have no preview
    auto id = std::make_shared<ImageRequestID>(kInvalidImageRequestID);
    QPointer<PickerController> self(this);
    *id = photoLibrary_->videoAsset(
        asset.phAsset, {},
        [self, path, id](platform::media::AssetPtr movie, const ImageResultInfo&) {
            // A late movie plays only while it is still the preview asked for.
            if (!self || !movie || !self->playRequest_ || self->playRequest_->indexPath != path ||
                self->playRequest_->requestID != *id)
                return;
            self->screen().playPreview(path, movie, self->configure.muteAudio);
        });
    // The callback drops a movie that playRequest_ does not name, so delivery has to come after
    // this line. An id of 0 or less means no request was started, and nothing is recorded.
    if (*id > 0) playRequest_ = PlayRequest{path, *id};
}

void PickerController::stopPreviewPlayback() {
    if (!playRequest_) return;
    const PlayRequest stopped = *playRequest_;
    // Cleared before the calls below, so whatever they set off finds no current preview; the copy
    // keeps the id and path they need.
    playRequest_.reset();
    photoLibrary_->imageManager().cancelImageRequest(stopped.requestID);
    screen().stopPreview(stopped.indexPath);
}

// Built on cell(), so the wording agrees with the badge on screen. The camera cell and paths
// without an asset have no menu, nor has the grid when the option is off.
std::optional<PickerController::ContextMenu> PickerController::contextMenu(IndexPath path) const {
    if (!configure.previewAtForceTouch) return std::nullopt;
    const Cell shown = cell(path);
    if (!shown.asset) return std::nullopt;
    ContextMenu menu;
    menu.selected = shown.selected;
    menu.title = pickerText(shown.selected ? configure.deselectMessage : configure.selectMessage);
    menu.asset = shown.asset;
    return menu;
}

}  // namespace lumvik
