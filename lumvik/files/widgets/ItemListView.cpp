#include "lumvik/files/widgets/ItemListView.h"

#include <QPainter>

#include "lumvik/files/ThumbnailCache.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/widgets/ItemCell.h"

namespace lumvik::files {

ItemListView::ItemListView(QWidget* parent) : QListView(parent) {
    setObjectName("itemList");
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    animation_.setDuration(200);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shift_ = v.toReal();
        viewport()->update();
    });
    connect(ThumbnailCache::shared(), &ThumbnailCache::thumbnailReady, viewport(),
            [this] { viewport()->update(); });
}

void ItemListView::setEditing(bool editing, bool animated) {
    if (editing == editing_) return;
    editing_ = editing;
    const qreal target = editing ? ItemCell::editShift : 0;
    animation_.stop();
    if (animated) {
        animation_.setStartValue(shift_);
        animation_.setEndValue(target);
        animation_.start();
    } else {
        shift_ = target;
        viewport()->update();
    }
}

QRect ItemListView::rowRect(int row) const {
    return visualRect(model()->index(row, 0));
}

void ItemListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    // The lines empty rows would have below the last row, 22 points in from the leading edge.
    const int rows = model() ? model()->rowCount() : 0;
    const int top = rows * ItemCell::rowHeight - verticalOffset();
    const int left = isRightToLeft() ? 0 : 22;
    QPainter p(viewport());
    for (int y = top + ItemCell::rowHeight - 1; y < viewport()->height(); y += ItemCell::rowHeight)
        if (y >= 0) p.fillRect(QRect(left, y, viewport()->width() - 22, 1), separatorGray());
}

}  // namespace lumvik::files
