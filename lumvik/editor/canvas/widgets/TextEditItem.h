#pragma once
// The canvas's in-place text editor: Qt's text item (caret, selection, keys) over the picture of
// the text as the movie draws it, its own letters left transparent. Qt paints a selection in the
// highlight's colours, which hides how the selected letters look: a colour just chosen, which
// goes to the whole text, would seem to go to the other letters only. Over the selection the
// picture is drawn again, so that the selected letters show what the movie will show. GUI thread.

#include <QGraphicsTextItem>
#include <QPainterPath>
#include <QPixmap>

namespace lumvik {

class TextEditItem : public QGraphicsTextItem {
    Q_OBJECT
  public:
    using QGraphicsTextItem::QGraphicsTextItem;

    // The picture under the item, from its origin, and the opacity it is drawn with over the
    // item's own.
    void setPicture(const QPixmap& picture, double opacity);
    // Where the selected letters stand, in the item's coordinates; empty without a selection.
    QPainterPath selectionArea() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    QPixmap picture_;
    double opacity_ = 1;
};

}  // namespace lumvik
