/*
 * Keeps an in-memory snapshot of the media under the root folders and answers fetches as queries
 * over it, so a result can be run again over a later snapshot. The first fetch lists the library
 * on its own thread. After that, watcher signals gather changed folders until a short timer starts
 * a scan on a worker, and the finished scan is applied on the GUI thread, where the observers are
 * told. mutex_ guards the snapshot, its figures and the trusted paths, while scanMutex_ lets one
 * scan run at a time; where both are held, scanMutex_ is taken first. Added files are copied on a
 * pool of their own and then go through the same scan before their completion is called.
 */
#include "platform/photos/PhotoLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include "platform/foundation/PooledJob.h"
#include "platform/foundation/QueuedCall.h"
#include "platform/photos/FolderWatcher.h"
#include "platform/photos/MediaProbe.h"

namespace platform::photos {
namespace {

// A snapshot with held-back files asks for another scan after this delay, because a file that has
// merely stopped changing gives no new change to react to.
constexpr int kHeldBackRecheckMs = 1000;
// The longest a steady burst of changes can put off its scan; folderChanged counts it from the
// first change still waiting.
constexpr qint64 kMaxScanDelayMs = 500;

// The equality handed to diffFetchResults for assets. It compares no identifier, so true means
// equal size, dates and media details, not that both are the same file.
bool sameAssetContent(const Asset& a, const Asset& b) {
    return a.fileSize == b.fileSize && a.modificationDate == b.modificationDate &&
           a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight &&
           a.creationDate == b.creationDate && a.duration == b.duration &&
           a.mediaSubtypes == b.mediaSubtypes;
}

// Equality for collections looks at the title, count and kind. Swapping one photo for another in
// an album of 12 leaves the count at 12, so the album itself counts as unchanged.
bool sameCollectionContent(const AssetCollection& a, const AssetCollection& b) {
    return a.localizedTitle == b.localizedTitle && a.estimatedAssetCount == b.estimatedAssetCount &&
           a.isCollectionList == b.isCollectionList;
}

// "name.ext", else "name 2.ext", "name 3.ext", … : the first name not taken in folder.
QString freeName(const QDir& folder, const QString& fileName) {
    // Only the last dot splits the name: a taken "trip.day.jpg" has base "trip.day" and suffix
    // "jpg", and becomes "trip.day 2.jpg".
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    // The dot belongs to the suffix, so a name without one becomes "name 2" and not "name 2.".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = fileName;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 %2%3").arg(base).arg(n).arg(suffix);
    return name;
}

}  // namespace

LibraryRoots LibraryRoots::standard() {
    LibraryRoots roots;
    roots.pictures = {QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)};
    roots.videos = {QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)};
    roots.cacheFolder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/photos");
    // The capture folders lie inside the first root of each kind, so a scan of the roots finds the
    // files that performChanges adds.
    roots.captureFolder = roots.pictures.first() + QStringLiteral("/Lumvik");
    roots.videoCaptureFolder = roots.videos.first() + QStringLiteral("/Lumvik");
    return roots;
}

// Looks the result up among those the scan worked out. No value can mean two things here,
// unchanged or unknown to the scan; changeDetails tells them apart by looking for the match first.
std::optional<ChangeDetails<Asset>> PhotoLibraryChange::knownChangeDetails(
    const FetchResult<Asset>& result) const {
    if (!result.query() || !after_ || !workedOut_) return std::nullopt;
    for (const WorkedOutDetails& known : *workedOut_) {
        // The same objects, in the same order: the result is the one the scan started from.
        if (known.query != result.query() || known.before != result.objects()) continue;
        // The scan knew this fetch and found the same objects afterwards, so there is nothing to
        // tell.
        if (!known.details) return std::nullopt;
        ChangeDetails<Asset> details = *known.details;
        // The stored details were built around a result made by the scan; the caller gets its own
        // result back as the starting point.
        details.fetchResultBeforeChanges = result;
        return details;
    }
    return std::nullopt;
}

std::optional<ChangeDetails<Asset>> PhotoLibraryChange::changeDetails(
    const FetchResult<Asset>& result) const {
    if (!result.query() || !after_) return std::nullopt;
    // A match settles the answer even when it carries no details. Without this test, "unchanged"
    // would look like "unknown" and the query would be run again for nothing.
    if (workedOut_)
        for (const WorkedOutDetails& known : *workedOut_)
            if (known.query == result.query() && known.before == result.objects())
                return knownChangeDetails(result);
    // Reached by results the scan did not know, such as a fetch made after it began or one taken
    // over an older snapshot. The query then runs on the calling thread.
    return diffFetchResults(result, result.refetched(*after_), sameAssetContent);
}

