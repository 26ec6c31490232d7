#pragma once
// How a row of the layer list looks: a text layer's text (line feeds as spaces) in its own font
// at 25 points, any other layer's first thumbnail; a delete button at the row's end (the right
// one, the left one right to left, where the row mirrors). It paints the rows of the list and
// tells where the delete button is. GUI thread.

#include <QStyledItemDelegate>

namespace lumvik {

class LayerCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // Item data the list sets on each row.
    enum Role { textRole = Qt::UserRole + 1, fontRole, thumbRole, isTextRole };

    using QStyledItemDelegate::QStyledItemDelegate;

    // The delete button of a row at rect in a list laid out in direction.
    static QRect deleteButtonRect(const QRect& row,
                                  Qt::LayoutDirection direction = Qt::LeftToRight);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace lumvik
