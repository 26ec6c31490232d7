// TextInfo's raster: the text drawn once per build into a transparent bitmap at a fixed font size
// (fill, pattern or gradient, drop shadow, stroke, neon glow), then cut into segments.

#include "lumvik/text/TextRasteriser.h"

#include <QDebug>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/global/Global.h"
#include "lumvik/model/FilterInfo.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/text/TextMeasure.h"
#include "lumvik/text/TextPasses.h"
#include "lumvik/text/TextPattern.h"
#include "lumvik/text/TextSegments.h"
#include "platform/foundation/UnpooledImage.h"

namespace lumvik {

namespace {

using namespace textraster;

// Beyond this many pixels a side no texture could hold the raster anyway.
constexpr double kLargestImageSide = 65536;

// The side no raster goes beyond: the GPU's largest texture, or 16384 without a GPU.
double largestRasterSide() {
    static const double side = [] {
        const int gpu = GpuRenderingDevice::shared().device.maxTextureSize();
        return gpu > 0 ? double(std::min(gpu, 16384)) : 16384.0;
    }();
    return side;
}

// Colour glyphs are images the font holds at a few sizes; Qt draws none at the raster's size, so
// each is drawn at the font's own image size and scaled into place.
void drawColourGlyphs(QPainter& painter, const QList<QGlyphRun>& runs) {
    constexpr double kImageSize = 109;  // the emoji font's image size
    for (const QGlyphRun& run : runs) {
        QRawFont small = run.rawFont();
        const double size = small.pixelSize();
        if (size <= 0) continue;
        small.setPixelSize(std::min(size, kImageSize));
        const double k = size / small.pixelSize();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const QRectF box = small.boundingRect(indexes[i]);
            if (box.isEmpty()) continue;
            QImage tile(int(std::ceil(box.width())) + 2, int(std::ceil(box.height())) + 2,
                        QImage::Format_ARGB32_Premultiplied);
            if (tile.isNull()) continue;
            tile.fill(Qt::transparent);
            QGlyphRun one;
            one.setRawFont(small);
            one.setGlyphIndexes({indexes[i]});
            one.setPositions({QPointF(1, 1) - box.topLeft()});
            QPainter tilePainter(&tile);
            tilePainter.drawGlyphRun({0, 0}, one);
            tilePainter.end();
            const QPointF topLeft = positions[i] + (box.topLeft() - QPointF(1, 1)) * k;
            painter.drawImage(QRectF(topLeft, QSizeF(tile.size()) * k), tile);
        }
    }
}

bool drawable(double w, double h) {
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= kLargestImageSide &&
           h <= kLargestImageSide;
}

// An image whose every pixel is opaque, in a format that says so: Qt then fills with it as an
// opaque brush, and the shadow of such a fill needs no layer of its own.
QImage markedOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    const QImage argb = platform::foundation::convertedUnpooled(image, QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return image;
    }
    return platform::foundation::convertedUnpooled(argb, QImage::Format_RGB32);
}

// The application image name stands for (textPatternPath); null when it does not read.
QImage patternImage(const QString& name) {
    const std::optional<QString> path = textPatternPath(name);
    if (!path) return {};
    const QImage image(*path);
    return image.isNull() ? QImage() : markedOpaque(image);
}

QBrush fillBrush(const TextInfo& layer, double width, double tileHeight) {
    const QLatin1String black("#000000");
    if (layer.startColor == black && layer.middleColor == black && layer.endColor == black) {
        if (!layer.textPattern.isEmpty())
            if (const QImage pattern = patternImage(layer.textPattern); !pattern.isNull())
                return QBrush(pattern);
        return QBrush(Global::colorFromHex(layer.textColor));
    }
    return makeGradientImage(Global::colorFromHex(layer.startColor),
                             Global::colorFromHex(layer.middleColor),
                             Global::colorFromHex(layer.endColor), width, tileHeight);
}

// (1.75 x 450 + widest line, tallest line x lines), the lines measured in font, which has the
// whole pixel size nearest fontSize; without a font only the fixed margin remains.
QSizeF rasterSize(const std::optional<QFont>& font, const QStringList& lines, double fontSize) {
    double widest = 0, tallest = 0;
    if (font) {
        const double scale = fontSize / font->pixelSize();
        for (const QString& line : lines) {
            const Extent extent = measure(*font, line);
            widest = std::max(widest, extent.width * scale);
            tallest = std::max(tallest, extent.height * scale);
        }
    }
    return {textRasterMargin + widest, tallest * lines.size()};
}