std::optional<ChangeDetails<AssetCollection>> PhotoLibraryChange::changeDetails(
    const FetchResult<AssetCollection>& result) const {
    // Collection fetches are not worked out by the scan, so each call runs the query again over
    // the new snapshot.
    if (!result.query() || !after_) return std::nullopt;
    return diffFetchResults(result, result.refetched(*after_), sameCollectionContent);
}

// The folders whose listed assets differ between two snapshots. A file that did not change is
// the same asset object in both.
QSet<QString> foldersWithOtherAssets(const LibrarySnapshot& before, const LibrarySnapshot& after) {
    // Two passes are needed, since neither map has to hold the other's folders. With A:[1,2] and
    // B:[3] before, and A:[1,2,4] and C:[5] after, the first pass adds A and C and the second adds
    // the vanished B.
    QSet<QString> changed;
    for (auto it = after.assetsByFolder.cbegin(); it != after.assetsByFolder.cend(); ++it) {
        const auto was = before.assetsByFolder.constFind(it.key());
        if (was == before.assetsByFolder.cend() || *was != it.value()) changed.insert(it.key());
    }
    for (auto it = before.assetsByFolder.cbegin(); it != before.assetsByFolder.cend(); ++it)
        if (!after.assetsByFolder.contains(it.key())) changed.insert(it.key());
    return changed;
}

// The asset fetches' details between two snapshots, worked out for each live fetch. known holds
// results over before from the last change, which need not be fetched again; an album's fetch
// whose folder kept its assets is not fetched again either.
WorkedOut workOutDetails(const LibrarySnapshot& before, const LibrarySnapshot& after,
                         const std::vector<LiveQuery>& queries, const WorkedOut& known) {
    // What was "after" in the last change is "before" in this one. The map points into known,
    // which the caller's reference keeps in place while this function runs.
    QHash<const void*, const FetchResult<Asset>::Objects*> knownBefore;
    if (known)
        for (const WorkedOutDetails& k : *known) knownBefore.insert(k.query, &k.after);
    const QSet<QString> changed = foldersWithOtherAssets(before, after);
    auto all = std::make_shared<std::vector<WorkedOutDetails>>();
    for (const LiveQuery& live : queries) {
        const auto& query = *live.query;
        WorkedOutDetails item;
        item.query = live.query.get();
        const auto* was = knownBefore.value(item.query);
        // An album whose folder kept its assets has one result for both snapshots, so at most one
        // query is run and details stay empty.
        if (live.folder && !changed.contains(*live.folder)) {
            item.after = was ? *was : query(after);
            item.before = item.after;
        } else {
            item.before = was ? *was : query(before);
            item.after = query(after);
            // Details are made only when the objects differ; leaving them empty is what
            // knownChangeDetails reads as "no change".
            if (item.after != item.before)
                item.details =
                    diffFetchResults(FetchResult<Asset>(item.before, live.query),
                                     FetchResult<Asset>(item.after, live.query), sameAssetContent);
        }
        all->push_back(std::move(item));
    }
    return all;
}

// A scan made on the worker: what it started from and what it found.
struct PhotoLibrary::ScanJob {
    // before is null when no snapshot existed as the job was made, which also makes the scan a
    // whole one. The job is filled on the GUI thread, completed by the worker and then read by
    // applyBackgroundScan.
    LibrarySnapshotPtr before, after;
    ScanSettings settings;
    QSet<QString> folders;
    bool whole = false;
    std::vector<LiveQuery> queries;
    // Called after the observers if this scan is applied; handed on to the next scan if it is not.
    std::vector<std::function<void()>> completions;
    ScanFigures figures;
    WorkedOut known;  // over before, when it is the snapshot the last change made
    WorkedOut workedOut;
    CacheChanges cacheChanges;  // written once the change is on its way
};

