/*
 * Lays cells of one size in a row or a grid and reports which of them enter and leave the
 * viewport. reload makes the cells, layoutCells places them, and updateDisplayed compares their
 * places with the viewport; showing, resizing and scrolling lead back to that comparison, while
 * hiding ends every display. displayed_ is the record that pairs each willDisplay with a later
 * didEndDisplaying. A cell's position in cells_ is its item number.
 */
#include "lumvik/panels/media/widgets/PreviewCollection.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace lumvik {

void CollectionCell::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

PreviewCollection::PreviewCollection(Flow flow, CellFactory factory, Sizer sizer, QWidget* parent)
    : QScrollArea(parent),
      flow_(flow),
      factory_(std::move(factory)),
      sizer_(std::move(sizer)),
      content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    // layoutCells sets the content's size itself, so the scroll area must not stretch it.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content_);
    content_->setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the content's background filling on.
    content_->setAutoFillBackground(false);
}

CollectionCell* PreviewCollection::cell(int item) const {
    return item >= 0 && item < count_ ? cells_[size_t(item)] : nullptr;
}

QList<int> PreviewCollection::displayedItems() const {
    QList<int> items(displayed_.begin(), displayed_.end());
    std::sort(items.begin(), items.end());
    return items;
}

void PreviewCollection::reload(int count) {
    // Comes first, while the displayed items still belong to the old count.
    endAll();
    count_ = std::max(0, count);
    // Cells are added but not removed: going from 8 items to 3 keeps 8 cells and hides the last 5
    // for later use.
    while (int(cells_.size()) < count_) {
        CollectionCell* cell = factory_(content_);
        cell->installEventFilter(this);
        cells_.push_back(cell);
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        cells_[i]->setVisible(int(i) < count_);
        cells_[i]->setSelected(int(i) == selected_);
    }
    if (selected_ >= count_) selected_ = -1;
    layoutCells();
}

void PreviewCollection::layoutCells() {
    const QSizeF view = viewport()->size();
    cellSize_ = sizer_ ? sizer_(view) : QSizeF(view.height(), view.height());
    const double w = std::max(1.0, cellSize_.width());
    const double h = std::max(1.0, cellSize_.height());
    int columns = count_;
    // The last column needs no spacing after it, so one spacing is added to the width before
    // dividing. With view 320, insets 5, spacing 5 and cells of 100 that is 315 / 105 = 3 columns;
    // at 319 only 2 fit.
    if (flow_ == Flow::grid)
        columns =
            std::max(1, int(std::floor((view.width() - 2 * insets_ + spacing_) / (w + spacing_))));
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = count_ == 0 ? 0 : (count_ + columns - 1) / std::max(1, columns);
    if (flow_ == Flow::grid)
        content_->resize(int(view.width()), int(std::ceil(2 * insets_ + rows * (h + spacing_))));
    else
        content_->resize(int(std::ceil(2 * insets_ + count_ * (w + spacing_))), int(view.height()));
    for (int i = 0; i < count_; ++i) {
        const int column = flow_ == Flow::grid ? i % columns : i;
        const int row = flow_ == Flow::grid ? i / columns : 0;
        // The mirrored position is measured from the content's width, so the content has to be
        // resized before this loop.
        double x = insets_ + column * (w + spacing_);
        // Right to left, the first item sits at the right end.
        if (isRightToLeft()) x = content_->width() - x - w;
        const double y = flow_ == Flow::grid ? insets_ + row * (h + spacing_)
                                             : std::max(0.0, (view.height() - h) / 2);
        cells_[size_t(i)]->setGeometry(QRectF(x, y, w, h).toRect());
    }
    updateDisplayed();
}

// Ends are reported before starts, and displayed_ is changed before each signal, so a slot that
// calls isDisplayed gets the new answer. While the view is hidden the new set stays empty, which
// ends whatever was displayed.
void PreviewCollection::updateDisplayed() {
    QSet<int> now;
    if (isVisible()) {
        // The shown part of the content, whichever way the scroll area lays it out.
        const QRect view(content_->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
        for (int i = 0; i < count_; ++i)
            if (cells_[size_t(i)]->geometry().intersects(view)) now.insert(i);
    }
    const QSet<int> before = displayed_;
    for (int item : before)
        if (!now.contains(item)) {
            displayed_.remove(item);
            emit didEndDisplaying(item, cells_[size_t(item)]);
        }
    QList<int> added;
    for (int item : now)
        if (!displayed_.contains(item)) added.append(item);
    // A QSet has no order; sorting makes the cells start from the lowest item.
    std::sort(added.begin(), added.end());
    for (int item : added) {
        displayed_.insert(item);
        emit willDisplay(item, cells_[size_t(item)]);
    }
}

void PreviewCollection::endAll() {
    const QList<int> items = displayedItems();
    displayed_.clear();
    for (int item : items) emit didEndDisplaying(item, cells_[size_t(item)]);
}

// An item out of range clears the selection, just as -1 does.
void PreviewCollection::selectItem(int item) {
    selected_ = item >= 0 && item < count_ ? item : -1;
    for (int i = 0; i < count_; ++i) cells_[size_t(i)]->setSelected(i == selected_);
}

void PreviewCollection::scrollToStart() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void PreviewCollection::scrollToItem(int item) {
    if (CollectionCell* target = cell(item)) ensureWidgetVisible(target, 0, 0);
}

void PreviewCollection::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutCells();
}

void PreviewCollection::scrollContentsBy(int dx, int dy) {
    // The base call moves the content first; the comparison after it needs the new position.
    QScrollArea::scrollContentsBy(dx, dy);
    updateDisplayed();
}

void PreviewCollection::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // Nothing is reported as displayed while hidden, so showing has to run the comparison again.
    layoutCells();
}

void PreviewCollection::hideEvent(QHideEvent* event) {
    QScrollArea::hideEvent(event);
    endAll();
}

bool PreviewCollection::eventFilter(QObject* watched, QEvent* event) {
    // A tap is a left release inside the cell that was pressed; dragging off the cell first
    // cancels it. The position is in the cell's own coordinates, and a release taken as a tap goes
    // no further.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && widget &&
            widget->rect().contains(mouse->position().toPoint())) {
            const auto it = std::find(cells_.begin(), cells_.end(), widget);
            if (it != cells_.end() && int(it - cells_.begin()) < count_) {
                emit tapped(int(it - cells_.begin()));
                return true;
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace lumvik
