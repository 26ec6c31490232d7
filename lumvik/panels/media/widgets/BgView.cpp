#include "lumvik/panels/media/widgets/BgView.h"

#include <QVBoxLayout>

#include "lumvik/panels/media/widgets/MediaCells.h"
#include "lumvik/panels/media/widgets/PreviewCollection.h"

namespace lumvik {

BgView::BgView(const BGManager& catalogue, QWidget* parent)
    : BaseToolView(parent), model_(catalogue) {
    setObjectName(QStringLiteral("BgView"));
    // The panel is one row on the desktop, so its cells take the row's height.
    collection_ = new PreviewCollection(
        PreviewCollection::Flow::row, [](QWidget* p) { return new BGItemCell(p); },
        [](QSizeF view) { return BgPanelModel::cellSize(view, false); }, this);
    collection_->setSpacing(8);
    collection_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->addWidget(collection_);
    connect(collection_, &PreviewCollection::willDisplay, this, &BgView::displayCell);
    connect(collection_, &PreviewCollection::didEndDisplaying, this,
            [](int, CollectionCell* cell) { static_cast<BGItemCell*>(cell)->clear(); });
    connect(collection_, &PreviewCollection::tapped, this, &BgView::tapped);
    reload();
}

void BgView::showEvent(QShowEvent* event) {
    BaseToolView::showEvent(event);
    reload();
}

void BgView::reload() {
    collection_->selectItem(-1);
    collection_->reload(model_.count());
}

void BgView::clearContent() {
    for (BGItemCell* cell : cellArray_) cell->clear();
    cellArray_.clear();
}

void BgView::displayCell(int item, CollectionCell* stripCell) {
    auto* cell = static_cast<BGItemCell*>(stripCell);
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
            collection_->selectItem(item);
            if (delegate) delegate->backgroundChosen(tap.kind, tap.file, tap.isAdd);
            break;
    }
}

}  // namespace lumvik
