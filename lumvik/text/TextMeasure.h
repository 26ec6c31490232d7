#pragma once
// How the text rasteriser makes its font, splits and measures text and outlines it, so that the
// drawing and the cutting into segments agree to the point. Any thread (no widgets); making a font
// needs a QGuiApplication, since Qt's font database lives in one.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik::textraster {

// The layer font (a font file name, registered through Global::registerFont; unknown names give
// the sans-serif that stands in for Arial) at a pixel size of size rounded, so that one point of
// the raster is one pixel. None without a QGuiApplication, for a size that is not finite or below
// half a pixel or beyond any raster, and on a machine without any font.
std::optional<QFont> makeFont(const QString& textFont, double size);

struct Extent {
    double width = 0;   // advance of the text laid out on one line, trailing spaces included
    double height = 0;  // ascent + descent + line gap, the largest of every font the text uses
    double ascent = 0;  // from the line's top to its baseline
};

// The text shaped and laid out on one line, as glyphOutlines() places it. Heights are those of
// the fonts' 'hhea' tables where they make sense, as on the platform the templates come from. An
// empty text still has the font's height.
Extent measure(const QFont& font, const QString& text);

// The width alone of measure().
double advance(const QFont& font, const QString& text);

// The outline of each glyph of text laid out on one line whose top-left corner is at topLeft, in
// drawing order. Glyphs are kept apart: they are drawn one after another, as text is, and a small
// path rasterises far faster in Qt than a line's worth of glyphs in one path. Glyphs without an
// outline (colour bitmap emoji) are left out: colourGlyphs() has them.
QList<QPainterPath> glyphOutlines(const QFont& font, const QString& text, QPointF topLeft);

// The glyphs of text that have no outline (colour emoji, drawn from the font's own colour
// images), placed as glyphOutlines() places the others; one run per font.
QList<QGlyphRun> colourGlyphs(const QFont& font, const QString& text, QPointF topLeft);

// Where each of chars (the user-perceived characters of text, in logical order) lies on the
// shaped line that glyphOutlines() draws: its left edge and width, in the line's coordinates.
// Joined letters are measured in their joined forms and right-to-left runs in visual order.
struct Span {
    double left = 0;
    double width = 0;
};
QList<Span> characterSpans(const QFont& font, const QString& text, const QStringList& chars);

// The pieces of text between line feeds; an empty text is one empty line.
QStringList splitLines(const QString& text);

// The user-perceived characters (grapheme clusters) of line, in logical order.
QStringList characters(const QString& line);

}  // namespace lumvik::textraster
