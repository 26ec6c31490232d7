/*
 * Draws one layer row from the data stored on its item: a rounded card, then the elided text or
 * the fitted thumbnail, then the delete button. The isTextRole flag alone picks between text and
 * thumbnail. The button's place comes from one static function that both the painting here and the
 * table's mouse handling call, so the picture and the click area stay together.
 */
#include "lumvik/editor/layers/widgets/LayerCell.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextOption>

#include "lumvik/editor/layers/LayerListModel.h"

namespace lumvik {

// For a 400 by 150 row at the origin, right() is 399, so the button starts at x 347 and y 56;
// right to left it mirrors to x 17.
QRect LayerCell::deleteButtonRect(const QRect& row, Qt::LayoutDirection direction) {
    const int side = 36;
    const QRect atEnd(row.right() - side - 16, row.center().y() - side / 2, side, side);
    return QStyle::visualRect(direction, row, atEnd);
}

QSize LayerCell::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // As wide as the list lets it be.
    return {0, LayerListModel::rowHeight};
}

void LayerCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect.adjusted(8, 6, -8, -6);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(QPen(selected ? QColor(61, 188, 183) : QColor(58, 58, 70), selected ? 2 : 1));
    painter->setBrush(QColor(34, 34, 44));
    painter->drawRoundedRect(row, 10, 10);

    // The thumbnail or the words at the row's start, clear of the delete button at its end.
    const QRect content =
        QStyle::visualRect(option.direction, row, row.adjusted(16, 10, -(16 + 36 + 16), -10));
    if (index.data(isTextRole).toBool()) {
        const QVariant face = index.data(fontRole);
        // A row without a stored font falls back to the list's own; the point size is then set in
        // both cases.
        QFont font = face.typeId() == QMetaType::QFont ? face.value<QFont>() : option.font;
        font.setPointSize(LayerListModel::textPointSize);
        painter->setFont(font);
        painter->setPen(Qt::white);
        const QString text = index.data(textRole).toString();
        // The user's words run and elide in their own direction, at the start of the row as
        // the interface reads it: Latin words in an Arabic row end with their ellipsis.
        QTextOption words(
            QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter));
        words.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        words.setWrapMode(QTextOption::NoWrap);
        painter->drawText(QRectF(content),
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, content.width()),
                          words);
    } else {
        const QImage thumb = index.data(thumbRole).value<QImage>();
        if (!thumb.isNull()) {
            // Small pictures are enlarged too. A 1920 by 1080 thumbnail in a content area of 300
            // by 118 becomes 209 by 118.
            const QSize size = thumb.size().scaled(content.size(), Qt::KeepAspectRatio);
            const QRect target = QStyle::alignedRect(
                option.direction, Qt::AlignLeft | Qt::AlignVCenter, size, content);
            QPainterPath clip;
            clip.addRoundedRect(target, 6, 6);
            painter->setClipPath(clip);
            painter->drawImage(target, thumb);
            // The clip has to go before the button is drawn, which lies outside the thumbnail and
            // would be cut away.
            painter->setClipping(false);
        }
    }

    // Measured from the full option.rect, not the inset card, because the table's hit test passes
    // the full row rectangle as well.
    const QRect button = deleteButtonRect(option.rect, option.direction);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(220, 70, 80));
    painter->drawEllipse(button);
    painter->setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    const QRect cross = button.adjusted(12, 12, -12, -12);
    painter->drawLine(cross.topLeft(), cross.bottomRight());
    painter->drawLine(cross.topRight(), cross.bottomLeft());
    painter->restore();
}

}  // namespace lumvik
