/*
 * Keeps the visual state that the row delegate reads while painting: edit shift, checkmark
 * progress and the keyboard's row. Two animations change that state over time, and their ticks
 * only ask the viewport to repaint; rows are never laid out again for them. A finished thumbnail
 * triggers the same repaint. Below the real rows the view draws separators itself, relying on the
 * delegate's fixed row height.
 */
#include "lumvik/files/widgets/ItemListView.h"

#include <QKeyEvent>
#include <QPainter>

#include "lumvik/files/ThumbnailCache.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/widgets/ItemCell.h"

namespace lumvik::files {

ItemListView::ItemListView(QWidget* parent) : QListView(parent) {
    setObjectName("itemList");
    // Lets the view measure one row and use its size for the rest, so rows must not differ in
    // height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // Rows take the viewport's width: nothing is ever wider than the list.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    animation_.setDuration(200);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shift_ = v.toReal();
        viewport()->update();
    });
    checkAnimation_.setDuration(200);
    checkAnimation_.setStartValue(0.0);
    checkAnimation_.setEndValue(1.0);
    connect(&checkAnimation_, &QVariantAnimation::valueChanged, viewport(),
            [this] { viewport()->update(); });
    connect(ThumbnailCache::shared(), &ThumbnailCache::thumbnailReady, viewport(),
            [this] { viewport()->update(); });
}

void ItemListView::setEditing(bool editing, bool animated) {
    if (editing == editing_) return;
    editing_ = editing;
    const qreal target = editing ? ItemCell::editShift : 0;
    animation_.stop();
    if (animated) {
        // Starts from the current shift, not from an end point: leaving edit mode when the shift
        // is 20 runs from 20 to 0 without a jump.
        animation_.setStartValue(shift_);
        animation_.setEndValue(target);
        animation_.start();
    } else {
        shift_ = target;
        viewport()->update();
    }
}

// One row is animated at a time; starting another makes the previous one show its complete check
// at once.
void ItemListView::animateCheck(int row) {
    checkAnimation_.stop();
    checkRow_ = row;
    checkAnimation_.start();
}

qreal ItemListView::checkProgress(int row) const {
    // Rows that aren't being animated count as fully drawn.
    if (row != checkRow_ || checkAnimation_.state() != QAbstractAnimation::Running) return 1;
    return checkAnimation_.currentValue().toReal();
}

int ItemListView::highlightedRow() const {
    return hasFocus() && currentIndex().isValid() ? currentIndex().row() : -1;
}

void ItemListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        // Handled here and not passed on, so the base class doesn't act on the same key press.
        emit rowActivated(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

// A model must be set before this is called.
QRect ItemListView::rowRect(int row) const {
    return visualRect(model()->index(row, 0));
}

void ItemListView::paintEvent(QPaintEvent* event) {
    // The base class paints first and finishes with its own painter before a second one opens on
    // the viewport.
    QListView::paintEvent(event);
    // The lines empty rows would have below the last row, 22 points in from the leading edge.
    const int rows = model() ? model()->rowCount() : 0;
    // With 3 rows and no scrolling, top is 192 and the first line lies at 255, the last pixel row
    // of the first empty row.
    const int top = rows * ItemCell::rowHeight - verticalOffset();
    const int left = isRightToLeft() ? 0 : 22;
    QPainter p(viewport());
    for (int y = top + ItemCell::rowHeight - 1; y < viewport()->height(); y += ItemCell::rowHeight)
        if (y >= 0) p.fillRect(QRect(left, y, viewport()->width() - 22, 1), separatorGray());
}

}  // namespace lumvik::files
