/*
 * Paints the picker's grid cells from the model's cell data and the controller's configuration.
 * paint works out the rectangle, enlarged for the one popping row, and passes it with the cell to
 * paintCell, which draws in layers: picture or placeholder, duration strip, then selection frame
 * and badge. Camera cells take a separate path that ends before those layers. The delegate keeps
 * references to the model and the controller, so both must outlive its use.
 */
#include "lumvik/picker/widgets/VXPhotoCollectionViewCell.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lumvik {

VXPhotoCollectionViewCell::VXPhotoCollectionViewCell(const PickerGridModel& model,
                                                     const PickerController& controller,
                                                     QObject* parent)
    : QStyledItemDelegate(parent), model_(model), controller_(controller) {}

QSize VXPhotoCollectionViewCell::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return controller_.thumbnailSize().toSize();
}

void VXPhotoCollectionViewCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QRect rect = option.rect;
    if (index.row() == popRow_ && popProgress_ > 0 && popProgress_ < 1) {
        // Half a sine wave over the progress: 0.5 gives 1.05, so a 100 pixel cell is drawn 105
        // wide around its centre, and both ends come back to 1. paintCell clips to this enlarged
        // rectangle, which lets the cell reach over its neighbours.
        const double scale = 1 + 0.05 * std::sin(popProgress_ * M_PI);
        const QSizeF size = QSizeF(rect.size()) * scale;
        rect = QRectF(QPointF(rect.center()) - QPointF(size.width() / 2, size.height() / 2), size)
                   .toRect();
    }
    paintCell(painter, rect, model_.cellAt(index.row()));
}

namespace {

// The picture scaled to fill rect, its middle shown.
void drawFilled(QPainter* painter, const QRect& rect, const QImage& image) {
    // Works out which part of the picture to show instead of drawing outside rect. A 400x300
    // picture in a 100x100 cell scales to about 133x100, so fx and fy are 3 and the source is the
    // middle 300x300, starting at x 50.
    const QSizeF scaled =
        QSizeF(image.size()).scaled(QSizeF(rect.size()), Qt::KeepAspectRatioByExpanding);
    const double fx = image.width() / scaled.width(), fy = image.height() / scaled.height();
    const QRectF source((scaled.width() - rect.width()) / 2 * fx,
                        (scaled.height() - rect.height()) / 2 * fy, rect.width() * fx,
                        rect.height() * fy);
    painter->drawImage(QRectF(rect), image, source);
}

void drawVideoIcon(QPainter* painter, const QRectF& box) {
    // A small camcorder: a body and a lens triangle.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    const QRectF body(box.left(), box.top() + box.height() * 0.2, box.width() * 0.62,
                      box.height() * 0.6);
    painter->drawRoundedRect(body, 1.5, 1.5);
    QPolygonF lens;
    lens << QPointF(body.right() + 1, box.center().y())
         << QPointF(box.right(), box.top() + box.height() * 0.2)
         << QPointF(box.right(), box.bottom() - box.height() * 0.2);
    painter->drawPolygon(lens);
}

}  // namespace

void VXPhotoCollectionViewCell::paintCell(QPainter* painter, const QRect& rect,
                                          const PickerController::Cell& cell) const {
    const VXPhotosPickerConfigure& config = controller_.configure;
    // The clip, pen, brush, font and hints set below would otherwise leak into the next cell drawn
    // with the same painter. Both ways out of this method must restore.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setClipRect(rect);
    if (cell.isCamera) {
        painter->fillRect(rect, config.cameraBgColor);
        if (!cell.image.isNull()) {
            painter->drawImage(rect, cell.image);
        } else {
            // No camera picture shipped: a drawn camera in the middle.
            painter->setRenderHint(QPainter::Antialiasing);
            const QPointF c = QRectF(rect).center();
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(110, 112, 118));
            painter->drawRoundedRect(QRectF(c.x() - 16, c.y() - 10, 32, 22), 4, 4);
            painter->drawRect(QRectF(c.x() - 6, c.y() - 14, 12, 5));
            painter->setBrush(config.cameraBgColor);
            painter->drawEllipse(c + QPointF(0, 1), 7, 7);
        }
        painter->restore();
        return;
    }
    if (!cell.image.isNull())
        drawFilled(painter, rect, cell.image);
    else if (!controller_.placeholderThumbnail().isNull())
        painter->drawImage(rect, controller_.placeholderThumbnail());
    else
        painter->fillRect(rect, QColor(232, 233, 236));

    const QColor selected = config.selectedColor;
    // Right to left, the cell is mirrored: the icon at the right, the duration and the badge at
    // the left.
    const bool rtl = painter->layoutDirection() == Qt::RightToLeft;
    if (cell.showsDuration) {
        // QRect::bottom() is the last row inside the rectangle, so in a cell spanning 0 to 99 the
        // strip starts at 80 and its 20 rows end exactly at the cell's edge.
        const QRect strip(rect.left(), rect.bottom() - 19, rect.width(), 20);
        painter->fillRect(strip, cell.selected ? selected : QColor(0, 0, 0, 153));
        // right() + 1 is the true right edge. With a strip from 0 to 99 the mirrored icon covers
        // 79 to 95, the counterpart of 5 to 21.
        const QRectF icon(rtl ? strip.right() + 1 - 5 - 16 : strip.left() + 5, strip.top() + 4,
                          16, 12);
        drawVideoIcon(painter, icon);
        QFont font = painter->font();
        font.setPixelSize(11);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Qt::white);
        // Keeps the text clear of the icon: a margin of 5, the icon's 16 and a gap of 4.
        const QRect text = rtl ? strip.adjusted(5, 0, -(5 + 16 + 4), 0)
                               : strip.adjusted(5 + 16 + 4, 0, -5, 0);
        // Without AlignAbsolute, Qt would swap left and right itself in a right-to-left layout and
        // undo the choice made here.
        painter->drawText(text,
                          Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight),
                          cell.durationText);
    }
    if (cell.selected) {
        painter->setRenderHint(QPainter::Antialiasing);
        QPen pen(selected, 4);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The 4 pixel pen is centred on the line it draws, so the inset of 2 puts its outer edge
        // on the cell's edge. Without it, the clip would cut off half the frame.
        painter->drawRect(QRectF(rect).adjusted(2, 2, -2, -2));
        if (!config.singleSelectedMode) {
            // In a cell spanning 0 to 99 the badge starts at x 74, or at 5 when mirrored.
            const QRectF badge(rtl ? rect.left() + 5 : rect.right() - 25, rect.top() + 5, 20, 20);
            painter->setPen(Qt::NoPen);
            painter->setBrush(selected);
            painter->drawRoundedRect(badge, 2, 2);
            QFont font = painter->font();
            font.setPixelSize(12);
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, QString::number(cell.order));
        }
    }
    painter->restore();
}

}  // namespace lumvik
