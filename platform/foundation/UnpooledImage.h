#pragma once
// Image conversion and smooth scaling done wholly on the calling thread.
//
// Qt converts, scales and draws a large image in parts on QThreadPool::globalInstance() and waits
// for them; the GUI thread's paint does the same. A worker converting big pictures that way fills
// the pool the window's paint then queues behind. These functions do the same work in bands small
// enough that Qt keeps each on the calling thread: for pictures made off the GUI thread (decoded
// photos, movie frames, rasters, textures).

#include <QImage>
#include <QRectF>

class QPainter;

namespace platform::foundation {

// A QPainter fill or scaled draw of at most this many lines stays on the calling thread; Qt splits
// taller ones on its global pool.
constexpr int kUnpooledLines = 64;

// image.convertToFormat(format), never using Qt's pool. Null when the result cannot be allocated.
QImage convertedUnpooled(const QImage& image, QImage::Format format);

// image smoothly scaled to width x height (aspect ignored), never using Qt's pool: bilinear, as
// QPainter draws a scaled picture. Null when either side is under one or it cannot be allocated.
QImage scaledUnpooled(const QImage& image, int width, int height);

// image reduced to width x height (aspect ignored), never using Qt's pool: halved (each pixel the
// mean of four) while at least twice the size, then scaled as scaledUnpooled does, so that a large
// reduction averages the picture rather than skipping its detail, close to Qt's smooth scaling.
// An image already no larger is scaled as scaledUnpooled does. Null as scaledUnpooled.
QImage reducedUnpooled(const QImage& image, int width, int height);

// painter.drawImage(target, image, source) with the painter's hints, never using Qt's pool: drawn
// in bands of the device's lines, each clipped within the painter's clip, so the picture is the
// one a single draw gives. For the GUI thread's paint of a large picture, which would otherwise
// queue behind whatever fills that pool. The painter's transform may scale and translate only.
void drawImageUnpooled(QPainter& painter, const QRectF& target, const QImage& image,
                       const QRectF& source);

}  // namespace platform::foundation
