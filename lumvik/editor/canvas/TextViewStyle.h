#pragma once
// How the canvas's in-place text view shows a text layer: the text as the rasteriser draws it
// (fill, gradient or pattern, stroke, shadow, glow, emoji), scaled to the layer's size on screen,
// under an editable layout of the same words in the same font and rows that gives the caret and
// the selection. Display-free (fonts, text layout and images only); GUI thread, since fonts need
// the QGuiApplication.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

class QTextDocument;

namespace lumvik {

class TextInfo;

struct TextViewStyle {
    QFont font;
    double factor = 0;  // on-screen points per raster point
    Qt::Alignment alignment = Qt::AlignLeft;
    double opacity = 1;
    QSizeF size;           // the view's size: the layer's box on screen
    QImage picture;        // the text as the render draws it, size points large
    QColor caret;          // the text colour, for the caret
    double rowHeight = 0;  // each line's height in the view
    double sideRoom = 0;   // the room the widest line leaves free at the nearer side of the box

    // Lays text out in document as the view shows it (font, width, rows, alignment), its letters
    // left transparent over the picture, keeping what the document's cursors select when the
    // text is unchanged.
    void applyTo(QTextDocument& document, const QString& text) const;
};

// The style of text on a canvas canvasHeight points high; none when no font can be made for it
// (the view then keeps its previous look).
std::optional<TextViewStyle> styleTextView(const TextInfo& text, double canvasHeight);

}  // namespace lumvik
