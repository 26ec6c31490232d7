#include "lumvik/text/TextPasses.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace lumvik::textraster {

namespace {

// Narrower strips would spend more on the shadows' margins than they save.
constexpr int kNarrowestStrip = 256;
constexpr int kMostStrips = 16;

// A copy of path sharing nothing with it.
QPainterPath deepCopy(const QPainterPath& path) {
    QPainterPath copy;
    copy.addPath(path);
    copy.setFillRule(path.fillRule());
    return copy;
}

}  // namespace

Shadow TextPasses::fillShadow() const {
    return {{0, 0}, 0.5 * scale, QColor(Qt::blue)};
}

void TextPasses::drawLine(TextCanvas& canvas, const QList<QPainterPath>& glyphs) const {
    Coverage coverage;  // the fill pass fills the same glyphs as the shadow pass
    // The stroke casts whatever shadow is set: the drop shadow, or on a line without one the
    // neon glow (first line) or the blue shadow of the fill before it.
    if (dropShadow) {
        canvas.setShadow(dropShadow);
        canvas.draw(glyphs, fill, Qt::NoPen, &coverage);
    }
    if (stroke.style() != Qt::NoPen) canvas.draw(glyphs, strokeFill, stroke);
    canvas.setShadow(fillShadow());
    canvas.draw(glyphs, fill, Qt::NoPen, &coverage);
}

QRectF TextPasses::reach(const QList<QPainterPath>& glyphs,
                         const std::optional<Shadow>& start) const {
    QRectF result;
    if (dropShadow) result |= TextCanvas::reach(glyphs, Qt::NoPen, dropShadow);
    if (stroke.style() != Qt::NoPen)
        result |= TextCanvas::reach(glyphs, stroke, dropShadow ? dropShadow : start);
    return result | TextCanvas::reach(glyphs, Qt::NoPen, fillShadow());
}

void drawLines(QImage& raster, const QList<QList<QPainterPath>>& lines, const TextPasses& passes,
               const std::optional<Shadow>& start) {
    if (raster.isNull()) return;
    const int strips = std::clamp(
        std::min(QThread::idealThreadCount(), raster.width() / kNarrowestStrip), 1, kMostStrips);
    // Worked out here, before any thread reads the glyphs: what each glyph can change (a line
    // after the first starts under the fill's shadow, which the line before leaves set).
    std::vector<std::vector<QRectF>> reaches;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        std::vector<QRectF>& line = reaches.emplace_back();
        for (const QPainterPath& glyph : lines[i])
            line.push_back(passes.reach({glyph}, i == 0 ? start : passes.fillShadow()));
    }
    uchar* const bits = raster.bits();  // here: bits() may detach, which threads must not race
    const qsizetype stride = raster.bytesPerLine();

    auto drawStrip = [&](int strip) {
        const int left = raster.width() * strip / strips;
        const QRect bounds(left, 0, raster.width() * (strip + 1) / strips - left, raster.height());
        TextCanvas canvas(QImage(bits + left * 4, bounds.width(), bounds.height(), stride,
                                 QImage::Format_ARGB32_Premultiplied),
                          bounds);
        canvas.setShadow(start);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QList<QPainterPath> near;
            for (qsizetype g = 0; g < lines[i].size(); ++g)
                if (reaches[size_t(i)][size_t(g)].intersects(bounds))
                    near.append(deepCopy(lines[i][g]));
            // The passes run on every line, drawing or not: each leaves its shadow set.
            passes.drawLine(canvas, near);
        }
    };
    // What a strip throws (memory refused) fails the raster on the caller's thread, once every
    // strip has ended; a strip whose thread the system refuses is drawn here.
    std::vector<std::exception_ptr> failures(static_cast<size_t>(strips));
    auto guardedStrip = [&](int strip) {
        try {
            drawStrip(strip);
        } catch (...) {
            failures[size_t(strip)] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    std::vector<int> here{0};
    for (int strip = 1; strip < strips; ++strip) {
        try {
            workers.emplace_back(guardedStrip, strip);
        } catch (const std::system_error&) {
            here.push_back(strip);
        }
    }
    for (const int strip : here) guardedStrip(strip);
    for (std::thread& worker : workers) worker.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace lumvik::textraster
