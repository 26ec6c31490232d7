#pragma once
// Decoded thumbnails kept as small files in the cache folder, keyed by the file's path, size and
// modification time and the size asked, so a later start shows the first screen without decoding
// its sources again. Files are written under a temporary name and renamed. Any thread.

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/photos/Asset.h"
#include "platform/photos/ImageDecoding.h"

namespace platform::photos {

class ThumbnailCache {
  public:
    explicit ThumbnailCache(QString folder) : folder_(std::move(folder)) {}

    bool isEnabled() const { return !folder_.isEmpty(); }
    QImage load(const Asset& asset, QSize target, ContentMode mode) const;
    void store(const Asset& asset, QSize target, ContentMode mode, const QImage& image) const;

  private:
    QString fileFor(const Asset& asset, QSize target, ContentMode mode) const;
    QString folder_;
};

}  // namespace platform::photos
