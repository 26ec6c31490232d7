// TextInfo's raster: the text drawn once per build into a transparent bitmap at a fixed font size
// (fill, pattern or gradient, drop shadow, stroke, neon glow), then cut into segments.

#include "lumvik/text/TextRasteriser.h"

#include <QDebug>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/text/TextMeasure.h"
#include "lumvik/text/TextPasses.h"
#include "lumvik/text/TextSegments.h"

namespace lumvik {

namespace {

using namespace textraster;

// Beyond this many pixels a side no texture could hold the raster anyway.
constexpr double kLargestImageSide = 65536;

bool drawable(double w, double h) {
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= kLargestImageSide &&
           h <= kLargestImageSide;
}

// An image whose every pixel is opaque, in a format that says so: Qt then fills with it as an
// opaque brush, and the shadow of such a fill needs no layer of its own.
QImage markedOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return image;
    }
    return argb.convertToFormat(QImage::Format_RGB32);
}

// The application image name stands for: the pattern panel names its images without their
// extension, so the name as given is tried first, then with ".png". Null when neither reads.
QImage patternImage(const QString& name) {
    for (const QString& type : {QString(), QStringLiteral("png")}) {
        const std::optional<QString> path = Global::resourcePath(name, type);
        if (!path || !Global::isFile(*path)) continue;
        const QImage image(*path);
        if (!image.isNull()) return markedOpaque(image);
    }
    return {};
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

}  // namespace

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
    painter.fillRect(image.rect(), gradient);
    painter.end();
    return QBrush(image);
}

QSizeF TextInfo::textSize(double fontSize) const {
    return rasterSize(makeFont(textFont, fontSize), splitLines(text), fontSize);
}

std::optional<QImage> TextInfo::renderTexture() {
    // The font is made once, for the size as for the drawing.
    const std::optional<QFont> font = makeFont(textFont, textRenderFontSize);
    const QStringList lines = splitLines(text);
    const QSizeF size = rasterSize(font, lines, textRenderFontSize);
    const auto n = lines.size();
    transInfo->scale = textLineHeight * n;
    contents.clear();
    bgFilters.clear();
    textureName = Global::timestamp();

    if (!font) {
        qWarning().noquote() << QStringLiteral(
                                    "TextInfo: no font can be made for \"%1\"; the "
                                    "text is not drawn")
                                    .arg(textFont);
        return std::nullopt;
    }
    const double W = size.width(), H = size.height();
    const double lh = H / n;
    QImage raster = drawable(W, H) ? QImage(int(std::ceil(W)), int(std::ceil(H)),
                                            QImage::Format_ARGB32_Premultiplied)
                                   : QImage();
    if (raster.isNull()) {
        qWarning().noquote()
            << QStringLiteral("TextInfo: no %1 x %2 raster for the text").arg(W).arg(H);
        return std::nullopt;
    }

    TextPasses passes;
    passes.fill = fillBrush(*this, W, lh + 10);
    // The stroke width is a percentage of the font size. A positive width strokes the outline
    // over glyphs filled black, which the fill pass then covers; a negative one only strokes.
    if (textStrokeWidth != 0) {
        passes.stroke = QPen(Global::colorFromHex(textStrokeColor),
                             std::abs(textStrokeWidth) / 100 * textRenderFontSize, Qt::SolidLine,
                             Qt::FlatCap, Qt::MiterJoin);
        // Qt counts the miter limit in pen widths from the join point; 5 is the usual 10 pen
        // widths of the miter's whole length.
        passes.stroke.setMiterLimit(5);
        if (textStrokeWidth > 0) passes.strokeFill = QBrush(Qt::black);
    }
    if (textShadowX != 0 || textShadowY != 0)
        passes.dropShadow =
            Shadow{{textShadowX, textShadowY}, 15, Global::colorFromHex(textShadowColor)};
    // The glow is in the fill colour; a pattern or gradient has none, and the text colour
    // stands in for it.
    std::optional<Shadow> glow;
    if (isNeon > 0)
        glow = Shadow{{0, 0},
                      30,
                      passes.fill.style() == Qt::SolidPattern ? passes.fill.color()
                                                              : Global::colorFromHex(textColor)};

    QList<double> lefts;
    QList<QList<QPainterPath>> glyphs;
    for (qsizetype i = 0; i < n; ++i) {
        const Extent extent = measure(*font, lines[i]);
        double x = leftPadding;
        const double free = W - leftPadding - rightPadding - extent.width;
        if (alignment == AlignmentType::right) x += free;
        if (alignment == AlignmentType::center) x += free / 2;
        lefts.append(x);
        // Centred in its row; y runs down from the raster's top.
        const double y = lh * i + (lh - extent.height) * 0.5;
        glyphs.append(glyphOutlines(*font, lines[i], {x, y}));
    }
    drawLines(raster, glyphs, passes, glow);

    // The same pixels as a PNG round trip of the bitmap gives (Qt's PNG writer stores exactly
    // this un-premultiplied form), without the cost of encoding and decoding.
    QImage image = raster.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return std::nullopt;

    transInfo->contentSize = size;
    transInfo->aspectIn = W / H;
    cutSegments(*this, *font, lines, lefts, size);
    return image;
}

std::optional<QImage> TextInfo::currentTexture() {
    if (rendered_ && rendered_->form == toDictionary()) return rendered_->image;
    rendered_.reset();
    std::optional<QImage> image = renderTexture();
    if (image) rendered_ = RenderedTexture{toDictionary(), *image};
    return image;
}

}  // namespace lumvik
