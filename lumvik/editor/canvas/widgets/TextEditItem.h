#pragma once
// The canvas's in-place text editor: Qt's text item (caret, selection, keys) over the picture of
// the text as the movie draws it, its own letters left transparent. Qt paints a selection in the
// highlight's colours, which hides how the selected letters look: a colour just chosen, which
// goes to the whole text, would seem to go to the other letters only. Over the selection the
// picture is drawn again, so that the selected letters show what the movie will show. GUI thread.

#include <QGraphicsTextItem>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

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

    // Whether the item's keys, pastes and clicks have a text to go to; without one (its layer
    // deleted while they waited in the queue) they are ignored.
    void setInputGate(std::function<bool()> open) { inputGate_ = std::move(open); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    bool takesInput() const;
    // Inserts the clipboard's words as plain text, read whole first: nothing of the clipboard's
    // own data is held while the insertion lets the editor answer.
    void paste();

    std::function<bool()> inputGate_;
    QPixmap picture_;
    double opacity_ = 1;
};

}  // namespace lumvik
