/*
 * Answers queries from the containers one scan filled, without reading the disk. An album's assets
 * are looked up by folder path, while a smart album is the whole asset list or a filter over it.
 * The string lists come from hashes, which have no fixed order, so each is sorted before it is
 * returned.
 */
#include "platform/photos/LibrarySnapshot.h"

#include <QSet>

namespace platform::photos {

// The enumerator's number is part of the identifier (value 5 gives "smart/5"), so renumbering
// CollectionSubtype changes it.
QString smartAlbumIdentifier(CollectionSubtype subtype) {
    return QStringLiteral("smart/%1").arg(int(subtype));
}

std::vector<AssetPtr> LibrarySnapshot::assetsIn(const AssetCollection& collection) const {
    if (collection.isCollectionList) return {};
    // A folder absent from the hash yields an empty vector.
    if (collection.assetCollectionType == CollectionType::album)
        return assetsByFolder.value(collection.folderPath);
    if (collection.assetCollectionType != CollectionType::smartAlbum) return {};
    std::vector<AssetPtr> result;
    switch (collection.assetCollectionSubtype) {
        case CollectionSubtype::smartAlbumUserLibrary:
            return assets;
        case CollectionSubtype::smartAlbumVideos:
            for (const AssetPtr& a : assets)
                if (a->mediaType == MediaType::video) result.push_back(a);
            return result;
        case CollectionSubtype::smartAlbumScreenshots:
            for (const AssetPtr& a : assets)
                if (a->hasSubtype(MediaSubtype::photoScreenshot)) result.push_back(a);
            return result;
        default:
            return {};
    }
}

QStringList LibrarySnapshot::unsupportedKinds() const {
    QSet<QString> kinds;
    // Files sharing a kind collapse here: HEIC, JXL, HEIC becomes HEIC, JXL.
    for (const QString& kind : unsupportedFiles) kinds.insert(kind);
    QStringList sorted(kinds.begin(), kinds.end());
    sorted.sort();
    return sorted;
}

QStringList LibrarySnapshot::cutShortFiles() const {
    QStringList paths = incomplete.keys();
    paths.sort();
    return paths;
}

QStringList LibrarySnapshot::unreadableFiles() const {
    QStringList paths = unreadable.keys();
    paths.sort();
    return paths;
}

AssetCollectionPtr LibrarySnapshot::collectionWithIdentifier(const QString& identifier) const {
    // The first match wins, smart albums before albums before the top level.
    for (const auto* list : {&smartAlbums, &albums, &topLevel})
        for (const AssetCollectionPtr& c : *list)
            if (c->localIdentifier == identifier) return c;
    return nullptr;
}

}  // namespace platform::photos
