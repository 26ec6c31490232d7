/*
 * Fills a one-row strip from the background model. The strip reports a cell coming into view,
 * which is then given its item, and a cell leaving view, which is cleared, so off-screen cells
 * hold no image or movie. A tap goes to the model first, and its answer decides whether the strip
 * is refilled or the delegate is told.
 */
#include "lumvik/panels/media/widgets/BgView.h"

#include <QVBoxLayout>

#include "lumvik/panels/media/widgets/MediaCells.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

BgView::BgView(const BGManager& catalogue, QWidget* parent)
    : BaseToolView(parent), model_(catalogue) {
    setObjectName(QStringLiteral("BgView"));
    // The panel is one row on the desktop, so its cells take the row's height.
    collection_ = new CellStrip(
        {.sizer = [](QSizeF view) { return BgPanelModel::cellSize(view, false); },
         .spacing = 8,
         .selectOnTap = false},
        this);
    collection_->setCellFactory([](QWidget* p) { return new BGItemCell(p); });
    collection_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->addWidget(collection_);
    connect(collection_, &CellStrip::willDisplay, this, &BgView::displayCell);
    // The cast holds because the cell factory above makes nothing but BGItemCell.
    connect(collection_, &CellStrip::didEndDisplaying, this,
            [](int, QWidget* cell) { static_cast<BGItemCell*>(cell)->clear(); });
    connect(collection_, &CellStrip::tapped, this, &BgView::tapped);
    reload();
}

void BgView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    reload();
}

void BgView::reload() {
    // The selection is an index, which may mean another item once the list changes, so it is
    // dropped first.
    collection_->selectItem(-1);
    collection_->reload(model_.count());
}

void BgView::clearContent() {
    for (BGItemCell* cell : cellArray_) cell->clear();
    cellArray_.clear();
}

void BgView::displayCell(int item, QWidget* stripCell) {
    auto* cell = static_cast<BGItemCell*>(stripCell);
    // The strip may hand over the same cell for another item, so each cell is listed once for
    // clearContent.
    if (!cellArray_.contains(cell)) cellArray_.append(cell);
    const BgPanelModel::Cell shown = model_.cellAt(item);
    cell->showItem(shown.kind, shown.file);
}

void BgView::tapped(int item) {
    const BgPanelModel::Tap tap = model_.tap(item);
    BgViewDelegate* delegate = delegate_.get();
    switch (tap.action) {
        case BgPanelModel::Tap::Action::none:
            break;
        case BgPanelModel::Tap::Action::openLibrary:
            if (delegate) delegate->addBackgroundFromLibrary();
            break;
        case BgPanelModel::Tap::Action::showItems:
        case BgPanelModel::Tap::Action::showCategories:
            collection_->scrollToStart();
            reload();
            break;
        case BgPanelModel::Tap::Action::choose:
            // Marked before the delegate is told, since its answer may close the panel.
            collection_->selectItem(item);
            if (delegate) delegate->backgroundChosen(tap.kind, tap.file, tap.isAdd);
            break;
    }
}

}  // namespace lumvik
