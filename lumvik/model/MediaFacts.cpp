/*
 * Reads the size, rotation and length of media files for layout. Video facts go through a
 * process-wide cache guarded by a mutex; photo sizes are read anew at each call.
 */
#include "lumvik/model/MediaFacts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageIOHandler>
#include <QImageReader>
#include <mutex>

#include "lumvik/model/MediaFunctions.h"
#include "platform/foundation/JpegHeader.h"
#include "platform/media/Asset.h"

namespace lumvik {

std::optional<QSizeF> photoSize(const QString& path) {
    if (path.isEmpty() || !platform::readJpegHeader(path).problem.isEmpty()) return std::nullopt;
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid()) return std::nullopt;
    // The quarter-turn bit is also set in the 270 degree and mirrored quarter-turn values, so this
    // one test covers them all.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
    return QSizeF(size);
}

namespace {

VideoFacts readVideoFacts(const QString& path) {
    VideoFacts facts;
    const auto asset = platform::media::Asset::make(path);
    facts.length = asset->duration().seconds();
    facts.rotation = videoRotationAngle(*asset);
    facts.displaySize = videoSize(*asset);
    const auto tracks = asset->tracksWithMediaType(platform::media::MediaType::video);
    if (!tracks.empty()) {
        facts.hasVideo = true;
        // The grab keeps the coded orientation and scales down into the box, keeping proportions.
        QSize coded = tracks.front()->naturalSize.toSize();
        // A 1920 x 1080 frame becomes 500 x 281; one already inside the box keeps its size.
        if (coded.width() > 500 || coded.height() > 500)
            coded = coded.scaled(500, 500, Qt::KeepAspectRatio);
        facts.frameSize = QSizeF(coded);
    }
    return facts;
}

}  // namespace

VideoFacts videoFacts(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    // Size and modification time are part of the key, so a file rewritten under the same name is
    // read afresh.
    const QString key = path + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    static std::mutex mutex;
    static QHash<QString, VideoFacts> known;
    {
        std::lock_guard lock(mutex);
        if (auto it = known.constFind(key); it != known.constEnd()) return *it;
    }
    // Read outside the lock so a slow file does not block other callers; two threads may read the
    // same file, and both store their result.
    const VideoFacts facts = readVideoFacts(path);
    if (info.exists()) {
        std::lock_guard lock(mutex);
        if (known.size() > 4096) known.clear();
        known.insert(key, facts);
    }
    return facts;
}

}  // namespace lumvik
