#pragma once
// A click on a cell of a panel's strip, scrolled into view first as a user would.

#include <QTest>

#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik::testing {

// False when the strip has no such cell.
inline bool clickStripCell(CellStrip* strip, int index) {
    QWidget* cell = strip ? strip->cell(index) : nullptr;
    if (!cell) return false;
    strip->scrollToItem(index);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    return true;
}

}  // namespace lumvik::testing
