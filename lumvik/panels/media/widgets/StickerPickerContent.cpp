/*
 * Builds the category strip over the preview grid and passes work between them, the model and the
 * delegate. A strip tap selects a title and queues a category load; the load refills the model,
 * then reloads the grid. The grid asks for a preview as it displays a cell, and a grid tap looks
 * the sticker up in the model by its position. Grid positions therefore mean something only while
 * the grid matches the model's current list.
 */
#include "lumvik/panels/media/widgets/StickerPickerContent.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "lumvik/global/InterfaceText.h"
#include "lumvik/panels/base/widgets/CellStrip.h"
#include "lumvik/panels/media/widgets/MediaCells.h"

namespace lumvik {

StickerPickerContent::StickerPickerContent(const StickerManager& catalogue, bool stopOnLoad,
                                           QWidget* parent)
    : QWidget(parent), model_(catalogue), stopOnLoad_(stopOnLoad) {
    QStringList titles;
    for (const QString& category : model_.categoryArray()) titles << catalogueText(category);
    // Each title takes the room it needs: the cells are as wide as the widest title.
    const int titleWidth = StickerCateCell::widthFor(titles);
    const int count = int(titles.size());
    // The sizer is kept by the strip and called after the constructor has returned, so it captures
    // the title width and the count by value.
    collectionCategory_ =
        new CellStrip({.sizer =
                           [titleWidth, count](QSizeF view) {
                               return StickerPickerModel::categoryCellSize(view, count,
                                                                           titleWidth);
                           },
                       .spacing = 0,
                       .insets = 0,
                       .selectOnTap = false},
                      this);
    collectionCategory_->setCellFactory([](QWidget* p) { return new StickerCateCell(p); });
    collectionCategory_->setFixedHeight(36);
    collection_ = new CellStrip({.flow = CellStrip::Flow::grid,
                                 .sizer = CellStrip::squares(&StickerPickerModel::gridCellSide),
                                 .selectOnTap = false},
                                this);
    collection_->setCellFactory([](QWidget* p) { return new StickerCell(p); });
    collection_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(collectionCategory_);
    layout->addWidget(collection_, 1);

    // The reload comes before the loop, which asks the strip for its cells and sets their text by
    // position.
    collectionCategory_->reload(int(model_.categoryArray().size()));
    for (int i = 0; i < model_.categoryArray().size(); ++i)
        static_cast<StickerCateCell*>(collectionCategory_->cell(i))->setText(titles.at(i));
    // The strip is built with selectOnTap off, so the handler has to select the title itself.
    connect(collectionCategory_, &CellStrip::tapped, this, [this](int item) {
        collectionCategory_->selectItem(item);
        loadCategory(item);
    });
    connect(collection_, &CellStrip::willDisplay, this, &StickerPickerContent::displayCell);
    connect(collection_, &CellStrip::didEndDisplaying, this,
            [](int, QWidget* cell) { static_cast<StickerCell*>(cell)->stopPreview(); });
    connect(collection_, &CellStrip::tapped, this, &StickerPickerContent::choose);
}

void StickerPickerContent::loadCategory(int index) {
    // Stopped here, at the call, and not in the queued part: the old previews are quiet before the
    // model starts to change.
    if (stopOnLoad_) stopAllPreviews();
    QPointer<StickerPickerContent> self(this);
    // Calls made within one event run in order, so the last category asked for is the one left in
    // the grid.
    QTimer::singleShot(0, this, [self, index] {
        if (!self) return;
        // The model is filled first, since the grid's count is read from it.
        self->model_.loadCategory(index);
        self->collection_->reload(int(self->model_.stickerList().size()));
    });
}

void StickerPickerContent::selectCategory(int index) {
    collectionCategory_->selectItem(index);
    collectionCategory_->scrollToStart();
}

void StickerPickerContent::stopAllPreviews() {
    // Stopping a cell does not remove it from the list, so the list is emptied afterwards; a cell
    // is listed again when it is next displayed.
    for (StickerCell* cell : cellArray_) cell->stopPreview();
    cellArray_.clear();
}

void StickerPickerContent::displayCell(int item, QWidget* stripCell) {
    auto* cell = static_cast<StickerCell*>(stripCell);
    const QString file = model_.previewFile(item);
    if (!file.isEmpty()) {
        // Started after the current event, and only if the cell still shows that item.
        QPointer<StickerCell> target(cell);
        QPointer<CellStrip> grid(collection_);
        // By the time this runs the cell may be gone, scrolled away or showing another item, in
        // which case starting the file would put the wrong movie in it.
        QTimer::singleShot(0, this, [target, grid, item, file] {
            if (target && grid && grid->isDisplayed(item) && grid->cell(item) == target)
                target->playPreview(file);
        });
    }
    // A cell displayed again for another item is listed once, and one without a preview file is
    // listed too.
    if (!cellArray_.contains(cell)) cellArray_.append(cell);
}

// The delegate hears of the sticker before chosen is emitted, so a listener that closes the screen
// does so after the hand-over. A position without a sticker reports nothing.
void StickerPickerContent::choose(int item) {
    const MediaInfoPtr sticker = model_.stickerAt(item);
    if (!sticker) return;
    if (StickerDelegate* delegate = delegate_.get()) delegate->stickerChosen(sticker);
    emit chosen(item);
}

}  // namespace lumvik
