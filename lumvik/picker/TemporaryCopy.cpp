// VXPHAsset::copyToTemporaryFile: the chosen asset as a file of its own in the temporary folder.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <atomic>

#include "lumvik/picker/VXPHAsset.h"
#include "platform/foundation/FileErrors.h"
#include "platform/foundation/PooledJob.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/JobFailure.h"

namespace lumvik {
namespace {

// Source of the request identifiers, one counter for the whole process: it is raised before use,
// so the first copy gets 1, and it is atomic, so two calls cannot get the same number.
std::atomic<int> lastCopy{0};

// The live photo's picture, upright, as a JPEG at full quality; the bytes as they are when they
// do not decode.
QByteArray uprightJpeg(const QByteArray& data) {
    QBuffer source;
    source.setData(data);
    QImageReader reader(&source);
    // The reader applies the orientation stored in the picture, so the pixels themselves are
    // turned and the new JPEG needs no orientation tag to show upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return data;
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "JPEG", 100)) return data;
    return jpeg;
}

// Runs on a pool thread and reports failure through the result. The status starts as failed, so
// the early returns only fill in the error; the MIME type is set first and is present in either
// case.
VideoExportResult writePicture(const QString& source, const QString& target, const QString& mime,
                               bool toJpeg) {
    VideoExportResult result;
    result.mimeType = mime;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = QCoreApplication::translate("VideoExport", "Cannot read %1: %2")
                           .arg(source, platform::fileErrorText(in));
        return result;
    }
    QByteArray data = in.readAll();
    if (toJpeg) data = uprightJpeg(data);
    // QSaveFile writes to a temporary file and renames it over the target in commit. A short write
    // or a failed commit therefore leaves an earlier copy as it was, and no half-written file
    // appears under the target name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        result.error = QCoreApplication::translate("VideoExport", "Cannot write %1: %2")
                           .arg(target, platform::fileErrorText(out));
        return result;
    }
    result.status = VideoExportResult::Status::completed;
    result.url = target;
    return result;
}

}  // namespace

std::optional<int> VXPHAsset::copyToTemporaryFile(
    const QString& exportPreset, bool convertLivePhotosToJPG, std::function<void(double)> progress,
    std::function<void(const VideoExportResult&)> completion) const {
    const AssetType type = assetType();
    // These refusals return before anything is started, so completion is never called for them;
    // the caller learns of it from the empty return value.
    if (!phAsset || (type == AssetType::livePhoto && !convertLivePhotosToJPG)) return std::nullopt;
    const auto name = firstResourceName();
    // Without a name this is just the temporary folder's path; the test of name below returns
    // before the path is used for a file.
    QString target = QDir::temp().filePath(name.value_or(QString()));
    const bool toJpeg = type == AssetType::livePhoto;
    // Only the last extension is exchanged: "a.b.heic" becomes "a.b.jpg".
    if (toJpeg)
        target = QFileInfo(target).dir().filePath(QFileInfo(target).completeBaseName() +
                                                  QStringLiteral(".jpg"));
    // Taken from the final name, after the change to ".jpg", so a converted live photo is reported
    // as JPEG. For a movie it only checks that the extension is known.
    const std::optional<QString> mime = MIMEType(target);
    if (!name || !mime) return std::nullopt;
    const int id = ++lastCopy;
    if (type == AssetType::video) {
        QFile::remove(target);  // an earlier copy; the export never replaces a file
        exportMovie(target, platform::media::FileType::quickTimeMovie, exportPreset,
                    std::move(progress), std::move(completion));
        return id;
    }
    const QString source = phAsset->localIdentifier;
    // The job holds copies of the paths and closures and not this asset, which may be gone by the
    // time the job runs.
    platform::foundation::startPooled([source, target, mime = *mime, toJpeg, progress, completion] {
        VideoExportResult result;
        // An exception becomes a failed result, so the closure below is still posted and
        // completion gets its answer.
        try {
            result = writePicture(source, target, mime, toJpeg);
        } catch (const std::exception& error) {
            result = {};
            result.mimeType = mime;
            result.error = platform::media::jobFailureReason(error);
        }
        // Queued to the application object's thread, so the closures run there, after this call
        // has returned its identifier. Progress reports 1 only for a written file, and before
        // completion.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [result, progress, completion] {
                if (progress && result.url) progress(1.0);
                if (completion) completion(result);
            },
            Qt::QueuedConnection);
    });
    return id;
}

}  // namespace lumvik
