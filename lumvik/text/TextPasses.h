#pragma once
// How the lines of a text raster are drawn: per line the drop-shadow pass, the stroke pass and
// the fill pass, each leaving its shadow set for the next as a graphics context keeps it. Any
// thread.

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <optional>

#include "lumvik/text/TextCanvas.h"

namespace lumvik::textraster {

struct TextPasses {
    QBrush fill;
    QPen stroke = Qt::NoPen;           // no pen: no stroke pass
    QBrush strokeFill;                 // filled under the stroke: black, or none
    std::optional<Shadow> dropShadow;  // none: no shadow pass
    double scale = 1;                  // of the drawing, to the text's size in points

    // The three passes of one line on canvas, under and leaving canvas's shadow.
    void drawLine(TextCanvas& canvas, const QList<QPainterPath>& glyphs) const;
    // What drawLine can change on a canvas that starts under start.
    QRectF reach(const QList<QPainterPath>& glyphs, const std::optional<Shadow>& start) const;
    // The shadow set before every fill, which drawLine leaves set: half a point of blur.
    Shadow fillShadow() const;
};

// Draws the lines one after another over the whole of raster (premultiplied ARGB32; its pixels
// are replaced), starting under start. The raster is cut into vertical strips drawn side by side
// on worker threads, each strip drawing every line in turn over its own pixels, so every pixel
// gets what drawing the whole raster in one go gives it.
void drawLines(QImage& raster, const QList<QList<QPainterPath>>& lines, const TextPasses& passes,
               const std::optional<Shadow>& start);

}  // namespace lumvik::textraster
