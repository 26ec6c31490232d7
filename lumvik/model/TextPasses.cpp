#include "lumvik/model/TextPasses.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace lumvik::textraster {

namespace {

// Each band is a few megabytes; this many at once keeps a long text's memory bounded.
constexpr int kMostBands = 8;

}  // namespace

Shadow TextPasses::fillShadow() {
    return {{0, 0}, 0.5, QColor(Qt::blue)};
}

void TextPasses::drawLine(TextCanvas& canvas, const QList<QPainterPath>& glyphs) const {
    // The stroke casts whatever shadow is set: the drop shadow, or on a line without one the
    // neon glow (first line) or the blue shadow of the fill before it.
    if (dropShadow) {
        canvas.setShadow(dropShadow);
        canvas.draw(glyphs, fill, Qt::NoPen);
    }
    if (stroke.style() != Qt::NoPen) canvas.draw(glyphs, strokeFill, stroke);
    canvas.setShadow(fillShadow());
    canvas.draw(glyphs, fill, Qt::NoPen);
}

QRectF TextPasses::reach(const QList<QPainterPath>& glyphs,
                         const std::optional<Shadow>& start) const {
    QRectF result;
    if (dropShadow) result |= TextCanvas::reach(glyphs, Qt::NoPen, dropShadow);
    if (stroke.style() != Qt::NoPen)
        result |= TextCanvas::reach(glyphs, stroke, dropShadow ? dropShadow : start);
    return result | TextCanvas::reach(glyphs, Qt::NoPen, fillShadow());
}

void drawLines(TextCanvas& raster, const QList<QList<QPainterPath>>& lines,
               const TextPasses& passes) {
    const qsizetype n = lines.size();
    if (n == 0) return;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, kMostBands);
    if (n == 1 || threads == 1) {
        for (const QList<QPainterPath>& line : lines) passes.drawLine(raster, line);
        return;
    }
    // Bounds are worked out here, before any thread reads the glyphs: a path caches them.
    std::vector<QRect> bounds(static_cast<size_t>(n));
    for (qsizetype i = 1; i < n; ++i)
        bounds[size_t(i)] = passes.reach(lines[i], TextPasses::fillShadow())
                                .toAlignedRect()
                                .intersected(raster.bounds());

    for (qsizetype first = 1; first < n; first += threads) {
        const qsizetype last = std::min(n, first + threads);
        std::vector<std::unique_ptr<TextCanvas>> bands(size_t(last - first));
        std::atomic<qsizetype> next{first};
        auto work = [&] {
            for (qsizetype i = next++; i < last; i = next++) {
                auto band = std::make_unique<TextCanvas>(bounds[size_t(i)]);
                band->setShadow(TextPasses::fillShadow());
                passes.drawLine(*band, lines[i]);
                bands[size_t(i - first)] = std::move(band);
            }
        };
        // The first line goes straight onto the raster while the next ones are drawn.
        const bool firstChunk = first == 1;
        std::vector<std::thread> workers;
        for (qsizetype t = firstChunk ? 0 : 1; t < last - first; ++t) workers.emplace_back(work);
        if (firstChunk)
            passes.drawLine(raster, lines[0]);
        else
            work();
        for (std::thread& worker : workers) worker.join();
        for (auto& band : bands)
            if (band) raster.drawOver(std::move(*band));
    }
    raster.setShadow(TextPasses::fillShadow());
}

}  // namespace lumvik::textraster
