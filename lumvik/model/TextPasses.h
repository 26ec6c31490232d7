#pragma once
// How each line of a text raster is drawn: the drop-shadow pass, the stroke pass and the fill
// pass, each leaving its shadow set for the next as a graphics context keeps it. Any thread.

#include <QBrush>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <optional>

#include "lumvik/model/TextCanvas.h"

namespace lumvik::textraster {

struct TextPasses {
    QBrush fill;
    QPen stroke = Qt::NoPen;           // no pen: no stroke pass
    QBrush strokeFill;                 // filled under the stroke: black, or none
    std::optional<Shadow> dropShadow;  // none: no shadow pass

    // The three passes of one line on canvas, under and leaving canvas's shadow.
    void drawLine(TextCanvas& canvas, const QList<QPainterPath>& glyphs) const;
    // What drawLine can change on a canvas that starts under start.
    QRectF reach(const QList<QPainterPath>& glyphs, const std::optional<Shadow>& start) const;
    // The shadow set before every fill, which drawLine leaves set.
    static Shadow fillShadow();
};

// Draws the lines one after another on raster, starting under its current shadow. A line after
// the first starts under fillShadow() whatever came before, so lines are drawn side by side on
// worker threads into bands of the raster, which are then drawn over it in order. Source-over
// being associative, that gives the pixels of drawing them in turn.
void drawLines(TextCanvas& raster, const QList<QList<QPainterPath>>& lines,
               const TextPasses& passes);

}  // namespace lumvik::textraster
