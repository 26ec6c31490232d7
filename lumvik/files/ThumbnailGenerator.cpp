/*
 * Draws small pictures of image, video and PDF files and frames them with a border. Each generator
 * takes a size in points, uses scale_ to get device pixels, and returns a null image when the file
 * cannot be drawn. BorderDecorator asks another generator for a picture smaller by the border,
 * then paints it onto a canvas filled with the border colour, so the frame is the part left
 * uncovered.
 */
#include "lumvik/files/ThumbnailGenerator.h"

#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/foundation/UnpooledImage.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik::files {

namespace {

QSize pixels(QSizeF points, qreal scale) {
    // At least one pixel each way: 0.4 points at scale 1 would round to 0.
    return QSize(qMax(1, qRound(points.width() * scale)), qMax(1, qRound(points.height() * scale)));
}

}  // namespace

QColor separatorGray() {
    return QColor(200, 199, 204);
}
QColor checkmarkBlue() {
    return QColor(21, 126, 251);
}

QImage ImageThumbnailGenerator::generateThumbnail(QSizeF size) const {
    QImageReader reader(path_);
    reader.setAutoTransform(true);
    if (!reader.canRead()) return {};
    // The longer side limits both dimensions: 40 x 30 points at scale 2 allow 80 pixels either
    // way.
    const int maxPixels = qRound(qMax(size.width(), size.height()) * scale_);
    if (maxPixels < 1) return {};
    QSize full = reader.size();
    // size() is the stored size, before turning. The Rotate90 bit is also set for 270 degrees, so
    // both quarter turns swap the sides.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) full.transpose();
    if (full.isValid() && (full.width() > maxPixels || full.height() > maxPixels)) {
        QSize target = full.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio);
        // The reader scales before turning the picture upright.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) target.transpose();
        // Lets the reader deliver a reduced picture, 80 x 60 for a 4000 x 3000 one with a limit of
        // 80. A very thin strip could scale to a zero side, hence the minimum.
        reader.setScaledSize(target.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Reached, for one, when the size was unknown before decoding and no scaled size was set.
    if (image.width() > maxPixels || image.height() > maxPixels) {
        // Reduced without Qt's global pool, which a large picture's smooth scaling would fill.
        const QSize fit = image.size().scaled(maxPixels, maxPixels, Qt::KeepAspectRatio);
        image = platform::foundation::reducedUnpooled(image, std::max(fit.width(), 1),
                                                      std::max(fit.height(), 1));
        if (image.isNull()) return {};
    }
    // BorderDecorator takes the shape from size(), which counts pixels whatever the ratio.
    image.setDevicePixelRatio(1);
    return image;
}

QImage VideoThumbnailGenerator::generateThumbnail(QSizeF size) const {
    auto asset = platform::media::Asset::make(path_);
    if (!asset->error().isEmpty() || !asset->hasVideo()) return {};
    platform::media::AssetImageGenerator generator(asset);
    generator.appliesPreferredTrackTransform = true;
    generator.maximumSize = pixels(size, scale_);
    QImage image = generator.imageAt(platform::media::Time::make(1000, 1000));
    if (image.isNull()) return {};
    image.setDevicePixelRatio(scale_);
    return image;
}

QImage PDFThumbnailGenerator::generateThumbnail(QSizeF size) const {
    // The PDF engine is not re-entrant: one page at a time in the whole process.
    static std::mutex mutex;
    // Declared before document, so it is released after the document is destroyed and closing is
    // covered too.
    std::lock_guard lock(mutex);
    QPdfDocument document;
    if (document.load(path_) != QPdfDocument::Error::None || document.pageCount() < 1) return {};
    const QSizeF page = document.pagePointSize(0);
    if (page.isEmpty() || size.isEmpty()) return {};
    // A 600 x 800 page in 40 x 40 points becomes 30 x 40, which is 60 x 80 pixels at scale 2.
    const QSizeF target = page.scaled(size, Qt::KeepAspectRatio);
    const QSize px = pixels(target, scale_);
    QImage rendered = document.render(0, px);
    if (rendered.isNull()) return {};
    QImage image(px, QImage::Format_RGB32);
    // A page can render with a transparent background, so white is laid under it as paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, rendered);
    painter.end();
    image.setDevicePixelRatio(scale_);
    return image;
}

QImage BorderDecorator::generateThumbnail(QSizeF size) const {
    if (size.width() < 2 || size.height() < 2) return {};
    const QImage inner = thumbnailGenerator_->generateThumbnail(
        QSizeF(size.width() - 2 * borderWidth_, size.height() - 2 * borderWidth_));
    if (inner.isNull()) return {};
    // The frame follows the picture's shape, not the requested box: an 80 x 60 inner image in 40 x
    // 40 points gives 40 x 30.
    const QSizeF outer = QSizeF(inner.size()).scaled(size, Qt::KeepAspectRatio);
    const QSizeF rounded(qMax(1.0, std::round(outer.width())),
                         qMax(1.0, std::round(outer.height())));
    QImage image(pixels(rounded, scale_), QImage::Format_RGB32);
    // Set before the painter starts, so it works in points: a border of 0.5 covers one pixel at
    // scale 2.
    image.setDevicePixelRatio(scale_);
    image.fill(color_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(QPointF(0, 0), rounded)
                           .adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    painter.drawImage(box, inner);
    return image;
}

}  // namespace lumvik::files
