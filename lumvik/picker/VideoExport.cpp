// Export of a chosen movie (VXPHAsset::exportVideoFile, and the movie copies of
// copyToTemporaryFile) through the media layer's export session.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimer>
#include <QUuid>
#include <mutex>

#include "lumvik/picker/VXPHAsset.h"
#include "platform/foundation/Isolated.h"
#include "platform/media/AssetExportSession.h"

namespace lumvik {
namespace {

using platform::media::AssetExportSession;

// Running sessions, owned here until their end has been handled on the GUI thread: a session
// must not be destroyed on its own worker thread.
std::mutex sessionsMutex;
QHash<AssetExportSession*, std::shared_ptr<AssetExportSession>>& runningSessions() {
    static QHash<AssetExportSession*, std::shared_ptr<AssetExportSession>> sessions;
    return sessions;
}

void finishOnGuiThread(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

// The export's progress, read on the GUI thread while the session runs and told when it grew.
// The session stays alive until finish() has stopped the reading.
struct ExportProgress {
    std::function<void(double)> report;
    QTimer* timer = nullptr;
    double told = -1;
    bool finished = false;

    void start(const AssetExportSession* session) {
        if (finished || !report) return;
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, timer,
                         [this, session] { tell(session->progress()); });
        timer->start();
    }
    void tell(double value) {
        if (!report || value <= told) return;
        told = value;
        report(value);
    }
    void finish() {
        finished = true;
        delete timer;
        timer = nullptr;
    }
};

// The export's failure names the movie by the hidden name it was written under, which means
// nothing to the user: it names the movie's own file instead.
QString withoutPartialName(QString error, const QString& partial, const QString& url) {
    const QString native = QDir::toNativeSeparators(partial);
    const QString name = platform::isolated(QFileInfo(url).fileName());
    return error.replace(platform::isolated(native), name).replace(native, name);
}

}  // namespace

void VXPHAsset::exportVideoFile(const std::optional<QString>& outputURL,
                                const QString& outputFileType, std::function<void(double)> progress,
                                std::function<void(const VideoExportResult&)> completion) const {
    exportMovie(outputURL, outputFileType, platform::media::ExportPreset::preset1920x1080,
                std::move(progress), std::move(completion));
}

void VXPHAsset::exportMovie(const std::optional<QString>& outputURL, const QString& outputFileType,
                            const QString& preset, std::function<void(double)> progress,
                            std::function<void(const VideoExportResult&)> completion) const {
    const auto fail = [completion](const QString& why, const QString& mime = {}) {
        VideoExportResult result;
        result.error = why;
        result.mimeType = mime;
        finishOnGuiThread([completion, result] {
            if (completion) completion(result);
        });
    };
    if (!phAsset || phAsset->mediaType != platform::photos::MediaType::video)
        return fail(QCoreApplication::translate("VideoExport", "Only movies are exported"));
    const QString url = outputURL ? *outputURL : QDir::temp().filePath(phAsset->originalFilename());
    const std::optional<QString> mime = MIMEType(url);
    if (!mime)
        return fail(QCoreApplication::translate("VideoExport", "Unknown movie type for %1")
                        .arg(QFileInfo(url).fileName()));
    if (QFileInfo::exists(url))
        return fail(QCoreApplication::translate("VideoExport", "%1 already exists").arg(url),
                    *mime);

    auto session =
        AssetExportSession::make(platform::media::Asset::make(phAsset->localIdentifier), preset);
    if (!session)
        return fail(
            QCoreApplication::translate("VideoExport", "The export preset is not available"),
            *mime);
    // Written beside its final place under a hidden name, renamed only when complete.
    const QFileInfo target(url);
    const QString partial = target.dir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    session->outputURL = partial;
    session->outputFileType = outputFileType;
    AssetExportSession* raw = session.get();
    {
        std::lock_guard lock(sessionsMutex);
        runningSessions().insert(raw, session);
    }
    const QString mimeType = *mime;
    auto watch = std::make_shared<ExportProgress>();
    watch->report = std::move(progress);
    // Queued before the export can end, so the reading starts before the end is handled.
    finishOnGuiThread([watch, raw] { watch->start(raw); });
    raw->exportAsynchronously([raw, partial, url, mimeType, completion, watch] {
        finishOnGuiThread([raw, partial, url, mimeType, completion, watch] {
            watch->finish();
            std::shared_ptr<AssetExportSession> owned;
            {
                std::lock_guard lock(sessionsMutex);
                owned = runningSessions().take(raw);
            }
            VideoExportResult result;
            result.mimeType = mimeType;
            if (owned->status() != AssetExportSession::Status::completed) {
                result.error =
                    owned->error().isEmpty()
                        ? QCoreApplication::translate("VideoExport", "The export did not finish")
                        : withoutPartialName(owned->error(), partial, url);
            } else if (!QFile::rename(partial, url)) {
                result.error =
                    QCoreApplication::translate("VideoExport", "Cannot write %1").arg(url);
            } else {
                result.status = VideoExportResult::Status::completed;
                result.url = url;
            }
            if (!result.url) QFile::remove(partial);
            if (result.url) watch->tell(1.0);
            if (completion) completion(result);
        });
    });
}

}  // namespace lumvik
