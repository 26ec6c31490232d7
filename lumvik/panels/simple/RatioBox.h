#pragma once
// The geometry of the simple panels' cells: the ratio panel's box and the swatch size. Pure
// functions; any thread.

#include <QSizeF>

namespace lumvik {

// The box of a width:height ratio inside a square of 0.9 x rootHeight, touching it on its longer
// side; empty for a ratio with a zero side.
QSizeF ratioBoxSize(double width, double height, double rootHeight);

// The side of a square cell of the swatch and ratio lists: four to a row of a list listWidth wide
// on a pad, one row as high as the list otherwise.
double listCellSide(bool pad, double listWidth, double listHeight);

}  // namespace lumvik
