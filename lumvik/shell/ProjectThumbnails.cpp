#include "lumvik/shell/ProjectThumbnails.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/foundation/PooledJob.h"
#include "platform/foundation/RegularFile.h"

namespace lumvik {

namespace {

// Two workers keep the grid filling while scrolling, and leave the other cores to the previews.
constexpr int kWorkers = 2;
// Some fifty cells' pictures at the pad grid's size: the cells in view and a screenful or two
// around them.
constexpr int kCacheKilobytes = 48 << 10;

QString keyOf(const QString& path, QSize size) {
    return QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height()) + path;
}

}  // namespace

QImage decodeThumbnail(const QString& path, QSize size) {
    if (path.isEmpty()) return {};
    // Only a regular file, judged on what was opened: a pipe or a device put in the file's place
    // after the grid looked is never read.
    QFile file;
    if (!platform::openRegularFile(path, file, nullptr)) return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && size.isValid()) {
        // The cell shows the picture whole: fitted into its room, never larger.
        const QSize fit = stored.scaled(size, Qt::KeepAspectRatio);
        if (fit.width() < stored.width() && fit.height() < stored.height())
            reader.setScaledSize(fit.expandedTo(QSize(1, 1)));
    }
    return reader.read();
}

ProjectThumbnails::ProjectThumbnails(QObject* parent) : QObject(parent) {
    cache_.setMaxCost(kCacheKilobytes);
    pool_.setMaxThreadCount(kWorkers);
}

ProjectThumbnails::~ProjectThumbnails() {
    waiting_.clear();
    pool_.waitForDone();
}

QImage ProjectThumbnails::image(const QString& path, QSize size) {
    if (path.isEmpty() || size.isEmpty()) return {};
    const QString key = keyOf(path, size);
    Entry* entry = cache_.object(key);
    if (entry && entry->checked) return entry->picture;
    if (!asked_.contains(key)) {
        asked_.insert(key);
        waiting_.append({path, size, entry ? entry->written : QDateTime()});
        startNext();
    }
    return entry ? entry->picture : QImage();
}

void ProjectThumbnails::recheck() {
    for (const QString& key : cache_.keys()) cache_.object(key)->checked = false;
}

void ProjectThumbnails::keepOnly(const QSet<QString>& paths) {
    waiting_.removeIf([&](const Request& request) {
        if (paths.contains(request.path)) return false;
        asked_.remove(keyOf(request.path, request.size));
        return true;
    });
}

void ProjectThumbnails::startNext() {
    while (running_ < kWorkers && !waiting_.isEmpty()) {
        const Request request = waiting_.takeFirst();
        ++running_;
        platform::foundation::startPooled(pool_, [this, request] {
            const QFileInfo info(request.path);
            const QDateTime written = info.isFile() ? info.lastModified() : QDateTime();
            // The kept picture is still the file's: no need to decode it again.
            const QImage picture = written.isValid() && written == request.known
                                       ? QImage()
                                       : decodeThumbnail(request.path, request.size);
            // Queued to this object, which waits for its workers before it goes.
            QMetaObject::invokeMethod(
                this, [this, request, picture, written] { finished(request, picture, written); },
                Qt::QueuedConnection);
        });
    }
}

void ProjectThumbnails::finished(const Request& request, const QImage& picture,
                                 const QDateTime& written) {
    --running_;
    const QString key = keyOf(request.path, request.size);
    asked_.remove(key);
    if (written.isValid() && written == request.known) {
        // Unless the picture left the cache meanwhile, when the next asking decodes it anew.
        if (Entry* kept = cache_.object(key)) kept->checked = true;
    } else {
        const int kilobytes = int(std::max<qsizetype>(1, picture.sizeInBytes() >> 10));
        cache_.insert(key, new Entry{picture, written}, kilobytes);
    }
    emit ready(request.path);
    startNext();
}

}  // namespace lumvik
