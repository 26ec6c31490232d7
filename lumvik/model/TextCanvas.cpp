#include "lumvik/model/TextCanvas.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace lumvik::textraster {

namespace {

void paint(QPainter& painter, const QList<QPainterPath>& glyphs, const QBrush& fill,
           const QPen& stroke) {
    for (const QPainterPath& glyph : glyphs) {
        if (fill.style() != Qt::NoBrush) painter.fillPath(glyph, fill);
        if (stroke.style() != Qt::NoPen) painter.strokePath(glyph, stroke);
    }
}

// What a drawing can touch: the glyphs' bounds widened by the longest miter of the stroke.
QRectF drawnBounds(const QList<QPainterPath>& glyphs, const QPen& stroke) {
    QRectF bounds;
    for (const QPainterPath& glyph : glyphs) bounds |= glyph.controlPointRect();
    if (stroke.style() != Qt::NoPen) {
        const double reach = stroke.widthF() * std::max(0.5, stroke.miterLimit()) + 1;
        bounds.adjust(-reach, -reach, reach, reach);
    }
    return bounds;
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

// Where glyphs are, within: white over transparent, antialiased, in a mask of the area they
// cover (raster coordinates).
Coverage coverageOf(const QList<QPainterPath>& glyphs, QRect within) {
    Coverage result;
    result.area = drawnBounds(glyphs, Qt::NoPen).toAlignedRect().intersected(within);
    if (result.area.isEmpty()) return result;
    result.mask = QImage(result.area.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.mask.isNull()) return result;
    result.mask.fill(Qt::transparent);
    QPainter painter(&result.mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-result.area.topLeft());
    for (const QPainterPath& glyph : glyphs) painter.fillPath(glyph, Qt::white);
    return result;
}

// Blends a tiled image through a coverage mask onto target, whose pixel (0, 0) is the raster's
// pixel origin; tiles start at the raster's (0, 0). Qt's own tiled-image fill of antialiased
// paths is several times slower than a solid fill of the mask and this blend.
void fillTiled(QImage& target, QPoint origin, const Coverage& coverage, const QImage& tile) {
    const QRect& area = coverage.area;
    if (coverage.mask.isNull() || tile.isNull()) return;
    // RGB32 pixels are opaque premultiplied pixels already.
    const QImage texels = tile.format() == QImage::Format_RGB32 ||
                                  tile.format() == QImage::Format_ARGB32_Premultiplied
                              ? tile
                              : tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int tw = texels.width(), th = texels.height();
    for (int y = 0; y < area.height(); ++y) {
        const auto* cover = reinterpret_cast<const QRgb*>(coverage.mask.constScanLine(y));
        const auto* row =
            reinterpret_cast<const QRgb*>(texels.constScanLine(floorMod(area.top() + y, th)));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(area.top() - origin.y() + y)) +
                    (area.left() - origin.x());
        int tx = floorMod(area.left(), tw);
        for (int x = 0; x < area.width(); ++x, ++tx) {
            if (tx == tw) tx = 0;
            const uint a = qAlpha(cover[x]);
            if (a == 0) continue;
            const QRgb source = a == 255 ? row[tx] : byteMul(row[tx], a);
            out[x] = source + byteMul(out[x], 255 - qAlpha(source));
        }
    }
}

// How far a shadow of standard deviation sigma spreads beyond what casts it.
int blurMargin(double sigma) {
    return int(std::ceil(3 * sigma)) + 1;
}

double sigmaOf(const Shadow& shadow) {
    return std::max(0.0, shadow.blur) / 2;
}

// How much smaller a blur of standard deviation sigma can be worked out at: a blurred shadow
// has no detail finer than about sigma, and bilinear scaling back up hides the coarser grid.
int shadowReduction(double sigma) {
    int factor = 1;
    while (factor < 8 && sigma / (factor * 2) >= 1.5) factor *= 2;
    return factor;
}

// A fill that fillTiled can do: a tiled image, untransformed, and no stroke to interleave.
bool isTiled(const QBrush& fill, const QPen& stroke) {
    return fill.style() == Qt::TexturePattern && fill.transform().isIdentity() &&
           stroke.style() == Qt::NoPen;
}

bool isOpaque(const QBrush& fill, const QPen& stroke) {
    return (fill.style() == Qt::NoBrush || fill.isOpaque()) &&
           (stroke.style() == Qt::NoPen || stroke.brush().isOpaque());
}

// Widths of three boxes whose passes together approach a Gaussian of standard deviation sigma.
std::vector<int> boxRadii(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) /
                                (-4.0 * lower - 4));
    std::vector<int> radii;
    for (int i = 0; i < 3; ++i) radii.push_back(((i < m ? lower : upper) - 1) / 2);
    return radii;
}

// One box pass along rows, zeros beyond the edges.
void boxRows(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, int r) {
    const int span = 2 * r + 1;
    const int scale = (1 << 16) / span;  // a multiply is far cheaper than a division per pixel
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = src.data() + size_t(y) * w;
        uint8_t* out = dst.data() + size_t(y) * w;
        int sum = 0;
        for (int x = 0; x < std::min(r, w); ++x) sum += in[x];
        for (int x = 0; x < w; ++x) {
            if (x + r < w) sum += in[x + r];
            out[x] = uint8_t(std::min(255, (sum * scale + (1 << 15)) >> 16));
            if (x - r >= 0) sum -= in[x - r];
        }
    }
}

