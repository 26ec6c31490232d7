/*
 * Sizes boxes and cells: 16:9 with rootHeight 100 gives d = 90 and a box of 90 x 50.625.
 */
#include "lumvik/panels/simple/RatioBox.h"

namespace lumvik {

QSizeF ratioBoxSize(double width, double height, double rootHeight) {
    if (width <= 0 || height <= 0) return {};
    const double r = width / height;
    const double d = 0.9 * rootHeight;
    if (r > 1) return {d, d / r};
    return {r * d, d};
}

// A pad list 430 wide gives (430 - 30) / 4 = 100.
double listCellSide(bool pad, double listWidth, double listHeight) {
    return pad ? (listWidth - 30) * 0.25 : listHeight;
}

}  // namespace lumvik