// Which of a raster's n rows can come into view on the canvas the layer's raster is made for. A
// row lies, whatever the rotation, at least its distance from the box's centre away from the
// layer's centre; the canvas is all within the distance of its farthest corner from there. Half a
// canvas diagonal more leaves room for the layer's own flight, and the segments' flights and zoom
// are added. Every row without a canvas.
QList<bool> rowsInView(const TextInfo& layer, qsizetype n, QSizeF size) {
    QList<bool> shown(n, true);
    if (!layer.rasterCanvas || n == 0) return shown;
    const double cw = layer.rasterCanvas->width(), ch = layer.rasterCanvas->height();
    const TransInfo& t = *layer.transInfo;
    const double boxHeight = std::min(std::abs(t.scale), std::abs(t.scale * t.offsetScale)) * ch;
    const double boxWidth = boxHeight * size.width() / size.height();
    double flight = 0, zoom = 1;
    for (const FilterInfoPtr& record : layer.filterGroup.baseArray) {
        flight = std::max(flight, std::hypot(record->offsetX * boxWidth / 2,
                                             record->offsetY * boxHeight / 2));
        zoom = std::max(zoom, std::abs(record->offsetScale));
    }
    const double reach = std::hypot(t.posX * cw / 2, t.posY * ch / 2) +
                         std::hypot(t.offsetPosX * cw / 2, t.offsetPosY * ch / 2) +
                         std::hypot(cw, ch) + flight;
    const double row = boxHeight / double(n);
    if (!(std::isfinite(reach) && std::isfinite(row) && row > 0 && cw > 0 && ch > 0))
        return shown;
    for (qsizetype i = 0; i < n; ++i)
        shown[i] = std::abs((double(i) + 0.5) * row - boxHeight / 2) - zoom * row / 2 <= reach;
    return shown;
}

// The first and one past the last of the lines shown: they lie together around the box's
// middle. All of them when none is.
std::pair<qsizetype, qsizetype> shownSpan(const QList<bool>& shown) {
    const auto first = shown.indexOf(true);
    if (first < 0) return {0, shown.size()};
    return {first, shown.lastIndexOf(true) + 1};
}

// textRasterScale for a raster holding rows, a part of the box's height.
double scaleForRows(const TextInfo& text, QSizeF size, double rows) {
    const double f = rasterScale(size);
    if (!text.rasterCanvas) return f;
    const double W = size.width(), H = size.height();
    const double cw = text.rasterCanvas->width(), ch = text.rasterCanvas->height();
    const TransInfo& t = *text.transInfo;
    const double largest = std::max(std::abs(t.scale), std::abs(t.scale * t.offsetScale));
    const double fine = 2 * largest * ch / H;
    const double held = std::clamp(rows, 0.0, 1.0) * H;
    const double budget =
        std::sqrt(4 * std::clamp(text.rasterShare, 0.0, 1.0) * cw * ch / (W * held));
    const double bound = std::min(fine, budget);
    return std::isfinite(bound) && bound > 0 ? std::min(f, bound) : f;
}

}  // namespace

double textRasterScale(const TextInfo& text, QSizeF size) {
    const qsizetype n = splitLines(text.text).size();
    const auto [first, end] = shownSpan(rowsInView(text, n, size));
    return scaleForRows(text, size, n > 0 ? double(end - first) / n : 1);
}

double textRasterShare(qsizetype count, QSizeF canvas) {
    const double each = 4 * canvas.width() * canvas.height() * double(count);
    return each > textRastersPixels ? textRastersPixels / each : 1;
}

double rasterScale(QSizeF size) {
    const double W = size.width(), H = size.height();
    if (!(std::isfinite(W) && std::isfinite(H) && W > 0 && H > 0)) return 1;
    return std::min({1.0, largestRasterSide() / W, largestRasterSide() / H});
}

