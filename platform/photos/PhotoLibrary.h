#pragma once
// The photo library: the media files under the user's picture and video folders. Albums are the
// folders that hold media; the smart albums are all media ("Camera Roll"), screenshots and videos.
// What the phone has and the desktop has not (cloud, live photos, hidden or recently deleted
// media) is simply absent.
//
// Threads: made on the GUI thread, which owns observation (watchers, change callbacks) and
// performChanges; changes are scanned on a worker. Fetches may run on any thread; the first one
// lists the library (reading what the metadata cache does not know). Change observers are called on
// the GUI thread.

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/photos/Asset.h"
#include "platform/photos/AssetCollection.h"
#include "platform/photos/ChangeDetails.h"
#include "platform/photos/FetchOptions.h"
#include "platform/photos/FetchResult.h"
#include "platform/photos/LibraryScanner.h"
#include "platform/photos/LibrarySnapshot.h"
#include "platform/photos/PhotoTypes.h"

namespace platform::photos {

class FolderWatcher;

struct LibraryRoots {
    QStringList pictures;        // QStandardPaths' pictures folder by default
    QStringList videos;          // QStandardPaths' movies folder by default
    QString cacheFolder;         // the metadata database and thumbnails; <cache location>/photos
    QString captureFolder;       // where added pictures go; <first pictures folder>/Lumvik
    QString videoCaptureFolder;  // where added movies go; <first videos folder>/Lumvik
    static LibraryRoots standard();
};

// A live asset fetch: its query, and the folder whose assets it reads when it is one album's (a
// change that leaves that folder's assets alone leaves its result alone).
struct LiveQuery {
    std::shared_ptr<const FetchResult<Asset>::Query> query;
    std::optional<QString> folder;  // none: it may read any asset
};

// What one asset fetch became over a change, worked out on the scanning thread for each fetch
// alive when the scan began.
struct WorkedOutDetails {
    const void* query = nullptr;                // the fetch's query
    FetchResult<Asset>::Objects before, after;  // its results over the snapshots
    std::optional<ChangeDetails<Asset>> details;
};
using WorkedOut = std::shared_ptr<const std::vector<WorkedOutDetails>>;

// One change of the library, from one snapshot to the next.
class PhotoLibraryChange {
  public:
    PhotoLibraryChange(LibrarySnapshotPtr before, LibrarySnapshotPtr after,
                       WorkedOut workedOut = {})
        : before_(std::move(before)), after_(std::move(after)), workedOut_(std::move(workedOut)) {}
    // None when the fetch's result is the same after the change (or it cannot be fetched again).
    // Cheap for a result of the latest snapshot: its details were worked out with the scan.
    std::optional<ChangeDetails<Asset>> changeDetails(const FetchResult<Asset>& result) const;
    // The same, only when the scan worked the details out (never fetched again here): none
    // also for a result the scan did not know.
    std::optional<ChangeDetails<Asset>> knownChangeDetails(const FetchResult<Asset>& result) const;
    std::optional<ChangeDetails<AssetCollection>> changeDetails(
        const FetchResult<AssetCollection>& result) const;

  private:
    LibrarySnapshotPtr before_, after_;
    WorkedOut workedOut_;
};

class PhotoLibraryChangeObserver {
  public:
    virtual ~PhotoLibraryChangeObserver() = default;
    virtual void photoLibraryDidChange(const PhotoLibraryChange& change) = 0;
};

// A new asset made from a file: a picture or a movie copied into the capture folder.
struct AssetCreationRequest {
    MediaType mediaType = MediaType::image;
    QString fileURL;  // a local file path
};

class PhotoLibrary : public QObject {
    Q_OBJECT
  public:
    explicit PhotoLibrary(LibraryRoots roots = LibraryRoots::standard(), QObject* parent = nullptr);
    ~PhotoLibrary() override;

    // The library over the standard folders, made on first use (on the GUI thread).
    static PhotoLibrary* shared();

    const LibraryRoots& roots() const { return roots_; }

    // Authorised when one root folder can be read; denied otherwise. Nothing is ever asked.
    AuthorizationStatus authorizationStatus(AccessLevel level = AccessLevel::readWrite) const;
    // Answers on the GUI thread, after the call returns.
    void requestAuthorization(AccessLevel level, std::function<void(AuthorizationStatus)> handler);

