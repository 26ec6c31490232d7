/*
 * Checks how a picker album maps cells to assets, with and without a camera cell, and how it
 * groups assets into dated sections; the last test covers the picker's wrapper around a single
 * asset. The assets exist only in memory, with no files behind them, and albums are built directly
 * from lists of them. Nothing here sorts the assets, so a test has to list them in the order a
 * fetch would give. Without sections an album is one run of cells addressed by item; after
 * reloadSections the same calls go by section and item.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "PhotoFixtures.h"
#include "lumvik/picker/VXAssetsCollection.h"
#include "platform/photos/PhotoLibrary.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// The name becomes the last part of the identifier, and the tests read it back through
// originalFilename to tell assets apart.
AssetPtr datedAsset(const QString& name, const QDateTime& created,
                    MediaType type = MediaType::image, uint32_t subtypes = 0) {
    auto asset = std::make_shared<Asset>();
    asset->localIdentifier = "/library/" + name;
    asset->creationDate = created;
    asset->mediaType = type;
    asset->mediaSubtypes = subtypes;
    return asset;
}

VXAssetsCollection albumOf(std::vector<AssetPtr> assets, bool camera = false) {
    VXAssetsCollection album;
    album.fetchResult = FetchResult<Asset>(std::move(assets));
    album.useCameraButton = camera;
    return album;
}

QStringList sectionTitles(const std::vector<DateSection>& sections) {
    QStringList out;
    for (const auto& s : sections) out << s.title;
    return out;
}

// UTC, and noon unless an hour is given, so that an hour section's title shows exactly the hour
// passed in.
QDateTime at(int y, int m, int d, int h = 12) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC);
}

}  // namespace

// The camera takes cell 0 and shifts the assets by one: with ten assets there are 11 cells, item 1
// is asset "0" and item 11 is past the end. Without it, item 10 is already past the end, while the
// negative item -3 gives the first asset.
TEST(AssetsCollection, IndexRulesCountTheCameraCell) {
    std::vector<AssetPtr> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(datedAsset(QString::number(i), at(2021, 1, 1 + i)));
    struct Case {
        bool camera;
        int items;
        int item;
        QString asset;  // "" for none
    };
    const Case cases[] = {
        {true, 11, 0, ""},   {true, 11, 1, "0"},  {true, 11, 10, "9"}, {true, 11, 11, ""},
        {false, 10, 0, "0"}, {false, 10, 9, "9"}, {false, 10, 10, ""}, {false, 10, -3, "0"},
    };
    for (const Case& c : cases) {
        const VXAssetsCollection album = albumOf(ten, c.camera);
        EXPECT_EQ(album.itemCount(0), c.items);
        EXPECT_EQ(album.sectionCount(), 1);
        const auto vx = album.getVXAsset({0, c.item});
        const AssetPtr ph = album.getPHAsset(c.item);
        // A null QString compares equal to an empty one, so a missing asset matches the "" of its
        // case.
        const QString name = ph ? ph->originalFilename() : QString();
        EXPECT_EQ(name, c.asset) << c.camera << " " << c.item;
        EXPECT_EQ(vx ? vx->phAsset->originalFilename() : QString(), c.asset);
        if (vx) {
            // An asset just taken from the album has no place in a selection yet.
            EXPECT_EQ(vx->selectedOrder, 0);
        }
    }
    // The camera cell remains when there are no assets, and the cell after it is empty.
    VXAssetsCollection empty;
    empty.useCameraButton = true;
    EXPECT_EQ(empty.itemCount(0), 1);
    EXPECT_FALSE(empty.getVXAsset({0, 1}));
}

TEST(AssetsCollection, GroupsByDayAndMonthNewestFirst) {
    // In fetch order (newest first), as the picker fetches.
    const VXAssetsCollection album =
        albumOf({datedAsset("a", at(2021, 3, 3, 18)), datedAsset("b", at(2021, 3, 3, 8)),
                 datedAsset("c", at(2021, 3, 2)), datedAsset("d", at(2021, 1, 9)),
                 datedAsset("undated", QDateTime())});
    // The titles are year, month and day run together. Assets a and b share 3 March in spite of
    // their different hours, and the undated asset gets no section under any grouping checked
    // here.
    const auto days = album.dateSections(PHFetchedResultGroupedBy::day());
    EXPECT_EQ(sectionTitles(days), QStringList({"20210303", "20210302", "20210109"}));
    ASSERT_EQ(days[0].assets.size(), 2u);
    EXPECT_EQ(days[0].assets[0].phAsset->originalFilename(), "a");  // fetch order kept
    EXPECT_EQ(days[0].assets[1].phAsset->originalFilename(), "b");
    EXPECT_EQ(sectionTitles(album.dateSections(PHFetchedResultGroupedBy::month())),
              QStringList({"202103", "202101"}));
    EXPECT_EQ(sectionTitles(album.dateSections(PHFetchedResultGroupedBy::year())),
              QStringList({"2021"}));
    // By the hour a and b part, at 18 and 08, which makes four sections.
    EXPECT_EQ(sectionTitles(album.dateSections(PHFetchedResultGroupedBy::hour())),
              QStringList({"2021030318", "2021030308", "2021030212", "2021010912"}));
}

TEST(AssetsCollection, WeeksOfTheMonthAndCustomFormats) {
    // Weeks start on Sunday in this locale: 1 May 2021 is a Saturday, its own first week.
    const VXAssetsCollection album =
        albumOf({datedAsset("a", at(2021, 5, 10)), datedAsset("b", at(2021, 5, 3)),
                 datedAsset("c", at(2021, 4, 28)), datedAsset("d", at(2021, 4, 5)),
                 datedAsset("e", at(2020, 12, 1))});
    // The last digit is the week within the month. May 2021 has only the 1st in week 1, the 2nd to
    // 8th in week 2 and the 9th to 15th in week 3, so the 10th gives 2021053. The 28th of April
    // falls in week 5.
    EXPECT_EQ(sectionTitles(album.dateSections(PHFetchedResultGroupedBy::week())),
              QStringList({"2021053", "2021052", "2021045", "2021042", "2020121"}));
    // A custom format orders its sections by their texts, not by date.
    EXPECT_EQ(sectionTitles(album.dateSections(PHFetchedResultGroupedBy::custom("MMMM yyyy"))),
              QStringList({"May 2021", "December 2020", "April 2021"}));
}

TEST(AssetsCollection, ReloadSectionsPutsTheCameraSectionFirst) {
    VXAssetsCollection album =
        albumOf({datedAsset("a", at(2021, 3, 3)), datedAsset("b", at(2021, 3, 2))}, true);
    album.reloadSections(PHFetchedResultGroupedBy::day());
    // Has to stop the test on failure, since sections is dereferenced below.
    ASSERT_TRUE(album.sections);
    EXPECT_EQ(sectionTitles(*album.sections), QStringList({"camera", "20210303", "20210302"}));
    // The camera now has a section of its own with one cell, so assets start at section 1, item 0
    // instead of being shifted by one item.
    EXPECT_EQ(album.sectionCount(), 3);
    EXPECT_EQ(album.itemCount(0), 1);
    EXPECT_FALSE(album.getVXAsset({0, 0}));  // the camera cell
    EXPECT_EQ(album.getVXAsset({1, 0})->phAsset->originalFilename(), "a");
    EXPECT_EQ(album.getVXAsset({2, 0})->phAsset->originalFilename(), "b");
    // An item past its section's end and a section past the last both give no asset.
    EXPECT_FALSE(album.getVXAsset({2, 1}));
    EXPECT_FALSE(album.getVXAsset({5, 0}));

    VXAssetsCollection none;
    none.useCameraButton = true;
    none.reloadSections(PHFetchedResultGroupedBy::day());
    // An album without assets still gets its camera section.
    EXPECT_EQ(sectionTitles(*none.sections), QStringList({"camera"}));
}

TEST(PickerAsset, KindEqualityAndMimeTypes) {
    const AssetPtr photo = datedAsset("p.jpg", at(2021, 1, 1));
    const AssetPtr movie = datedAsset("m.mov", at(2021, 1, 1), MediaType::video);
    const AssetPtr live =
        datedAsset("l.jpg", at(2021, 1, 1), MediaType::image, MediaSubtype::photoLive);
    EXPECT_EQ(VXPHAsset(photo).assetType(), VXPHAsset::AssetType::photo);
    EXPECT_EQ(VXPHAsset(movie).assetType(), VXPHAsset::AssetType::video);
    // A live photo has the image media type; only its subtype bit sets it apart.
    EXPECT_EQ(VXPHAsset(live).assetType(), VXPHAsset::AssetType::livePhoto);
    EXPECT_EQ(VXPHAsset().assetType(), VXPHAsset::AssetType::photo);

    VXPHAsset first(photo), second(photo);
    second.selectedOrder = 3;
    // Equality goes by the asset and ignores the place in the selection.
    EXPECT_TRUE(first == second);
    // Two wrappers without an asset do not count as equal.
    EXPECT_FALSE(VXPHAsset() == VXPHAsset());
    EXPECT_FALSE(VXPHAsset(photo) == VXPHAsset(movie));

    struct Case {
        std::optional<QString> url;
        std::optional<QString> mime;
    };
    // A missing suffix, an unknown one and a missing URL each give no type instead of a general
    // fallback.
    const Case cases[] = {{"/x/a.mov", "video/quicktime"}, {"/x/a.mp4", "video/mp4"},
                          {"/x/a.jpg", "image/jpeg"},      {"/x/a", std::nullopt},
                          {"/x/a.zzqq", std::nullopt},     {std::nullopt, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(VXPHAsset::MIMEType(c.url), c.mime) << c.url.value_or("none").toStdString();
    EXPECT_EQ(VXPHAsset::imageExtType("jpg"), VXPHAsset::ImageExtType::jpg);
    // The lookup by text is case-sensitive, yet imageExtension below finds png for a file named
    // x.PNG.
    EXPECT_FALSE(VXPHAsset::imageExtType("JPG"));
    EXPECT_EQ(VXPHAsset(datedAsset("x.PNG", at(2021, 1, 1))).imageExtension(),
              VXPHAsset::ImageExtType::png);
}
