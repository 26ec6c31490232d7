#pragma once
// An album of the library: a folder that holds media (album), a smart album computed from every
// asset (all media, videos, screenshots), or a folder that holds only folders (a collection list,
// listed among the top-level user collections but never holding assets itself). Immutable.

#include <QString>
#include <memory>

#include "platform/photos/PhotoTypes.h"

namespace platform::photos {

struct AssetCollection {
    QString localIdentifier;  // a folder's canonical path, or "smart/<subtype>"
    QString localizedTitle;
    CollectionType assetCollectionType = CollectionType::album;
    CollectionSubtype assetCollectionSubtype = CollectionSubtype::albumRegular;
    bool isCollectionList = false;  // a folder of folders
    QString folderPath;             // albums and collection lists: the folder
    int estimatedAssetCount = 0;

    bool isAssetCollection() const { return !isCollectionList; }
};

using AssetCollectionPtr = std::shared_ptr<const AssetCollection>;

QString smartAlbumIdentifier(CollectionSubtype subtype);

}  // namespace platform::photos