    // Fetches (any thread).
    FetchResult<Asset> fetchAssets(const FetchOptions& options = {});
    FetchResult<Asset> fetchAssets(const AssetCollection& collection,
                                   const FetchOptions& options = {});
    FetchResult<Asset> fetchAssetsWithLocalIdentifiers(const QStringList& identifiers,
                                                       const FetchOptions& options = {});
    FetchResult<AssetCollection> fetchAssetCollections(CollectionType type,
                                                       CollectionSubtype subtype);
    FetchResult<AssetCollection> fetchAssetCollectionsWithLocalIdentifiers(const QStringList& ids);
    // Roots that hold media, then the roots' subfolders: albums and folders of albums.
    FetchResult<AssetCollection> fetchTopLevelUserCollections();

    // Observation (GUI thread). Observers are not owned; unregister before destroying one.
    void registerChangeObserver(PhotoLibraryChangeObserver* observer);
    void unregisterChangeObserver(PhotoLibraryChangeObserver* observer);

    // Scans every folder now, on the calling thread, and tells the observers what changed (GUI
    // thread; for tests and tools). The watcher instead has the changed folders listed again on
    // a worker after a quiet pause, and only the finished change is applied on the GUI thread.
    void rescanNow();
    // The picture kinds some library files have that no reader here decodes ("HEIC"), sorted.
    QStringList unsupportedKinds();
    // The files left out because their data ends early and nothing writes them any more, sorted.
    QStringList cutShortFiles();
    // The whole files of a listed kind that no reader here could read, sorted.
    QStringList unreadableFiles();
    // The current snapshot, listing the library first when needed (any thread).
    LibrarySnapshotPtr snapshot();

    // Copies the files into the capture folder (written under a temporary name, then renamed),
    // scans, and calls completion on the GUI thread with success, an error line and the new
    // assets' identifiers. A failed request leaves no file behind.
    void performChanges(std::vector<AssetCreationRequest> requests,
                        std::function<void(bool, QString, QStringList)> completion);

    // Tuning, for tests and benchmarks.
    void setDebounceInterval(int ms) { debounceMs_ = ms; }
    void setSettleInterval(qint64 ms) { settleMs_ = ms; }
    ScanFigures lastScanFigures() const;

  private:
    struct ScanJob;
    ScanSettings scanSettings() const;
    void ensureWatching();
    void folderChanged(const QString& folder);
    void startBackgroundScan();
    void applyBackgroundScan(std::shared_ptr<ScanJob> job);
    // Makes after the current snapshot and tells the observers (GUI thread).
    void publish(LibrarySnapshotPtr before, LibrarySnapshotPtr after, WorkedOut workedOut);
    std::vector<LiveQuery> liveAssetQueries();
    FetchResult<Asset> makeAssetResult(
        std::function<std::vector<AssetPtr>(const LibrarySnapshot&)> source,
        const FetchOptions& options, std::optional<QString> folder = {});

    LibraryRoots roots_;
    QStringList canonicalRoots_;
    qint64 settleMs_ = 2000;

    mutable std::mutex mutex_;  // snapshot_, figures_, trusted_ (files known to be complete)
    std::mutex scanMutex_;      // one scan at a time
    LibrarySnapshotPtr snapshot_;
    ScanFigures figures_;
    QSet<QString> trusted_;

    FolderWatcher* watcher_ = nullptr;
    QTimer debounce_;
    // The quiet pause after a change. Short: it only gathers a burst into one scan; a file still
    // being written is held back by the scan itself until it settles.
    int debounceMs_ = 100;
    QElapsedTimer pendingSince_;  // the first change not scanned yet
    std::vector<PhotoLibraryChangeObserver*> observers_;
    // Background scans (GUI thread): the folders to list again, whether everything must be
    // walked, and what waits for the next scan to be applied.
    QSet<QString> changedFolders_;
    bool wholeScanWanted_ = false;
    bool scanning_ = false;
    std::vector<std::function<void()>> afterNextScan_;
    std::mutex queriesMutex_;  // assetQueries_: fetches come from any thread
    struct WatchedQuery {
        std::weak_ptr<const FetchResult<Asset>::Query> query;
        std::optional<QString> folder;
    };
    std::vector<WatchedQuery> assetQueries_;
    // The live fetches' results over lastWorkedOver_, from the last change (GUI thread).
    WorkedOut lastWorkedOut_;
    LibrarySnapshotPtr lastWorkedOver_;
    QThreadPool copies_;  // performChanges' copying; waited for on destruction
    QThreadPool scans_;   // one background scan at a time; waited for on destruction
};

}  // namespace platform::photos
