/*
 * Turns a picture file or a movie into an upright image of about the requested size. decodeAsset
 * sends movies to the frame generator and everything else to decodeImageFile, which checks the
 * JPEG header and the completeness of the data before it picks a decoder by content:
 * decodeHeifFile for HEIF, QImageReader for the rest. decodeSize settles the size for the reader
 * and for movies.
 */
#include "platform/photos/ImageDecoding.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/foundation/JpegHeader.h"
#include "platform/media/AssetImageGenerator.h"
#include "platform/photos/ContentKind.h"
#include "platform/photos/HeifImage.h"
#include "platform/photos/MediaCompleteness.h"

namespace platform::photos {

// 4000 x 3000 for a target of 400 x 400 gives 400 x 300 fitted and 533 x 400 covering. A very flat
// picture can round to a side of 0, such as 10000 x 10 fitted into 100 x 100, so the result is
// raised to at least 1.
QSize decodeSize(QSize source, QSize target, ContentMode mode) {
    if (source.isEmpty() || target.isEmpty()) return source;
    const QSize scaled =
        source.scaled(target, mode == ContentMode::aspectFit ? Qt::KeepAspectRatio
                                                             : Qt::KeepAspectRatioByExpanding);
    if (scaled.width() >= source.width() || scaled.height() >= source.height()) return source;
    return scaled.expandedTo(QSize(1, 1));
}

QImage decodeImageFile(const QString& path, QSize target, ContentMode mode, QString* error) {
    if (const JpegHeader header = readJpegHeader(path); !header.problem.isEmpty()) {
        if (error)
            *error = (header.isJpeg ? QStringLiteral("Cannot decode %1: a JPEG picture, but %2")
                                    : QStringLiteral("Cannot decode %1: %2"))
                         .arg(QFileInfo(path).fileName(), header.problem);
        return {};
    }
    // A decoder fills a picture whose data ends early with grey, and calls that a success.
    if (!mediaDataComplete(path)) {
        if (error)
            *error = QStringLiteral(
                         "Cannot decode %1: its data ends early (it may still be "
                         "being written)")
                         .arg(QFileInfo(path).fileName());
        return {};
    }
    // Decoded as what it holds, whatever its name says.
    const ContentKind kind = contentKindOfFile(path);
    if (kind == ContentKind::heif) return decodeHeifFile(path, target, mode, error);
    QImageReader reader(path, qtImageFormat(kind));
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        // The reader scales the picture as stored, before turning it upright.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // The target is meant for the upright picture, so the size is worked out upright and
        // swapped back for the reader: 4000 x 3000 stored on its side is 3000 x 4000 upright, and
        // a wanted 300 x 400 is set as 400 x 300.
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize wanted = decodeSize(upright, target, mode);
        if (wanted != upright) reader.setScaledSize(turned ? wanted.transposed() : wanted);
    }
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = QStringLiteral("Cannot decode %1: %2")
                     .arg(QFileInfo(path).fileName(), reader.errorString());
    return image;
}

QImage decodeAsset(const Asset& asset, QSize target, ContentMode mode, QString* error) {
    if (asset.mediaType != MediaType::video)
        return decodeImageFile(asset.localIdentifier, target, mode, error);
    media::AssetImageGenerator generator(media::Asset::make(asset.localIdentifier));
    generator.appliesPreferredTrackTransform = true;
    generator.maximumSize = decodeSize(asset.pixelSize(), target, mode);
    // No tolerance on either side asks for the frame at time zero itself, not one near it.
    generator.requestedTimeToleranceBefore = media::Time::zero();
    generator.requestedTimeToleranceAfter = media::Time::zero();
    return generator.imageAt(media::Time::zero(), nullptr, error);
}

}  // namespace platform::photos
