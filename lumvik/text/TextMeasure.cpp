#include "lumvik/text/TextMeasure.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "lumvik/global/Global.h"

namespace lumvik::textraster {

namespace {

// The colour emoji font's image size: its glyphs are drawn from bitmaps of this size.
constexpr double kColourImageSize = 109;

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

struct LineMetrics {
    double ascent = 0, descent = 0, gap = 0;
};

// The line metrics of a font's 'hhea' table, by which lines were laid out on the platform the
// templates were made on. Qt prefers the OS/2 typographic metrics when a font asks for them, and
// a shipped font (Lemonada) gives its typographic descender the wrong sign there, which would cut
// off its glyphs' lower part. None when the tables are missing or make no line.
std::optional<LineMetrics> hheaMetrics(const QRawFont& font) {
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray head = font.fontTable("head");
    if (hhea.size() < 10 || head.size() < 20) return std::nullopt;
    auto word = [](const QByteArray& table, int at) {
        return quint16((uchar(table[at]) << 8) | uchar(table[at + 1]));
    };
    const quint16 unitsPerEm = word(head, 18);
    if (unitsPerEm == 0) return std::nullopt;
    const double scale = font.pixelSize() / unitsPerEm;
    const LineMetrics metrics{qint16(word(hhea, 4)) * scale, -qint16(word(hhea, 6)) * scale,
                              std::max(0.0, qint16(word(hhea, 8)) * scale)};
    if (metrics.ascent + metrics.descent <= 0) return std::nullopt;
    return metrics;
}

LineMetrics lineMetrics(const QRawFont& font) {
    if (const std::optional<LineMetrics> metrics = hheaMetrics(font)) return *metrics;
    return {font.ascent(), std::max(0.0, font.descent()), std::max(0.0, font.leading())};
}

struct LaidOut {
    Extent extent;
    double qtAscent = 0;  // where Qt put the baseline below the line's top
    QList<QGlyphRun> runs;
};

// text on one line; its height takes in every font the text falls back on.
LaidOut layOut(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layOutOneLine(layout);
    LaidOut result;
    result.runs = layout.glyphRuns();
    LineMetrics line;
    if (result.runs.isEmpty()) line = lineMetrics(QRawFont::fromFont(font));
    for (const QGlyphRun& run : std::as_const(result.runs)) {
        const LineMetrics metrics = lineMetrics(run.rawFont());
        line.ascent = std::max(line.ascent, metrics.ascent);
        line.descent = std::max(line.descent, metrics.descent);
        line.gap = std::max(line.gap, metrics.gap);
    }
    if (layout.lineCount() > 0) {
        result.extent.width = layout.lineAt(0).horizontalAdvance();
        result.qtAscent = layout.lineAt(0).ascent();
    }
    result.extent.height = line.ascent + line.descent + line.gap;
    result.extent.ascent = line.ascent;
    return result;
}

// Glyph outlines by font and glyph. Qt loads an outline by running the font's hinting program at
// the font's full design size, which costs more than drawing the glyph, and the editor draws the
// same texts again at every build. Bounded: emptied when full.
class OutlineCache {
  public:
    QPainterPath outline(const QRawFont& font, quint32 glyph) {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(font.familyName(), font.styleName())
                                .arg(font.weight())
                                .arg(int(font.style()))
                                .arg(font.pixelSize())
                                .arg(glyph);
        {
            std::lock_guard lock(mutex_);
            if (const auto it = paths_.constFind(key); it != paths_.constEnd()) return *it;
        }
        QPainterPath path = font.pathForGlyph(glyph);
        // Contours may overlap (composite and variable fonts); their union is the glyph.
        path.setFillRule(Qt::WindingFill);
        std::lock_guard lock(mutex_);
        if (paths_.size() >= kMostOutlines) paths_.clear();
        paths_.insert(key, path);
        return path;
    }

