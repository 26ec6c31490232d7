#pragma once
// The library as one scan found it: every asset, the folders that are albums or folders of
// albums, and the files held back because they were still being written. Immutable once made;
// fetch results and change details are computed from snapshots on any thread.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/photos/Asset.h"
#include "platform/photos/AssetCollection.h"
#include "platform/photos/MetadataCache.h"

namespace platform::photos {

struct LibrarySnapshot {
    std::vector<AssetPtr> assets;  // every asset, in path order
    QHash<QString, AssetPtr> assetsByPath;
    QHash<QString, std::vector<AssetPtr>> assetsByFolder;  // the media a folder holds directly
    std::vector<AssetCollectionPtr> albums;                // folders holding media, title order
    std::vector<AssetCollectionPtr> topLevel;     // roots holding media, then the roots' children
    std::vector<AssetCollectionPtr> smartAlbums;  // all media, screenshots, videos
    QStringList folders;                          // every folder walked, to watch
    QHash<QString, QString> parentFolders;        // folder -> the folder above it; "" for a root
    QHash<QString, FileStamp> stamps;             // stamps of the listed files
    QHash<QString, FileStamp> heldBack;           // files not listed yet, with the stamp seen
    // Files whose data ends early and no writer holds open: not listed until they change.
    QHash<QString, FileStamp> incomplete;
    // Whole files that no reader here could read (a recording killed before its index was
    // written, a picture of no kind known here): not listed, and not read again until they change.
    QHash<QString, FileStamp> unreadable;
    QHash<QString, QString> unsupportedFiles;  // media files no reader here decodes -> "HEIC"

    // The kinds of the unsupported files, sorted ("HEIC", "JXL").
    QStringList unsupportedKinds() const;
    // The paths of the files cut short, sorted.
    QStringList cutShortFiles() const;
    // The paths of the files that cannot be read, sorted.
    QStringList unreadableFiles() const;

    // The assets of an album or smart album (unsorted, unfiltered); empty for anything else.
    std::vector<AssetPtr> assetsIn(const AssetCollection& collection) const;
    AssetCollectionPtr collectionWithIdentifier(const QString& identifier) const;
};

using LibrarySnapshotPtr = std::shared_ptr<const LibrarySnapshot>;

}  // namespace platform::photos
