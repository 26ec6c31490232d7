/*
 * Lays out equal cells in a scroll area and reports which of them are in view and which was
 * tapped. A change of cells, size or sizer ends in layoutCells, which places the first count_
 * cells and then has updateDisplayed compare their geometry with the viewport; scrolling goes
 * straight to updateDisplayed. displayed_ holds the indexes announced by willDisplay and not yet
 * ended, so calls that swap or recount the cells run endAll first, while those indexes still match
 * cells_. Taps arrive through the event filter that adopt installs on each cell.
 */
#include "lumvik/panels/base/widgets/CellStrip.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace lumvik {

CellStrip::CellStrip(Style style, QWidget* parent)
    : QScrollArea(parent), style_(std::move(style)), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    // layoutCells sizes the content itself; a resizable one would be stretched to the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setWidget(content_);
    content_->setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // setWidget switches this fill on, so it can be switched off only afterwards.
    content_->setAutoFillBackground(false);
}

CellStrip::Sizer CellStrip::squares(std::function<double(double width)> side) {
    return [side = std::move(side)](QSizeF viewport) {
        // A wide, low panel (the editor's at its default size) would otherwise show only the top
        // of each cell: no cell is higher than the viewport, and more of them fit in a row.
        double length = side(viewport.width());
        // With a viewport of 900 by 120 and a side of 200, cells become 120 square; a viewport
        // without height leaves the 200.
        if (viewport.height() > 0) length = std::min(length, viewport.height());
        return QSizeF(length, length);
    };
}

void CellStrip::adopt(QWidget* cell) {
    cell->setParent(content_);
    cell->setFocusPolicy(Qt::NoFocus);
    cell->setCursor(Qt::PointingHandCursor);
    cell->installEventFilter(this);
}

void CellStrip::setCells(const QList<QWidget*>& cells) {
    endAll();
    // Deletion waits for the event loop, since a cell may be replaced from within its own tap. The
    // old widgets all go, so the new list must not contain any of them.
    for (QWidget* old : cells_) {
        old->hide();
        old->deleteLater();
    }
    cells_.assign(cells.begin(), cells.end());
    count_ = int(cells_.size());
    selected_ = -1;
    for (QWidget* cell : cells_) {
        adopt(cell);
        cell->show();
    }
    showSelection();
    layoutCells();
}

void CellStrip::setCells(const QList<QWidget*>& cells, QSizeF cellSize) {
    style_.sizer = [cellSize](QSizeF) { return cellSize; };
    setCells(cells);
}

void CellStrip::reload(int count) {
    endAll();
    // The pool grows but does not shrink: reload(8) followed by reload(3) hides five cells and
    // keeps them for the next reload. Without a factory the count is held to the cells already
    // there.
    while (factory_ && int(cells_.size()) < count) {
        QWidget* cell = factory_(content_);
        adopt(cell);
        cells_.push_back(cell);
    }
    count_ = std::clamp(count, 0, int(cells_.size()));
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i]->setVisible(int(i) < count_);
    if (selected_ >= count_) selected_ = -1;
    showSelection();
    layoutCells();
}

QWidget* CellStrip::cell(int index) const {
    return index >= 0 && index < count_ ? cells_[size_t(index)] : nullptr;
}

QList<QWidget*> CellStrip::cells() const {
    return QList<QWidget*>(cells_.begin(), cells_.begin() + count_);
}

void CellStrip::setSizer(Sizer sizer) {
    style_.sizer = std::move(sizer);
    layoutCells();
}

QList<int> CellStrip::displayedItems() const {
    QList<int> items(displayed_.begin(), displayed_.end());
    std::sort(items.begin(), items.end());
    return items;
}

void CellStrip::selectItem(int index) {
    selected_ = index >= 0 && index < count_ ? index : -1;
    showSelection();
}

void CellStrip::showSelection() {
    for (int i = 0; i < count_; ++i) {
        QWidget* cell = cells_[size_t(i)];
        const bool selected = i == selected_;
        if (auto* selectable = dynamic_cast<SelectableCell*>(cell))
            selectable->setCellSelected(selected);
        else if (auto* button = qobject_cast<QAbstractButton*>(cell)) {
            // setChecked does nothing on a button that is not checkable.
            button->setCheckable(true);
            button->setChecked(selected);
        }
    }
}

void CellStrip::scrollToStart() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CellStrip::scrollToItem(int index) {
    if (QWidget* target = cell(index)) ensureWidgetVisible(target, 0, 0);
}

