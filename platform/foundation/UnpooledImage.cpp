#include "platform/foundation/UnpooledImage.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::foundation {

namespace {

// Qt splits a conversion of two 65,536-pixel parts or more.
constexpr qsizetype kBandPixels = 65536;
constexpr int kBandLines = kUnpooledLines;

int bandLines(int width) {
    return int(std::clamp<qsizetype>(kBandPixels / std::max(width, 1), 1, kBandLines));
}

bool banded(QImage::Format format) {
    // Indexed and 1-bit results need the whole picture's palette.
    return format != QImage::Format_Invalid && format != QImage::Format_Mono &&
           format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8;
}

}  // namespace

QImage convertedUnpooled(const QImage& image, QImage::Format format) {
    if (image.isNull() || image.format() == format) return image;
    if (!banded(format) || !banded(image.format())) return image.convertToFormat(format);
    QImage out(image.size(), format);
    if (out.isNull()) return {};
    const int w = image.width();
    const int lines = bandLines(w);
    const qsizetype rowBytes = std::min(out.bytesPerLine(), qsizetype(w) * out.depth() / 8);
    for (int y = 0; y < image.height(); y += lines) {
        const int n = std::min(lines, image.height() - y);
        // A view of the source's lines, not a copy.
        const QImage band(image.constScanLine(y), w, n, image.bytesPerLine(), image.format());
        const QImage part = band.convertToFormat(format);
        if (part.isNull()) return {};
        for (int i = 0; i < n; ++i)
            std::memcpy(out.scanLine(y + i), part.constScanLine(i), rowBytes);
    }
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.setColorSpace(image.colorSpace());
    return out;
}

QImage scaledUnpooled(const QImage& image, int width, int height) {
    if (image.isNull() || width < 1 || height < 1) return {};
    if (image.width() == width && image.height() == height) return image;
    QImage::Format format = image.format();
    if (!banded(format) || image.pixelFormat().colorModel() != QPixelFormat::RGB)
        format = QImage::Format_ARGB32_Premultiplied;
    QImage out(width, height, format);
    if (out.isNull()) return {};
    const QImage source = convertedUnpooled(image, format);
    if (source.isNull()) return {};
    const QRectF whole(0, 0, width, height);
    for (int y = 0; y < height; y += kBandLines) {
        const int n = std::min(kBandLines, height - y);
        // Each band is painted through a view of the result's lines; every pixel comes out as
        // one draw of the whole would give it.
        QImage band(out.scanLine(y), width, n, out.bytesPerLine(), format);
        QPainter painter(&band);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(0, -y);
        painter.drawImage(whole, source);
    }
    return out;
}

QImage reducedUnpooled(const QImage& image, int width, int height) {
    if (image.isNull() || width < 1 || height < 1) return {};
    QImage step = image;
    // A bilinear draw at exactly half the size samples between four pixels: their mean.
    while (step.width() >= 2 * width && step.height() >= 2 * height) {
        step = scaledUnpooled(step, step.width() / 2, step.height() / 2);
        if (step.isNull()) return {};
    }
    return scaledUnpooled(step, width, height);
}

void drawImageUnpooled(QPainter& painter, const QRectF& target, const QImage& image,
                       const QRectF& source) {
    if (image.isNull() || target.isEmpty()) return;
    QRectF area = target;
    if (painter.hasClipping()) area &= painter.clipBoundingRect();
    if (area.isEmpty()) return;
    // Bands of whole device lines, so that neighbours neither overlap nor leave a line out.
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m22(), shift = device.dy();
    if (scale <= 0 || device.type() > QTransform::TxScale) {
        painter.drawImage(target, image, source);
        return;
    }
    const int first = int(std::floor(area.top() * scale + shift));
    const int end = int(std::ceil(area.bottom() * scale + shift));
    const qreal left = target.left() - 1, width = target.width() + 2;
    for (int line = first; line < end; line += kBandLines) {
        const qreal top = (line - shift) / scale;
        const qreal bottom = (std::min(line + kBandLines, end) - shift) / scale;
        painter.save();
        painter.setClipRect(QRectF(left, top, width, bottom - top), Qt::IntersectClip);
        painter.drawImage(target, image, source);
        painter.restore();
    }
}

}  // namespace platform::foundation