PhotoLibrary::PhotoLibrary(LibraryRoots roots, QObject* parent)
    : QObject(parent), roots_(std::move(roots)) {
    debounce_.setSingleShot(true);
    connect(&debounce_, &QTimer::timeout, this, &PhotoLibrary::startBackgroundScan);
    // With one thread, calls to performChanges copy in turn, so freeName sees the files that
    // earlier calls have already put in the folder.
    copies_.setMaxThreadCount(1);
    scans_.setMaxThreadCount(1);
}

PhotoLibrary::~PhotoLibrary() {
    // The pooled jobs use this object's members, so both pools must be empty before those members
    // are destroyed.
    copies_.waitForDone();
    scans_.waitForDone();
}

PhotoLibrary* PhotoLibrary::shared() {
    // The application object is the parent and owns the library, so the application must exist
    // before the first call.
    static PhotoLibrary* library = new PhotoLibrary(LibraryRoots::standard(), qApp);
    return library;
}

AuthorizationStatus PhotoLibrary::authorizationStatus(AccessLevel) const {
    // One readable folder is enough, so a missing videos folder does not deny access to the
    // pictures. The access level makes no difference to the answer.
    for (const QString& root : roots_.pictures + roots_.videos) {
        const QFileInfo info(root);
        if (info.isDir() && info.isReadable()) return AuthorizationStatus::authorized;
    }
    return AuthorizationStatus::denied;
}

void PhotoLibrary::requestAuthorization(AccessLevel level,
                                        std::function<void(AuthorizationStatus)> handler) {
    const AuthorizationStatus status = authorizationStatus(level);
    // Queued even when called on the GUI thread, so the handler never runs inside this call. The
    // status it gets is the one found at the time of the call.
    QMetaObject::invokeMethod(
        this, [handler = std::move(handler), status] { handler(status); }, Qt::QueuedConnection);
}

ScanSettings PhotoLibrary::scanSettings() const {
    ScanSettings settings;
    for (const QString& root : roots_.pictures + roots_.videos) {
        // The canonical path is empty for a folder that does not exist, which drops that root. If
        // pictures and videos lead to the same folder, it is kept once and not walked twice.
        const QString canonical = QFileInfo(root).canonicalFilePath();
        if (!canonical.isEmpty() && !settings.roots.contains(canonical))
            settings.roots.append(canonical);
    }
    // With no cache folder set, the database path stays unset too.
    if (!roots_.cacheFolder.isEmpty()) {
        settings.databasePath = roots_.cacheFolder + QStringLiteral("/library.sqlite");
        // Left out of the scan, so thumbnails are not taken for photos if the cache lies under a
        // root.
        const QString cache = QFileInfo(roots_.cacheFolder).canonicalFilePath();
        if (!cache.isEmpty()) settings.excludedFolders.append(cache);
    }
    settings.settleMs = settleMs_;
    // Locks mutex_ itself, and that mutex is not recursive: callers may hold scanMutex_ but must
    // not hold mutex_.
    std::lock_guard lock(mutex_);
    settings.trustedPaths = trusted_;
    return settings;
}

LibrarySnapshotPtr PhotoLibrary::snapshot() {
    {
        std::lock_guard lock(mutex_);
        // The usual path: once a snapshot exists, a fetch does not wait for a running scan.
        if (snapshot_) return snapshot_;
    }
    std::lock_guard scanLock(scanMutex_);
    {
        std::lock_guard lock(mutex_);
        // Looked at again because another thread may have listed the library while this one waited
        // for scanMutex_. Of two first fetches made together, one scans and the other returns its
        // snapshot.
        if (snapshot_) return snapshot_;
    }
    ScanFigures figures;
    LibrarySnapshotPtr first = scanLibrary(scanSettings(), nullptr, &figures);
    {
        std::lock_guard lock(mutex_);
        snapshot_ = first;
        figures_ = figures;
    }
    // Watching and the recheck of held-back files belong to the GUI thread.
    const auto watch = [this, first] {
        ensureWatching();
        if (!first->heldBack.isEmpty())
            QTimer::singleShot(kHeldBackRecheckMs, this, &PhotoLibrary::startBackgroundScan);
    };
    // Timers and the watcher must be made on the thread that runs their events, so a fetch from
    // another thread posts this step and returns without waiting for it.
    if (QThread::currentThread() == thread())
        watch();
    else
        platform::foundation::postCall(this, watch);
    return first;
}

ScanFigures PhotoLibrary::lastScanFigures() const {
    std::lock_guard lock(mutex_);
    return figures_;
}

