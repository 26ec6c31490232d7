/*
 * Fills a grid with looping template previews and reports taps and slider moves to the delegate.
 * reloadContent loads the first category into the model and then the strip, whose display signals
 * start and stop the previews. cellArray_ remembers the cells that were given a preview, so that
 * clearContent can stop them all when the panel leaves.
 */
#include "lumvik/panels/media/widgets/StickerAnimationView.h"

#include <QSlider>
#include <QVBoxLayout>

#include "lumvik/panels/media/widgets/MediaCells.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

StickerAnimationView::StickerAnimationView(const StickerAnimManager& catalogue, QWidget* parent)
    : BaseToolView(parent), model_(catalogue) {
    setObjectName(QStringLiteral("StickerAnimationView"));
    speedSlider_ = new QSlider(Qt::Horizontal, this);
    speedSlider_->setObjectName(QStringLiteral("speedSlider"));
    // Steps 1 to 30 stand for 0.1 to 3.0 seconds, starting at 1.0; a length of zero can't be
    // chosen. The value is set before the signals are connected, so this start isn't reported.
    speedSlider_->setRange(1, 3 * sliderSteps);
    speedSlider_->setValue(sliderSteps);
    collectionItem_ = new CellStrip({.flow = CellStrip::Flow::grid,
                                     .sizer = CellStrip::squares(&StickerAnimModel::cellSide),
                                     .selectOnTap = false},
                                    this);
    collectionItem_->setCellFactory([](QWidget* p) { return new StickerAnimItemCell(p); });
    collectionItem_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(speedSlider_);
    layout->addWidget(collectionItem_, 1);

    connect(collectionItem_, &CellStrip::willDisplay, this, &StickerAnimationView::displayCell);
    connect(collectionItem_, &CellStrip::didEndDisplaying, this,
            [](int, QWidget* cell) { static_cast<StickerAnimItemCell*>(cell)->stopPreview(); });
    connect(collectionItem_, &CellStrip::tapped, this, &StickerAnimationView::choose);
    connect(speedSlider_, &QSlider::valueChanged, this, &StickerAnimationView::speedAction);
    // Sent when a dragged handle is let go; steps made with the keyboard arrive through
    // valueChanged alone.
    connect(speedSlider_, &QSlider::sliderReleased, this, [this] {
        if (StickerAnimationDelegate* delegate = delegate_.get()) delegate->animationSpeedEnded();
    });
}

// Step 7 gives about 0.69999999, not the double 0.7, so don't compare the result exactly.
double StickerAnimationView::speedValue() const {
    // The slider's single-precision value, widened.
    return double(float(speedSlider_->value()) / float(sliderSteps));
}

void StickerAnimationView::loadStyles(int index) {
    // The model goes first: the strip's count and the previews asked for in displayCell come from
    // it.
    model_.loadStyles(index);
    collectionItem_->reload(int(model_.styleList().size()));
}

void StickerAnimationView::reloadContent() {
    loadStyles(0);
}

void StickerAnimationView::clearContent() {
    for (StickerAnimItemCell* cell : cellArray_) cell->stopPreview();
    // Only the list is emptied; the cells stay with the strip.
    cellArray_.clear();
}

void StickerAnimationView::displayCell(int item, QWidget* stripCell) {
    auto* cell = static_cast<StickerAnimItemCell*>(stripCell);
    cell->showAnimation(model_.previewFile(item));
    // A cell comes into view again after scrolling, yet is listed once.
    if (!cellArray_.contains(cell)) cellArray_.append(cell);
}

void StickerAnimationView::choose(int item) {
    const MediaInfoPtr layer = model_.templateLayer(item);
    // An item without a layer leaves the selection as it was and tells the delegate nothing.
    if (!layer) return;
    collectionItem_->selectItem(item);
    if (StickerAnimationDelegate* delegate = delegate_.get())
        delegate->applyStickerAnimation(layer);
}

void StickerAnimationView::speedAction() {
    if (StickerAnimationDelegate* delegate = delegate_.get())
        delegate->animationSpeedChanged(speedValue());
}

}  // namespace lumvik
