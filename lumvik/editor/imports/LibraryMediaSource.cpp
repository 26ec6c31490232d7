/*
 * Passes the imports' requests for a picked asset on to the asset's own video export or to the
 * photo library's image reading. Results come back through the caller's callback, while progress
 * goes only to the debug log.
 */
#include "lumvik/editor/imports/LibraryMediaSource.h"

#include <QDebug>

#include "lumvik/picker/VXPhotoLibrary.h"
#include "platform/media/AssetExportSession.h"

namespace lumvik {

namespace {

// The imported file is 1080 on its long side: decoding no larger keeps photos far past the image
// reader's memory limit readable, and quick.
constexpr int kImportLongSide = 1080;

}  // namespace

void LibraryMediaSource::exportVideo(const VXPHAsset& asset, const QString& path,
                                     std::function<void(bool, const QString&)> done) {
    asset.exportVideoFile(
        path, platform::media::FileType::quickTimeMovie,
        [](double progress) { qDebug().noquote() << progress; },
        [done](const VideoExportResult& result) {
            // Any status other than completed reaches the caller as false, along with the result's
            // error text.
            const bool ok = result.status == VideoExportResult::Status::completed;
            qDebug().noquote() << "completion" << result.url.value_or(QString());
            qDebug().noquote() << result.mimeType;
            if (done) done(ok, result.error);
        });
}

void LibraryMediaSource::fullResolutionImage(const VXPHAsset& asset,
                                             std::function<void(const QImage&)> done) {
    // An asset with no library object is answered with a null image inside this very call, so the
    // caller must be ready for done to run before the function returns.
    if (!asset.phAsset) return done(QImage());
    VXPhotoLibrary::fullResolutionImage(asset.phAsset, kImportLongSide, std::move(done));
}

void LibraryMediaSource::downloadCloudImage(const VXPHAsset& asset,
                                            std::function<void(const QImage&)> done) {
    // Same early answer as in fullResolutionImage; done must be callable here.
    if (!asset.phAsset) return done(QImage());
    VXPhotoLibrary::downloadCloudImage(
        asset.phAsset, kImportLongSide, [](double progress) { qDebug().noquote() << progress; },
        std::move(done));
}

}  // namespace lumvik
