#pragma once
// Where the album panel stands in its popup and how far its rows are scrolled. On its own the
// panel starts at the grid and rises as far as it needs to fit; while the pointer rests on one
// of its rows, the panel grows or shrinks around that row so that the row stays under the
// pointer, and a click aimed at it still finds it. Pure arithmetic; no display needed.

#include <QRect>

namespace lumvik {

// Room kept free between the panel and the popup's edges.
inline constexpr int kAlbumPanelMargin = 8;

// The panel at rest: across area's width (less 10 each side), from area's top, moved up as far
// as needed to keep height inside a popup popupHeight tall; shorter when even that is too little.
QRect albumPanelFrame(const QRect& area, int popupHeight, double height);

// A row held under the pointer, in popup coordinates except where said.
struct HeldAlbumRow {
    int panelTop = 0;    // the panel's top now
    int rowsTop = 0;     // the rows' viewport below the panel's top
    int rowsBottom = 0;  // the panel's room below the rows' viewport
    int contentHeight = 0;  // all rows, laid out anew
    int rowContentTop = 0;  // the held row's top within them
    int rowShownTop = 0;    // where the held row was seen, which it keeps
};

struct AlbumPanelPlace {
    int top = 0;
    int height = 0;
    int scroll = 0;
};

// The panel as near its wanted height as it can be with the row where it was: its top stays,
// and moves only as far as the wanted height or the rows' scroll range require.
AlbumPanelPlace heldAlbumPanelPlace(const HeldAlbumRow& row, int popupHeight, int wantedHeight);

}  // namespace lumvik
