/*
 * Lays checkable buttons out in one row inside a scroll area and keeps at most one checked by a
 * tap. New cells, new spacing and a resize all lead to layoutCells, which derives the cell side
 * from the viewport's height.
 */
#include "lumvik/panels/simple/widgets/CellStrip.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace lumvik {

CellStrip::CellStrip(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    row_ = new QWidget;
    setWidget(row_);
}

void CellStrip::setCells(const QList<QAbstractButton*>& cells) {
    for (QAbstractButton* old : std::as_const(cells_)) {
        // Hidden at once but deleted later, so a cell can be replaced from within its own click.
        old->hide();
        old->deleteLater();
    }
    cells_ = cells;
    for (int i = 0; i < cells_.size(); ++i) {
        QAbstractButton* cell = cells_[i];
        cell->setParent(row_);
        cell->setCheckable(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setCursor(Qt::PointingHandCursor);
        connect(cell, &QAbstractButton::clicked, this, [this, i] {
            // Setting every cell also checks a tapped cell again when the click has just unchecked
            // it.
            for (int j = 0; j < cells_.size(); ++j) cells_[j]->setChecked(j == i);
            emit cellTapped(i);
        });
        // A child added to a parent already on screen stays hidden until it is shown.
        cell->show();
    }
    layoutCells();
}

void CellStrip::setSpacing(int spacing) {
    spacing_ = spacing;
    layoutCells();
}

void CellStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutCells();
}

void CellStrip::layoutCells() {
    // With a height of 76 and spacing 8 the side is 60; three cells start at 8, 76 and 144, and
    // the row ends at 212.
    const int side = qMax(0, viewport()->height() - 2 * spacing_);
    int x = spacing_;
    for (QAbstractButton* cell : std::as_const(cells_)) {
        cell->setGeometry(x, spacing_, side, side);
        x += side + spacing_;
    }
    row_->resize(qMax(viewport()->width(), x), viewport()->height());
}

void CellStrip::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    // A usual wheel notch of 120 moves the row 60 pixels; the scroll bar clamps the ends.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

}  // namespace lumvik
