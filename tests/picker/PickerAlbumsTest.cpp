/*
 * Checks the album list's state and the grid's arithmetic without a controller or a screen. The
 * album tests hand over a list and then read the focus, the title, the popup rows, the popup
 * height or the scroll offsets. Their albums are built in memory, except where switching is
 * tested: entering an album fetches its assets, so that test uses the shared fixture library. The
 * grid test follows thumbnail request numbers from being recorded to being accepted or cancelled.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "PhotoFixtures.h"
#include "lumvik/picker/PickerAlbums.h"
#include "lumvik/picker/PickerGrid.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// The id serves as title too, and the assets are named after it: album("B", 2) holds "/B/0" and
// "/B/1". With no assets the fetch result is set but empty.
VXAssetsCollection album(const QString& id, int assets = 0) {
    auto collection = std::make_shared<AssetCollection>();
    collection->localIdentifier = id;
    collection->localizedTitle = id;
    VXAssetsCollection c(collection);
    std::vector<AssetPtr> list;
    for (int i = 0; i < assets; ++i) {
        auto a = std::make_shared<Asset>();
        a->localIdentifier = QStringLiteral("/%1/%2").arg(id).arg(i);
        list.push_back(a);
    }
    c.fetchResult = FetchResult<Asset>(list);
    return c;
}

}  // namespace

TEST(PickerAlbums, FirstAlbumIsFocusedAndStaysFocused) {
    PickerAlbums albums;
    VXPhotosPickerConfigure configuration;
    // Before an album is in focus the title comes from the localized "Camera Roll" entry, and is
    // empty once that entry is gone. A focused album's own title then takes over.
    EXPECT_EQ(albums.titleText(configuration), "Camera Roll");
    configuration.customLocalizedTitle.clear();
    EXPECT_EQ(albums.titleText(configuration), "");
    // The result is true when the first album takes the focus, and false below, when the full list
    // finds Roll already in focus.
    EXPECT_TRUE(albums.cameraRollLoaded(album("Roll", 3)));
    EXPECT_EQ(albums.titleText(configuration), "Roll");
    EXPECT_FALSE(albums.allCollectionsLoaded({album("Roll", 3), album("B", 2)}));
    EXPECT_EQ(albums.focusedCollection()->localIdentifier, "Roll");
    EXPECT_EQ(albums.popupRow(0).countText, "3");
    EXPECT_TRUE(albums.popupRow(0).checked);
    EXPECT_FALSE(albums.popupRow(1).checked);
    // The cover is the album's first asset.
    EXPECT_EQ(albums.popupRow(1).cover->localIdentifier, "/B/0");
}

TEST(PickerAlbums, PopupHeightIsFiveRowsAtMost) {
    // A row is 75 high: two rows make 150 and five make 375, where the height stops growing, so a
    // sixth has to be scrolled to.
    const std::pair<int, double> cases[] = {{0, 0}, {2, 150}, {5, 375}, {6, 375}};
    for (const auto& [count, height] : cases) {
        PickerAlbums albums;
        std::vector<VXAssetsCollection> list;
        for (int i = 0; i < count; ++i) list.push_back(album(QString::number(i)));
        albums.allCollectionsLoaded(list);
        EXPECT_EQ(albums.popupHeight(), height) << count;
    }
}

TEST(PickerAlbums, SwitchingKeepsEachAlbumsScrollOffset) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    PhotoLibrary library(fixture->roots());
    std::vector<VXAssetsCollection> list;
    for (const auto& c :
         library.fetchAssetCollections(CollectionType::album, CollectionSubtype::any).objects())
        list.push_back(VXAssetsCollection(c));
    PickerAlbums albums;
    albums.allCollectionsLoaded(list);  // 2019 focused
    // In the calls below, the offset passed in belongs to the album being left, and the one
    // returned belongs to the album being entered.
    const FetchOptions options;
    // A (2019) scrolled to 40 → B (Holiday): B starts at zero, with its assets fetched.
    EXPECT_EQ(albums.focusCollection(albums.collections()[2], QPointF(0, 40), library, options),
              QPointF(0, 0));
    EXPECT_EQ(albums.focusedIndex(), 2);
    EXPECT_EQ(albums.focusedCollection()->fetchResult->count(), 3);
    // Back to A from B scrolled to 90: A's 40 comes back, B keeps 90.
    EXPECT_EQ(albums.focusCollection(albums.collections()[0], QPointF(0, 90), library, options),
              QPointF(0, 40));
    // The offset is kept in the list's own entry, so it outlasts the loss of focus.
    EXPECT_EQ(albums.collections()[2].recentPosition, QPointF(0, 90));
}

TEST(PickerGrid, ItemEdgesCountsAndThumbnailRequests) {
    // The gaps between columns come off first and the rest is divided and rounded down: (375 - 3 *
    // 5) / 4 = 90, and (375 - 2 * 5) / 3 = 121.67, which becomes 121.
    EXPECT_EQ(gridItemEdge(375, 4, 5), 90);
    EXPECT_EQ(gridItemEdge(375, 3, 5), 121);
    // Without an album the grid still has its one section, with no items in it.
    EXPECT_EQ(gridSectionCount(std::nullopt), 1);
    EXPECT_EQ(gridItemCount(std::nullopt, 0), 0);

    ThumbnailRequests requests;
    requests.record({0, 1}, 0);  // no request made
    EXPECT_FALSE(requests.accept({0, 1}, true));
    requests.record({0, 2}, 7);
    EXPECT_TRUE(requests.accept({0, 2}, false));  // an interim picture keeps the request
    EXPECT_TRUE(requests.accept({0, 2}, true));
    EXPECT_FALSE(requests.accept({0, 2}, true));  // delivered once
    std::vector<ImageRequestID> cancelled;
    requests.record({0, 3}, 8);
    requests.endDisplaying({0, 3}, [&](ImageRequestID id) { cancelled.push_back(id); });
    EXPECT_FALSE(requests.accept({0, 3}, true));  // scrolled away: dropped
    requests.record({0, 4}, 9);
    requests.record({0, 5}, 10);
    requests.cancelAll([&](ImageRequestID id) { cancelled.push_back(id); });
    // Sorted because the order in which cancelAll hands out the numbers is not under test. 8 came
    // from the cell that scrolled away, 9 and 10 from cancelAll; 7 is absent because its final
    // delivery had already ended it.
    std::sort(cancelled.begin(), cancelled.end());
    EXPECT_EQ(cancelled, std::vector<ImageRequestID>({8, 9, 10}));
    EXPECT_FALSE(requests.request({0, 4}));
}