// Like the two calls after it, this reads the snapshot, so the first call may have to wait for a
// full listing.
QStringList PhotoLibrary::unsupportedKinds() {
    return snapshot()->unsupportedKinds();
}

QStringList PhotoLibrary::cutShortFiles() {
    return snapshot()->cutShortFiles();
}

QStringList PhotoLibrary::unreadableFiles() {
    return snapshot()->unreadableFiles();
}

std::vector<LiveQuery> PhotoLibrary::liveAssetQueries() {
    std::lock_guard lock(queriesMutex_);
    // Forgets fetches whose results are gone, so the list does not keep growing with each fetch
    // made.
    std::erase_if(assetQueries_,
                  [](const WatchedQuery& watched) { return watched.query.expired(); });
    std::vector<LiveQuery> live;
    // The lock can still fail here, when another thread drops the last result after the clean-up
    // above.
    for (const WatchedQuery& watched : assetQueries_)
        if (auto locked = watched.query.lock()) live.push_back({std::move(locked), watched.folder});
    return live;
}

void PhotoLibrary::rescanNow() {
    LibrarySnapshotPtr before;
    {
        std::lock_guard lock(mutex_);
        before = snapshot_;
    }
    // With no earlier snapshot there is nothing to compare with, so the library is listed and
    // observers are told nothing.
    if (!before) {
        snapshot();
        return;
    }
    LibrarySnapshotPtr after;
    {
        // Both locks end with this block. publish locks mutex_ again through ensureWatching and
        // calls observers, which may fetch.
        std::lock_guard scanLock(scanMutex_);
        ScanFigures figures;
        after = scanLibrary(scanSettings(), before.get(), &figures);
        std::lock_guard lock(mutex_);
        snapshot_ = after;
        figures_ = figures;
    }
    // The stored results may be reused only when they were made over this very snapshot object;
    // otherwise the queries run over before as well.
    publish(before, after,
            workOutDetails(*before, *after, liveAssetQueries(),
                           lastWorkedOver_ == before ? lastWorkedOut_ : nullptr));
}

void PhotoLibrary::publish(LibrarySnapshotPtr before, LibrarySnapshotPtr after,
                           WorkedOut workedOut) {
    // Kept before the early return below, so the next scan can reuse these results even when
    // observers hear nothing.
    lastWorkedOut_ = workedOut;
    lastWorkedOver_ = after;
    // The scan may have found new folders or lost old ones, so the watcher gets the current list
    // each time.
    ensureWatching();
    if (!after->heldBack.isEmpty())
        QTimer::singleShot(kHeldBackRecheckMs, this, &PhotoLibrary::startBackgroundScan);
    // Compares more than listed files: a new folder, or a file that has become unreadable, is also
    // worth telling.
    if (!before || (before->stamps == after->stamps && before->folders == after->folders &&
                    before->unsupportedFiles == after->unsupportedFiles &&
                    before->cutShortFiles() == after->cutShortFiles() &&
                    before->unreadableFiles() == after->unreadableFiles()))
        return;
    const PhotoLibraryChange change(before, after, std::move(workedOut));
    const auto observers = observers_;  // an observer may unregister while being told
    // Walks the copy but checks the live list, so an observer removed by an earlier one is
    // skipped, and one added during the round waits for the next change.
    for (PhotoLibraryChangeObserver* observer : observers)
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            observer->photoLibraryDidChange(change);
}

