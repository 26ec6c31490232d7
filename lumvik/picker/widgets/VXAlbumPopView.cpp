/*
 * Shows the album list as a panel that drops over a dimmed background, and paints its rows.
 * originalFrame_ holds the panel's full-size place, and layoutPanel draws the panel at a scale of
 * it, both at rest and for each animation step. Changes of rows or height first note the row under
 * the pointer, then move the panel and the scroll so that this row stays put. show_ turns true
 * only when the first opening stage has ended, and until then a new frame is computed but not
 * applied.
 */
#include "lumvik/picker/widgets/VXAlbumPopView.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "lumvik/picker/AlbumPanelPlace.h"
#include "platform/foundation/Isolated.h"

namespace lumvik {

// The title is cut to the width first, so platform::isolated receives the text as it will be
// shown.
QString VXCollectionTableViewCell::shownTitle(const QString& title, const QFontMetrics& metrics,
                                              int width) {
    return platform::isolated(metrics.elidedText(title, Qt::ElideRight, width));
}

// Saves and restores the painter, since the font, pen and clip set here would otherwise carry over
// to the next row.
void VXCollectionTableViewCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    // Laid out left to right, then mirrored for a right-to-left row.
    const auto visual = [&](const QRect& logical) {
        return QStyle::visualRect(option.direction, rect, logical);
    };
    if (option.state & QStyle::State_MouseOver) painter->fillRect(rect, QColor(0, 0, 0, 12));
    const QRect cover = visual(QRect(rect.left() + 10, rect.top() + 7, 60, 60));
    const QImage image = index.data(coverRole).value<QImage>();
    if (image.isNull()) {
        painter->fillRect(cover, QColor(225, 226, 230));
    } else {
        QPainterPath clip;
        clip.addRoundedRect(cover, 4, 4);
        painter->setClipPath(clip);
        // Fills the square cover without distortion: a 120x60 image stays 120x60 over the 60x60
        // cover, centred, and the rounded clip hides 30 pixels on either side.
        const QSizeF scaled =
            QSizeF(image.size()).scaled(QSizeF(cover.size()), Qt::KeepAspectRatioByExpanding);
        painter->drawImage(
            QRectF(cover.center().x() - scaled.width() / 2,
                   cover.center().y() - scaled.height() / 2, scaled.width(), scaled.height()),
            image);
        painter->setClipping(false);
    }
    QFont font = option.font;
    font.setPixelSize(15);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    // The text starts 82 pixels in, past the cover, and the 130 taken off the width leaves 48
    // pixels at the far end for the check mark.
    const QRect text = visual(QRect(rect.left() + 82, rect.top() + 14, rect.width() - 130, 22));
    painter->drawText(text, Qt::AlignLeading | Qt::AlignVCenter,
                      shownTitle(index.data().toString(), painter->fontMetrics(), text.width()));
    font.setBold(false);
    font.setPixelSize(13);
    painter->setFont(font);
    painter->setPen(QColor(130, 130, 136));
    painter->drawText(text.translated(0, 22), Qt::AlignLeading | Qt::AlignVCenter,
                      index.data(countRole).toString());
    if (index.data(checkedRole).toBool()) {
        QPen pen(option.palette.color(QPalette::Highlight), 2.4);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        // Only the centre of the mark changes sides in a right-to-left row; the tick keeps its
        // shape.
        const QPointF c(option.direction == Qt::RightToLeft ? rect.left() + 26 : rect.right() - 26,
                        rect.center().y());
        painter->drawPolyline(
            QPolygonF{c + QPointF(-7, 0), c + QPointF(-2, 5), c + QPointF(8, -6)});
    }
    painter->setPen(QColor(0, 0, 0, 25));
    const QRect rule = visual(QRect(rect.left() + 82, rect.bottom(), rect.width() - 82, 1));
    // The half pixel puts the one-pixel line on the centre of the pixel row, so antialiasing does
    // not smear it over two.
    painter->drawLine(QPointF(rule.left(), rect.bottom() + 0.5),
                      QPointF(rule.right(), rect.bottom() + 0.5));
    painter->restore();
}

// The 75 pixels hold the cover's 7 above and 60 of height, then 8 below, the last of them taken by
// the dividing line.
QSize VXCollectionTableViewCell::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {200, 75};
}

