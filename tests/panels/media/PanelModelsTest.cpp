// The media panels' models without a display: sticker categories, animation templates, the
// background panel's modes and the cells' sizes.

#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "lumvik/panels/media/BgPanelModel.h"
#include "lumvik/panels/media/StickerAnimModel.h"
#include "lumvik/panels/media/StickerPickerModel.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The titles are a fixed list matched to the catalogue by position, so a title's index is also the
// category index that loadCategory takes. With 16 categories and 15 titles the shorter side
// decides; inserting or reordering a title would shift every later one onto another category.
TEST(StickerPickerModel, FifteenTitlesStandForTheCataloguePositions) {
    const StickerManager catalogue = stickerCatalogue(16);
    StickerPickerModel model(catalogue);
    ASSERT_EQ(model.categoryArray().size(), 15) << "the sixteenth category is never reached";
    EXPECT_EQ(model.categoryArray().first(), QStringLiteral("منوعات"));
    EXPECT_EQ(model.categoryArray().at(1), QStringLiteral("حروف 1"));
    EXPECT_EQ(model.categoryArray().at(14), QStringLiteral("صوتيات"));

    model.loadCategory(14);  // "صوتيات": 14 % 3 = 2 stickers
    ASSERT_EQ(model.stickerList().size(), 2);
    // Names carry the category and the position in it, so s14_1 proves both that category 14 was
    // loaded and that row 1 is its second sticker.
    EXPECT_EQ(model.previewFile(1), QStringLiteral("s14_1.mp4"));
    // Each catalogue dictionary comes back wrapped in a project of its own, with the sticker as
    // the single overlay above one background, so a cell can be played like any project.
    for (const ProjectPtr& sticker : model.stickerList()) {
        EXPECT_EQ(sticker->ratioIndex, 1);
        EXPECT_EQ(sticker->overlayArray.size(), 1);
        EXPECT_EQ(sticker->bgArray.size(), 1);
    }
    // The layer handed out is the very object inside the loaded project, not a copy, so a change
    // to one shows in the other. The next check takes index 2, the first one past two stickers,
    // and gets null.
    EXPECT_EQ(model.stickerAt(0), model.stickerList().first()->overlayArray.first());
    EXPECT_EQ(model.stickerAt(2), nullptr);
}

// A title is shown only where a category backs it: three categories leave three of the titles.
TEST(StickerPickerModel, MissingCategoriesAreNotShownAndNotLoadable) {
    const StickerManager catalogue = stickerCatalogue(3);
    StickerPickerModel model(catalogue);
    EXPECT_EQ(model.categoryArray(), StickerPickerModel::allTitles().mid(0, 3));
    // Index 3 is the first without a category though it still has a title, 14 is the last title,
    // and -1 lies below the range. All three leave the list empty.
    for (int index : {3, 14, -1}) {
        model.loadCategory(index);
        EXPECT_TRUE(model.stickerList().isEmpty()) << index;
    }
    // Category 0 exists but holds 0 % 3 = 0 stickers, so this load succeeds with nothing in it,
    // and asking for the preview of row 0 must cope with the empty list.
    model.loadCategory(0);  // an empty category
    EXPECT_TRUE(model.stickerList().isEmpty());
    EXPECT_TRUE(model.previewFile(0).isEmpty());

    const StickerManager none;
    StickerPickerModel empty(none);
    EXPECT_TRUE(empty.categoryArray().isEmpty());
    empty.loadCategory(0);
    EXPECT_TRUE(empty.stickerList().isEmpty());
}

TEST(StickerPickerModel, StickerWithoutContentHasNoPreviewButCanBeChosen) {
    StickerManager catalogue;
    // Even an empty dictionary becomes a project with an overlay layer, which the next steps rely
    // on when they take first() of both lists.
    catalogue.categoryArray.append(StickerCategory{QString(), {Dictionary{}}});
    StickerPickerModel model(catalogue);
    model.loadCategory(0);
    // The pointers lead to the model's own objects, so clearing the contents here changes what
    // previewFile reads. Choosing needs only the layer, the preview also needs a content in it.
    model.stickerList().first()->overlayArray.first()->contents.clear();
    EXPECT_TRUE(model.previewFile(0).isEmpty());
    EXPECT_NE(model.stickerAt(0), nullptr);
}

