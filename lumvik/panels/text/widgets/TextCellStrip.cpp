/*
 * Shows widgets made by the caller as the items of a list view, in one line or wrapped into rows.
 * The list's own selection decides which cell is chosen, and followSelection passes that on to the
 * cells. A click is reported through tapped, whereas selectCell changes the selection without a
 * signal.
 */
#include "lumvik/panels/text/widgets/TextCellStrip.h"

#include <QScrollBar>

namespace lumvik {

TextCellStrip::TextCellStrip(Flow flow, QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; }"
                       "QListWidget::item { background: transparent; border: none; }"));
    if (flow == Flow::row) {
        setFlow(QListView::LeftToRight);
        setWrapping(false);
    } else {
        setFlow(QListView::LeftToRight);
        setWrapping(true);
    }
    connect(this, &QListWidget::itemSelectionChanged, this, &TextCellStrip::followSelection);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit tapped(row(item)); });
}

void TextCellStrip::setCells(const QList<QWidget*>& cells, QSize cellSize, int spacing) {
    clear();
    // The list puts its spacing around each item, so half of it on either side adds up to the
    // distance asked for: 10 becomes 5 and 5.
    setSpacing(spacing / 2);
    for (QWidget* widget : cells) {
        auto* item = new QListWidgetItem(this);
        item->setSizeHint(cellSize);
        widget->setFixedSize(cellSize);
        setItemWidget(item, widget);
    }
}

QWidget* TextCellStrip::cell(int index) const {
    // item() is null for an index out of range, and the result is then null too.
    const QListWidgetItem* it = item(index);
    return it ? itemWidget(const_cast<QListWidgetItem*>(it)) : nullptr;
}

void TextCellStrip::selectCell(int index) {
    // The block also keeps itemSelectionChanged from reaching followSelection, so that is called
    // by hand below.
    const QSignalBlocker block(this);
    setCurrentRow(index);
    followSelection();
}

QList<int> TextCellStrip::visibleCells() const {
    QList<int> shown;
    const QRect area = viewport()->rect();
    for (int i = 0; i < count(); ++i)
        if (visualItemRect(item(i)).intersects(area)) shown.append(i);
    return shown;
}

void TextCellStrip::followSelection() {
    // Every cell is told, so the one that lost the selection is redrawn as well. Cells that are
    // not a SelectableCell are passed over.
    for (int i = 0; i < count(); ++i)
        if (auto* selectable = dynamic_cast<SelectableCell*>(cell(i)))
            selectable->setCellSelected(item(i)->isSelected());
}

}  // namespace lumvik
