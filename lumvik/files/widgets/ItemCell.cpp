/*
 * Paints a list row and decides whether a mouse event belongs to its accessory. Row data and
 * selection are fetched through callbacks at the moment of use, while the edit shift, highlight
 * and check progress are read from the list, so a repaint is enough to show a new state. Positions
 * are worked out left to right and mirrored by visualRect at the end. Painting and hit testing
 * share accessoryRect, which keeps the clickable area on the drawn image.
 */
#include "lumvik/files/widgets/ItemCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "lumvik/files/Paths.h"
#include "lumvik/files/ThumbnailCache.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/widgets/Icons.h"
#include "lumvik/files/widgets/ItemListView.h"

namespace lumvik::files {

// The list is also the delegate's parent and owns it, so list_ stays usable through the delegate's
// life.
ItemCell::ItemCell(ItemListView* list, std::function<ItemViewModel(int)> rowData,
                   std::function<bool(int)> isSelected)
    : QStyledItemDelegate(list),
      list_(list),
      rowData_(std::move(rowData)),
      isSelected_(std::move(isSelected)) {}

// The 200 is a fallback for when the option carries no width yet; the height is the fixed one that
// the list also uses to place its empty lines.
QSize ItemCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width() > 0 ? option.rect.width() : 200, rowHeight);
}

// The row is laid out left to right and mirrored as a whole under a right-to-left layout.
QRect ItemCell::visualRect(const QRect& row, const QRect& logical) const {
    return QStyle::visualRect(list_->layoutDirection(), row, logical);
}

// In a row starting at 0 the icon begins at 24, or at 62 when the shift has reached 38.
QRect ItemCell::iconRect(const QRect& row) const {
    const int shift = qRound(list_->editShiftValue());
    return visualRect(row, QRect(row.left() + 24 + shift, row.top() + 10, 44, 44));
}

QRect ItemCell::accessoryRect(const QRect& row) const {
    const int shift = qRound(list_->editShiftValue());
    // In a row 320 wide right() is 319, so the image starts at 282. A shift of 38 moves it to 320,
    // just past the edge, which is how edit mode hides the accessory.
    return visualRect(row, QRect(row.right() - 15 - 22 + shift, row.center().y() - 11, 22, 22));
}

void ItemCell::paint(QPainter* p, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const {
    const int row = index.row();
    const ItemViewModel data = rowData_(row);
    const QRect r = option.rect;
    const qreal shift = list_->editShiftValue();
    p->save();
    p->fillRect(r, row == list_->highlightedRow() ? QColor(229, 229, 234) : QColor(Qt::white));
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);

    // The checkmark sits 4 points left of the shifted content, out of sight when not editing.
    if (shift > 0) {
        // At the full shift of 38 the disc spans 12 to 34; at smaller shifts it is still sliding
        // in from the edge.
        QRectF check(r.left() + shift - 4 - 22, r.center().y() + 1 - 11 + 0.5, 22, 22);
        // Mirrored by hand because visualRect takes whole-number rectangles. In a row 320 wide a
        // disc at 12 to 34 moves to 286 to 308.
        if (list_->isRightToLeft()) check.moveLeft(r.left() + r.right() + 1 - check.right());
        paintCheckmark(p, check, isSelected_(row), list_->checkProgress(row));
    }

    const QRect icon = iconRect(r);
    QImage picture;
    if (data.item.type == ItemType::directory) {
        picture = genericFolderIcon();
    } else {
        const qreal dpr = list_->devicePixelRatioF();
        const qreal side = qMax<qreal>(44, icon.width());
        // A null picture is drawn as the generic document for now; the list repaints when the
        // cache reports a thumbnail, and this lookup then runs again.
        picture = ThumbnailCache::shared()->thumbnail(
            data.typeProvider, localPath(data.item.url), data.item.modificationDate,
            QSizeF(side, side), dpr);
        if (picture.isNull()) picture = genericDocumentIcon();
    }
    // Dividing by the pixel ratio gives points, so artwork drawn at twice the size isn't taken for
    // a larger picture.
    const QSizeF pictureSize = QSizeF(picture.size()) / picture.devicePixelRatio();
    const QSizeF fitted = pictureSize.scaled(icon.size(), Qt::KeepAspectRatio);
    p->drawImage(
        QRectF(icon.left() + (icon.width() - fitted.width()) / 2,
               icon.top() + (icon.height() - fitted.height()) / 2, fitted.width(), fitted.height()),
        picture);

    const QRect accessory = accessoryRect(r);
    const QImage& accessoryImage = data.accessoryType == AccessoryType::detailButton
                                       ? detailButtonImage()
                                       : disclosureButtonImage();
    const QSizeF accessorySize = QSizeF(accessoryImage.size()) / accessoryImage.devicePixelRatio();
    p->drawImage(QPointF(accessory.center().x() - accessorySize.width() / 2 + 0.5,
                         accessory.center().y() - accessorySize.height() / 2 + 0.5),
                 accessoryImage);

    // Mirroring twice gives back the original, so this recovers the left-to-right rectangles. In a
    // row 320 wide the text runs from 80 to 272; at a shift of 38 it runs from 118 to 310, so its
    // width, and with it the elided text, stays the same during the animation.
    const QRect logicalIcon = visualRect(r, icon);
    const QRect logicalAccessory = visualRect(r, accessory);
    const int textLeft = logicalIcon.right() + 1 + 12;
    const int textRight = logicalAccessory.left() - 10;
    const Qt::Alignment textAlignment =
        QStyle::visualAlignment(list_->layoutDirection(), Qt::AlignLeft) | Qt::AlignVCenter;
    QFont title = option.font;
    title.setPixelSize(17);
    p->setFont(title);
    p->setPen(Qt::black);
    const QFontMetrics tm(title);
    p->drawText(visualRect(r, QRect(textLeft, r.top() + 12, textRight - textLeft, tm.height())),
                textAlignment, tm.elidedText(data.title, Qt::ElideMiddle, textRight - textLeft));
    QFont subtitle = option.font;
    subtitle.setPixelSize(12);
    p->setFont(subtitle);
    p->setPen(Qt::gray);
    const QFontMetrics sm(subtitle);
    p->drawText(visualRect(r, QRect(textLeft, r.top() + 12 + tm.height() + 3, textRight - textLeft,
                                    sm.height())),
                textAlignment, sm.elidedText(data.subtitle, Qt::ElideMiddle, textRight - textLeft));

    // Smoothing is turned off so that the one-pixel line stays sharp.
    p->setRenderHint(QPainter::Antialiasing, false);
    // Keeps the full row width although it starts further in; the excess falls outside the row.
    const QRect separator(qRound(r.left() + 22 + shift), r.bottom(), r.width(), 1);
    p->fillRect(visualRect(r, separator), separatorGray());
    p->restore();
}

// Returning true claims the event for the accessory; false leaves it to the list as an ordinary
// row click.
bool ItemCell::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                           const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The margin of 10 makes the 22-point image a target of 42 by 42.
    if (!accessoryRect(option.rect)
             .adjusted(-10, -10, 10, 10)
             .contains(mouse->position().toPoint()))
        return false;
    // Only a file's detail accessory reacts; a folder's disclosure ignores the tap.
    if (rowData_(index.row()).accessoryType != AccessoryType::detailButton || list_->isEditing())
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        // Set before the callback runs, so that whoever asks through takeAccessoryClick during or
        // after it gets the right answer.
        accessoryClicked_ = true;
        if (tapAction) tapAction(index.row());
    }
    return true;
}

}  // namespace lumvik::files