  private:
    static constexpr qsizetype kMostOutlines = 4096;
    std::mutex mutex_;
    QHash<QString, QPainterPath> paths_;
};

OutlineCache& outlineCache() {
    static OutlineCache cache;
    return cache;
}

}  // namespace

std::optional<QFont> makeFont(const QString& textFont, double size) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    if (!std::isfinite(size) || size < 0.5 || size > kLargestPixelSize) return std::nullopt;
    QFont font = Global::fileFont(textFont, 12);
    // Emoji the font lacks come from the colour emoji font before any other fallback, which
    // would draw them as plain outlines.
    static const bool colourEmoji = QFontDatabase::hasFamily(QStringLiteral("Noto Color Emoji"));
    if (colourEmoji) font.setFamilies({font.family(), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(int(std::lround(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontDatabase::families().isEmpty()) return std::nullopt;
    return font;
}

Extent measure(const QFont& font, const QString& text) {
    return layOut(font, text).extent;
}

double advance(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layOutOneLine(layout);
    return layout.lineCount() > 0 ? layout.lineAt(0).horizontalAdvance() : 0;
}

QList<QPainterPath> glyphOutlines(const QFont& font, const QString& text, QPointF topLeft) {
    const LaidOut line = layOut(font, text);
    // Run positions put the baseline at Qt's ascent below the line's top; the line's own ascent
    // puts it here.
    const QPointF origin = topLeft + QPointF(0, line.extent.ascent - line.qtAscent);
    QList<QPainterPath> glyphs;
    for (const QGlyphRun& run : line.runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            QPainterPath glyph = outlineCache().outline(raw, indexes[i]);
            if (glyph.isEmpty()) continue;
            glyph.translate(origin + positions[i]);
            glyphs.append(glyph);
        }
    }
    return glyphs;
}

QList<QGlyphRun> colourGlyphs(const QFont& font, const QString& text, QPointF topLeft) {
    auto isColour = [](const QRawFont& raw, quint32 glyph) {
        // Spaces have no outline either; drawing them draws nothing.
        return outlineCache().outline(raw, glyph).isEmpty();
    };
    LaidOut line = layOut(font, text);
    // Until one of its glyphs has been drawn from its bitmaps, Qt gives a colour font's glyphs
    // too small an advance, and a run puts each emoji over the one before: one glyph of each
    // such font is loaded as the drawing loads it, then the line is laid out again.
    bool warmed = false;
    for (const QGlyphRun& run : std::as_const(line.runs))
        for (const quint32 glyph : run.glyphIndexes())
            if (isColour(run.rawFont(), glyph)) {
                QRawFont small = run.rawFont();
                small.setPixelSize(std::min(small.pixelSize(), kColourImageSize));
                small.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
                warmed = true;
                break;
            }
    if (!warmed) return {};
    line = layOut(font, text);
    const QPointF origin = topLeft + QPointF(0, line.extent.ascent - line.qtAscent);
    QList<QGlyphRun> result;
    for (const QGlyphRun& run : line.runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> kept;
        QList<QPointF> places;
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            if (!isColour(raw, indexes[i])) continue;
            kept.append(indexes[i]);
            places.append(origin + positions[i]);
        }
        if (kept.isEmpty()) continue;
        QGlyphRun colour;
        colour.setRawFont(raw);
        colour.setGlyphIndexes(kept);
        colour.setPositions(places);
        result.append(colour);
    }
    return result;
}

QList<Span> characterSpans(const QFont& font, const QString& text, const QStringList& chars) {
    QTextLayout layout(text, font);
    layOutOneLine(layout);
    QList<Span> spans;
    if (layout.lineCount() == 0) return spans;
    const QTextLine line = layout.lineAt(0);
    int position = 0;
    for (const QString& character : chars) {
        // Both edges of the cluster; in a right-to-left run the end lies left of the start.
        const double a = line.cursorToX(position);
        const double b = line.cursorToX(position + int(character.size()));
        spans.append({std::min(a, b), std::abs(b - a)});
        position += int(character.size());
    }
    return spans;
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
