#include "lumvik/editor/canvas/widgets/TextEditItem.h"

#include <QAbstractTextDocumentLayout>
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
            const int start = std::max(from - block.position(), line.textStart());
            const int end = std::min(to - block.position(), line.textStart() + line.textLength());
            if (start >= end) continue;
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
    painter->setOpacity(painter->opacity() * opacity_);
    painter->drawPixmap(QPointF(0, 0), picture_);
    painter->restore();
}

}  // namespace lumvik
