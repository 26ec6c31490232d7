#pragma once
// One picture or movie of the library: a media file under the user's picture or video folders,
// identified by its canonical path. Immutable once made and shared between threads.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/photos/PhotoTypes.h"

namespace platform::photos {

struct Asset {
    QString localIdentifier;  // the canonical path of the file
    MediaType mediaType = MediaType::unknown;
    uint32_t mediaSubtypes = MediaSubtype::none;
    int pixelWidth = 0;  // upright: an EXIF turn or a movie's rotation already applied
    int pixelHeight = 0;
    QDateTime creationDate;  // EXIF date, else the movie's creation time, else the file's time
    QDateTime modificationDate;
    double duration = 0;  // seconds; 0 for pictures
    qint64 fileSize = 0;
    bool isFavorite = false;
    bool isHidden = false;

    QString path() const { return localIdentifier; }
    QString folder() const;
    QString originalFilename() const;
    QSize pixelSize() const { return {pixelWidth, pixelHeight}; }
    bool hasSubtype(uint32_t bit) const { return (mediaSubtypes & bit) != 0; }
};

using AssetPtr = std::shared_ptr<const Asset>;

// Identity: the same file.
inline bool sameAsset(const AssetPtr& a, const AssetPtr& b) {
    return a && b && a->localIdentifier == b->localIdentifier;
}

}  // namespace platform::photos
