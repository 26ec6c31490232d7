/*
 * Turns two durations into the strip's frames, and a scroll offset into a start time in the music.
 * setup stores the durations that the offset methods share, and an offset is clamped before it is
 * converted.
 */
#include "lumvik/panels/media/AudioTrimGeometry.h"

#include <algorithm>
#include <cmath>

namespace lumvik {

AudioTrimGeometry::Frames AudioTrimGeometry::setup(double audioSeconds, double layerSeconds,
                                                   QSizeF bounds) {
    audioDuration = std::isfinite(audioSeconds) ? std::max(0.0, audioSeconds) : 0;
    videoDuration = std::isfinite(layerSeconds) ? std::max(0.0, layerSeconds) : 0;
    const double w = bounds.width();
    const double h = bounds.height();
    const double W = contentWidth();
    Frames frames;
    frames.bgView = QRectF((w - bgWidth) / 2, (h - bgHeidht) / 2, bgWidth, bgHeidht);
    frames.scrollView = QRectF(0, (h - bgHeidht) / 2, w, bgHeidht);
    // The margins make the scroll range equal maxOffset: with 20 s of music, a 10 s layer, bgWidth
    // 100 and a strip 300 wide, W is 200, the content 400 and the range 100.
    frames.contentSize = QSizeF(W + (w - bgWidth), bgHeidht);
    frames.contentView = QRectF((w - bgWidth) / 2, 0, W, bgHeidht);
    return frames;
}

double AudioTrimGeometry::contentWidth() const {
    if (videoDuration <= 0 || audioDuration <= 0) return 0;
    return bgWidth * audioDuration / videoDuration;
}

double AudioTrimGeometry::maxOffset() const {
    return std::max(0.0, contentWidth() - bgWidth);
}

double AudioTrimGeometry::clampOffset(double offsetX) const {
    if (!std::isfinite(offsetX)) return 0;
    return std::min(maxOffset(), std::max(offsetX, 0.0));
}

double AudioTrimGeometry::trimStartForOffset(double offsetX) const {
    const double W = contentWidth();
    if (W <= 0) return 0;
    // With 20 s of music and W = 200, an offset of 50 gives 5 s.
    return audioDuration * clampOffset(offsetX) / W;
}

QString AudioTrimGeometry::logLine(double seconds) {
    return QString::asprintf("Offset:%f", seconds);
}

QList<QLineF> impulsTicks(double width, double height) {
    QList<QLineF> lines;
    // Only whole steps of 10 count: a width of 95 gives 9 ticks, the last at x = 80.
    const int n = width > 0 ? int(width / 10) : 0;
    for (int i = 0; i < n; ++i) {
        const double length = i % 2 ? 5 : 10;
        const double top = (height - length) / 2;
        lines.append(QLineF(10.0 * i, top, 10.0 * i, top + length));
    }
    return lines;
}

}  // namespace lumvik
