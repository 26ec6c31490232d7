#include "platform/photos/LibraryScanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/photos/MediaProbe.h"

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
    bool holdsMedia = false;
};

// Walks every folder under the roots, leaving out hidden entries, links and excluded folders.
// It reads directories and file status directly: one status call per media file, and no dates
// made (a large library has tens of thousands of files).
class Walker {
  public:
    explicit Walker(const ScanSettings& settings) : settings_(settings) {}

    void walkRoots() {
        for (const QString& root : settings_.roots) walk(root, {});
    }

    std::vector<FileEntry> files;
    std::vector<FolderEntry> folders;  // in walking order: a parent before its children

  private:
    void walk(const QString& dir, const QString& parent) {
        if (visited_.contains(dir) || settings_.excludedFolders.contains(dir)) return;
        visited_.insert(dir);
        DIR* stream = opendir(QFile::encodeName(dir).constData());
        if (!stream) return;
        const size_t self = folders.size();
        folders.push_back({dir, parent, false});
        const int fd = dirfd(stream);
        QStringList subfolders;
        std::vector<FileEntry> here;
        while (const dirent* entry = readdir(stream)) {
            if (entry->d_name[0] == '.') continue;  // hidden, and the . and .. entries
            const QString name = QFile::decodeName(entry->d_name);
            const bool maybeMedia = mediaTypeForFileName(name) != MediaType::unknown;
            if (entry->d_type == DT_LNK || (entry->d_type == DT_REG && !maybeMedia)) continue;
            struct stat status {};
            if (fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            const QString path = dir + QLatin1Char('/') + name;
            if (S_ISDIR(status.st_mode)) {
                subfolders.append(path);
            } else if (S_ISREG(status.st_mode) && maybeMedia) {
                const qint64 modifiedMs =
                    qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
                here.push_back({path, dir, FileStamp{qint64(status.st_size), modifiedMs}});
            }
        }
        closedir(stream);
        std::sort(here.begin(), here.end(),
                  [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
        folders[self].holdsMedia = !here.empty();
        for (FileEntry& file : here) files.push_back(std::move(file));
        subfolders.sort();
        for (const QString& sub : subfolders) walk(sub, dir);
    }

    const ScanSettings& settings_;
    QSet<QString> visited_;
};

// Reads the files at the given indexes on several threads; unreadable files give null.
std::vector<AssetPtr> readFiles(const std::vector<FileEntry>& files,
                                const std::vector<int>& which) {
    std::vector<AssetPtr> read(which.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < which.size(); i = next++) {
            const FileEntry& file = files[which[i]];
            if (auto asset = probeMediaFile(file.path, QFileInfo(file.path)))
                read[i] = std::make_shared<const Asset>(std::move(*asset));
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

AssetCollectionPtr makeFolderCollection(const QString& path, bool isList, int count) {
    auto album = std::make_shared<AssetCollection>();
    album->localIdentifier = path;
    album->localizedTitle = QFileInfo(path).fileName();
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

    QHash<QString, AssetCollectionPtr> byPath;
    for (const FolderEntry& folder : folders) {
        const auto held = snapshot.assetsByFolder.constFind(folder.path);
        if (held == snapshot.assetsByFolder.cend()) continue;
        auto album = makeFolderCollection(folder.path, false, int(held->size()));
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
                                        : makeFolderCollection(folder.path, true, 0));
    }

    int videos = 0, screenshots = 0;
    for (const AssetPtr& a : snapshot.assets) {
        videos += a->mediaType == MediaType::video;
        screenshots += a->hasSubtype(MediaSubtype::photoScreenshot);
    }
    snapshot.smartAlbums = {
        makeSmartAlbum(CollectionSubtype::smartAlbumUserLibrary,
                       QStringLiteral(QT_TRANSLATE_NOOP("PhotoAlbums", "Camera Roll")),
                       int(snapshot.assets.size())),
        makeSmartAlbum(CollectionSubtype::smartAlbumScreenshots,
                       QStringLiteral(QT_TRANSLATE_NOOP("PhotoAlbums", "Screenshots")),
                       screenshots),
        makeSmartAlbum(CollectionSubtype::smartAlbumVideos,
                       QStringLiteral(QT_TRANSLATE_NOOP("PhotoAlbums", "Videos")), videos),
    };
}

}  // namespace

LibrarySnapshotPtr scanLibrary(const ScanSettings& settings, const LibrarySnapshot* previous,
                               ScanFigures* figures) {
    Walker walker(settings);
    walker.walkRoots();
    const std::vector<FileEntry>& files = walker.files;

    // The cache is read at the first scan; later scans know every file from the previous one.
    std::unique_ptr<MetadataCache> cache;
    QHash<QString, CachedAsset> cached;
    if (!settings.databasePath.isEmpty()) {
        cache = std::make_unique<MetadataCache>(settings.databasePath);
        if (!previous) cached = cache->loadAll();
    }

    auto snapshot = std::make_shared<LibrarySnapshot>();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::vector<AssetPtr> chosen(files.size());
    std::vector<int> toRead;
    int fromCache = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const FileEntry& file = files[i];
        if (previous && previous->stamps.value(file.path) == file.stamp) {
            chosen[i] = previous->assetsByPath.value(file.path);
            continue;
        }
        const auto row = cached.constFind(file.path);
        if (row != cached.cend() && row->stamp == file.stamp) {
            if (row->asset->mediaType != MediaType::unknown) chosen[i] = row->asset;
            ++fromCache;
            continue;
        }
        const bool settled = settings.trustedPaths.contains(file.path) ||
                             now - file.stamp.modifiedMs >= settings.settleMs ||
                             (previous && previous->heldBack.value(file.path) == file.stamp);
        if (settled) {
            toRead.push_back(int(i));
        } else {
            snapshot->heldBack.insert(file.path, file.stamp);
            // A file being rewritten stays listed as it was until the new version settles.
            if (previous && previous->assetsByPath.contains(file.path)) {
                chosen[i] = previous->assetsByPath.value(file.path);
                snapshot->stamps.insert(file.path, previous->stamps.value(file.path));
            }
        }
    }

    const std::vector<AssetPtr> read = readFiles(files, toRead);
    std::vector<CachedAsset> stored;
    for (size_t k = 0; k < toRead.size(); ++k) {
        const FileEntry& file = files[toRead[k]];
        chosen[toRead[k]] = read[k];
        // An unreadable file is remembered too, so it is not opened again until it changes.
        auto unreadable = std::make_shared<Asset>();
        unreadable->localIdentifier = file.path;
        stored.push_back({file.stamp, read[k] ? read[k] : AssetPtr(unreadable)});
    }

    for (size_t i = 0; i < files.size(); ++i) {
        const AssetPtr& asset = chosen[i];
        if (!asset) continue;
        snapshot->assets.push_back(asset);
        snapshot->assetsByPath.insert(asset->localIdentifier, asset);
        snapshot->assetsByFolder[files[i].folder].push_back(asset);
        if (!snapshot->stamps.contains(files[i].path))
            snapshot->stamps.insert(files[i].path, files[i].stamp);
    }
    std::sort(snapshot->assets.begin(), snapshot->assets.end(),
              [](const AssetPtr& a, const AssetPtr& b) {
                  return a->localIdentifier < b->localIdentifier;
              });
    for (const FolderEntry& folder : walker.folders) snapshot->folders.append(folder.path);
    buildCollections(walker.folders, *snapshot);

    if (cache) {
        QStringList removed;
        QSet<QString> seen;
        for (const FileEntry& file : files) seen.insert(file.path);
        if (previous) {
            for (auto it = previous->stamps.cbegin(); it != previous->stamps.cend(); ++it)
                if (!seen.contains(it.key())) removed.append(it.key());
        } else {
            for (auto it = cached.cbegin(); it != cached.cend(); ++it)
                if (!seen.contains(it.key())) removed.append(it.key());
        }
        cache->update(stored, removed);
    }
    if (figures) {
        figures->filesSeen = int(files.size());
        figures->filesRead = int(toRead.size());
        figures->fromCache = fromCache;
    }
    return snapshot;
}

}  // namespace platform::photos
