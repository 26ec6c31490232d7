/*
 * Fills a strip with one colour cell per entry and turns a tapped position back into the colour's
 * text for the delegate. The strip, the cells and the colour list share one order, which is what
 * makes the position valid.
 */
#include "lumvik/panels/simple/widgets/ColorView.h"

#include <QVBoxLayout>

#include "lumvik/panels/base/widgets/CellStrip.h"
#include "lumvik/panels/simple/widgets/SwatchCells.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

ColorView::ColorView(QWidget* parent)
    : ColorView(SharedManager::shared().color.colorArray, parent) {}

ColorView::ColorView(const QStringList& colors, QWidget* parent)
    : BaseToolView(parent), colors_(colors) {
    setObjectName(QStringLiteral("colorView"));
    strip_ = new CellStrip(swatchStrip(), this);
    strip_->setObjectName(QStringLiteral("collectionView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip_);
    connect(strip_, &CellStrip::tapped, this, [this](int index) {
        // The delegate may be unset, in which case a tap reports nothing.
        if (delegate_ && index < colors_.size()) delegate_->stickerColorChosen(colors_[index]);
    });
    reloadCells();
}

// Each cell gets its colour before the strip takes the whole list, in the order of colors_.
void ColorView::reloadCells() {
    QList<QWidget*> cells;
    for (const QString& hex : std::as_const(colors_)) {
        auto* cell = new ColorCell;
        cell->showColor(hex);
        cells.append(cell);
    }
    strip_->setCells(cells);
}

}  // namespace lumvik
