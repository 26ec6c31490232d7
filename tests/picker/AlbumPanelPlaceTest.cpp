#include <gtest/gtest.h>

#include "lumvik/picker/AlbumPanelPlace.h"

using namespace lumvik;

// A popup 400 tall; a panel at 58 with its rows 4 below its top and 4 above its bottom.
TEST(AlbumPanelPlace, TheHeldRowKeepsItsPlaceAsThePanelGrowsOrShrinks) {
    struct Case {
        const char* name;
        int contentHeight, rowContentTop, rowShownTop, wanted;
        AlbumPanelPlace expected;
    };
    const Case cases[] = {
        // Scrolled by 8, the album comes after the row: room below for all but 8 of it, and the
        // top rises by the scroll only, which runs out.
        {"after the row", 375, 150, 58 + 4 + 142, 375, {50, 342, 0}},
        // The album comes before the row: the panel keeps its bottom and rises as far as the
        // popup lets it, its rows scrolled to match.
        {"before the row", 375, 225, 58 + 4 + 142, 375, {8, 350, 33}},
        // Nothing came: the panel stays as it is.
        {"nothing came", 300, 150, 58 + 4 + 150, 300, {58, 300, 0}},
        // An album went before the row: the panel's top comes down by a row, the rows end
        // where they ended.
        {"one went before", 225, 75, 58 + 4 + 150, 225, {133, 225, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldAlbumRow row;
        row.panelTop = 58;
        row.rowsTop = 4;
        row.rowsBottom = 4;
        row.contentHeight = c.contentHeight;
        row.rowContentTop = c.rowContentTop;
        row.rowShownTop = c.rowShownTop;
        const AlbumPanelPlace place = heldAlbumPanelPlace(row, 400, c.wanted);
        EXPECT_EQ(place.top, c.expected.top);
        EXPECT_EQ(place.height, c.expected.height);
        EXPECT_EQ(place.scroll, c.expected.scroll);
        // Wherever the panel goes, the row shows where it was, within the popup.
        EXPECT_EQ(place.top + row.rowsTop + c.rowContentTop - place.scroll, c.rowShownTop);
        EXPECT_GE(place.top, kAlbumPanelMargin);
        EXPECT_LE(place.top + place.height, 400 - kAlbumPanelMargin);
    }
}