VXAlbumPopView::VXAlbumPopView(QWidget* parent) : QWidget(parent) {
    // Created before the panel, so it lies beneath it. The event filter paints it and takes its
    // clicks, which spares it a class of its own.
    bgView_ = new QWidget(this);
    bgView_->setObjectName("bgView");
    bgView_->installEventFilter(this);
    popupView_ = new QWidget(this);
    popupView_->setObjectName("popupView");
    popupView_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(popupView_);
    layout->setContentsMargins(0, 4, 0, 4);
    tableView_ = new QListWidget(popupView_);
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setItemDelegate(new VXCollectionTableViewCell(tableView_));
    tableView_->setMouseTracking(true);
    tableView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(tableView_);
    connect(tableView_, &QListWidget::clicked, this,
            [this](const QModelIndex& index) { emit rowChosen(index.row()); });
    QWidget::hide();
}

// Gives an empty identifier when no row is to be held: panel not open, pointer outside the rows,
// or no item there. The top is in this widget's coordinates rather than the list's, so it still
// marks the same spot after the panel moves or the list scrolls.
VXAlbumPopView::HeldRow VXAlbumPopView::rowUnderPointer() const {
    if (!show_) return {};
    QWidget* rows = tableView_->viewport();
    const QPoint pointer = rows->mapFromGlobal(QCursor::pos());
    if (!rows->isVisible() || !rows->rect().contains(pointer)) return {};
    QListWidgetItem* item = tableView_->itemAt(pointer);
    if (!item) return {};
    return {item->data(VXCollectionTableViewCell::identifierRole).toString(),
            rows->mapTo(this, tableView_->visualItemRect(item).topLeft()).y()};
}

// fill must set identifierRole, because rows are recognised across the change by identifier. The
// row under the pointer comes first; failing that, a scrolled list keeps its topmost row in place,
// and a list at its top stays there.
void VXAlbumPopView::replaceRows(int count,
                                 const std::function<void(QListWidgetItem& item, int row)>& fill) {
    const HeldRow held = rowUnderPointer();
    QScrollBar* bar = tableView_->verticalScrollBar();
    QListWidgetItem* anchor = nullptr;
    if (bar->value() > 0)
        anchor = tableView_->itemAt(QPoint(tableView_->viewport()->width() / 2, 0));
    // Identifier and position are copied out now, because clear() deletes the items.
    const QString kept =
        anchor ? anchor->data(VXCollectionTableViewCell::identifierRole).toString() : QString();
    const int keptTop = anchor ? tableView_->visualItemRect(anchor).top() : 0;

    tableView_->clear();
    for (int row = 0; row < count; ++row) {
        auto* item = new QListWidgetItem;
        tableView_->addItem(item);
        fill(*item, row);
    }
    if (itemOf(held.identifier)) {
        updateOriginalFrame(held);
        return;
    }
    if (QListWidgetItem* item = itemOf(kept)) {
        // The new rows need a layout before their rectangles and the scroll range can be used. Say
        // the topmost row began at 150 with the scroll at 160, so keptTop is -10; with one
        // 75-pixel row added before it, it begins at 225 and the scroll becomes 235.
        tableView_->doItemsLayout();
        const int top = tableView_->visualItemRect(item).top() + bar->value();
        bar->setValue(top - keptTop);
    }
}

QListWidgetItem* VXAlbumPopView::itemOf(const QString& identifier) const {
    // An empty identifier stands for no row, so it must not match an item that has none.
    if (identifier.isEmpty()) return nullptr;
    for (int row = 0; row < tableView_->count(); ++row) {
        QListWidgetItem* item = tableView_->item(row);
        if (item->data(VXCollectionTableViewCell::identifierRole).toString() == identifier)
            return item;
    }
    return nullptr;
}

// The pointer's row is noted before the frame changes, while its old position can still be
// measured.
void VXAlbumPopView::setPopupHeight(double height) {
    const HeldRow held = rowUnderPointer();
    height_ = height;
    updateOriginalFrame(held);
}

void VXAlbumPopView::setPanelArea(const QRect& area) {
    area_ = area;
    updateOriginalFrame();
}

void VXAlbumPopView::updateOriginalFrame() {
    updateOriginalFrame(HeldRow());
}

