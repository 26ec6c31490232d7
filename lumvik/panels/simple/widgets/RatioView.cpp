/*
 * Draws each catalogue entry as a ratio box over its title and reports a tapped entry by position.
 * The cell splits its height into a box area and a title band, and both painting and box placement
 * start from that split. Entries that are not usable still get a cell, so positions match the
 * catalogue.
 */
#include "lumvik/panels/simple/widgets/RatioView.h"

#include <QPainter>
#include <QVBoxLayout>

#include "lumvik/panels/simple/RatioBox.h"
#include "lumvik/panels/base/widgets/CellStrip.h"
#include "lumvik/panels/simple/widgets/SwatchCells.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

RatioCell::RatioCell(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("RatioCell"));
}

void RatioCell::setRatioInfo(const RatioInfo& info) {
    ratioInfo_ = info;
    setText(info.title);
    setAccessibleName(info.title);
    // Asked for explicitly because a new ratio with the same title would not cause a repaint
    // through setText.
    update();
}

QRectF RatioCell::rootRect() const {
    // A cell 100 high gives 24 to the title and 76 to the box; below a height of 50 the title
    // keeps its minimum of 12.
    const double titleHeight = qMax(12.0, height() * 0.24);
    return QRectF(0, 0, width(), height() - titleHeight);
}

// Centres the box in the root area. For 1:1 in a 100 x 100 cell the side is 0.9 x 76 = 68.4,
// placed at 15.8, 3.8. Before setRatioInfo the result is empty.
QRectF RatioCell::ratioBox() const {
    if (!ratioInfo_) return {};
    const QRectF root = rootRect();
    const QSizeF size = ratioBoxSize(ratioInfo_->width, ratioInfo_->height, root.height());
    return QRectF(root.center().x() - size.width() / 2, root.center().y() - size.height() / 2,
                  size.width(), size.height());
}

void RatioCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = cellBorder(isChecked());
    if (ratioInfo_ && ratioInfo_->usable()) {
        painter.setPen(QPen(colour, 3));
        painter.setBrush(Qt::NoBrush);
        // Half of the 3 pixel pen is taken off each side, which keeps the stroke inside the box.
        painter.drawRoundedRect(ratioBox().adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
    }
    QFont font = painter.font();
    font.setPixelSize(qMax(9, int(height() * 0.16)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(0, rootRect().bottom(), width(), height() - rootRect().height()),
                     Qt::AlignCenter, text());
}

RatioView::RatioView(QWidget* parent)
    : RatioView(SharedManager::shared().ratio.ratioArray, parent) {}

RatioView::RatioView(const QList<RatioInfo>& ratios, QWidget* parent) : BaseToolView(parent) {
    setObjectName(QStringLiteral("ratioView"));
    strip_ = new CellStrip(swatchStrip(4), this);
    strip_->setObjectName(QStringLiteral("collectionView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip_);
    // The flags are copied into the tap handler because the ratios argument is not kept by the
    // panel.
    QList<bool> usable;
    QList<QWidget*> cells;
    for (const RatioInfo& info : ratios) {
        auto* cell = new RatioCell;
        cell->setRatioInfo(info);
        // An entry of the catalogue that is no ratio keeps its place, greyed and refusing taps.
        cell->setEnabled(info.usable());
        usable.append(info.usable());
        cells.append(cell);
    }
    connect(strip_, &CellStrip::tapped, this, [this, usable](int index) {
        if (delegate_ && index >= 0 && index < usable.size() && usable[index])
            delegate_->ratioChosen(index);
    });
    strip_->setCells(cells);
}

}  // namespace lumvik
