/*
 * Extends Qt's text item in two ways: it paints a picture over the selected letters, and it asks a
 * gate before taking input. paint() lets Qt draw first and then lays the picture over the area
 * that selectionArea() works out from the text layout. Keys, input method events and presses go on
 * to Qt only while the gate is open.
 */
#include "lumvik/editor/canvas/widgets/TextEditItem.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace lumvik {

void TextEditItem::setPicture(const QPixmap& picture, double opacity) {
    picture_ = picture;
    opacity_ = opacity;
    update();
}

QPainterPath TextEditItem::selectionArea() const {
    QPainterPath area;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return area;
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    QTextDocument* document = this->document();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Layout positions count from the block's start, selection positions from the
            // document's. For a block at 10 with a line of 8 letters from 0, a selection from 12
            // to 25 becomes 2 to 8 on that line.
            const int start = std::max(from - block.position(), line.textStart());
            const int end = std::min(to - block.position(), line.textStart() + line.textLength());
            if (start >= end) continue;
            // In right-to-left text the start lies right of the end, hence the min and abs below.
            // The line's own place counts from the block, so the block's origin is added.
            const double a = line.cursorToX(start), b = line.cursorToX(end);
            area.addRect(QRectF(origin.x() + std::min(a, b), origin.y() + line.y(), std::abs(b - a),
                                line.height()));
        }
    }
    return area;
}

void TextEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                         QWidget* widget) {
    QGraphicsTextItem::paint(painter, option, widget);
    if (picture_.isNull()) return;
    const QPainterPath area = selectionArea();
    if (area.isEmpty()) return;
    painter->save();
    painter->setClipPath(area, Qt::IntersectClip);
    // Multiplied, because the painter already carries the item's own opacity.
    painter->setOpacity(painter->opacity() * opacity_);
    painter->drawPixmap(QPointF(0, 0), picture_);
    painter->restore();
}

bool TextEditItem::takesInput() const {
    // Without a gate the item takes all input.
    return !inputGate_ || inputGate_();
}

void TextEditItem::keyPressEvent(QKeyEvent* event) {
    // Taken and dropped: passed on, a key meant for the text would act on the editor instead.
    if (!takesInput()) return event->accept();
    if (event->matches(QKeySequence::Paste) && textInteractionFlags() != Qt::NoTextInteraction) {
        event->accept();
        // In a text that can be selected but not edited the paste key is still used up, only
        // without effect.
        if (textInteractionFlags() & Qt::TextEditable) paste();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void TextEditItem::paste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString words = clipboard ? clipboard->text() : QString();
    if (words.isEmpty()) return;
    QTextCursor cursor = textCursor();
    // Replaces a selection, and the document's change signal runs its listeners before this call
    // returns.
    cursor.insertText(words);
    // The insertion's answer may have taken the layer; only a text still edited keeps the caret.
    if (takesInput()) setTextCursor(cursor);
}

void TextEditItem::inputMethodEvent(QInputMethodEvent* event) {
    if (!takesInput()) return event->accept();
    QGraphicsTextItem::inputMethodEvent(event);
}

void TextEditItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Ignored rather than accepted, unlike a key, so the press can go on to an item below.
    if (!takesInput()) return event->ignore();
    QGraphicsTextItem::mousePressEvent(event);
}

void TextEditItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (!takesInput()) return event->ignore();
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

}  // namespace lumvik
