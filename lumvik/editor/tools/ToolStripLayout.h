#pragma once
// The sizes of the tool bar's items: when every item fits at a width equal to the strip's height
// (strictly), the items share the width evenly; otherwise each is 1.6 heights wide and the strip
// scrolls. Pure functions; any thread.

#include <QSizeF>

namespace lumvik {

struct ToolStripLayout {
    static constexpr double scrollingItemWidthFactor = 1.6;

    // Whether count items share a strip of that size evenly (the tool bar's bEmpty).
    static bool sharesWidth(double width, double height, int count);
    static QSizeF itemSize(double width, double height, int count);
};

}  // namespace lumvik