void CellStrip::layoutCells() {
    const QSizeF view = viewport()->size();
    const double insets = style_.insets, spacing = style_.spacing;
    const double side = std::max(0.0, view.height() - 2 * insets);
    cellSize_ = style_.sizer ? style_.sizer(view) : QSizeF(side, side);
    // A floor of 1 keeps the column count finite when the sizer gives zero and the spacing is 0.
    const double w = std::max(1.0, cellSize_.width());
    const double h = std::max(1.0, cellSize_.height());
    const bool grid = style_.flow == Flow::grid;
    // The last column needs no gap after it, hence the added spacing: 320 wide with insets and
    // spacing of 5 and cells of 100 gives 315 / 105 = 3 columns, and 7 cells then take 3 rows.
    const int columns =
        grid ? std::max(1, int(std::floor((view.width() - 2 * insets + spacing) / (w + spacing))))
             : std::max(1, count_);
    const int rows = count_ == 0 ? 0 : (count_ + columns - 1) / columns;
    if (grid)
        content_->resize(int(view.width()), int(std::ceil(2 * insets + rows * (h + spacing))));
    else
        content_->resize(
            std::max(int(view.width()), int(std::ceil(2 * insets + count_ * (w + spacing)))),
            int(view.height()));
    for (int i = 0; i < count_; ++i) {
        const int column = i % columns;
        double x = insets + column * (w + spacing);
        // Mirrored within the content: at a width of 320, a cell of 100 at x = 5 moves to 215.
        if (isRightToLeft()) x = content_->width() - x - w;
        const double y = grid ? insets + (i / columns) * (h + spacing)
                              : std::max(0.0, (view.height() - h) / 2);
        cells_[size_t(i)]->setGeometry(QRectF(x, y, w, h).toRect());
    }
    updateDisplayed();
}

void CellStrip::updateDisplayed() {
    QSet<int> now;
    if (isVisible()) {
        // The shown part of the content, whichever way the scroll area lays it out.
        const QRect view(content_->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
        for (int i = 0; i < count_; ++i)
            if (cells_[size_t(i)]->geometry().intersects(view)) now.insert(i);
    }
    // A copy is walked because the loop removes from displayed_. Each index is removed or added
    // before its signal, so a slot asking isDisplayed gets the new state, and departures are
    // reported before arrivals.
    const QSet<int> before = displayed_;
    for (int item : before)
        if (!now.contains(item)) {
            displayed_.remove(item);
            emit didEndDisplaying(item, cells_[size_t(item)]);
        }
    QList<int> added;
    for (int item : now)
        if (!displayed_.contains(item)) added.append(item);
    std::sort(added.begin(), added.end());
    for (int item : added) {
        displayed_.insert(item);
        emit willDisplay(item, cells_[size_t(item)]);
    }
}

void CellStrip::endAll() {
    const QList<int> items = displayedItems();
    displayed_.clear();
    for (int item : items) emit didEndDisplaying(item, cells_[size_t(item)]);
}

void CellStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutCells();
}

void CellStrip::scrollContentsBy(int dx, int dy) {
    // The base call moves the content, whose position updateDisplayed reads.
    QScrollArea::scrollContentsBy(dx, dy);
    updateDisplayed();
}

void CellStrip::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // Nothing counts as displayed while the strip is hidden, so the cells in view are announced
    // here.
    layoutCells();
}

void CellStrip::hideEvent(QHideEvent* event) {
    QScrollArea::hideEvent(event);
    endAll();
}

void CellStrip::wheelEvent(QWheelEvent* event) {
    if (style_.flow == Flow::grid) return QScrollArea::wheelEvent(event);
    const QPoint delta = event->angleDelta();
    // A usual notch of 120 moves the row by 60; a sideways delta takes precedence over a vertical
    // one.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    const int before = horizontalScrollBar()->value();
    horizontalScrollBar()->setValue(before - step / 2);
    // A turn of the wheel that moves nothing here goes on to what holds the strip (a panel
    // scrolling in a short editor).
    if (horizontalScrollBar()->value() == before && delta.x() == 0) {
        event->ignore();
        return;
    }
    event->accept();
}

bool CellStrip::eventFilter(QObject* watched, QEvent* event) {
    const auto shown = cells_.begin() + count_;
    const auto it = std::find(cells_.begin(), shown, watched);
    // Anything else goes to QScrollArea, which watches the content for resizes to keep its scroll
    // bars right. Cells kept hidden for reuse are not matched.
    if (it == shown) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press is the strip's, so that its release comes back here as a tap, whatever
            // the cell would make of it.
            event->accept();
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int index = int(it - cells_.begin());
            // The pressed cell receives the release even when the pointer has left it, so the
            // position is checked: dragging off a cell cancels the tap.
            if (mouse->button() == Qt::LeftButton &&
                (*it)->rect().contains(mouse->position().toPoint())) {
                if (style_.selectOnTap) selectItem(index);
                emit tapped(index);
            }
            return true;
        }
        default:
            return QScrollArea::eventFilter(watched, event);
    }
}

}  // namespace lumvik
