#include "lumvik/model/TextMeasure.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <mutex>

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
            QPainterPath glyph = outlineCache().outline(raw, indexes[i]);
            if (glyph.isEmpty()) continue;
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
