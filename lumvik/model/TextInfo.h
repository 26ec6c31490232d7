#pragma once
// The layer of a text: words, font, fill, stroke, shadow, glow, alignment, padding, and how it
// is cut into animated segments. Before a build the text is drawn once into an image; the layer
// then holds one content per segment and effect record, each showing its window of that image.

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

enum class SegType { line, word, all, char_ };
enum class AlignmentType { left, center, right };

QString toString(SegType type);
QString toString(AlignmentType type);
// Exact case names; anything else gives char and left.
SegType segTypeFromString(const QString& name);
AlignmentType alignmentTypeFromString(const QString& name);

class TextInfo : public BaseInfo {
  public:
    QString textureName;  // name of the last raster; every segment content's fileName
    QString text;         // lines separated by line feeds
    QString textFont;
    QString textColor, textBGColor, textStrokeColor;
    double textStrokeWidth = 0;
    QString textShadowColor;
    double textShadowX = 0, textShadowY = 0;
    QString textPattern;
    double textLineHeight = 0;  // the layer's scale per line
    SegType segUnit = SegType::char_;
    AlignmentType alignment = AlignmentType::left;
    double topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
    int64_t textLR = 1;  // 1: characters animate first to last; otherwise last to first
    int64_t isNeon = 0;  // above 0: a glow in the fill colour

    // The most UTF-16 units a text holds: what the editor takes, and what a stored text is cut
    // to. A raster grows with the lines and its segments with the characters.
    static constexpr qsizetype maxTextLength = 10000;
    static QString cappedText(const QString& text);

    // The canvas the raster is made for (the composition's render size), set by the builder
    // before it asks for the raster; not stored. With one, the raster is drawn no finer than the
    // canvas can show it, and lines that cannot come into view on it are neither drawn nor cut
    // into segments (TextRasteriser.h). None: the whole text at the raster's own size.
    std::optional<QSizeF> rasterCanvas;
    // The part of its canvas's pixel bound (TextRasteriser.h) the raster may use: under 1 when the
    // project's many texts share the build's memory (textRasterShare). Not stored.
    double rasterShare = 1;
    // The rows of the text's box its raster holds, as parts of the box's height from its top:
    // for a canvas, only the rows that can come into view on it (TextRasteriser.h), so a long
    // text costs the pixels it can show. The segments' windows stay parts of the whole box. Set
    // by the drawing, with the transform's contentSize; not stored.
    struct RasterRows {
        double top = 0;
        double height = 1;
        bool operator==(const RasterRows&) const = default;
    };
    RasterRows rasterRows;
    // Whether the raster may leave out the rows that cannot come into view; false draws the
    // whole box at the same factor, blank rows included, as a reference for comparisons. Not
    // stored.
    bool cropsRaster = true;
    // Fits the layer to a canvas as a build does: the transform's surface, and the raster's canvas
    // and share.
    void fitToCanvas(QSizeF canvas, double share = 1);

    static std::shared_ptr<TextInfo> initWithDictionary(const Dictionary& map);

