#pragma once
// The text raster's fixed size and its gradient fill. TextInfo::renderTexture and
// TextInfo::textSize (TextInfo.h) draw and measure with them.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <optional>

namespace lumvik {

// Font size of every text raster, in points; a raster has one pixel per point.
inline constexpr double textRenderFontSize = 450;
// Fixed width added to the widest line of every raster: 1.75 x textRenderFontSize, whatever size
// the lines are measured at.
inline constexpr double textRasterMargin = 1.75 * 450;

// The factor a raster of size is drawn at: 1, or less so that neither side passes the GPU's
// largest texture, which would only shrink it when loaded. Whatever draws from the raster (the
// text's target) is shrunk by the same factor.
double rasterScale(QSizeF size);

class TextInfo;

// The factor text's raster of size is drawn at: rasterScale(size), and for a raster made for a
// canvas (TextInfo::rasterCanvas) also no finer than twice the text's height on the canvas at its
// largest, and no larger than four canvases of pixels times its TextInfo::rasterShare, however
// many lines the text has. The pixels counted are those of the rows that can come into view
// (TextInfo::rasterRows). The builder's target for the text, which the segments are drawn into,
// takes the same factor and holds the same rows.
double textRasterScale(const TextInfo& text, QSizeF size);

// The pixels the rasters of one project's texts hold at most together: sixteen canvases of
// 2048 x 1152. A raster and its target are each a picture of the build, so this keeps a project
// of many long texts well inside the build's picture budget; it draws them coarser instead.
inline constexpr double textRastersPixels = 16.0 * 2048 * 1152;
// The share of its four canvases each of count texts made for canvas may use: 1 while their
// rasters together stay within textRastersPixels, less beyond.
double textRasterShare(qsizetype count, QSizeF canvas);

// text drawn as its raster is, at scale times its size in points (textSize at
// textRenderFontSize): what the render shows of the text at rest, for a view that shows it at that
// scale. Premultiplied; the layer is left as it is. None without a font or an image of that size.
std::optional<QImage> drawTextPicture(const TextInfo& text, double scale);

// A brush tiling a width x height image of a vertical gradient: top at the top edge, middle
// halfway down, bottom at the bottom edge. It repeats every width across and every height down
// from the raster's top-left corner. A size that makes no image gives a plain middle colour.
QBrush makeGradientImage(const QColor& top, const QColor& middle, const QColor& bottom,
                         double width, double height);

}  // namespace lumvik