// The catalogue's templates are shared pointers. Handing them out directly would let an edit of a
// chosen animation change the catalogue for all later uses.
TEST(StickerAnimModel, ListsPrivateCopiesOfTheFirstCategory) {
    const StickerAnimManager catalogue = animationCatalogue({"a.mp4", "b.mp4"});
    StickerAnimModel model(catalogue);
    model.loadStyles(0);
    ASSERT_EQ(model.styleList().size(), 2);
    EXPECT_NE(model.styleList().first(), catalogue.categories.first().templates.first());
    // Comparing the projects alone would miss a shallow copy, a new project still pointing at the
    // catalogue's layer, so the layer is compared too.
    EXPECT_NE(model.templateLayer(0),
              catalogue.categories.first().templates.first()->overlayArray.first());
    // An animation's preview is its layer's thumb, where the sticker picker takes the file from
    // the layer's content.
    EXPECT_EQ(model.previewFile(1), QStringLiteral("b.mp4"));
    EXPECT_EQ(model.templateLayer(0)->filterInfo->filterName,
              QStringLiteral("StickerAnimRightFilter"));
    // Each load copies again.
    const ProjectPtr first = model.styleList().first();
    // The variable first keeps the old project alive, so the new one cannot be given the same
    // address and the comparison below is sound.
    model.loadStyles(0);
    EXPECT_NE(model.styleList().first(), first);
}

TEST(StickerAnimModel, EmptyCatalogueAndTemplatesWithoutLayersGiveNothing) {
    const StickerAnimManager none;
    StickerAnimModel model(none);
    model.loadStyles(0);
    EXPECT_TRUE(model.styleList().isEmpty());
    EXPECT_EQ(model.templateLayer(0), nullptr);

    StickerAnimManager bare = animationCatalogue({"a.mp4"});
    // The layer is removed before the load, because the model copies its templates while loading
    // and would not see a later change here.
    bare.categories.first().templates.first()->overlayArray.clear();
    StickerAnimModel layerless(bare);
    layerless.loadStyles(0);
    // A template without a layer keeps its place in the list, so rows still match the catalogue's
    // positions. Callers must expect null from templateLayer, and the preview is empty because the
    // thumb went with the layer.
    ASSERT_EQ(layerless.styleList().size(), 1);
    EXPECT_EQ(layerless.templateLayer(0), nullptr);
    EXPECT_TRUE(layerless.previewFile(0).isEmpty());
}

TEST(BgPanelModel, CategoriesThenItemsAndBack) {
    const BGManager catalogue =
        backgroundCatalogue({{{ContentType::photo, "p1.jpg"}, {ContentType::video, "v1.mp4"}},
                             {{ContentType::video, "v2.mp4"}},
                             {}});
    BgPanelModel model(catalogue);
    ASSERT_TRUE(model.isCategory);
    // One add cell comes before the three categories, so cell i stands for category i - 1 and
    // shows that category's first item.
    EXPECT_EQ(model.count(), 4);
    EXPECT_EQ(model.cellAt(0).file, BgPanelModel::addImage);
    EXPECT_EQ(model.cellAt(1).file, QStringLiteral("p1.jpg"));
    EXPECT_EQ(model.cellAt(2).kind, ContentType::video);
    EXPECT_TRUE(model.cellAt(3).file.isEmpty()) << "a category without items shows an empty cell";

    EXPECT_EQ(model.tap(0).action, BgPanelModel::Tap::Action::openLibrary);
    EXPECT_TRUE(model.isCategory);

    // Tapping cell 1 opens category 0. The same shift holds in item mode: a back cell and two
    // items make three cells, and cell 2 is item 1.
    EXPECT_EQ(model.tap(1).action, BgPanelModel::Tap::Action::showItems);
    EXPECT_FALSE(model.isCategory);
    EXPECT_EQ(model.categoryIndex, 0);
    EXPECT_EQ(model.count(), 3);
    EXPECT_EQ(model.cellAt(0).file, BgPanelModel::backImage);
    EXPECT_EQ(model.cellAt(2).file, QStringLiteral("v1.mp4"));

    struct Case {
        bool isAdd;
    };
    // The tap result carries the panel's isAdd as it stands at that moment, so the receiver needs
    // no access to the model to tell the two uses apart.
    for (const Case c : {Case{true}, Case{false}}) {
        model.isAdd = c.isAdd;
        const BgPanelModel::Tap tap = model.tap(2);
        EXPECT_EQ(tap.action, BgPanelModel::Tap::Action::choose);
        EXPECT_EQ(tap.kind, ContentType::video);
        EXPECT_EQ(tap.file, QStringLiteral("v1.mp4"));
        EXPECT_EQ(tap.isAdd, c.isAdd);
        EXPECT_FALSE(model.isCategory) << "the panel stays in item mode";
    }

    EXPECT_EQ(model.tap(0).action, BgPanelModel::Tap::Action::showCategories);
    EXPECT_TRUE(model.isCategory);
    EXPECT_EQ(model.categoryIndex, 0);

    // The empty category: only the back item, which works.
    model.tap(3);
    // Cell 3 was category 2, which has no items. A tap past the back cell is ignored and leaves
    // the mode alone, as the tap on the back cell afterwards shows.
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.tap(1).action, BgPanelModel::Tap::Action::none);
    EXPECT_EQ(model.tap(0).action, BgPanelModel::Tap::Action::showCategories);
}