    // Number of lines of text (an empty text is one line).
    int lineCount() const;
    // Line heights a text may have: a stored or pinched value beyond them (a negative one would
    // turn the layer inside out and over the whole canvas) is taken at the nearer end, and one
    // that is not a number as the default 0.1.
    static constexpr double minLineHeight = 0.005, maxLineHeight = 5;
    static double clampedLineHeight(double h);
    // textLineHeight = h (clamped) and the layer's scale = lines x that.
    virtual void setLineHeight(double h);
    // Takes the other text's segmentation, glow, current record and filter group.
    virtual void copyStyle(const TextInfo& other);
    // Draws the text once into a new transparent raster at textRenderFontSize points, one pixel
    // per point (TextRasteriser.h), and cuts it into segments: renews textureName, contents,
    // bgFilters and the transform's scale, contentSize and aspectIn. No image when no font can be
    // made (scale, textureName and the emptied lists are set all the same). Once per build, not
    // per frame; any thread that owns the layer for the while (no widgets are touched).
    // Drawing lives with the rasteriser in lumvik/text, above the model, and so does the body of
    // this and of textSize: link lumvik_text to call them. They are not virtual, so the model's
    // own code never needs the rasteriser.
    std::optional<QImage> renderTexture();
    // The raster of the last renderTexture while the layer's dictionary form is still what it
    // was right after it (its segments being the ones it cut), else renderTexture again: a
    // rebuild after another layer changed does not draw this text again (nor reshuffle its neon
    // stagger). Same threads as renderTexture.
    std::optional<QImage> currentTexture();
    // A raster drawn without holding the project's lock, for a long text takes seconds: a copy
    // made under the lock (drawingCopy) is drawn on any thread (renderCopy), and the layer takes
    // its raster and segments back under the lock (takeDrawing), unless it was edited meanwhile.
    // drawingCopy: this layer fitted to canvas, sharing nothing that its drawing writes or an
    // edit changes; null when the last raster is current for that canvas (currentTexture gives
    // it without drawing).
    std::shared_ptr<TextInfo> drawingCopy(QSizeF canvas, double share = 1) const;
    // renderTexture of a drawing copy, whose segments drawingCopy has emptied already (keeping
    // their neon staggers). In lumvik_text, as renderTexture.
    std::optional<QImage> renderCopy();
    // drawn's raster (image) and segments become this layer's, and currentTexture's, when the
    // layer is still as drawn was copied from it (same form, same canvas); false, and nothing
    // changed, otherwise.
    bool takeDrawing(TextInfo& drawn, const std::optional<QImage>& image);
    // Whether this drawing copy and other were copied from the same form, fitted alike.
    bool copiesSameForm(const TextInfo& other) const;
    // Keeps the segments' stored forms as they are now (after a cut): toDictionary then takes a
    // segment's form from here while the segment's values stay the same, instead of encoding
    // each letter's again at every comparison with the history. The drawing does it.
    void keepSegmentForms();
    // The raster for the lines measured at fontSize: (1.75 x 450 + widest line, tallest line x
    // lines). Without a font only the fixed margin remains.
    QSizeF textSize(double fontSize) const;
    // One content per effect record for segment index over the raster window (x, y, w, h in
    // texture coordinates, y down); scale and sizes in raster points.
    virtual void makeSegmentContents(int index, double x, double y, double w, double h,
                                     double scale, double contentWidth, double contentHeight,
                                     double surfaceWidth, double surfaceHeight);
    // One background record per background record of the group, for segment index.
    virtual void makeSegmentBackgrounds(int index, double x, double y, double w, double h);
    // Empties contents and bgFilters before the text is cut again, keeping the neon stagger each
    // segment content had: the next cut gives the content in the same place the same one, so a
    // text drawn again (a new build, a reopened project) keeps its flicker order.
    void clearSegments();

    // A pinch scales the text through its line height.
    void scaleBy(bool wholeLayer, double factor) override;

    Dictionary toDictionary() const override;
    void fromDictionary(const Dictionary& map) override;

    // The source of the neon segments' random stagger (0..4), asked only for a content with no
    // stagger kept (see clearSegments); replaceable for tests.
    std::function<int()> neonStagger;

  protected:
    TextInfo() = default;

  private:
    // The form without the segments' (which are told by identity), fields of its own first.
    Dictionary drawnForm() const;
    Dictionary ownForm() const;
    // After a drawing: what currentTexture reuses.
    void keepRendered(const std::optional<QImage>& image);
    // What currentTexture reuses: the layer's form right after the drawing (the segments' aside:
    // the segments are the ones it cut, and nothing else writes their stored fields), and the
    // raster. Comparing the segments' forms would encode each letter's at every build.
    struct RenderedTexture {
        Dictionary form;
        QList<ContentInfoPtr> segments;
        std::optional<QSizeF> canvas;
        double share;
        QImage image;
    };
    std::optional<RenderedTexture> rendered_;
    // A drawing copy's: the form of the layer it was copied from, fitted.
    std::optional<Dictionary> copiedFrom_;
    // keepSegmentForms: each segment with its values and its stored form then.
    struct SegmentForm {
        ContentInfoPtr segment;
        ContentInfo::StoredValues values;
        QVariant form;
    };
    QList<SegmentForm> segmentForms_;
    // Neon staggers of the contents before the last clearSegments, by place in contents.
    QHash<qsizetype, int> keptStaggers_;
};

using TextInfoPtr = std::shared_ptr<TextInfo>;

}  // namespace lumvik
