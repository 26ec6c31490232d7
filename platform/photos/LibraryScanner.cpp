#include "platform/photos/LibraryScanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "platform/photos/MediaCompleteness.h"
#include "platform/photos/MediaProbe.h"
#include "platform/photos/OpenWriters.h"

namespace platform::photos {
namespace {

struct FileEntry {
    QString path;
    QString folder;
    FileStamp stamp;
};

struct FolderEntry {
    QString path;
    QString parent;  // empty for a root
};

// What a walk found: files and folders (a parent before its children) and the media files no
// reader here decodes.
struct Listing {
    std::vector<FileEntry> files;
    std::vector<FolderEntry> folders;
    QHash<QString, QString> unsupported;
    int foldersListed = 0;
};

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// Walks folders, leaving out hidden entries and excluded folders. Links to files and folders are
// followed; a folder reached twice (a loop, or a link to a folder already walked) is walked once.
// It reads directories and file status directly: one status call per media file, and no dates
// made (a large library has tens of thousands of files).
class Walker {
  public:
    explicit Walker(const ScanSettings& settings) : settings_(settings) {}

    void walkRoots() {
        for (const QString& root : settings_.roots) walk(root, {}, true);
    }
    // Counts a folder as walked already, so that a link to it is not followed.
    void markVisited(const QString& dir) {
        struct stat status {};
        if (stat(QFile::encodeName(dir).constData(), &status) == 0) visited_.insert(key(status));
    }
    // Lists one folder, and walks its subfolders when recurse is set; the subfolders' paths are
    // returned either way.
    void markVisited(const QStringList& dirs) {
        for (const QString& dir : dirs) markVisited(dir);
    }
    QStringList walk(const QString& dir, const QString& parent, bool recurse) {
        if (settings_.excludedFolders.contains(dir)) return {};
        DIR* stream = opendir(QFile::encodeName(dir).constData());
        if (!stream) return {};
        const int fd = dirfd(stream);
        struct stat self {};
        if (fstat(fd, &self) != 0 || (recurse && visited_.contains(key(self)))) {
            closedir(stream);
            return {};
        }
        visited_.insert(key(self));
        ++listing.foldersListed;
        listing.folders.push_back({dir, parent});
        QStringList subfolders;
        std::vector<FileEntry> here;
        while (const dirent* entry = readdir(stream)) {
            if (entry->d_name[0] == '.') continue;  // hidden, and the . and .. entries
            const QString name = QFile::decodeName(entry->d_name);
            const bool maybeMedia = mediaTypeForFileName(name) != MediaType::unknown;
            const QString path = dir + QLatin1Char('/') + name;
            if (entry->d_type == DT_REG && !maybeMedia) {
                const QString kind = unsupportedKind(name);
                if (!kind.isEmpty()) listing.unsupported.insert(path, kind);
                continue;
            }
            struct stat status {};
            if (fstatat(fd, entry->d_name, &status, 0) != 0) continue;  // a dangling link too
            if (S_ISDIR(status.st_mode)) {
                subfolders.append(path);
            } else if (S_ISREG(status.st_mode) && maybeMedia) {
                const qint64 modifiedMs =
                    qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
                here.push_back({path, dir, FileStamp{qint64(status.st_size), modifiedMs}});
            } else if (S_ISREG(status.st_mode)) {
                const QString kind = unsupportedKind(name);
                if (!kind.isEmpty()) listing.unsupported.insert(path, kind);
            }
        }
        closedir(stream);
        std::sort(here.begin(), here.end(),
                  [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
        for (FileEntry& file : here) listing.files.push_back(std::move(file));
        subfolders.sort();
        if (recurse)
            for (const QString& sub : subfolders) walk(sub, dir, true);
        return subfolders;
    }

    Listing listing;

  private:
    static QPair<quint64, quint64> key(const struct stat& status) {
        return {quint64(status.st_dev), quint64(status.st_ino)};
    }
    const ScanSettings& settings_;
    QSet<QPair<quint64, quint64>> visited_;
};

// The folders in walking order: each root, then its subfolders depth first in path order.
std::vector<FolderEntry> walkingOrder(const QStringList& roots,
                                      const QHash<QString, QString>& parents) {
    QHash<QString, QStringList> children;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (!it.value().isEmpty()) children[it.value()].append(it.key());
    std::vector<FolderEntry> ordered;
    std::function<void(const QString&, const QString&)> visit = [&](const QString& folder,
                                                                    const QString& parent) {
        ordered.push_back({folder, parent});
        QStringList below = children.value(folder);
        below.sort();
        for (const QString& child : below) visit(child, folder);
    };
    for (const QString& root : roots)
        if (parents.contains(root) && parents.value(root).isEmpty()) visit(root, {});
    return ordered;
}

// The previous listing with the given folders listed again: files, new subfolders (walked
// whole) and gone ones (dropped with everything under them). Folders holding held-back files are
// listed again too, so that a file is only listed once two looks saw it unchanged.
Listing relist(const ScanSettings& settings, const LibrarySnapshot& previous,
               QSet<QString> changed) {
    for (auto it = previous.heldBack.cbegin(); it != previous.heldBack.cend(); ++it)
        changed.insert(folderOf(it.key()));
    QHash<QString, QString> parents = previous.parentFolders;
    QHash<QString, QStringList> children;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (!it.value().isEmpty()) children[it.value()].append(it.key());
    QSet<QString> dropped;
    const std::function<void(const QString&)> drop = [&](const QString& folder) {
        if (!parents.contains(folder)) return;
        parents.remove(folder);
        dropped.insert(folder);
        for (const QString& child : children.value(folder)) drop(child);
    };

    // A folder the previous snapshot does not know is new: its nearest known folder above it
    // lists it.
    QSet<QString> known;
    for (QString folder : std::as_const(changed)) {
        while (!folder.isEmpty() && !parents.contains(folder)) folder = folderOf(folder);
        if (!folder.isEmpty()) known.insert(folder);
    }
    Walker walker(settings);
    QStringList order(known.begin(), known.end());
    order.sort();  // a parent before its children: a folder it drops is not listed again
    QSet<QString> relisted;
    for (const QString& folder : order) {
        if (!parents.contains(folder)) continue;  // gone with a folder above it
        const QString parent = parents.value(folder);
        const size_t before = walker.listing.folders.size();
        const QStringList subfolders = walker.walk(folder, parent, false);
        if (walker.listing.folders.size() == before) {  // no longer a folder
            drop(folder);
            continue;
        }
        walker.listing.folders.pop_back();  // kept in parents instead
        relisted.insert(folder);
        const QSet<QString> present(subfolders.begin(), subfolders.end());
        for (const QString& child : children.value(folder))
            if (!present.contains(child)) drop(child);
        bool seeded = false;
        for (const QString& sub : subfolders) {
            if (parents.contains(sub)) continue;
            if (!seeded) walker.markVisited(parents.keys());  // links back into the library
            seeded = true;
            walker.walk(sub, folder, true);
        }
    }
    Listing listing = std::move(walker.listing);
    for (const FolderEntry& folder : listing.folders) parents.insert(folder.path, folder.parent);
    listing.folders = walkingOrder(settings.roots, parents);

    const auto kept = [&](const QString& folder) {
        return parents.contains(folder) && !relisted.contains(folder) && !dropped.contains(folder);
    };
    // The files of the folders kept, as listed before (held-back files' folders were listed).
    listing.files.reserve(listing.files.size() + previous.stamps.size());
    for (auto it = previous.assetsByFolder.cbegin(); it != previous.assetsByFolder.cend(); ++it) {
        if (!kept(it.key())) continue;
        for (const AssetPtr& asset : it.value())
            listing.files.push_back(
                {asset->localIdentifier, it.key(), previous.stamps.value(asset->localIdentifier)});
    }
    for (auto it = previous.unsupportedFiles.cbegin(); it != previous.unsupportedFiles.cend(); ++it)
        if (kept(folderOf(it.key()))) listing.unsupported.insert(it.key(), it.value());
    // Files cut short or unreadable stay known as such, unread, while their folder is left alone.
    for (const auto* known : {&previous.incomplete, &previous.unreadable})
        for (auto it = known->cbegin(); it != known->cend(); ++it)
            if (const QString folder = folderOf(it.key()); kept(folder))
                listing.files.push_back({it.key(), folder, it.value()});
    return listing;
}

struct ReadFile {
    AssetPtr asset;  // null when unreadable
    bool complete = false;  // whether its data is all there, also when it cannot be read
};

// Reads the files at the given indexes on several threads.
std::vector<ReadFile> readFiles(const std::vector<FileEntry>& files,
                                const std::vector<int>& which) {
    std::vector<ReadFile> read(which.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < which.size(); i = next++) {
            const FileEntry& file = files[which[i]];
            if (auto asset = probeMediaFile(file.path, QFileInfo(file.path)))
                read[i].asset = std::make_shared<const Asset>(std::move(*asset));
            // A movie cut short before its index, or a picture before its first strip, cannot
            // even be probed: it is cut short all the same, not of a kind unread here.
            read[i].complete = mediaDataComplete(file.path);
        }
    };
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    if (which.size() < 8 || threads == 1) {
        work();
        return read;
    }
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    return read;
}

AssetCollectionPtr makeSmartAlbum(CollectionSubtype subtype, const QString& title, int count) {
    auto album = std::make_shared<AssetCollection>();
    album->localIdentifier = smartAlbumIdentifier(subtype);
    album->localizedTitle = title;
    album->assetCollectionType = CollectionType::smartAlbum;
    album->assetCollectionSubtype = subtype;
    album->estimatedAssetCount = count;
    return album;
}

// The smart albums' titles, translated where they are shown.
const QLatin1String kCameraRoll(QT_TRANSLATE_NOOP("PhotoAlbums", "Camera Roll")),
    kScreenshots(QT_TRANSLATE_NOOP("PhotoAlbums", "Screenshots")),
    kVideos(QT_TRANSLATE_NOOP("PhotoAlbums", "Videos"));

// A folder's title: its name, followed by where it is when the name is a smart album's ("Videos
// (~)", the folder, beside "Videos", every movie) or another listed folder's ("Holiday
// (~/Pictures)" beside "Holiday (~/Videos)").
QString folderTitle(const QString& path, const QSet<QString>& sharedNames) {
    const QString name = QFileInfo(path).fileName();
    bool shared = sharedNames.contains(name.toCaseFolded());
    for (const QLatin1String smart : {kCameraRoll, kScreenshots, kVideos})
        shared = shared || name.compare(smart, Qt::CaseInsensitive) == 0;
    if (!shared) return name;
    const QString home = QDir::homePath();
    QString where = QFileInfo(path).path();
    if (where == home || where.startsWith(home + QLatin1Char('/')))
        where = QStringLiteral("~") + where.mid(home.size());
    return QStringLiteral("%1 (%2)").arg(name, where);
}

AssetCollectionPtr makeFolderCollection(const QString& path, bool isList, int count,
                                        const QSet<QString>& sharedNames) {
    auto album = std::make_shared<AssetCollection>();
    album->localIdentifier = path;
    album->localizedTitle = folderTitle(path, sharedNames);
    album->assetCollectionType = CollectionType::album;
    album->assetCollectionSubtype = CollectionSubtype::albumRegular;
    album->isCollectionList = isList;
    album->folderPath = path;
    album->estimatedAssetCount = count;
    return album;
}

void buildCollections(const std::vector<FolderEntry>& folders, LibrarySnapshot& snapshot) {
    // A folder counts when it holds listed media, or (for a folder of folders) when one of its
    // descendants does. Children come after their parents in walking order.
    QHash<QString, bool> hasMedia;
    for (const FolderEntry& folder : folders)
        hasMedia[folder.path] = snapshot.assetsByFolder.contains(folder.path);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (hasMedia.value(it->path) && !it->parent.isEmpty()) hasMedia[it->parent] = true;

    // Names that more than one listed folder has, told apart by where they are.
    QHash<QString, int> nameCounts;
    for (const FolderEntry& folder : folders)
        if (hasMedia.value(folder.path))
            ++nameCounts[QFileInfo(folder.path).fileName().toCaseFolded()];
    QSet<QString> sharedNames;
    for (auto it = nameCounts.cbegin(); it != nameCounts.cend(); ++it)
        if (it.value() > 1) sharedNames.insert(it.key());

    QHash<QString, AssetCollectionPtr> byPath;
    for (const FolderEntry& folder : folders) {
        const auto held = snapshot.assetsByFolder.constFind(folder.path);
        if (held == snapshot.assetsByFolder.cend()) continue;
        auto album = makeFolderCollection(folder.path, false, int(held->size()), sharedNames);
        byPath.insert(folder.path, album);
        snapshot.albums.push_back(album);
    }
    std::stable_sort(snapshot.albums.begin(), snapshot.albums.end(),
                     [](const AssetCollectionPtr& a, const AssetCollectionPtr& b) {
                         const int c = a->localizedTitle.localeAwareCompare(b->localizedTitle);
                         return c != 0 ? c < 0 : a->folderPath < b->folderPath;
                     });

    for (const FolderEntry& root : folders)
        if (root.parent.isEmpty() && byPath.contains(root.path))
            snapshot.topLevel.push_back(byPath.value(root.path));
    QSet<QString> roots;
    for (const FolderEntry& folder : folders)
        if (folder.parent.isEmpty()) roots.insert(folder.path);
    for (const FolderEntry& folder : folders) {
        if (!roots.contains(folder.parent) || !hasMedia.value(folder.path)) continue;
        snapshot.topLevel.push_back(byPath.contains(folder.path)
                                        ? byPath.value(folder.path)
                                        : makeFolderCollection(folder.path, true, 0, sharedNames));
    }

    int videos = 0, screenshots = 0;
    for (const AssetPtr& a : snapshot.assets) {
        videos += a->mediaType == MediaType::video;
        screenshots += a->hasSubtype(MediaSubtype::photoScreenshot);
    }
    snapshot.smartAlbums = {
        makeSmartAlbum(CollectionSubtype::smartAlbumUserLibrary, kCameraRoll,
                       int(snapshot.assets.size())),
        makeSmartAlbum(CollectionSubtype::smartAlbumScreenshots, kScreenshots, screenshots),
        makeSmartAlbum(CollectionSubtype::smartAlbumVideos, kVideos, videos),
    };
}

// Makes the snapshot of a listing: files that neither the previous snapshot nor the cache know
// (in their current version) are read; the cache learns what was read and forgets what is gone.
// cached: the cache's rows, at the first scan (later scans know every file from the previous).
LibrarySnapshotPtr finishScan(const ScanSettings& settings, const LibrarySnapshot* previous,
                              Listing listing, const QHash<QString, CachedAsset>& cached,
                              ScanFigures* figures, CacheChanges* later) {
    const std::vector<FileEntry>& files = listing.files;

    auto snapshot = std::make_shared<LibrarySnapshot>();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::vector<AssetPtr> chosen(files.size());
    std::vector<int> toRead;
    int fromCache = 0;
    // A file not listed in its new version: a file being rewritten stays listed as it was.
    const auto keepPrevious = [&](size_t i) {
        const QString& path = files[i].path;
        if (previous && previous->assetsByPath.contains(path)) {
            chosen[i] = previous->assetsByPath.value(path);
            snapshot->stamps.insert(path, previous->stamps.value(path));
        }
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const FileEntry& file = files[i];
        if (previous && previous->stamps.value(file.path) == file.stamp) {
            chosen[i] = previous->assetsByPath.value(file.path);
            continue;
        }
        if (previous && previous->incomplete.contains(file.path) &&
            previous->incomplete.value(file.path) == file.stamp) {
            snapshot->incomplete.insert(file.path, file.stamp);
            keepPrevious(i);
            continue;
        }
        if (previous && previous->unreadable.contains(file.path) &&
            previous->unreadable.value(file.path) == file.stamp) {
            snapshot->unreadable.insert(file.path, file.stamp);
            continue;
        }
        // A file the cache knows as unreadable is tried again at a start: a reader may have
        // come, or the file's permissions changed without touching its size or time.
        const auto row = cached.constFind(file.path);
        if (row != cached.cend() && row->stamp == file.stamp &&
            row->asset->mediaType != MediaType::unknown) {
            chosen[i] = row->asset;
            ++fromCache;
            continue;
        }
        // Seen unchanged by two looks, it is still young while its writer pauses between
        // chunks: it must also have been left alone for half the settle time.
        const qint64 age = now - file.stamp.modifiedMs;
        const bool settled = settings.trustedPaths.contains(file.path) ||
                             age >= settings.settleMs ||
                             (previous && previous->heldBack.value(file.path) == file.stamp &&
                              age >= settings.settleMs / 2);
        if (settled) {
            toRead.push_back(int(i));
        } else {
            snapshot->heldBack.insert(file.path, file.stamp);
            keepPrevious(i);
        }
    }

    const std::vector<ReadFile> read = readFiles(files, toRead);
    // Looked at after reading: a writer that was done before the read is done for good.
    const OpenWriters writers =
        toRead.empty() ? OpenWriters(QString()) : OpenWriters(settings.procRoot);
    CacheChanges changes;
    std::vector<CachedAsset>& stored = changes.stored;
    for (size_t k = 0; k < toRead.size(); ++k) {
        const size_t i = size_t(toRead[k]);
        const FileEntry& file = files[i];
        // Also one that cannot be read yet: a recorder writes its movie's index last.
        if (writers.holds(file.path)) {
            snapshot->heldBack.insert(file.path, file.stamp);
            keepPrevious(i);
            continue;
        }
        // An unreadable file is remembered too, so it is not opened again until it changes; so
        // is one cut short (in the cache as unreadable, so a later start reads it again).
        auto unreadable = std::make_shared<Asset>();
        unreadable->localIdentifier = file.path;
        if (!read[k].complete) {
            snapshot->incomplete.insert(file.path, file.stamp);
            keepPrevious(i);
            stored.push_back({file.stamp, unreadable});
            continue;
        }
        chosen[i] = read[k].asset;
        if (!read[k].asset) snapshot->unreadable.insert(file.path, file.stamp);
        stored.push_back({file.stamp, read[k].asset ? read[k].asset : AssetPtr(unreadable)});
    }

    snapshot->assets.reserve(files.size());
    snapshot->assetsByPath.reserve(qsizetype(files.size()));
    snapshot->stamps.reserve(qsizetype(files.size()));
    std::vector<AssetPtr>* folderAssets = nullptr;  // files come folder by folder
    const QString* folder = nullptr;
    for (size_t i = 0; i < files.size(); ++i) {
        const AssetPtr& asset = chosen[i];
        if (!asset) continue;
        snapshot->assets.push_back(asset);
        snapshot->assetsByPath.insert(asset->localIdentifier, asset);
        if (!folder || *folder != files[i].folder) {
            folder = &files[i].folder;
            folderAssets = &snapshot->assetsByFolder[*folder];
        }
        folderAssets->push_back(asset);
        if (!snapshot->stamps.contains(files[i].path))
            snapshot->stamps.insert(files[i].path, files[i].stamp);
    }
    std::sort(snapshot->assets.begin(), snapshot->assets.end(),
              [](const AssetPtr& a, const AssetPtr& b) {
                  return a->localIdentifier < b->localIdentifier;
              });
    for (const FolderEntry& folder : listing.folders) {
        snapshot->folders.append(folder.path);
        snapshot->parentFolders.insert(folder.path, folder.parent);
    }
    snapshot->unsupportedFiles = std::move(listing.unsupported);
    buildCollections(listing.folders, *snapshot);

    if (!settings.databasePath.isEmpty()) {
        QStringList& removed = changes.removed;
        // Every file of the listing is listed, held back, cut short or unreadable.
        const auto seen = [&](const QString& path) {
            return snapshot->stamps.contains(path) || snapshot->heldBack.contains(path) ||
                   snapshot->incomplete.contains(path) || snapshot->unreadable.contains(path);
        };
        if (previous) {
            for (auto it = previous->stamps.cbegin(); it != previous->stamps.cend(); ++it)
                if (!seen(it.key())) removed.append(it.key());
        } else {
            for (auto it = cached.cbegin(); it != cached.cend(); ++it)
                if (!seen(it.key())) removed.append(it.key());
        }
        if (later)
            *later = std::move(changes);
        else
            writeCacheChanges(settings, changes);
    }
    if (figures) {
        figures->filesSeen = int(files.size());
        figures->foldersListed = listing.foldersListed;
        figures->filesRead = int(toRead.size());
        figures->fromCache = fromCache;
    }
    return snapshot;
}

}  // namespace

void writeCacheChanges(const ScanSettings& settings, const CacheChanges& changes) {
    if (settings.databasePath.isEmpty() || (changes.stored.empty() && changes.removed.isEmpty()))
        return;
    MetadataCache(settings.databasePath).update(changes.stored, changes.removed);
}

LibrarySnapshotPtr scanLibrary(const ScanSettings& settings, const LibrarySnapshot* previous,
                               ScanFigures* figures, CacheChanges* later) {
    // The first scan reads the cache, checking it first, while it walks the folders.
    std::future<QHash<QString, CachedAsset>> rows;
    if (!previous && !settings.databasePath.isEmpty())
        rows = std::async(std::launch::async, [path = settings.databasePath] {
            return MetadataCache(path, MetadataCache::Check::quick).loadAll();
        });
    Walker walker(settings);
    walker.walkRoots();
    return finishScan(settings, previous, std::move(walker.listing),
                      rows.valid() ? rows.get() : QHash<QString, CachedAsset>(), figures, later);
}

LibrarySnapshotPtr rescanFolders(const ScanSettings& settings, const LibrarySnapshot& previous,
                                 const QSet<QString>& folders, ScanFigures* figures,
                                 CacheChanges* later) {
    return finishScan(settings, &previous, relist(settings, previous, folders), {}, figures, later);
}

}  // namespace platform::photos