// Where the categories do not all fit, the strip's end cuts a title through its middle: a cut
// cell shows there are more.
TEST(PanelCellSizes, TheCategoryStripEndsInACutCell) {
    struct Case {
        const char* name;
        double width;
        int count;
        double least, cellWidth;
    };
    // A cell starts at the larger of the least title width and the strip cell's 2 x 36 = 72. If
    // not all fit, the number in view is lowered to the nearest half below: 980 / 150 = 6.53 gives
    // 6.5, but 1050 / 150 = 7 also gives 6.5. Lowering it can only widen cells, so titles keep
    // their room.
    const Case cases[] = {
        {"all fit", 1200, 7, 150, 150},
        {"more than half a cell shows: wider", 980, 15, 150, 980 / 6.5},  // 6.53 in view
        {"a short title in a wide cell", 1109, 13, 115, 1109 / 9.5},      // 9.64 in view
        {"a cell ends at the edge: wider", 1050, 15, 150, 1050 / 6.5},  // 7 in view
        {"a sliver shows: wider", 1060, 15, 150, 1060 / 6.5},
        {"nearly whole: wider", 1155, 15, 150, 1155 / 7.5},  // 7.7 in view
        {"titles narrower than a strip cell", 300, 15, 40, 300 / 3.5},  // 72 wide: 4.2
        {"one cell wider than the strip", 100, 15, 150, 150},
    };
    for (const Case& c : cases) {
        const QSizeF cell = StickerPickerModel::categoryCellSize(QSizeF(c.width, 36), c.count,
                                                                 c.least);
        EXPECT_DOUBLE_EQ(cell.width(), c.cellWidth) << c.name;
        EXPECT_EQ(cell.height(), 36) << c.name;
        EXPECT_GE(cell.width(), std::min(c.least, c.width)) << c.name << ": no title cut";
        const double inView = c.width / cell.width();
        // Two cases have no cut to check: all cells fit (8 places for 7 titles), or a single cell
        // is wider than the strip (100 / 150 in view).
        if (c.count > inView && inView >= 1) {
            const double part = inView - std::floor(inView);
            // A title centred in its cell is cut through its middle, however short it is.
            EXPECT_NEAR(part, 0.5, 1e-9) << c.name << ": " << inView;
        }
    }
}

TEST(PanelCellSizes, FollowTheListSizes) {
    EXPECT_DOUBLE_EQ(StickerPickerModel::gridCellSide(330), 100);
    EXPECT_EQ(StickerPickerModel::stripCellSize(40), QSizeF(80, 40));
    EXPECT_DOUBLE_EQ(StickerAnimModel::cellSide(325), 100);
    // A list too narrow for its cells gives a side of 0, never a negative size.
    EXPECT_DOUBLE_EQ(StickerPickerModel::gridCellSide(10), 0);
    // Both forms keep the width at 0.6 of the height. With false the height leads, 100 x 0.6 = 60;
    // with true the width does, 100 / 0.6 = 166.7 high.
    EXPECT_EQ(BgPanelModel::cellSize(QSizeF(800, 100), false), QSizeF(60, 100));
    EXPECT_EQ(BgPanelModel::cellSize(QSizeF(430, 900), true), QSizeF(100, 100 / 0.6));
}

}  // namespace