void PhotoLibrary::startBackgroundScan() {
    if (scanning_) return;  // the running scan starts the next one when it is applied
    auto job = std::make_shared<ScanJob>();
    {
        std::lock_guard lock(mutex_);
        job->before = snapshot_;
    }
    job->whole = wholeScanWanted_ || !job->before;
    // Taking the set and leaving it empty lets changes that arrive during the scan gather for the
    // one after it.
    job->folders = std::exchange(changedFolders_, {});
    wholeScanWanted_ = false;
    job->completions = std::exchange(afterNextScan_, {});
    const bool heldBack = job->before && !job->before->heldBack.isEmpty();
    // A recheck timer can fire after another scan has already listed the held-back files; then
    // there is nothing left to do. A waiting completion is reason enough to scan, even with no
    // changed folder.
    if (!job->whole && job->folders.isEmpty() && !heldBack && job->completions.empty()) return;
    job->settings = scanSettings();
    // Taken along with the settings before the worker starts. The shared references keep the
    // queries alive while it runs them.
    job->queries = liveAssetQueries();
    if (lastWorkedOver_ && lastWorkedOver_ == job->before) job->known = lastWorkedOut_;
    scanning_ = true;
    platform::foundation::startPooled(scans_, [this, job] {
        {
            std::lock_guard scanLock(scanMutex_);
            const LibrarySnapshot* before = job->before.get();
            // rescanFolders needs an earlier snapshot to build on; whole is true whenever before
            // is null, so the dereference holds.
            job->after = job->whole
                             ? scanLibrary(job->settings, before, &job->figures, &job->cacheChanges)
                             : rescanFolders(job->settings, *before, job->folders, &job->figures,
                                             &job->cacheChanges);
        }
        if (job->before)
            job->workedOut = workOutDetails(*job->before, *job->after, job->queries, job->known);
        job->known.reset();
        job->queries.clear();  // released here: a query may hold the last reference to its data
        // Moved out of the job before it is posted, since the GUI thread may be using the job from
        // then on.
        const CacheChanges cacheChanges = std::exchange(job->cacheChanges, {});
        // Posted ahead of the database write, so observers do not wait for the disk.
        platform::foundation::postCall(this, [this, job] { applyBackgroundScan(job); });
        // Taken again for the write, which keeps it from overlapping a scan made by snapshot or
        // rescanNow.
        std::lock_guard scanLock(scanMutex_);
        writeCacheChanges(job->settings, cacheChanges);
    });
}

void PhotoLibrary::applyBackgroundScan(std::shared_ptr<ScanJob> job) {
    // Cleared first, because an observer, a completion or the end of this method may start the
    // next scan.
    scanning_ = false;
    bool current = false;
    {
        std::lock_guard lock(mutex_);
        // Compares the snapshot objects, not their contents. If rescanNow put in a new one during
        // the scan, this result was built on an old state and is not used.
        current = snapshot_ == job->before;
        if (current) {
            snapshot_ = job->after;
            figures_ = job->figures;
            // Listed files need no trust any more: a later write is told by the watcher.
            const LibrarySnapshot& after = *job->after;
            // A trusted path that is not listed yet, or is still held back, stays trusted for the
            // next scan.
            for (auto it = trusted_.begin(); it != trusted_.end();)
                it = after.stamps.contains(*it) && !after.heldBack.contains(*it)
                         ? trusted_.erase(it)
                         : std::next(it);
        }
    }
    if (current) {
        publish(job->before, job->after, job->workedOut);
        // Run after publish, so observers have heard of the new files before performChanges
        // reports success.
        for (const auto& completion : job->completions) completion();
    } else {
        // Another scan replaced the snapshot meanwhile: list the same folders again over it.
        changedFolders_.unite(job->folders);
        wholeScanWanted_ = wholeScanWanted_ || job->whole;
        // Put in front to keep the order of the requests: with c waiting and a and b in the job,
        // the list becomes a, b, c.
        afterNextScan_.insert(afterNextScan_.begin(), job->completions.begin(),
                              job->completions.end());
    }
    // Picks up what arrived while scanning_ was set, when startBackgroundScan returned without
    // doing anything.
    if (!changedFolders_.isEmpty() || wholeScanWanted_ || !afterNextScan_.empty())
        startBackgroundScan();
}

void PhotoLibrary::ensureWatching() {
    LibrarySnapshotPtr current;
    {
        std::lock_guard lock(mutex_);
        current = snapshot_;
    }
    // Before the first listing there are no folders to watch; snapshot calls this again once it
    // has them.
    if (!current) return;
    if (!watcher_) {
        watcher_ = new FolderWatcher(this);
        connect(watcher_, &FolderWatcher::folderChanged, this, &PhotoLibrary::folderChanged);
        // A file closed after writing needs no settling time; one written to again does.
        connect(watcher_, &FolderWatcher::fileCompleted, this, [this](const QString& path) {
            // This slot runs on the GUI thread, but a fetch on another thread may be reading the
            // set in scanSettings.
            std::lock_guard lock(mutex_);
            trusted_.insert(path);
        });
        connect(watcher_, &FolderWatcher::fileWriting, this, [this](const QString& path) {
            std::lock_guard lock(mutex_);
            trusted_.remove(path);
        });
        connect(watcher_, &FolderWatcher::overflowed, this, [this] {
            // After an overflow, changes may have been lost without their folders being known, so
            // listing the gathered folders would not be enough.
            wholeScanWanted_ = true;
            debounce_.start(debounceMs_);
        });
    }
    watcher_->setFolders(current->folders);
}

