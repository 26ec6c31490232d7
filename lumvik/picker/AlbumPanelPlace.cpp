#include "lumvik/picker/AlbumPanelPlace.h"

#include <algorithm>

namespace lumvik {

QRect albumPanelFrame(const QRect& area, int popupHeight, double height) {
    const int shown =
        std::clamp(int(height), 0, std::max(0, popupHeight - 2 * kAlbumPanelMargin));
    const int top = std::clamp(area.top() + kAlbumPanelMargin, kAlbumPanelMargin,
                               std::max(kAlbumPanelMargin, popupHeight - kAlbumPanelMargin - shown));
    return {area.left() + 10, top, std::max(0, area.width() - 20), shown};
}

AlbumPanelPlace heldAlbumPanelPlace(const HeldAlbumRow& row, int popupHeight, int wantedHeight) {
    // The row shows at top - scroll + rowsTop + rowContentTop: with it fixed, top and scroll move
    // together. The scroll cannot go below 0 (the top no higher than offset), nor past the last
    // row (the panel's bottom no lower than the rows' end).
    const int offset = row.rowShownTop - row.rowsTop - row.rowContentTop;
    const int bottomLimit = std::min(popupHeight - kAlbumPanelMargin,
                                     offset + row.rowsTop + row.contentHeight + row.rowsBottom);
    const int top = std::max({kAlbumPanelMargin, offset,
                              std::min(row.panelTop, bottomLimit - wantedHeight)});
    AlbumPanelPlace place;
    place.top = top;
    place.height = std::clamp(bottomLimit - top, 0, std::max(0, wantedHeight));
    place.scroll = top - offset;
    return place;
}

}  // namespace lumvik
