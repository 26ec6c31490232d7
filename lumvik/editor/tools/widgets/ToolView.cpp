/*
 * Shows a row of tool cells in a scroll area without visible bars. setTools rebuilds the cells,
 * layoutCells places them by ToolStripLayout, and a tap goes through cellTapped to the delegate.
 * Two optional rules, given as functions, decide which cells are enabled and which one is checked.
 * The selection rule is asked again after each tap and each rebuild, and whenever refreshSelection
 * is called.
 */
#include "lumvik/editor/tools/widgets/ToolView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "lumvik/editor/tools/ToolStripLayout.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"

namespace lumvik {

ToolView::ToolView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toolView"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("toolStrip"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Wheel events over the strip arrive at the scroll area's viewport, so the filter sits there
    // and not on scroll_.
    scroll_->viewport()->installEventFilter(this);
    strip_ = new QWidget;
    strip_->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll_->setWidget(strip_);
    // The strip keeps the size that layoutCells gives it, which may be wider than the view.
    scroll_->setWidgetResizable(false);
}

void ToolView::setTools(const QStringList& titles) {
    toolArray_ = titles;
    // The tapped cell may be the one asking for new titles: old cells go after its signal.
    for (ToolViewCell* cell : std::as_const(cells_)) {
        cell->hide();
        cell->deleteLater();
    }
    cells_.clear();
    for (const QString& title : titles) {
        auto* cell = new ToolViewCell(title, strip_);
        if (enabled_) cell->setEnabled(enabled_(title));
        connect(cell, &ToolViewCell::clicked, this, [this, cell] { cellTapped(cell); });
        // A child added to a parent already on screen stays hidden until it is shown.
        cell->show();
        cells_.append(cell);
    }
    layoutCells();
    refreshSelection();
}

void ToolView::setEnabledRule(std::function<bool(const QString&)> enabled) {
    enabled_ = std::move(enabled);
    // An empty rule enables every cell.
    for (ToolViewCell* cell : cells_) cell->setEnabled(!enabled_ || enabled_(cell->title()));
}

void ToolView::setSelectionRule(std::function<QString()> selected) {
    selected_ = std::move(selected);
    refreshSelection();
}

void ToolView::refreshSelection() {
    // Without a rule the checks stay as the last tap left them.
    if (!selected_) return;
    const QString title = selected_();
    // An empty title unchecks all cells.
    for (ToolViewCell* cell : cells_) cell->setChecked(!title.isEmpty() && cell->title() == title);
}

ToolViewCell* ToolView::cell(const QString& title) const {
    for (ToolViewCell* cell : cells_)
        if (cell->title() == title) return cell;
    return nullptr;
}

void ToolView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCells();
}

void ToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) layoutCells();
}

void ToolView::layoutCells() {
    scroll_->setGeometry(rect());
    const int count = int(cells_.size());
    bEmpty_ = ToolStripLayout::sharesWidth(width(), height(), count);
    const QSizeF item = ToolStripLayout::itemSize(width(), height(), count);
    // The strip is at least as wide as the view. At 400 by 60, 7 items of 96 make it 672 wide, and
    // it scrolls.
    const int stripWidth = qMax(width(), qRound(item.width() * count));
    double x = 0;
    for (ToolViewCell* cell : cells_) {
        // Both edges are rounded from the running sum, not the width, so cells meet without gaps:
        // 3 items over 100 get edges 0, 33, 67 and 100, so widths 33, 34 and 33.
        const int left = qRound(x);
        x += item.width();
        const int right = qRound(x);
        // Right to left, the first tool sits at the strip's right end.
        cell->setGeometry(isRightToLeft() ? stripWidth - right : left, 0, right - left, height());
    }
    strip_->resize(stripWidth, height());
}

void ToolView::cellTapped(ToolViewCell* tapped) {
    // The tap checks its cell at once. The delegate may then call setTools and replace the cells;
    // tapped outlives that because old cells go by deleteLater. The last refresh works on whatever
    // cells there are by then and lets the rule overrule the tap.
    for (ToolViewCell* cell : cells_) cell->setChecked(cell == tapped);
    if (delegate_) delegate_->didSelectTool(tapped->title());
    refreshSelection();
}

bool ToolView::eventFilter(QObject* watched, QEvent* event) {
    // A plain wheel scrolls the strip sideways.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = scroll_->horizontalScrollBar();
        // One usual wheel notch of 120 moves the strip by 60 pixels, and the bar keeps the value
        // within its range.
        bar->setValue(bar->value() - step / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumvik
