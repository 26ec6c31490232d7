/*
 * Answers questions about media the caller already holds and keeps no state between calls. The
 * video readers look at the first video track alone and have a fixed answer when there is none;
 * the image and sound helpers report failure by an empty result.
 */
#include "lumvik/model/MediaFunctions.h"

#include <QPainter>
#include <cmath>

#include "platform/foundation/UnpooledImage.h"

namespace lumvik {

using platform::media::Asset;
using platform::media::MediaType;

std::optional<QImage> resizedImage(int n, const QImage& image) {
    const qint64 w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || n <= 0) return std::nullopt;
    // Whole-number division in 64 bits: 4000 x 3000 with n = 500 gives 500 x 375. A 1000 x 1 strip
    // gives a height of 0, which the next check turns into nothing.
    const QSize size = h < w ? QSize(n, int(n * h / w)) : QSize(int(n * w / h), n);
    if (size.isEmpty()) return std::nullopt;
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    platform::foundation::drawImageUnpooled(painter, QRectF(QPointF(0, 0), size), image,
                                            image.rect());
    painter.end();
    return out;
}

QSizeF videoSize(const Asset& asset) {
    const auto tracks = asset.tracksWithMediaType(MediaType::video);
    if (tracks.empty()) return {100, 100};
    const auto& track = *tracks.front();
    const QRectF mapped =
        track.preferredTransform.mapRect(QRectF(QPointF(0, 0), track.naturalSize));
    return {std::abs(mapped.width()), std::abs(mapped.height())};
}

double videoRotationAngle(const Asset& asset) {
    const auto tracks = asset.tracksWithMediaType(MediaType::video);
    if (tracks.empty()) return 0;
    const auto& track = *tracks.front();
    const double w = track.naturalSize.width(), h = track.naturalSize.height();
    const double tx = track.preferredTransform.dx(), ty = track.preferredTransform.dy();
    constexpr double pi = double(float(M_PI));
    constexpr double halfPi = double(float(M_PI / 2));
    // The angle is told from the transform's translation alone: a 1920 x 1080 track moved by (0,
    // 1920) gives -halfPi, and one moved by (1080, 0) matches no test and gives halfPi.
    if (tx == 0 && ty == 0) return 0;
    if (tx == w && ty == h) return pi;
    if (tx == 0 && ty == w) return -halfPi;
    return halfPi;
}

std::shared_ptr<platform::media::MutableComposition> audioOnlyComposition(const Asset& asset,
                                                                          QString* error) {
    auto composition = std::make_shared<platform::media::MutableComposition>();
    for (const auto& source : asset.tracksWithMediaType(MediaType::audio)) {
        auto track = composition->addMutableTrack(MediaType::audio);
        if (!track) continue;
        QString reason;
        // One failed insertion gives up the whole composition; an asset without sound gives an
        // empty one, not null.
        if (!track->insertTimeRange(source->timeRange, source, source->timeRange.start, &reason)) {
            if (error) *error = reason;
            return nullptr;
        }
        track->setPreferredTransform(source->preferredTransform);
    }
    return composition;
}

void notifyExportResult(const platform::media::AssetExportSession& session,
                        const std::function<void(bool)>& completion) {
    // A session still running counts as false, so call this after it ends.
    completion(session.status() == platform::media::AssetExportSession::Status::completed);
}

}  // namespace lumvik
