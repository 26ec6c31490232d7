#pragma once
// Thumbnails made on worker threads and kept in a memory-bounded cache keyed by path,
// modification time and pixel size, so a list can scroll through many files without decoding on
// the GUI thread or growing without bound. Call from the GUI thread; thumbnailReady is emitted
// there.

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include "lumvik/files/FileSpecifications.h"

namespace lumvik::files {

class ThumbnailCache : public QObject {
    Q_OBJECT
  public:
    explicit ThumbnailCache(qint64 maxBytes = 8ll << 20, QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The process-wide cache the browser's screens share.
    static ThumbnailCache* shared();

    enum class State { ready, pending, none };
    // The cached thumbnail (state ready); otherwise a null image, and when nothing was cached
    // yet its making starts on a worker (state pending) and thumbnailReady follows.
    QImage thumbnail(const ProviderPtr& provider, const QString& path, const QDateTime& modified,
                     QSizeF size, qreal scale, State* state = nullptr);

    qint64 cachedBytes() const { return cache_.totalCost() * 1024; }
    int pendingCount() const { return int(pending_.size()); }
    // Waits until every started thumbnail was made (tests and benchmarks).
    void waitForDone() { pool_.waitForDone(); }
    // Drops queued work and waits for running work (before the application object goes).
    void stopWorkers();

  signals:
    void thumbnailReady(const QString& path);

  private:
    struct Entry {
        QImage image;  // null: the file gives no thumbnail
    };
    void finish(const QString& key, const QString& path, QImage image);

    QThreadPool pool_;
    QCache<QString, Entry> cache_;  // cost in KiB
    QSet<QString> pending_;
};

}  // namespace lumvik::files
