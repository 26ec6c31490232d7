#include "lumvik/text/TextCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lumvik/text/TextBlur.h"
#include "platform/foundation/UnpooledImage.h"

namespace lumvik::textraster {

namespace {

// How far a stroke reaches beyond the outline: half its width, or its longest miter.
double strokeReach(const QPen& stroke) {
    if (stroke.style() == Qt::NoPen) return 0;
    return stroke.widthF() * std::max(0.5, stroke.miterLimit()) + 1;
}

// Draws the glyphs that can reach area; the others would be clipped away whole.
void paint(QPainter& painter, const QList<QPainterPath>& glyphs, const QBrush& fill,
           const QPen& stroke, const QRectF& area) {
    const double reach = strokeReach(stroke);
    for (const QPainterPath& glyph : glyphs) {
        if (!glyph.controlPointRect().adjusted(-reach, -reach, reach, reach).intersects(area))
            continue;
        if (fill.style() != Qt::NoBrush) painter.fillPath(glyph, fill);
        if (stroke.style() != Qt::NoPen) painter.strokePath(glyph, stroke);
    }
}

// What a drawing can touch.
QRectF drawnBounds(const QList<QPainterPath>& glyphs, const QPen& stroke) {
    QRectF bounds;
    for (const QPainterPath& glyph : glyphs) bounds |= glyph.controlPointRect();
    const double reach = strokeReach(stroke);
    return bounds.isEmpty() ? bounds : bounds.adjusted(-reach, -reach, reach, reach);
}

double sigmaOf(const Shadow& shadow) {
    return std::max(0.0, shadow.blur) / 2;
}

// x * a / 255 in each of the four channels at once.
inline QRgb byteMul(QRgb x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

inline int floorMod(int value, int modulus) {
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

Coverage coverageOf(const QList<QPainterPath>& glyphs, const QRect& within) {
    Coverage result;
    result.area = drawnBounds(glyphs, Qt::NoPen).toAlignedRect().intersected(within);
    if (result.area.isEmpty()) return result;
    result.mask = QImage(result.area.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.mask.isNull()) return result;
    result.mask.fill(Qt::transparent);
    QPainter painter(&result.mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-result.area.topLeft());
    paint(painter, glyphs, Qt::white, Qt::NoPen, result.area);
    return result;
}

// Blends a tiled image, magnified by scale and moved by shift, through a coverage mask onto
// target, which shows the raster from origin; tiles start at the raster's shift and each pixel
// takes the texel under its centre. Qt's own tiled-image fill of antialiased paths is several times slower than a solid
// fill of the mask and this blend, and splits on Qt's global pool.
void fillTiled(QImage& target, QPoint origin, const Coverage& coverage, const QImage& tile,
               double scale, QPointF shift) {
    const QRect& area = coverage.area;
    if (coverage.mask.isNull() || tile.isNull()) return;
    // RGB32 pixels are opaque premultiplied pixels already.
    const QImage texels =
        tile.format() == QImage::Format_RGB32 ||
                tile.format() == QImage::Format_ARGB32_Premultiplied
            ? tile
            : platform::foundation::convertedUnpooled(tile, QImage::Format_ARGB32_Premultiplied);
    const int tw = texels.width(), th = texels.height();
    const bool unscaled = scale == 1;
    // A shift of whole pixels keeps an unscaled tile on whole texels.
    const int sx = int(std::lround(shift.x())), sy = int(std::lround(shift.y()));
    // The texel column under each pixel of the area, worked out once for every row.
    std::vector<int> columns(size_t(area.width()));
    for (int x = 0; x < area.width(); ++x)
        columns[size_t(x)] =
            unscaled ? floorMod(area.left() + x - sx, tw)
                     : floorMod(int(std::floor((area.left() + x + 0.5 - shift.x()) / scale)), tw);
    for (int y = 0; y < area.height(); ++y) {
        const auto* cover = reinterpret_cast<const QRgb*>(coverage.mask.constScanLine(y));
        const int ty = unscaled ? area.top() + y - sy
                                : int(std::floor((area.top() + y + 0.5 - shift.y()) / scale));
        const auto* row = reinterpret_cast<const QRgb*>(texels.constScanLine(floorMod(ty, th)));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(area.top() - origin.y() + y)) +
                    (area.left() - origin.x());
        for (int x = 0; x < area.width(); ++x) {
            const int tx = columns[size_t(x)];
            const uint a = qAlpha(cover[x]);
            if (a == 0) continue;
            const QRgb source = a == 255 ? row[tx] : byteMul(row[tx], a);
            out[x] = source + byteMul(out[x], 255 - qAlpha(source));
        }
    }
}

// A fill that fillTiled can do: a tiled image, at most magnified alike in both directions and
// moved (by whole pixels when not magnified), and no stroke to interleave.
bool isTiled(const QBrush& fill, const QPen& stroke) {
    const QTransform& t = fill.transform();
    const bool wholeShift = t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
    return fill.style() == Qt::TexturePattern && t.type() <= QTransform::TxScale &&
           t.m11() == t.m22() && t.m11() > 0 && (t.m11() != 1 || wholeShift) &&
           stroke.style() == Qt::NoPen;
}

bool isOpaque(const QBrush& fill, const QPen& stroke) {
    return (fill.style() == Qt::NoBrush || fill.isOpaque()) &&
           (stroke.style() == Qt::NoPen || stroke.brush().isOpaque());
}

}  // namespace

TextCanvas::TextCanvas(QImage target, QRect bounds) : bounds_(bounds), image_(std::move(target)) {
    if (image_.isNull() || image_.size() != bounds.size() ||
        image_.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    image_.fill(Qt::transparent);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->translate(-bounds.topLeft());
}

TextCanvas::~TextCanvas() = default;

QRectF TextCanvas::reach(const QList<QPainterPath>& glyphs, const QPen& stroke,
                         const std::optional<Shadow>& shadow) {
    const QRectF drawn = drawnBounds(glyphs, stroke);
    if (!shadow || drawn.isEmpty()) return drawn;
    const int margin = blurReach(sigmaOf(*shadow));
    return drawn | drawn.translated(shadow->offset).adjusted(-margin, -margin, margin, margin);
}

void TextCanvas::draw(const QList<QPainterPath>& glyphs, const QBrush& fill, const QPen& stroke,
                      Coverage* coverage) {
    if (!painter_ || glyphs.isEmpty()) return;
    if (shadow_ && shadow_->color.alpha() > 0) castShadow(glyphs, fill, stroke);
    if (!isTiled(fill, stroke)) {
        paint(*painter_, glyphs, fill, stroke, bounds_);
        return;
    }
    Coverage own;
    if (!coverage) coverage = &own;
    if (coverage->mask.isNull()) *coverage = coverageOf(glyphs, bounds_);
    fillTiled(image_, bounds_.topLeft(), *coverage, fill.textureImage(), fill.transform().m11(),
              {fill.transform().dx(), fill.transform().dy()});
}

void TextCanvas::castShadow(const QList<QPainterPath>& glyphs, const QBrush& fill,
                            const QPen& stroke) {
    const Shadow& shadow = *shadow_;
    const double sigma = sigmaOf(shadow);
    // A blur under half a pixel moves no coverage a visible amount: an opaque drawing's shadow
    // is then the same shape in the shadow colour.
    if (sigma < 0.5 && isOpaque(fill, stroke)) {
        QPen shadowStroke = stroke;
        shadowStroke.setBrush(shadow.color);
        painter_->save();
        painter_->translate(shadow.offset);
        paint(*painter_, glyphs, fill.style() == Qt::NoBrush ? QBrush() : QBrush(shadow.color),
              shadowStroke, QRectF(bounds_).translated(-shadow.offset));
        painter_->restore();
        return;
    }
    // Otherwise the drawing goes into a layer whose alpha, blurred, is the shadow. The layer
    // covers what the blur and the offset can carry onto this canvas, on a grid of the reduced
    // scale aligned with the raster's, so that canvases over neighbouring parts agree.
    const int factor = blurReduction(sigma);
    const int margin = blurReach(sigma);
    const QRect area = drawnBounds(glyphs, stroke)
                           .adjusted(-margin, -margin, margin, margin)
                           .intersected(QRectF(bounds_)
                                            .translated(-shadow.offset)
                                            .adjusted(-margin, -margin, margin, margin))
                           .toAlignedRect();
    if (area.isEmpty()) return;
    const QPoint corner(area.left() - floorMod(area.left(), factor),
                        area.top() - floorMod(area.top(), factor));
    QImage layer((area.right() + 1 - corner.x() + factor - 1) / factor,
                 (area.bottom() + 1 - corner.y() + factor - 1) / factor,
                 QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.fill(Qt::transparent);
    if (factor == 1 && isTiled(fill, stroke)) {
        fillTiled(layer, corner, coverageOf(glyphs, QRect(corner, layer.size())),
                  fill.textureImage(), fill.transform().m11(),
                  {fill.transform().dx(), fill.transform().dy()});
    } else {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(1.0 / factor, 1.0 / factor);
        painter.translate(-corner);
        // Only the alpha counts: an opaque drawing casts the shadow of its shape.
        if (isOpaque(fill, stroke)) {
            QPen shape = stroke;
            shape.setBrush(Qt::white);
            paint(painter, glyphs, fill.style() == Qt::NoBrush ? QBrush() : QBrush(Qt::white),
                  shape, area);
        } else {
            paint(painter, glyphs, fill, stroke, area);
        }
    }
    const QImage blurred = shadowOf(layer, shadow.color, sigma / factor);
    const QRectF onto(QPointF(corner) + shadow.offset,
                      QSizeF(blurred.width() * factor, blurred.height() * factor));
    // Laid on in bands of few lines, each painted through a view of those lines of the canvas and
    // the same pixels as one draw of the whole: Qt splits a taller scaled draw on its global pool,
    // which the window's paint waits for.
    const QRect rows =
        onto.toAlignedRect().translated(-bounds_.topLeft()).intersected(image_.rect());
    uchar* const bits = image_.bits();
    for (int top = rows.top(); top <= rows.bottom(); top += platform::foundation::kUnpooledLines) {
        const int n = std::min(platform::foundation::kUnpooledLines, rows.bottom() + 1 - top);
        QImage band(bits + top * image_.bytesPerLine(), image_.width(), n, image_.bytesPerLine(),
                    image_.format());
        QPainter painter(&band);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, factor > 1);
        painter.translate(-bounds_.left(), -bounds_.top() - top);
        painter.drawImage(onto, blurred);
    }
}

}  // namespace lumvik::textraster
