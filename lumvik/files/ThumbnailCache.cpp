/*
 * Serves thumbnails from memory and has missing ones drawn on a small worker pool. A miss records
 * its key in pending_, the job calls makeThumbnail and posts the image back, and finish stores it
 * and emits thumbnailReady. cache_ and pending_ are used on the GUI thread only, so they need no
 * lock; the job works on copies of the arguments.
 */
#include "lumvik/files/ThumbnailCache.h"

#include <QCoreApplication>
#include <QPointer>

#include "lumvik/files/FileService.h"
#include "platform/foundation/PooledJob.h"

namespace lumvik::files {

namespace {

QString keyFor(const ProviderPtr& provider, const QString& path, const QDateTime& modified,
               QSizeF size, qreal scale) {
    // A changed modification time gives a new key, so an edited file is drawn afresh while its old
    // entry waits for eviction.
    return QStringLiteral("%1|%2|%3|%4x%5@%6")
        .arg(provider->name(), path)
        .arg(modified.toMSecsSinceEpoch())
        .arg(size.width())
        .arg(size.height())
        .arg(scale);
}

}  // namespace

ThumbnailCache::ThumbnailCache(qint64 maxBytes, QObject* parent) : QObject(parent) {
    // Costs are in KiB: the default of 8 MiB gives 8192.
    cache_.setMaxCost(qMax<qint64>(1, maxBytes / 1024));
    pool_.setMaxThreadCount(2);
}

ThumbnailCache::~ThumbnailCache() {
    stopWorkers();
}

namespace {
ThumbnailCache* sharedCache = nullptr;

// Thumbnails still being made must not outlive the application object they report to.
void finishSharedCache() {
    if (sharedCache) sharedCache->stopWorkers();
}
}  // namespace

ThumbnailCache* ThumbnailCache::shared() {
    if (!sharedCache) {
        sharedCache = new ThumbnailCache;  // for the life of the process
        qAddPostRoutine(finishSharedCache);
    }
    return sharedCache;
}

void ThumbnailCache::stopWorkers() {
    // Clearing first leaves waitForDone only the jobs already running.
    pool_.clear();
    pool_.waitForDone();
}

QImage ThumbnailCache::thumbnail(const ProviderPtr& provider, const QString& path,
                                 const QDateTime& modified, QSizeF size, qreal scale,
                                 State* state) {
    const QString key = keyFor(provider, path, modified, size, scale);
    if (Entry* entry = cache_.object(key)) {
        // A cached null image means the file gave none, so it is not tried again while the entry
        // lasts.
        if (state) *state = entry->image.isNull() ? State::none : State::ready;
        return entry->image;
    }
    if (state) *state = State::pending;
    // One job per key; repeated calls meanwhile just report pending.
    if (pending_.contains(key)) return {};
    pending_.insert(key);
    QPointer<ThumbnailCache> self(this);
    platform::foundation::startPooled(pool_, [self, key, provider, path, size, scale] {
        QImage image = provider->makeThumbnail(path, size, scale);
        postToMainThread([self, key, path, image] {
            if (self) self->finish(key, path, image);
        });
    });
    return {};
}

void ThumbnailCache::finish(const QString& key, const QString& path, QImage image) {
    pending_.remove(key);
    // The extra 1 makes null images count too: 1536 bytes cost 2.
    const qint64 cost = 1 + image.sizeInBytes() / 1024;
    cache_.insert(key, new Entry{std::move(image)}, cost);
    emit thumbnailReady(path);
}

}  // namespace lumvik::files
