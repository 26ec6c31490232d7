#pragma once
// How the canvas's in-place text view shows a text layer: the font, fill, stroke, shadow,
// alignment and opacity the text rasteriser draws it with, scaled to the layer's height on
// screen, and the size of the view. Display-free (fonts and text layout only); GUI thread, since
// fonts need the QGuiApplication.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

class QTextDocument;

namespace lumvik {

class TextInfo;

struct TextViewStyle {
    QFont font;
    double factor = 0;  // on-screen points per raster point
    QBrush fill;        // the text colour, or the gradient or pattern that replaces it
    int strokeAttribute =
        0;  // stroke width in percent of the font size; negative strokes and fills
    QColor strokeColor;
    bool hasShadow = false;
    QColor shadowColor;
    QPointF shadowOffset;
    double shadowBlur = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    double opacity = 1;
    QSizeF size;  // the view's size

    // The outline pen of the stroke attribute, or no pen.
    QPen strokePen() const;
    // Lays text out in document as the view shows it (font, width, margins, alignment, colours),
    // keeping what the document's cursors select when the text is unchanged.
    void applyTo(QTextDocument& document, const QString& text) const;
};

// The style of text on a canvas canvasHeight points high; none when no font can be made for it
// (the view then keeps its previous look).
std::optional<TextViewStyle> styleTextView(const TextInfo& text, double canvasHeight);

}  // namespace lumvik
