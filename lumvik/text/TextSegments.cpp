#include "lumvik/text/TextSegments.h"

#include <algorithm>
#include <cmath>

#include "lumvik/model/TextInfo.h"
#include "lumvik/text/TextMeasure.h"

namespace lumvik::textraster {

namespace {

// Character and word windows of a right-to-left line, over the letters as the shaped line places
// them (joined forms, visual order), so each window covers the glyphs it animates. Segments are
// numbered in logical order, which is the reading order.
void cutRightToLeft(TextInfo& layer, const QFont& font, const QString& line,
                    const QStringList& chars, double x0, double y, double h, double lh, double W,
                    double H, int z, int& k) {
    const QList<Span> spans = characterSpans(font, line, chars);
    const int c = int(chars.size());
    double wordLeft = 0, wordRight = 0;
    bool inWord = false;
    for (int j = 0; j < c && j < spans.size(); ++j) {
        const Span& span = spans[j];
        if (layer.segUnit == SegType::char_) {
            const double v = x0 + span.left / W;
            if (v < 1)
                layer.makeSegmentContents(layer.textLR == 1 ? z + j : z + (c - j), v, y,
                                          span.width / W, h, h, span.width, lh, W, H);
            continue;
        }
        // A word's window takes the space that ends it.
        wordLeft = inWord ? std::min(wordLeft, span.left) : span.left;
        wordRight = inWord ? std::max(wordRight, span.left + span.width) : span.left + span.width;
        inWord = true;
        if (chars[j] == QLatin1String(" ") || j == c - 1) {
            const double s = (wordRight - wordLeft) / W;
            layer.makeSegmentContents(k, x0 + wordLeft / W, y, s, h, h, W * s, lh, W, H);
            ++k;
            inWord = false;
        }
    }
}

}  // namespace

void cutSegments(TextInfo& layer, const QFont& font, const QStringList& lines,
                 const QList<double>& lineLefts, const QList<bool>& shown, QSizeF size) {
    const double W = size.width(), H = size.height();
    if (layer.segUnit == SegType::all) {
        layer.makeSegmentBackgrounds(0, 0, 0, 1, 1);
        layer.makeSegmentContents(0, layer.leftPadding / W, layer.topPadding / H, 1, 1, 1, W, H, W,
                                  H);
        return;
    }
    const bool byChar = layer.segUnit == SegType::char_;
    const bool byWord = layer.segUnit == SegType::word;
    const double lh = H / lines.size();  // every line gets a row of the tallest line's height
    const double h = lh / H;
    int z = 0;     // characters before this line
    int k = 0;     // words so far, across lines
    double s = 0;  // width of the word being walked, as a fraction of W
    for (int i = 0; i < lines.size(); ++i) {
        // The walk is by user-perceived characters, not UTF-16 units: a letter with its
        // combining marks, an emoji with its modifiers or joiners and a surrogate pair each
        // stay one segment, so no window cuts a glyph in two.
        const QStringList chars = characters(lines[i]);
        const int c = int(chars.size());
        if (!shown.value(i, true)) {
            // Counted as if cut: every word ends at a space or at the end of its line.
            z += c;
            if (byWord) {
                k += int(chars.count(QStringLiteral(" ")));
                if (c > 0 && chars.last() != QLatin1String(" ")) ++k;
            }
            continue;
        }
        const double x0 = lineLefts[i] / W;
        const double y = lh * i / H;
        layer.makeSegmentBackgrounds(i, x0, y, 1, h);

        if ((byChar || byWord) && lines[i].isRightToLeft()) {
            cutRightToLeft(layer, font, lines[i], chars, x0, y, h, lh, W, H, z, k);
            z += c;
            continue;
        }
        // Left-to-right text: each character measured alone, placed one after the other.
        double v = x0;  // left edge of the character
        double u = x0;  // left edge of the word
        if (byChar || byWord) {
            for (int j = 0; j < c; ++j) {
                const double cw = advance(font, chars[j]);
                const double f = cw / W;
                if (byChar && v < 1)
                    layer.makeSegmentContents(layer.textLR == 1 ? z + j : z + (c - j), v, y, f, h,
                                              h, cw, lh, W, H);
                s += f;
                // A word's window takes the space that ends it.
                if (byWord && (chars[j] == QLatin1String(" ") || j == c - 1)) {
                    layer.makeSegmentContents(k, u, y, s, h, h, W * s, lh, W, H);
                    ++k;
                    u += s;
                    s = 0;
                }
                v += f;
            }
        }
        z += c;
        if (layer.segUnit == SegType::line)
            layer.makeSegmentContents(i, x0, y, 1, h, h, W, lh, W, H);
    }
}

}  // namespace lumvik::textraster