void PhotoLibrary::folderChanged(const QString& folder) {
    changedFolders_.insert(folder);
    // A burst of changes gives one scan after it, but a long burst (files copied one after
    // another) is scanned at least every kMaxScanDelayMs.
    if (!debounce_.isActive()) pendingSince_.start();
    // With a 100 ms pause, a change 30 ms into a burst has 470 ms left and waits the full 100. One
    // at 450 ms has 50 left and waits 50, so the scan starts at 500. Later ones wait 0. The
    // debounce interval must not be negative, or the clamp's bounds would cross.
    const qint64 left = kMaxScanDelayMs - pendingSince_.elapsed();
    debounce_.start(int(std::clamp<qint64>(left, 0, debounceMs_)));
}

void PhotoLibrary::registerChangeObserver(PhotoLibraryChangeObserver* observer) {
    // Null and repeated registrations are ignored, so an observer is told once per change and a
    // single unregister removes it.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void PhotoLibrary::unregisterChangeObserver(PhotoLibraryChangeObserver* observer) {
    std::erase(observers_, observer);
}

FetchResult<Asset> PhotoLibrary::makeAssetResult(
    std::function<std::vector<AssetPtr>(const LibrarySnapshot&)> source,
    const FetchOptions& options, std::optional<QString> folder) {
    // Holds its own copies of the source and options, since it is run again over later snapshots,
    // long after this call and on the scanning thread too.
    auto query = [source = std::move(source), options](const LibrarySnapshot& snapshot) {
        return applyFetchOptions(source(snapshot), options);
    };
    const LibrarySnapshotPtr current = snapshot();
    FetchResult<Asset> result(query(*current), query);
    std::lock_guard lock(queriesMutex_);
    // The list keeps a weak reference, so dropping the results ends the fetch's part in later
    // scans. A scan already under way does not know this query; changeDetails then fetches again.
    assetQueries_.push_back({result.sharedQuery(), std::move(folder)});
    return result;
}

FetchResult<Asset> PhotoLibrary::fetchAssets(const FetchOptions& options) {
    return makeAssetResult([](const LibrarySnapshot& s) { return s.assets; }, options);
}

FetchResult<Asset> PhotoLibrary::fetchAssets(const AssetCollection& collection,
                                             const FetchOptions& options) {
    // An album reads its folder's assets only (a folder of albums reads none).
    std::optional<QString> folder;
    // Other collections, such as the smart albums, leave the folder unset, so their queries run
    // again on each change.
    if (collection.assetCollectionType == CollectionType::album) folder = collection.folderPath;
    return makeAssetResult(
        [collection](const LibrarySnapshot& s) { return s.assetsIn(collection); }, options, folder);
}

FetchResult<Asset> PhotoLibrary::fetchAssetsWithLocalIdentifiers(const QStringList& identifiers,
                                                                 const FetchOptions& options) {
    return makeAssetResult(
        [identifiers](const LibrarySnapshot& s) {
            // Follows the order of the identifiers before the options are applied. Unknown ones
            // are skipped, so the result can be shorter than the list, and a repeated one is found
            // twice.
            std::vector<AssetPtr> found;
            for (const QString& id : identifiers)
                if (AssetPtr asset = s.assetsByPath.value(id)) found.push_back(asset);
            return found;
        },
        options);
}

FetchResult<AssetCollection> PhotoLibrary::fetchAssetCollections(CollectionType type,
                                                                 CollectionSubtype subtype) {
    auto query = [type, subtype](const LibrarySnapshot& s) {
        std::vector<AssetCollectionPtr> found;
        // Albums answer to the subtypes any and albumRegular. Another album subtype, or a type not
        // handled here, gives an empty result and no error.
        if (type == CollectionType::album) {
            if (subtype == CollectionSubtype::any || subtype == CollectionSubtype::albumRegular)
                found = s.albums;
        } else if (type == CollectionType::smartAlbum) {
            for (const AssetCollectionPtr& album : s.smartAlbums)
                if (subtype == CollectionSubtype::any || album->assetCollectionSubtype == subtype)
                    found.push_back(album);
        }
        return found;
    };
    return FetchResult<AssetCollection>(query(*snapshot()), query);
}

