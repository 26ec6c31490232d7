/*
 * Shows each gradient as a cell in a strip and reports the tapped one as a whole GradientItem.
 * Cells are made in the order of gradients_, so the strip's position is also the index into that
 * list.
 */
#include "lumvik/panels/simple/widgets/GradientView.h"

#include <QVBoxLayout>

#include "lumvik/panels/base/widgets/CellStrip.h"
#include "lumvik/panels/simple/widgets/SwatchCells.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

GradientView::GradientView(QWidget* parent)
    : GradientView(SharedManager::shared().gradient.gradientArray, parent) {}

// The panel keeps its own list, which the tap handler reads later, so it does not depend on the
// caller's argument staying alive.
GradientView::GradientView(const QList<GradientItem>& gradients, QWidget* parent)
    : BaseToolView(parent), gradients_(gradients) {
    setObjectName(QStringLiteral("gradientView"));
    strip_ = new CellStrip(swatchStrip(), this);
    strip_->setObjectName(QStringLiteral("collectionView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip_);
    connect(strip_, &CellStrip::tapped, this, [this](int index) {
        // Without a delegate the tap is dropped.
        if (delegate_ && index < gradients_.size())
            delegate_->stickerGradientChosen(gradients_[index]);
    });
    QList<QWidget*> cells;
    for (const GradientItem& item : std::as_const(gradients_)) {
        auto* cell = new GradientCell;
        cell->showGradient(item.start, item.end);
        cells.append(cell);
    }
    strip_->setCells(cells);
}

}  // namespace lumvik