QBrush makeGradientImage(const QColor& top, const QColor& middle, const QColor& bottom,
                         double width, double height) {
    if (!drawable(width, height)) return QBrush(middle);
    const bool opaque = top.alpha() == 255 && middle.alpha() == 255 && bottom.alpha() == 255;
    QImage image(int(std::ceil(width)), int(std::ceil(height)),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return QBrush(middle);
    QLinearGradient gradient(width / 2, 0, width / 2, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(0.5, middle);
    gradient.setColorAt(1, bottom);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // In bands of few lines: Qt splits a taller gradient fill on its global pool, which the
    // window's paint waits for.
    for (int y = 0; y < image.height(); y += platform::foundation::kUnpooledLines)
        painter.fillRect(QRect(0, y, image.width(), platform::foundation::kUnpooledLines),
                         gradient);
    painter.end();
    return QBrush(image);
}

QSizeF TextInfo::textSize(double fontSize) const {
    return rasterSize(makeFont(textFont, fontSize), splitLines(text), fontSize);
}

namespace {

// A text drawn, with what cutting it into segments needs.
struct Drawing {
    QImage raster;  // premultiplied
    QFont font;
    QStringList lines;
    QSizeF size;  // in points, before the scale
    QList<double> lefts;
    QList<bool> shown;  // the lines drawn; the others cannot come into view
    TextInfo::RasterRows rows;  // the rows of the box the raster holds
};

// layer's text drawn at scale times its size in points (textRasterScale of it when none); none
// without a font or an image of that size. With crop, the raster holds only the rows of the
// lines that can come into view (Drawing::rows); without, the whole box.
std::optional<Drawing> draw(const TextInfo& layer, std::optional<double> scale, bool crop) {
    // The font is made once, for the size as for the drawing.
    const std::optional<QFont> font = makeFont(layer.textFont, textRenderFontSize);
    const QStringList lines = splitLines(layer.text);
    const QSizeF size = rasterSize(font, lines, textRenderFontSize);
    const auto n = lines.size();
    if (!font) {
        qWarning().noquote() << QStringLiteral(
                                    "TextInfo: no font can be made for \"%1\"; the "
                                    "text is not drawn")
                                    .arg(layer.textFont);
        return std::nullopt;
    }
    const double W = size.width(), H = size.height();
    const double lh = H / n;
    // A raster larger than the GPU's largest texture would only be shrunk when it is loaded: it
    // is drawn shrunk instead, so a long text costs a texture's worth of memory and drawing. The
    // segments keep their windows, which are fractions of the whole.
    const bool sized = std::isfinite(W) && std::isfinite(H) && W > 0 && H > 0;
    // Lines that cannot come into view are left blank: only the rows in view cost drawing, and
    // with crop the raster leaves them out (its budget of pixels then goes to the rows kept).
    const QList<bool> shown = rowsInView(layer, n, size);
    const auto span = shownSpan(shown);
    const double f = scale.value_or(scaleForRows(layer, size, double(span.second - span.first) / n));
    const auto [first, end] = crop ? span : std::pair<qsizetype, qsizetype>{0, n};
    // Whole pixel rows, so the rows kept lie on the pixels of the whole box's raster (the texture's
    // coordinates map onto them by these same fractions), from a multiple of the shadows' coarsest
    // grid (TextBlur.h), which is aligned with the raster's top.
    const int whole = sized && f > 0 ? std::max(1, int(std::ceil(H * f))) : 1;
    constexpr int kGrid = 8;
    const int top =
        first == 0 ? 0 : std::clamp(int(std::floor(lh * first * f)) / kGrid * kGrid, 0, whole - 1);
    const int bottom =
        end == n ? whole : std::clamp(int(std::ceil(lh * end * f)), top + 1, whole);
    QImage raster = sized && f > 0 && drawable(W * f, H * f)
                        ? QImage(std::max(1, int(std::ceil(W * f))), bottom - top,
                                 QImage::Format_ARGB32_Premultiplied)
                        : QImage();
    if (raster.isNull()) {
        qWarning().noquote()
            << QStringLiteral("TextInfo: no %1 x %2 raster for the text").arg(W * f).arg(H * f);
        return std::nullopt;
    }

    // Drawn into the raster moved up by the rows left out above it.
    const QTransform place = QTransform::fromScale(f, f) * QTransform::fromTranslate(0, -top);
    TextPasses passes;
    passes.scale = f;
    passes.fill = fillBrush(layer, W, lh + 10);
    if (passes.fill.style() == Qt::TexturePattern && !place.isIdentity())
        passes.fill.setTransform(place);
    // The stroke width is a percentage of the font size. A positive width strokes the outline
    // over glyphs filled black, which the fill pass then covers; a negative one only strokes.
    if (layer.textStrokeWidth != 0) {
        passes.stroke = QPen(Global::colorFromHex(layer.textStrokeColor),
                             std::abs(layer.textStrokeWidth) / 100 * textRenderFontSize * f,
                             Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        // Qt counts the miter limit in pen widths from the join point; 5 is the usual 10 pen
        // widths of the miter's whole length.
        passes.stroke.setMiterLimit(5);
        if (layer.textStrokeWidth > 0) passes.strokeFill = QBrush(Qt::black);
    }
    if (layer.textShadowX != 0 || layer.textShadowY != 0)
        passes.dropShadow = Shadow{{layer.textShadowX * f, layer.textShadowY * f},
                                   15 * f,
                                   Global::colorFromHex(layer.textShadowColor)};
    // The glow is in the fill colour; a pattern or gradient has none, and the text colour
    // stands in for it.
    std::optional<Shadow> glow;
    if (layer.isNeon > 0)
        glow = Shadow{{0, 0},
                      30 * f,
                      passes.fill.style() == Qt::SolidPattern ? passes.fill.color()
                                                              : Global::colorFromHex(layer.textColor)};

    QList<double> lefts;
    QList<QList<QPainterPath>> glyphs;
    QList<QGlyphRun> colour;
    for (qsizetype i = 0; i < n; ++i) {
        if (!shown[i]) {
            lefts.append(0);
            glyphs.append(QList<QPainterPath>());
            continue;
        }
        const Extent extent = measure(*font, lines[i]);
        double x = layer.leftPadding;
        const double free = W - layer.leftPadding - layer.rightPadding - extent.width;
        if (layer.alignment == AlignmentType::right) x += free;
        if (layer.alignment == AlignmentType::center) x += free / 2;
        lefts.append(x);
        // Centred in its row; y runs down from the raster's top.
        const double y = lh * i + (lh - extent.height) * 0.5;
        QList<QPainterPath> line = glyphOutlines(*font, lines[i], {x, y});
        if (!place.isIdentity())
            for (QPainterPath& glyph : line) glyph = place.map(glyph);
        glyphs.append(line);
        colour += colourGlyphs(*font, lines[i], {x, y});
    }
    drawLines(raster, glyphs, passes, glow);
    // Colour glyphs keep their own colours, over the fill; having no outline, they cast no
    // shadow and take no stroke.
    if (!colour.isEmpty()) {
        QPainter painter(&raster);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setTransform(place);
        drawColourGlyphs(painter, colour);
    }
    const TextInfo::RasterRows rows =
        top == 0 && bottom == whole ? TextInfo::RasterRows{}
                                    : TextInfo::RasterRows{double(top) / whole,
                                                           double(bottom - top) / whole};
    return Drawing{std::move(raster), *font, lines, size, lefts, shown, rows};
}

}  // namespace

std::optional<QImage> drawTextPicture(const TextInfo& text, double scale) {
    std::optional<Drawing> drawing = draw(text, scale, false);
    if (!drawing) return std::nullopt;
    return std::move(drawing->raster);
}

std::optional<QImage> TextInfo::renderTexture() {
    clearSegments();
    return renderCopy();
}

std::optional<QImage> TextInfo::renderCopy() {
    transInfo->scale = textLineHeight * splitLines(text).size();
    // Named once: a name that changed at every drawing would change the stored project with it.
    if (textureName.isEmpty()) textureName = Global::timestamp();
    const std::optional<Drawing> drawing = draw(*this, std::nullopt, cropsRaster);
    if (!drawing) return std::nullopt;

    // The same pixels as a PNG round trip of the bitmap gives (Qt's PNG writer stores exactly
    // this un-premultiplied form), without the cost of encoding and decoding. Converted on this
    // thread alone: Qt would split it on the pool the window's paint waits for.
    QImage image = platform::foundation::convertedUnpooled(drawing->raster, QImage::Format_ARGB32);
    if (image.isNull()) return std::nullopt;

    const QSizeF size = drawing->size;
    transInfo->contentSize = size;
    rasterRows = drawing->rows;
    transInfo->aspectIn = size.width() / size.height();
    cutSegments(*this, drawing->font, drawing->lines, drawing->lefts, drawing->shown, size);
    return image;
}

std::optional<QImage> TextInfo::currentTexture() {
    if (rendered_ && rendered_->canvas == rasterCanvas && rendered_->share == rasterShare &&
        rendered_->segments == contents && rendered_->form == drawnForm())
        return rendered_->image;
    rendered_.reset();
    std::optional<QImage> image = renderTexture();
    keepSegmentForms();
    keepRendered(image);
    return image;
}

}  // namespace lumvik
