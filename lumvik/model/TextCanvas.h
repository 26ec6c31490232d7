#pragma once
// The drawing context of a text raster: a transparent premultiplied bitmap and a current shadow
// that every later drawing casts until another replaces it, as in a graphics context with a shadow
// state. A canvas may hold only a band of the raster: it is then addressed in the raster's
// coordinates and drawn over the raster afterwards. One thread at a time; no widgets.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <memory>
#include <optional>

namespace lumvik::textraster {

struct Shadow {
    QPointF offset;   // y down
    double blur = 0;  // a Gaussian of standard deviation blur / 2
    QColor color;
};

// Where a list of glyphs is: a mask, white over transparent, of the area (raster coordinates)
// they cover.
struct Coverage {
    QRect area;
    QImage mask;
};

class TextCanvas {
  public:
    // A transparent bitmap covering bounds (raster pixels); null when it cannot be had (empty,
    // too large).
    explicit TextCanvas(QRect bounds);
    ~TextCanvas();
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    bool isNull() const { return image_.isNull(); }
    QRect bounds() const { return bounds_; }

    void setShadow(const std::optional<Shadow>& shadow) { shadow_ = shadow; }
    const std::optional<Shadow>& shadow() const { return shadow_; }

    // One drawing of a line's glyphs, casting the current shadow first: each glyph in turn filled
    // with fill (unless Qt::NoBrush), then stroked with stroke (unless Qt::NoPen). Brushes are
    // anchored at the raster's top-left. The coverage of the last list of glyphs filled with an
    // image is kept for the next fill of the same list, which must not change meanwhile.
    void draw(const QList<QPainterPath>& glyphs, const QBrush& fill, const QPen& stroke);

    // Everything such a drawing under shadow can change.
    static QRectF reach(const QList<QPainterPath>& glyphs, const QPen& stroke,
                        const std::optional<Shadow>& shadow);

    // Ends band's drawing and draws its bitmap over this canvas, which then holds what band's
    // drawings would have made here (drawings compose by source-over, which is associative).
    void drawOver(TextCanvas&& band);

    // Ends drawing and hands over the bitmap (premultiplied ARGB32).
    QImage take();

  private:
    void castShadow(const QList<QPainterPath>& glyphs, const QBrush& fill, const QPen& stroke);
    const Coverage& coverage(const QList<QPainterPath>& glyphs);

    QRect bounds_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::optional<Shadow> shadow_;
    const QPainterPath* coverageOf_ = nullptr;
    qsizetype coverageCount_ = 0;
    Coverage coverage_;
};

// The alpha of a premultiplied image blurred by a Gaussian of standard deviation sigma (three box
// passes each way, zeros beyond the edges), in color. Same size as image.
QImage shadowOf(const QImage& image, const QColor& color, double sigma);

}  // namespace lumvik::textraster
