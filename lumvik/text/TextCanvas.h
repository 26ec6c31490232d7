#pragma once
// The drawing context of a text raster: a bitmap (or a part of one) and a current shadow that
// every later drawing casts until another replaces it, as in a graphics context with a shadow
// state. Addressed in the raster's coordinates. A canvas is used by one thread at a time;
// canvases over disjoint parts of one raster may draw at the same time, each with its own copies
// of the glyphs (paths keep lazily made caches that threads must not share). No widgets.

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

// Where a list of glyphs lies: white over transparent in a mask of the area (raster coordinates)
// they cover on a canvas. Kept by a caller between drawings of the same glyphs.
struct Coverage {
    QRect area;
    QImage mask;
};

class TextCanvas {
  public:
    // Draws into target (premultiplied ARGB32, of the size of bounds), which holds the raster's
    // pixels within bounds; they are cleared first. Null when target is.
    TextCanvas(QImage target, QRect bounds);
    ~TextCanvas();
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    bool isNull() const { return !painter_; }
    QRect bounds() const { return bounds_; }

    void setShadow(const std::optional<Shadow>& shadow) { shadow_ = shadow; }

    // One drawing of a line's glyphs, casting the current shadow first: each glyph in turn filled
    // with fill (unless Qt::NoBrush), then stroked with stroke (unless Qt::NoPen). Brushes are
    // anchored at the raster's top-left. A fill with an image uses coverage when given (and
    // fills it when empty), so that the same glyphs are traced once.
    void draw(const QList<QPainterPath>& glyphs, const QBrush& fill, const QPen& stroke,
              Coverage* coverage = nullptr);

    // Everything such a drawing under shadow can change on a canvas.
    static QRectF reach(const QList<QPainterPath>& glyphs, const QPen& stroke,
                        const std::optional<Shadow>& shadow);

  private:
    void castShadow(const QList<QPainterPath>& glyphs, const QBrush& fill, const QPen& stroke);

    QRect bounds_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::optional<Shadow> shadow_;
};

}  // namespace lumvik::textraster
