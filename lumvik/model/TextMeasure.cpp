#include "lumvik/model/TextMeasure.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "lumvik/model/Global.h"

namespace lumvik::textraster {

namespace {

// Far beyond any raster a texture can hold, and within QFont's pixel sizes.
constexpr double kLargestPixelSize = 65536;

// Design metrics: a raster is drawn at several hundred pixels, where the outlines are exact and
// hinted (rounded) advances would only drift from them.
void layOutOneLine(QTextLayout& layout) {
    QTextOption option = layout.textOption();
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(kLargestPixelSize * 1024);
    }
    layout.endLayout();
}

}  // namespace

std::optional<QFont> makeFont(const QString& textFont, double size) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    if (!std::isfinite(size) || size < 0.5 || size > kLargestPixelSize) return std::nullopt;
    QFont font = Global::font(Global::registerFont(textFont), 12);
    font.setPixelSize(int(std::lround(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontDatabase::families().isEmpty()) return std::nullopt;
    return font;
}

Extent measure(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layOutOneLine(layout);
    if (layout.lineCount() == 0) {
        const QFontMetricsF metrics(font);
        return {0, metrics.lineSpacing(), metrics.ascent()};
    }
    const QTextLine line = layout.lineAt(0);
    return {line.horizontalAdvance(), line.height(), line.ascent()};
}

QList<QPainterPath> glyphOutlines(const QFont& font, const QString& text, QPointF topLeft) {
    QTextLayout layout(text, font);
    layOutOneLine(layout);
    QList<QPainterPath> glyphs;
    // Positions are relative to the line's top-left, with the baseline at its ascent.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            QPainterPath glyph = raw.pathForGlyph(indexes[i]);
            if (glyph.isEmpty()) continue;
            // Contours may overlap (composite and variable fonts); their union is the glyph.
            glyph.setFillRule(Qt::WindingFill);
            glyph.translate(topLeft + positions[i]);
            glyphs.append(glyph);
        }
    }
    return glyphs;
}

QStringList splitLines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

QStringList characters(const QString& line) {
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        result.append(line.mid(start, end - start));
        start = end;
    }
    return result;
}

}  // namespace lumvik::textraster
