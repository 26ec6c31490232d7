/*
 * Turns an asset, a target size and a content mode into one file path, and reads or writes the
 * thumbnail there. Loading and storing share that path computation, so a source with a new size or
 * modification time misses its old thumbnail, which is not deleted here. Failures are not reported
 * to the caller.
 */
#include "platform/photos/ThumbnailCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::photos {

QString ThumbnailCache::fileFor(const Asset& asset, QSize target, ContentMode mode) const {
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6")
                            .arg(asset.localIdentifier)
                            .arg(asset.fileSize)
                            .arg(asset.modificationMs())
                            .arg(target.width())
                            .arg(target.height())
                            .arg(int(mode));
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    // Two-letter subfolders keep any one folder small.
    return QStringLiteral("%1/%2/%3")
        .arg(folder_, QString::fromLatin1(hash.left(2)), QString::fromLatin1(hash.mid(2)));
}

QImage ThumbnailCache::load(const Asset& asset, QSize target, ContentMode mode) const {
    if (!isEnabled()) return {};
    // A missing or unreadable file gives a null image, the same result as a disabled cache.
    return QImage(fileFor(asset, target, mode));
}

void ThumbnailCache::store(const Asset& asset, QSize target, ContentMode mode,
                           const QImage& image) const {
    if (!isEnabled() || image.isNull()) return;
    const QString path = fileFor(asset, target, mode);
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    // Opaque thumbnails as JPEG (small, fast); pictures with transparency keep it as PNG.
    const bool alpha = image.hasAlphaChannel();
    // Without commit() the temporary file is discarded, so a failed encoding leaves an earlier
    // thumbnail as it was. Quality -1 means the format's default.
    if (image.save(&file, alpha ? "PNG" : "JPEG", alpha ? -1 : 88)) file.commit();
}

}  // namespace platform::photos
