// The tool bar's titles for every kind and selection, and the strip's item sizes.

#include <gtest/gtest.h>

#include "ToolLayers.h"
#include "lumvik/editor/tools/ToolStripLayout.h"
#include "lumvik/editor/tools/ToolTable.h"
#include "lumvik/panels/base/PanelRequest.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Expected in two cases: for no kind, whatever is selected, and for a selected text, whose own
// tools are in its panel.
const QStringList none{"Text", "Sticker", "Media", "Ratio", "Music"};

// One case of the table: the kind and selection given to toolBarFor, and the three answers
// expected from it.
struct Row {
    const char* name;
    ToolType kind;
    // A function and not a layer, so each layer is made when its row runs.
    std::function<BaseInfoPtr()> selection;
    // No value means that the choice has no titles to set, and the bar then keeps those it shows.
    // That differs from an empty list, which would clear it.
    std::optional<QStringList> titles;
    bool closes;
    bool opensText = false;
};

// Changes the given layer itself and hands it back for use inside an expression. The layer needs a
// chosen content, so it cannot have been made with 0 contents.
MediaInfoPtr muted(MediaInfoPtr layer) {
    layer->selContentInfo->mute = true;
    return layer;
}

// For photos and videos the room decides about Add Mask: 1 content of 2 offers it, 2 of 2 does
// not. A video with room has no Trim, while one at its limit of 1 gets it. Rows without a
// selection show that a null layer is accepted for each kind that has such a row.
TEST(ToolTable, TitlesByKindAndSelection) {
    const std::vector<Row> rows{
        {"none", ToolType::none, [] { return stickerLayer(); }, none, true},
        {"bg", ToolType::bg, [] { return mediaLayer(MediaType::bg, ContentType::photo); },
         QStringList{"Background", "Sound On", "Delete"}, true},
        {"bg muted", ToolType::bg,
         [] { return muted(mediaLayer(MediaType::bg, ContentType::video)); },
         QStringList{"Background", "Sound Off", "Delete"}, true},
        {"bg without content", ToolType::bg,
         [] { return mediaLayer(MediaType::bg, ContentType::photo, 0); }, std::nullopt, true},
        {"bg without selection", ToolType::bg, [] { return nullptr; }, std::nullopt, true},
        {"text", ToolType::text, [] { return textLayer(); }, none, false, true},
        {"text kind, sticker selected", ToolType::text, [] { return stickerLayer(); }, std::nullopt,
         true},
        {"photo at its limit", ToolType::mask_photo,
         [] { return mediaLayer(MediaType::overlay, ContentType::photo, 2, 2); },
         QStringList{"Replace", "Opacity"}, false},
        {"photo with room", ToolType::mask_photo,
         [] { return mediaLayer(MediaType::mask, ContentType::photo, 1, 2); },
         QStringList{"Add Mask", "Replace", "Opacity"}, false},
        {"photo without selection", ToolType::mask_photo, [] { return nullptr; },
         QStringList{"Replace", "Opacity"}, false},
        {"video with room", ToolType::mask_video,
         [] { return mediaLayer(MediaType::margin, ContentType::video, 1, 3); },
         QStringList{"Add Mask", "Replace", "Sound On", "Opacity"}, false},
        {"video at its limit, muted", ToolType::mask_video,
         [] { return muted(mediaLayer(MediaType::overlay, ContentType::video, 1, 1)); },
         QStringList{"Replace", "Trim", "Sound Off", "Opacity"}, false},
        {"video without selection", ToolType::mask_video, [] { return nullptr; }, std::nullopt,
         false},
        {"black sticker", ToolType::sticker, [] { return stickerLayer("StickerBlackFilter"); },
         QStringList{"Color", "Sticker Gradient", "Scale", "Opacity"}, true},
        {"animated sticker", ToolType::sticker, [] { return stickerLayer("StickerAnimFilter"); },
         QStringList{"StickerAnim", "Opacity"}, true},
        {"gradient sticker", ToolType::sticker,
         [] { return stickerLayer("StickerGradientFilter"); },
         QStringList{"StickerAnim", "Opacity"}, true},
        // Drawn as they are, as the user's own photos and movies added through Media: the
        // animations would key their dark parts away. A movie has a template movie's tools.
        {"user's movie", ToolType::sticker, [] { return stickerLayer("StickerNormalFilter"); },
         QStringList{"Trim", "Sound On", "Opacity"}, true},
        {"user's movie chosen on the timeline, muted", ToolType::sticker,
         [] {
             // The first content is muted before the choice moves to a new one, so Sound Off can
             // come only from the layer's own content.
             MediaInfoPtr layer = muted(stickerLayer("StickerNormalFilter"));
             layer->selContentInfo = ContentInfo::init();  // the item's own empty choice
             return layer;
         },
         QStringList{"Trim", "Sound Off", "Opacity"}, true},
        {"user's photo", ToolType::sticker,
         [] {
             // The same effect as the user's movie but with a photo as content, so the content's
             // type alone takes away Trim and the sound.
             MediaInfoPtr layer = mediaLayer(MediaType::sticker, ContentType::photo);
             layer->setFilter(QStringLiteral("StickerNormalFilter"));
             return layer;
         },
         QStringList{"Opacity"}, true},
        {"white sticker", ToolType::sticker, [] { return stickerLayer("StickerWhiteFilter"); },
         QStringList{"Opacity"}, true},
        {"movie without effects", ToolType::sticker, [] { return stickerLayer(); },
         QStringList{"Trim", "Sound On", "Opacity"}, true},
        {"sticker kind, text selected", ToolType::sticker, [] { return textLayer(); }, std::nullopt,
         true},
        {"music", ToolType::music, [] { return nullptr; },
         QStringList{"Volume", "Music Trim", "Delete"}, true},
        {"picker", ToolType::picker, [] { return nullptr; }, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh layer per row, so the muting in one row cannot reach another. Some rows return
        // null here, which toolBarFor has to take.
        const ToolBarChoice choice = toolBarFor(row.kind, row.selection());
        EXPECT_EQ(choice.titles, row.titles);
        EXPECT_EQ(choice.closesPanel, row.closes);
        EXPECT_EQ(choice.opensTextPanel, row.opensText);
    }
}

// The effect decides, and not the content: a sticker without an effect and a video overlay are
// both refused. The panel follows the same rule, so it cannot serve a sticker whose tool is not
// offered, and without a layer it serves nothing.
TEST(ToolTable, OnlyStickersDrawnOnBlackTakeAnAnimationAndItsPanel) {
    EXPECT_TRUE(takesStickerAnimation(*stickerLayer("StickerBlackFilter")));
    EXPECT_TRUE(takesStickerAnimation(*stickerLayer("StickerGradientFilter")));
    EXPECT_TRUE(takesStickerAnimation(*stickerLayer("StickerAnimRightFilter")));
    EXPECT_FALSE(takesStickerAnimation(*stickerLayer("StickerNormalFilter")));
    EXPECT_FALSE(takesStickerAnimation(*stickerLayer()));
    EXPECT_FALSE(takesStickerAnimation(*mediaLayer(MediaType::overlay, ContentType::video)));
    EXPECT_TRUE(panelServes(panels::stickerAnimView, stickerLayer("StickerGradientFilter")));
    EXPECT_FALSE(panelServes(panels::stickerAnimView, stickerLayer("StickerNormalFilter")));
    EXPECT_FALSE(panelServes(panels::stickerAnimView, nullptr));
}

// Backgrounds, texts, stickers and music are told by the layer's kind alone; the sticker here
// holds a video and is still a sticker. The overlay, mask and margin layers go by their content,
// photo or video.
TEST(ToolTable, KindOfASelectedLayer) {
    EXPECT_EQ(toolTypeFor(*mediaLayer(MediaType::bg, ContentType::photo)), ToolType::bg);
    EXPECT_EQ(toolTypeFor(*textLayer()), ToolType::text);
    EXPECT_EQ(toolTypeFor(*stickerLayer()), ToolType::sticker);
    EXPECT_EQ(toolTypeFor(*musicLayer()), ToolType::music);
    EXPECT_EQ(toolTypeFor(*mediaLayer(MediaType::overlay, ContentType::photo)),
              ToolType::mask_photo);
    EXPECT_EQ(toolTypeFor(*mediaLayer(MediaType::mask, ContentType::video)), ToolType::mask_video);
    // A content without a file gives no kind, which lets the editor ask for the photo instead of
    // showing tools for it.
    EXPECT_EQ(toolTypeFor(*mediaLayer(MediaType::margin, ContentType::photo, 1, 1, QString())),
              ToolType::none);
}

// An item's share of the width must be greater than the height. 375 / 5 = 75 is above 60, so the
// items share; 375 / 7 is about 53.6, so they keep the width of 96.
TEST(ToolStripLayout, ItemsShareTheWidthOnlyWhenTheyFitStrictly) {
    struct Case {
        double width, height;
        int count;
        bool shares;
        double itemWidth;
    };
    for (const Case& c : {Case{375, 60, 5, true, 75}, Case{375, 60, 7, false, 96},
                          Case{300, 60, 5, false, 96}, Case{375, 60, 0, false, 96}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ToolStripLayout::sharesWidth(c.width, c.height, c.count), c.shares);
        EXPECT_DOUBLE_EQ(ToolStripLayout::itemSize(c.width, c.height, c.count).width(),
                         c.itemWidth);
        EXPECT_DOUBLE_EQ(ToolStripLayout::itemSize(c.width, c.height, c.count).height(), c.height);
    }
}

}  // namespace