FetchResult<AssetCollection> PhotoLibrary::fetchAssetCollectionsWithLocalIdentifiers(
    const QStringList& ids) {
    auto query = [ids](const LibrarySnapshot& s) {
        std::vector<AssetCollectionPtr> found;
        // Keeps the order asked for and skips identifiers the snapshot does not have, so a deleted
        // album drops out when the query is run again.
        for (const QString& id : ids)
            if (AssetCollectionPtr c = s.collectionWithIdentifier(id)) found.push_back(c);
        return found;
    };
    return FetchResult<AssetCollection>(query(*snapshot()), query);
}

FetchResult<AssetCollection> PhotoLibrary::fetchTopLevelUserCollections() {
    auto query = [](const LibrarySnapshot& s) { return s.topLevel; };
    return FetchResult<AssetCollection>(query(*snapshot()), query);
}

void PhotoLibrary::performChanges(std::vector<AssetCreationRequest> requests,
                                  std::function<void(bool, QString, QStringList)> completion) {
    const QString pictures = roots_.captureFolder;
    const QString movies = roots_.videoCaptureFolder;
    platform::foundation::startPooled(copies_, [this, requests = std::move(requests),
                                                completion = std::move(completion), pictures,
                                                movies] {
        QStringList written;
        QString error;
        // Stops at the first request that fails; the files already copied for this call are then
        // removed below.
        for (const AssetCreationRequest& request : requests) {
            const QFileInfo source(request.fileURL);
            const QString folderPath = request.mediaType == MediaType::video ? movies : pictures;
            if (!source.isFile()) {
                error = QStringLiteral("No file at %1").arg(request.fileURL);
                break;
            }
            // Judged by the file name alone. A movie sent as a picture is refused here, before it
            // can land in the wrong folder.
            if (mediaTypeForFileName(source.fileName()) != request.mediaType) {
                error = QStringLiteral("%1 is not a %2")
                            .arg(source.fileName(), request.mediaType == MediaType::video
                                                        ? QStringLiteral("movie")
                                                        : QStringLiteral("picture"));
                break;
            }
            if (!QDir().mkpath(folderPath)) {
                error = QStringLiteral("Cannot make the folder %1").arg(folderPath);
                break;
            }
            const QDir folder(folderPath);
            const QString name = freeName(folder, source.fileName());
            // Hidden while it is written, so no scan lists it half-copied.
            const QString temporary = folder.filePath(QStringLiteral(".%1.part").arg(name));
            // QFile::copy does not overwrite, so a part file left by an interrupted copy would
            // make this one fail.
            QFile::remove(temporary);
            // The rename stays within one folder, so the finished file appears under its real name
            // in one step. It fails if that name has been taken meanwhile.
            if (!QFile::copy(source.filePath(), temporary) ||
                !QFile::rename(temporary, folder.filePath(name))) {
                QFile::remove(temporary);
                error = QStringLiteral("Cannot copy %1 into %2").arg(source.fileName(), folderPath);
                break;
            }
            // Taken after the rename, because a canonical path exists only for an existing file.
            // The scanned roots are canonical too.
            written.append(QFileInfo(folder.filePath(name)).canonicalFilePath());
        }
        if (!error.isEmpty()) {
            for (const QString& path : written) QFile::remove(path);  // all or nothing
            written.clear();
        }
        platform::foundation::postCall(this, [this, completion, written, error] {
            const auto finish = [completion, written, error] {
                if (completion) completion(error.isEmpty(), error, written);
            };
            // On failure nothing was added, so the completion is called at once, without a scan.
            if (!error.isEmpty()) return finish();
            {
                std::lock_guard lock(mutex_);
                // These files are known to be complete; without this the scan could hold them back
                // until they settle.
                for (const QString& path : written) trusted_.insert(path);
            }
            // Told once the new files are listed.
            for (const QString& path : written) changedFolders_.insert(QFileInfo(path).path());
            // Queued before the scan is asked for, so that scan takes the completion along. If one
            // is already running, applyBackgroundScan starts another for it. An empty request list
            // also ends here and reports success with no identifiers.
            afterNextScan_.push_back(finish);
            startBackgroundScan();
        });
    });
}

}  // namespace platform::photos
