#pragma once
// One picture or movie of the library: a media file under the user's picture or video folders,
// identified by its canonical path. Immutable once made and shared between threads.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <atomic>
#include <limits>
#include <memory>

#include "platform/photos/PhotoTypes.h"

namespace platform::photos {

// A date's milliseconds since the epoch, worked out on first use and kept. A local date asks the
// C library for its offset at each conversion, which looks at the zone file again (tens of
// microseconds), and fetches sort and key tens of thousands of assets. A copy starts afresh, so
// a copy whose date is then changed never reads the old number.
class EpochMs {
  public:
    EpochMs() = default;
    EpochMs(const EpochMs&) {}
    EpochMs& operator=(const EpochMs&) {
        ms_.store(kUnknown, std::memory_order_relaxed);
        return *this;
    }
    qint64 of(const QDateTime& date) const {
        qint64 ms = ms_.load(std::memory_order_relaxed);
        if (ms == kUnknown) {
            ms = date.toMSecsSinceEpoch();
            ms_.store(ms, std::memory_order_relaxed);
        }
        return ms;
    }

  private:
    static constexpr qint64 kUnknown = std::numeric_limits<qint64>::min();
    mutable std::atomic<qint64> ms_{kUnknown};
};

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
    // The dates in milliseconds since the epoch: read once the asset is complete (shared).
    qint64 creationMs() const { return creationMs_.of(creationDate); }
    qint64 modificationMs() const { return modificationMs_.of(modificationDate); }

  private:
    EpochMs creationMs_, modificationMs_;
};

using AssetPtr = std::shared_ptr<const Asset>;

// Identity: the same file.
inline bool sameAsset(const AssetPtr& a, const AssetPtr& b) {
    return a && b && a->localIdentifier == b->localIdentifier;
}

}  // namespace platform::photos
