/*
 * Sizes items from the strip's size and their count: a 400 by 60 strip gives 5 items 80 each, but
 * 7 items 96 each.
 */
#include "lumvik/editor/tools/ToolStripLayout.h"

namespace lumvik {

bool ToolStripLayout::sharesWidth(double width, double height, int count) {
    // A count of 0 fails here, so itemSize never divides by it.
    return count > 0 && width > height * count;
}

QSizeF ToolStripLayout::itemSize(double width, double height, int count) {
    if (sharesWidth(width, height, count)) return {width / count, height};
    return {height * scrollingItemWidthFactor, height};
}

}  // namespace lumvik