// Places the panel afresh, then adjusts it around the held row if that row is still in the list.
// Without one, the computed frame is used as it is.
void VXAlbumPopView::updateOriginalFrame(const HeldRow& held) {
    // An empty area means the whole widget.
    originalFrame_ = albumPanelFrame(area_.isEmpty() ? rect() : area_, this->height(), height_);
    if (!show_) return;
    QListWidgetItem* item = itemOf(held.identifier);
    if (!item) {
        layoutPanel(1, 1);
        return;
    }
    // The row under the pointer stays there: the panel grows or shrinks around it.
    QScrollBar* bar = tableView_->verticalScrollBar();
    // Everything measured below describes the panel as it still stands, before layoutPanel moves
    // it.
    tableView_->doItemsLayout();
    const QRect rows(tableView_->viewport()->mapTo(popupView_, QPoint(0, 0)),
                     tableView_->viewport()->size());
    HeldAlbumRow row;
    row.panelTop = popupView_->y();
    row.rowsTop = rows.top();
    // QRect's bottom is its last pixel, hence the 1: in a panel 300 high whose rows end at pixel
    // 295, 4 pixels remain below them.
    row.rowsBottom = popupView_->height() - rows.bottom() - 1;
    const QListWidgetItem* last = tableView_->item(tableView_->count() - 1);
    // Item rectangles are relative to the viewport; adding the scroll value turns them into
    // content positions. A last item exists, since the held one was found.
    row.contentHeight = tableView_->visualItemRect(last).bottom() + 1 + bar->value();
    row.rowContentTop = tableView_->visualItemRect(item).top() + bar->value();
    row.rowShownTop = held.top;
    const AlbumPanelPlace place = heldAlbumPanelPlace(row, this->height(), int(height_));
    // Top before height: setTop keeps the bottom edge and so changes the height, which setHeight
    // then puts right.
    originalFrame_.setTop(place.top);
    originalFrame_.setHeight(place.height);
    layoutPanel(1, 1);
    // The scroll range depends on the panel's new height, and setValue would clamp to the old
    // range without this layout.
    tableView_->doItemsLayout();
    bar->setValue(place.scroll);
}

// An animation stopped before its end emits no finished signal, so what its handler would have
// done, clearing show_ and hiding, is done here.
void VXAlbumPopView::hideNow() {
    for (auto* animation : findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        animation->stop();
    show_ = false;
    QWidget::hide();
}

void VXAlbumPopView::resizeEvent(QResizeEvent*) {
    bgView_->setGeometry(rect());
    updateOriginalFrame();
}

bool VXAlbumPopView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bgView_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            animatePopup(false, 0.1);  // the background always closes in 0.1 s
            return true;
        }
        if (event->type() == QEvent::Paint) {
            QPainter painter(bgView_);
            // The dimming follows the animation: at a backgroundAlpha_ of 0.5 the black is drawn
            // with alpha 55.
            painter.fillRect(bgView_->rect(), QColor(0, 0, 0, int(110 * backgroundAlpha_)));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Scales the panel about the middle of its top edge, so it unrolls downwards: a 300x400 frame at
// 0.1 is 30x40 with the same top.
void VXAlbumPopView::layoutPanel(double scale, double backgroundAlpha) {
    backgroundAlpha_ = backgroundAlpha;
    const QSizeF size = QSizeF(originalFrame_.size()) * scale;
    popupView_->setGeometry(QRectF(originalFrame_.center().x() + 0.5 - size.width() / 2,
                                   originalFrame_.y(), size.width(), size.height())
                                .toRect());
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(popupView_->size())), 5, 5);
    // A mask does not follow the widget's size, so the rounded corners are cut anew at each step.
    popupView_->setMask(QRegion(path.toFillPolygon().toPolygon()));
    bgView_->update();
}

// Opening takes two stages of the given length, growing past full size and settling back, so 0.1 s
// lasts 0.2 s in all; closing takes one. Asking for the state show_ already has does nothing.
void VXAlbumPopView::animatePopup(bool show, double seconds) {
    if (show == show_) return;
    // At least 1 ms, so that a zero time still runs through the animation and its finished
    // handler.
    const int ms = std::max(1, int(seconds * 1000));
    QWidget::show();
    raise();
    auto* first = new QVariantAnimation(this);
    first->setDuration(ms);
    first->setStartValue(0.0);
    first->setEndValue(1.0);
    // Halfway through opening the scale is 0.575, and halfway through closing 0.55, with the
    // background at half strength in both.
    connect(first, &QVariantAnimation::valueChanged, this, [this, show](const QVariant& v) {
        const double t = v.toDouble();
        if (show)
            layoutPanel(0.1 + (1.05 - 0.1) * t, t);
        else
            layoutPanel(1 - (1 - 0.1) * t, 1 - t);
    });
    connect(first, &QVariantAnimation::finished, this, [this, show, ms] {
        // Hidden only now, so that the shrinking stays visible to its end.
        if (!show) QWidget::hide();
        show_ = show;
        if (!show) return;
        // Settles from 1.05 to 1, a panel 300 wide going from 315 back to 300, with the background
        // already at full strength.
        auto* second = new QVariantAnimation(this);
        second->setDuration(ms);
        second->setStartValue(1.05);
        second->setEndValue(1.0);
        connect(second, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { layoutPanel(v.toDouble(), 1); });
        second->start(QAbstractAnimation::DeleteWhenStopped);
    });
    first->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace lumvik