// One box pass along columns, row by row so that memory is read in order.
void boxColumns(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, int r) {
    const int span = 2 * r + 1;
    const int scale = (1 << 16) / span;
    std::vector<int> sums(size_t(w), 0);
    for (int y = 0; y < std::min(r, h); ++y)
        for (int x = 0; x < w; ++x) sums[x] += src[size_t(y) * w + x];
    for (int y = 0; y < h; ++y) {
        if (y + r < h) {
            const uint8_t* in = src.data() + size_t(y + r) * w;
            for (int x = 0; x < w; ++x) sums[x] += in[x];
        }
        uint8_t* out = dst.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = uint8_t(std::min(255, (sums[x] * scale + (1 << 15)) >> 16));
        if (y - r >= 0) {
            const uint8_t* in = src.data() + size_t(y - r) * w;
            for (int x = 0; x < w; ++x) sums[x] -= in[x];
        }
    }
}

}  // namespace

TextCanvas::TextCanvas(QRect bounds) : bounds_(bounds) {
    if (bounds.isEmpty()) return;
    image_ = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    if (image_.isNull()) return;
    image_.fill(Qt::transparent);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->translate(-bounds.topLeft());
}

TextCanvas::~TextCanvas() = default;

const Coverage& TextCanvas::coverage(const QList<QPainterPath>& glyphs) {
    if (coverageOf_ != glyphs.constData() || coverageCount_ != glyphs.size()) {
        coverage_ = coverageOf(glyphs, bounds_);
        coverageOf_ = glyphs.constData();
        coverageCount_ = glyphs.size();
    }
    return coverage_;
}

QRectF TextCanvas::reach(const QList<QPainterPath>& glyphs, const QPen& stroke,
                         const std::optional<Shadow>& shadow) {
    const QRectF drawn = drawnBounds(glyphs, stroke);
    if (!shadow || drawn.isEmpty()) return drawn;
    const int margin = blurMargin(sigmaOf(*shadow));
    return drawn | drawn.translated(shadow->offset).adjusted(-margin, -margin, margin, margin);
}

void TextCanvas::draw(const QList<QPainterPath>& glyphs, const QBrush& fill, const QPen& stroke) {
    if (!painter_ || glyphs.isEmpty()) return;
    if (shadow_ && shadow_->color.alpha() > 0) castShadow(glyphs, fill, stroke);
    if (isTiled(fill, stroke))
        fillTiled(image_, bounds_.topLeft(), coverage(glyphs), fill.textureImage());
    else
        paint(*painter_, glyphs, fill, stroke);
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
              shadowStroke);
        painter_->restore();
        return;
    }
    // Otherwise the drawing goes into a layer whose alpha, blurred, is the shadow; the layer
    // reaches as far as the blur and the offset can carry anything onto this canvas, and is
    // worked at a reduced scale when the blur is wide.
    const int margin = blurMargin(sigma);
    const QRectF seen =
        QRectF(bounds_).translated(-shadow.offset).adjusted(-margin, -margin, margin, margin);
    const QRect area = drawnBounds(glyphs, stroke)
                           .adjusted(-margin, -margin, margin, margin)
                           .intersected(seen)
                           .toAlignedRect();
    if (area.isEmpty()) return;
    const int factor = shadowReduction(sigma);
    QImage layer((area.width() + factor - 1) / factor + 1,
                 (area.height() + factor - 1) / factor + 1, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.fill(Qt::transparent);
    if (factor == 1 && isTiled(fill, stroke)) {
        fillTiled(layer, area.topLeft(), coverageOf(glyphs, QRect(area.topLeft(), layer.size())),
                  fill.textureImage());
    } else {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(1.0 / factor, 1.0 / factor);
        painter.translate(-area.topLeft());
        // Only the alpha counts: an opaque drawing casts the shadow of its shape.
        if (isOpaque(fill, stroke)) {
            QPen shape = stroke;
            shape.setBrush(Qt::white);
            paint(painter, glyphs, fill.style() == Qt::NoBrush ? QBrush() : QBrush(Qt::white),
                  shape);
        } else {
            paint(painter, glyphs, fill, stroke);
        }
    }
    const QImage blurred = shadowOf(layer, shadow.color, sigma / factor);
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, factor > 1);
    painter_->drawImage(QRectF(QPointF(area.topLeft()) + shadow.offset,
                               QSizeF(blurred.width() * factor, blurred.height() * factor)),
                        blurred);
    painter_->restore();
}

void TextCanvas::drawOver(TextCanvas&& band) {
    const QRect at = band.bounds_;
    const QImage image = band.take();
    if (painter_ && !image.isNull()) painter_->drawImage(at.topLeft(), image);
}

QImage TextCanvas::take() {
    painter_.reset();
    return std::exchange(image_, QImage());
}

QImage shadowOf(const QImage& image, const QColor& color, double sigma) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> alpha(size_t(w) * h), scratch(alpha.size());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = uint8_t(qAlpha(line[x]));
    }
    if (sigma >= 0.5) {
        for (int r : boxRadii(sigma)) {
            boxRows(alpha, scratch, w, h, r);
            boxColumns(scratch, alpha, w, h, r);
        }
    }
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return result;
    QRgb tint[256];
    for (int a = 0; a < 256; ++a)
        tint[a] =
            qPremultiply(qRgba(color.red(), color.green(), color.blue(), a * color.alpha() / 255));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uint8_t* in = alpha.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) line[x] = tint[in[x]];
    }
    return result;
}

}  // namespace lumvik::textraster
