// The timeline's rules without a display: row packing, cells and tiles, the ruler, the thumbs with
// their snap and auto-scroll, the rows' pan, item moves and the scroll that seeks.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelFixture.h"
#include "TimelineFakes.h"
#include "lumvik/editor/timeline/RZRulerView.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Runs the timeline view without a window and checks each rule through the state the view exposes
// and the calls a fake delegate records. A test builds a project, hands it to open(), then drives
// the view as a gesture would: select, pan, scroll or move, followed by the matching end call.
// Positions follow from one scale, 50 points a second, with time 0 half a window into the content.
// Vertically the rows' window starts at y 70, so a view H high shows H - 70 points of rows.
class Timeline : public ModelFixture {
  protected:
    // A timeline W x H over project, with the fake as its delegate.
    void open(ProjectPtr p, double W = 400, double H = 140) {
        project = std::move(p);
        view.project = project;
        view.delegate = &delegate;
        view.fade = [this] { ++fades; };
        view.setBounds(QSizeF(W, H));
        view.reload();
        // Counting starts only after setup, so a fade caused by reload() never reaches a test's
        // total.
        fades = 0;
    }
    int rowOf(const BaseInfoPtr& layer) const {
        // A layer without a cell gives -2, which equals no row a test expects, so the comparison
        // fails instead of reading through a null cell.
        const RZTimelineCell* cell = view.findCell(layer);
        return cell ? cell->row : -2;
    }
    // Content x is mid() + 50 * seconds: in a 400-point view, 1 s lies at 250. With the offset at
    // 0 this is also the x in the window.
    double mid() const { return view.bounds().width() / 2; }
    // A timeline over 10 s of background with one overlay, chosen.
    MediaInfoPtr openWithChosenOverlay(double atTime, double duration) {
        ProjectPtr p = projectOf({10});
        auto overlay = mediaLayer(MediaType::overlay, atTime, duration);
        p->overlayArray = {overlay};
        open(p);
        // The choice comes after open(), because select() needs the layer's cell to exist; without
        // one nothing is framed and the thumbs stay hidden.
        view.select(overlay, nullptr);
        return overlay;
    }

    ProjectPtr project;
    RZTimelineView view;
    // open() does not empty this record, so a test that opens or acts several times clears calls
    // itself before comparing them.
    FakeTimelineDelegate delegate;
    int fades = 0;
};

TEST_F(Timeline, PacksItemsIntoRowsWhereTouchingEndsClash) {
    struct Case {
        const char* name;
        double firstAt, firstLength, secondAt, secondLength;
        int secondRow;
    };
    // At 50 points a second the first item ends at 100 points in four of the cases. Starts at 100
    // and 100.5 clash with it, while 102 and 125 share its row, so the gap that separates two
    // items lies between half a point and two points.
    const Case cases[] = {
        {"touching", 0, 2, 2, 2, 1},
        {"apart", 0, 2, 2.5, 1.5, 0},
        {"overlapping", 1, 3, 2, 1, 1},
        {"half a point apart", 0, 2, 2.01, 1, 1},
        {"two points apart", 0, 2, 2.04, 1, 0},
    };
    for (const Case& c : cases) {
        ProjectPtr p = projectOf({10});
        auto first = mediaLayer(MediaType::overlay, c.firstAt, c.firstLength);
        auto second = mediaLayer(MediaType::overlay, c.secondAt, c.secondLength);
        p->overlayArray = {first, second};
        open(p);
        EXPECT_EQ(rowOf(first), 0) << c.name;
        EXPECT_EQ(rowOf(second), c.secondRow) << c.name;
        EXPECT_EQ(view.findCell(second)->frame.top(), 45 * c.secondRow) << c.name;
    }
}

TEST_F(Timeline, TextsAndMusicFollowOverlaysAndTheTwentyFirstRowTakesTheRest) {
    ProjectPtr p = projectOf({10});
    // All 22 cover the same second, so no two could share a row by packing; each takes the next
    // row until row 20 accepts whatever is left.
    for (int i = 0; i < 22; ++i) p->overlayArray.append(mediaLayer(MediaType::overlay, 0, 1));
    auto text = textLayer("hi", 2, 1);
    auto music = musicLayer("song", 2, 1);
    p->textArray = {text};
    p->musicArray = {music};
    open(p);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rowOf(p->overlayArray[i]), i);
    EXPECT_EQ(rowOf(p->overlayArray[20]), 20);
    EXPECT_EQ(rowOf(p->overlayArray[21]), 20) << "row 20 takes overlapping items too";
    // The text starts at 2 s, 50 points past the overlay in row 0, so it fits there. The music
    // covers the same second as the text and therefore goes to row 1.
    EXPECT_EQ(rowOf(text), 0);
    EXPECT_EQ(rowOf(music), 1);
    // The index is the highest row number in use, counted from 0, not the number of rows.
    EXPECT_EQ(view.index(), 20);
}

TEST_F(Timeline, LaysTheStripRulerAndControlsOutFromTheBackgrounds) {
    ProjectPtr p = projectOf({4, 6});
    p->overlayArray = {mediaLayer(MediaType::overlay, 1, 2)};
    open(p, 400, 140);
    // 10 s make 500 points, and the extra 400 is half a window on each side, which lets both ends
    // of the strip reach the middle.
    EXPECT_EQ(view.contentSize(), QSizeF(10 * 50 + 400, 140));
    ASSERT_EQ(view.videoChannel().size(), 2u);
    // The first background lasts 4 s, so the second starts at 200 + 4 * 50 = 400 and its 6 s are
    // 300 points wide.
    EXPECT_EQ(view.videoChannel()[1]->frame, QRectF(200 + 200, 30, 300, 30));
    EXPECT_EQ(view.overRootFrame(), QRectF(200, 70, 700, 70));
    // This frame is relative to the rows' window, not to the content: its top is 0 at rest and
    // turns negative as the rows are panned up.
    EXPECT_EQ(view.overViewFrame(), QRectF(0, 0, 700, 45));
    // The ruler starts 13 points before time 0 because its first tick is drawn at x 13 within it:
    // 187 + 13 = 200.
    EXPECT_EQ(view.rulerFrame(), QRectF(187, 0, 900, 20));
    EXPECT_EQ(view.addButtonFrame().center(), QPointF(740, 50));
    EXPECT_EQ(view.lineFrame(), QRectF(199.5, 18, 2, 115));
    EXPECT_EQ(view.contentRect(*view.overayChannel()[0]), QRectF(250, 70, 100, 35));
}

// A short item's length never covers its icon: it moves beside it while there is room and is left
// out when there is none.
TEST_F(Timeline, AShortCellsLengthKeepsClearOfItsIcon) {
    // With a 35-point label kept 10 points from the right end, 75 points put it at 30, clear of
    // the music icon. At 65 it would start at 20, so it moves to 30 and ends exactly at 65. At 45
    // it would end past the cell and is dropped. For a text the icon ends at 32, so 32 + 35 = 67
    // fits in 75 but not in 65.
    const struct {
        double seconds;
        bool music;
        bool shown;
        double left;
    } cases[] = {
        {1.5, true, true, 30},   // 75 points: in its place, touching the 25-point icon's end
        {1.3, true, true, 30},   // 65 points: moved to the icon's end
        {0.9, true, false, 0},   // 45 points: no room beside the icon
        {1.5, false, true, 32},  // a text's 30-point icon ends at 32
        {1.3, false, false, 0},  // 65 points: no room beside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        RZTimelineCell cell(c.music ? BaseInfoPtr(musicLayer("Song", 0, c.seconds))
                                    : BaseInfoPtr(textLayer("Words", 0, c.seconds)));
        // The frame has to be set before refresh(), since the label's place and whether it is
        // shown depend on the cell's width.
        cell.frame = QRectF(0, 0, 50 * c.seconds, 35);
        cell.refresh();
        EXPECT_EQ(cell.timeLabel.shown, c.shown);
        // A hidden label's position is not part of the rule, so the 0 in those cases is only a
        // filler.
        if (!c.shown) continue;
        EXPECT_EQ(cell.timeLabel.frame.left(), c.left);
        EXPECT_GE(cell.timeLabel.frame.left(), cell.thumbOne.frame.right());
        EXPECT_LE(cell.timeLabel.frame.right(), cell.frame.width());
    }
}

TEST_F(Timeline, CellsShowTheirKindLengthTextAndContentTiles) {
    RZTimelineCell music(musicLayer("Song", 0, 1.5));
    music.frame = QRectF(0, 0, 200, 35);
    music.refresh();
    EXPECT_EQ(music.timeLabel.text, "1.5 s");
    // The label is set from the right: 200 - 10 - 35 = 155.
    EXPECT_EQ(music.timeLabel.frame, QRectF(155, 7.5, 35, 15));
    EXPECT_EQ(music.thumbOne.frame, QRectF(5, 5, 25, 25));
    EXPECT_EQ(music.thumbOne.imageName, "tool_Music.png");
    EXPECT_EQ(music.textLabel.text, "Song");
    EXPECT_EQ(music.textLabel.frame.left(), 35);
    EXPECT_EQ(music.background, musicItemColor());

    RZTimelineCell text(textLayer("two\nlines", 0, 2));
    text.frame = QRectF(0, 0, 100, 35);
    text.refresh();
    // A line break becomes a space, so the cell shows the text on a single line.
    EXPECT_EQ(text.textLabel.text, "two lines");
    EXPECT_EQ(text.background, textItemColor());

    // The last argument is the number of contents. Three contents split the 150 points evenly into
    // sub-cells of 50.
    RZTimelineCell overlay(mediaLayer(MediaType::overlay, 0, 3, 3));
    overlay.frame = QRectF(0, 0, 150, 35);
    overlay.refresh();
    ASSERT_EQ(overlay.subCellList.size(), 3);
    EXPECT_FALSE(overlay.textLabel.shown);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(overlay.subCellList[i].frame, QRectF(50 * i, 0, 50, 35));
    // Tiles are squares as high as the sub-cell. Two 35-point tiles are needed to cover 50 points,
    // and the second keeps its full width in the list although it reaches to 70.
    ASSERT_EQ(overlay.subCellList[0].tiles.size(), 2);
    EXPECT_EQ(overlay.subCellList[0].tiles[1], QRectF(35, 0, 35, 35))
        << "the second tile is cut at 15 by the sub-cell";

    // A layer with no contents has to give an empty sub-cell list, not a single blank one.
    RZTimelineCell mask(mediaLayer(MediaType::mask, 0, 1, 0));
    mask.frame = QRectF(0, 0, 50, 35);
    mask.refresh();
    EXPECT_TRUE(mask.subCellList.isEmpty());
    EXPECT_EQ(mask.background, maskItemColor());
}

TEST_F(Timeline, TilesShowTheContentsTimeWrappedIntoItsUsedStretch) {
    RZTimelineSubCell sub;
    sub.contentInfo = ContentInfo::init();
    sub.contentInfo->duration = 4;
    sub.contentInfo->assetStart = 1;
    sub.contentInfo->assetDuration = 3;
    sub.frame = QRectF(0, 0, 200, 25);
    sub.refresh();
    // Eight 25-point tiles already fill 200 points, yet a ninth begins exactly at the right end;
    // code that walks the tiles must expect one there.
    ASSERT_EQ(sub.tiles.size(), 9);
    // A tile previews the time at its centre: 12.5 of 200 points over 4 s is 0.25 s, plus the
    // asset's start at 1 s, gives 1.25 s.
    EXPECT_DOUBLE_EQ(sub.tileAssetTime(0), 1 + 12.5 / 200 * 4);
    // The centre lies at 3.75 s, past the 3 s used, so it wraps to 0.75 s and shows 1.75 s of the
    // asset.
    EXPECT_DOUBLE_EQ(sub.tileAssetTime(7), 1 + std::fmod(187.5 / 200 * 4, 3.0))
        << "past the used stretch the preview repeats it";
    // This tile's centre would be at 212.5, outside the sub-cell, so the end at 200 points is
    // used: 4 s wraps to 1 s, which gives 2 s.
    EXPECT_DOUBLE_EQ(sub.tileAssetTime(8), 1 + std::fmod(4.0, 3.0)) << "the cut tile: its end";
}

TEST_F(Timeline, ClicksChooseItemsContentsTheAddButtonOrNothing) {
    ProjectPtr p = projectOf({10});
    auto overlay = mediaLayer(MediaType::overlay, 0, 2, 2);
    auto sticker = mediaLayer(MediaType::sticker, 3, 2);
    p->overlayArray = {overlay, sticker};
    open(p, 400, 140);
    // Clicks are given in content coordinates; taking off the scroll offset turns them into the
    // window coordinates that tap() expects.
    auto click = [&](double contentX, double y) {
        view.tap(QPointF(contentX - view.contentOffsetX(), y));
    };

    // The second content of the overlay: rows start at y 70.
    click(200 + 75, 80);
    EXPECT_EQ(delegate.selectedLayer, overlay);
    EXPECT_EQ(delegate.selectedContent, overlay->contents[1]);
    EXPECT_EQ(view.findCell(overlay)->subCellList[1].borderWidth, 1);
    EXPECT_EQ(view.findCell(overlay)->subCellList[0].borderWidth, 0);

    // The sticker starts at 3 s and lasts 2 s, so it spans 150 to 250 points after time 0 and 175
    // falls inside it.
    click(200 + 175, 80);
    EXPECT_EQ(delegate.selectedLayer, sticker);
    ASSERT_TRUE(delegate.selectedContent);
    EXPECT_TRUE(delegate.selectedContent->fileName.isEmpty()) << "a new empty content";

    delegate.calls.clear();
    // Without contents the background has no sub-cells, but only reload() rebuilds its cell from
    // the changed layer.
    p->bgArray.first()->contents.clear();
    view.reload();
    click(200 + 10, 40);
    EXPECT_TRUE(delegate.calls.isEmpty()) << "a background outside any sub-cell chooses nothing";
    // y 130 is below the only row, which ends at 105, so this press hits nothing and deselects;
    // the press on the background before it does not even do that.
    click(200 + 10, 130);
    EXPECT_EQ(delegate.calls, QStringList{"timelineDeselected"});
    // The button's centre is at 740 in the content, outside a 400-point window until the strip is
    // scrolled; at offset 500 it appears at 240.
    view.setContentOffset(500);
    click(view.addButtonFrame().center().x(), 50);
    EXPECT_EQ(delegate.calls.last(), "addBackgroundItem");
}

TEST_F(Timeline, SelectionFramesTheCellWithThumbsAndSurvivesAReload) {
    ProjectPtr p = projectOf({10});
    auto overlay = mediaLayer(MediaType::overlay, 1, 2, 2);
    p->overlayArray = {overlay};
    open(p);
    view.select(overlay, overlay->contents[1]);
    // Choosing a content also writes it into the layer, so the choice is held in the model as well
    // as in the view.
    EXPECT_EQ(overlay->selContentInfo, overlay->contents[1]);
    ASSERT_EQ(view.selectedCell(), view.findCell(overlay));
    EXPECT_EQ(view.selectedCell()->borderWidth, 1);
    EXPECT_EQ(view.selectedCell()->subCellList[1].borderWidth, 1);
    EXPECT_FALSE(view.leftThumb().hidden);
    // A thumb is 40 points wide and centred on the item's edge, so half of it lies outside the
    // item.
    EXPECT_EQ(view.leftThumb().frame, QRectF(mid() + 50 - 20, 70, 40, 35));
    EXPECT_EQ(view.rightThumb().centerX(), mid() + 150);

    // reload() makes new cells, so a cell pointer taken before it must not be used after it; the
    // selection is found again through its layer.
    view.reload();
    ASSERT_EQ(view.selectedCell(), view.findCell(overlay)) << "the new cell of the same layer";
    EXPECT_EQ(view.selectedCell()->borderWidth, 1);
    EXPECT_FALSE(view.rightThumb().hidden);

    view.select(nullptr, nullptr);
    EXPECT_FALSE(view.selectedCell());
    EXPECT_TRUE(view.leftThumb().hidden && view.rightThumb().hidden);
    EXPECT_EQ(view.findCell(overlay)->borderWidth, 0);

    view.select(overlay, nullptr);
    // This layer is not in the project. Selecting it still drops the earlier choice, so the frame
    // does not stay on an item that is no longer selected.
    view.select(mediaLayer(MediaType::overlay, 0, 1), nullptr);
    EXPECT_FALSE(view.selectedCell()) << "a layer without a cell leaves nothing framed";
    EXPECT_TRUE(view.leftThumb().hidden);
}

TEST_F(Timeline, LeftThumbSnapsToZeroAndSmallMovesLeaveTheSnap) {
    struct Case {
        const char* name;
        std::vector<double> moves;
        double atTime;
    };
    // The overlay starts at 1 s: its left thumb is 50 points right of time 0.
    const Case cases[] = {
        {"1.2 points from 0", {-48.8}, 0},
        {"3 points from 0", {-47}, 0.06},
        {"small steps out of the snap", {-48.8, 0.6, 0.6, 0.6}, 0.06},
        {"never before 0", {-500}, 0},
    };
    for (const Case& c : cases) {
        const MediaInfoPtr overlay = openWithChosenOverlay(1, 2);
        view.leftThumbPan(RZTimelineView::Pan::began, 0);
        for (double t : c.moves) view.leftThumbPan(RZTimelineView::Pan::changed, t);
        EXPECT_NEAR(overlay->atTime, c.atTime, 1e-9) << c.name;
        view.leftThumbPan(RZTimelineView::Pan::ended, 0);
        EXPECT_NEAR(overlay->atTime, c.atTime, 1e-9) << c.name;
        // The thumb is drawn where the item really starts, at the snapped time, not where the
        // pointer was.
        EXPECT_NEAR(view.leftThumb().centerX(), mid() + 50 * c.atTime, 1e-9) << c.name;
    }
}

TEST_F(Timeline, ThumbsKeepAnItemAtLeastOneFrameLong) {
    const MediaInfoPtr overlay = openWithChosenOverlay(1, 2);
    view.leftThumbPan(RZTimelineView::Pan::began, 0);
    // 1000 points are 20 s, far past the item's end at 3 s, so the start stops one thirtieth of a
    // second before that end.
    view.leftThumbPan(RZTimelineView::Pan::changed, 1000);
    view.leftThumbPan(RZTimelineView::Pan::ended, 0);
    EXPECT_NEAR(overlay->duration, 1.0 / 30, 1e-9);
    EXPECT_NEAR(overlay->atTime + overlay->duration, 3, 1e-9) << "the end stays";

    view.rightThumbPan(RZTimelineView::Pan::began, 0);
    // The item is already at its shortest from the left drag, so this checks that the limit also
    // holds from the other side.
    view.rightThumbPan(RZTimelineView::Pan::changed, -100);
    view.rightThumbPan(RZTimelineView::Pan::ended, 0);
    EXPECT_NEAR(overlay->duration, 1.0 / 30, 1e-9);
}

TEST_F(Timeline, RightThumbNearTheEdgeAutoScrollsWithoutSeeking) {
    ProjectPtr p = projectOf({20});
    auto overlay = mediaLayer(MediaType::overlay, 1, 2);
    p->overlayArray = {overlay};
    open(p, 400, 140);
    std::vector<bool> timer;
    view.autoScrollTimer = [&](bool run) { timer.push_back(run); };
    view.select(overlay, nullptr);
    view.rightThumbPan(RZTimelineView::Pan::began, 0);
    // The view owns no timer: it asks for one when a drag begins and gives it up when the drag
    // ends. Here the test plays the timer by calling autoScrollStep() itself.
    EXPECT_EQ(timer, std::vector<bool>{true});
    // The right thumb (at 350 in the window) is dragged to within 30 points of the right edge.
    view.rightThumbPan(RZTimelineView::Pan::changed, 30);
    EXPECT_NEAR(overlay->duration, 2.6, 1e-9);
    // A move that starts inside the edge zone only sets the scrolling going and adds nothing to
    // the length: 2.6 s plus ten steps of 5 points is 3.6 s, not 3.62 s.
    view.rightThumbPan(RZTimelineView::Pan::changed, 1);
    for (int i = 0; i < 10; ++i) view.autoScrollStep();
    EXPECT_EQ(view.contentOffsetX(), 50);
    EXPECT_NEAR(overlay->duration, 3.6, 1e-9) << "5 points every tick";

    // Back left in the left half scrolls back while the thumbs stay 20 points apart.
    view.setContentOffset(view.rightThumb().centerX() - 100);
    // The thumb sits 100 points from the window's left edge, in its left half, so a small move to
    // the left turns the scrolling around.
    view.rightThumbPan(RZTimelineView::Pan::changed, -1);
    const double before = view.contentOffsetX();
    view.autoScrollStep();
    EXPECT_EQ(view.contentOffsetX(), before - 5);
    view.rightThumbPan(RZTimelineView::Pan::ended, 0);
    EXPECT_EQ(timer, (std::vector<bool>{true, false}));
    EXPECT_TRUE(delegate.scrolled.empty()) << "the strip moved by code";
    EXPECT_EQ(delegate.calls, (QStringList{"rebuildPlayer", "commitHistory"}));

    // At the content's end the auto-scroll stops.
    view.setContentOffset(view.maximumOffset() - 3);
    view.rightThumbPan(RZTimelineView::Pan::began, 0);
    // The move is computed so that the thumb lands at 380 in the window, within the right edge
    // zone; the next move then starts the scrolling.
    view.rightThumbPan(RZTimelineView::Pan::changed,
                       view.contentOffsetX() + 380 - view.rightThumb().centerX());
    view.rightThumbPan(RZTimelineView::Pan::changed, 1);
    const double end = view.contentOffsetX();
    view.autoScrollStep();
    // The offset is 3 points short of its maximum and a step is 5, so the step is skipped as a
    // whole, not shortened to 3.
    EXPECT_EQ(view.contentOffsetX(), end);
    view.rightThumbPan(RZTimelineView::Pan::ended, 0);
}

TEST_F(Timeline, ThumbDragsRebuildAndRecordOnceAtTheirEndAndFadeOnlyThen) {
    ProjectPtr p = projectOf({4, 6});
    auto overlay = mediaLayer(MediaType::overlay, 1, 2);
    p->overlayArray = {overlay};
    open(p);
    view.select(overlay, nullptr);
    // Choosing the item may fade too, so the count starts again here and covers only the drag.
    fades = 0;
    view.rightThumbPan(RZTimelineView::Pan::began, 0);
    for (int i = 0; i < 5; ++i) view.rightThumbPan(RZTimelineView::Pan::changed, 2);
    EXPECT_TRUE(delegate.calls.isEmpty()) << "nothing until the drag ends";
    EXPECT_EQ(fades, 1) << "one fade as the drag starts";
    view.rightThumbPan(RZTimelineView::Pan::ended, 0);
    EXPECT_EQ(fades, 2) << "and one as it ends";
    EXPECT_NEAR(overlay->duration, 2.2, 1e-9);
    EXPECT_EQ(delegate.calls, (QStringList{"rebuildPlayer", "commitHistory"}));

    delegate.calls.clear();
    view.leftThumbPan(RZTimelineView::Pan::began, 0);
    view.leftThumbPan(RZTimelineView::Pan::ended, 0);
    EXPECT_TRUE(delegate.calls.isEmpty()) << "a press that moved nothing records nothing";

    // A background's length: the strip stays back to back.
    view.select(p->bgArray.first(), nullptr);
    view.rightThumbPan(RZTimelineView::Pan::began, 0);
    // -50 points take 1 s off the 4 s background, and the next one has to start at 3 s instead of
    // 4 s or a gap would open in the strip.
    view.rightThumbPan(RZTimelineView::Pan::changed, -50);
    view.rightThumbPan(RZTimelineView::Pan::ended, 0);
    EXPECT_NEAR(p->bgArray[0]->duration, 3, 1e-9);
    EXPECT_NEAR(p->bgArray[1]->atTime, 3, 1e-9);
}

TEST_F(Timeline, UserScrollSeeksOrPausesAndCodeNeverSeeks) {
    struct Case {
        const char* name;
        QList<double> backgrounds;
        double x;
        double time;
    };
    // Inside the strip the time is x / 50. A scroll bounced before the start gives 0, one past the
    // end stops 0.02 s short of the total, and a project without backgrounds gives 0 for any x.
    const Case cases[] = {
        {"inside", {10}, 100, 2},
        {"before the start", {10}, -30, 0},
        {"past the end", {10}, 10000, 10 - 0.02},
        {"no backgrounds", {}, 40, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(([&] {
                        open(projectOf(c.backgrounds));
                        return view.scrollTime(c.x);
                    })(),
                    c.time, 1e-12)
            << c.name;
    }

    open(projectOf({10}));
    delegate.calls.clear();
    view.setContentOffset(150);
    EXPECT_EQ(view.contentOffsetX(), 150);
    EXPECT_TRUE(delegate.calls.isEmpty()) << "an offset set by code never seeks";

    view.userScrollBegan();
    view.userScrolled(100);
    // The list of seeks is never cleared in this test, so a single entry also shows that none of
    // the earlier opens and offsets sought.
    EXPECT_EQ(delegate.scrolled, std::vector<double>{2});

    delegate.playing = true;
    delegate.calls.clear();
    view.userScrolled(120);
    EXPECT_EQ(delegate.calls, QStringList{"pauseVideo"}) << "a user scroll while playing pauses";
    // Still one seek: while playing, the scroll pauses instead of seeking.
    EXPECT_EQ(delegate.scrolled.size(), 1u);
}

TEST_F(Timeline, RowsPanWithinTheirWindowAndLeaveTheSelectionWhereItIs) {
    ProjectPtr p = projectOf({10});
    for (int i = 0; i < 3; ++i) p->overlayArray.append(mediaLayer(MediaType::overlay, 0, 1));
    open(p, 400, 170);  // a window of 100 points for 135 points of rows
    // The rows are 135 points high in a window of 100, but the stop is at -45, not -35: it falls
    // on a row's edge, with the last two rows whole in view.
    view.rowsPan(-100);
    EXPECT_EQ(view.overViewFrame().top(), -45) << "a pan past the last row stops at it";
    view.rowsPan(-45);
    EXPECT_EQ(view.overViewFrame().top(), -45);
    view.rowsPan(10);
    EXPECT_EQ(view.overViewFrame().top(), -35);
    view.rowsPan(50);
    EXPECT_EQ(view.overViewFrame().top(), 0)
        << "a pan past the first row stops with it whole under the strip";

    view.rowsPan(-45);
    view.select(p->overlayArray[0], nullptr);
    EXPECT_EQ(view.overViewFrame().top(), 0) << "focusing scrolls the selected row into view";
    const QRectF thumb = view.leftThumb().frame;
    EXPECT_EQ(thumb, QRectF(mid() - 20, RZTimelineView::overlayY, 40, RZTimelineView::overlayH));
    view.rowsPan(-20);
    EXPECT_EQ(view.overViewFrame().top(), -20) << "a pan moves the rows past the selection";
    EXPECT_EQ(view.selectedCell(), view.findCell(p->overlayArray[0]));
    EXPECT_FALSE(view.leftThumb().hidden || view.rightThumb().hidden);
    // The row now covers -20 to 15 in its window. The thumb keeps its top at the window's edge and
    // loses the 20 points above it, so it never overlaps the strip.
    EXPECT_EQ(view.leftThumb().frame, thumb.adjusted(0, 0, 0, -20))
        << "the thumbs go with its row, cut at the rows' window";
    EXPECT_EQ(view.rightThumb().frame.height(), 15);
    EXPECT_TRUE(view.leftThumb().frame.contains(view.leftThumb().lineView()));
    view.rowsPan(-10);
    EXPECT_TRUE(view.leftThumb().hidden && view.rightThumb().hidden)
        << "a row all but out of sight shows no thumbs";
    // The overlay ends at 1 s, so this x is its end thumb's centre, and y 45 lies within the
    // background strip. A hidden thumb must not catch the press.
    const RZTimelineView::Hit onStrip = view.hitTest(QPointF(mid() + 50, 45));
    EXPECT_EQ(onStrip.kind, RZTimelineView::Hit::item)
        << "where its end thumb went, the strip above takes the press";
    EXPECT_TRUE(onStrip.cell && onStrip.cell->isBackground());
    view.rowsPan(30);
    EXPECT_EQ(view.leftThumb().frame, thumb) << "and back with its row";
    view.select(p->overlayArray[2], nullptr);
    view.rowsPan(40);
    EXPECT_EQ(view.overViewFrame().top(), 0) << "up again with another row selected";

    open(projectOf({10}), 400, 170);
    view.rowsPan(-10);
    EXPECT_EQ(view.overViewFrame().top(), 0) << "one row never moves";
}

TEST_F(Timeline, AWindowMadeShorterKeepsTheSelectedRowInSight) {
    ProjectPtr p = projectOf({10});
    for (int i = 0; i < 3; ++i) p->overlayArray.append(mediaLayer(MediaType::overlay, 0, 1));
    open(p, 400, 205);  // three rows in view
    view.select(p->overlayArray[2], nullptr);
    ASSERT_EQ(view.overViewFrame().top(), 0);
    const auto selectedRowInSight = [&] {
        // A cell's frame is relative to the rows, so their top has to be added to know where the
        // row stands in its window.
        const QRectF row = view.selectedCell()->frame.translated(0, view.overViewFrame().top());
        return row.top() >= 0 && row.bottom() <= view.bounds().height() - RZTimelineView::overlayY;
    };
    view.setBounds(QSizeF(400, 115));  // one row
    EXPECT_TRUE(selectedRowInSight()) << view.overViewFrame().top();
    // Row 2 spans 90 to 125 and cannot show in 45 points without scrolling; this proves the rows
    // did move.
    EXPECT_LT(view.overViewFrame().top(), 0);
    view.setBounds(QSizeF(400, 205));
    EXPECT_TRUE(selectedRowInSight()) << "taller again: " << view.overViewFrame().top();
}

TEST_F(Timeline, AWindowMadeTallerAgainLeavesNoRowCutAtItsTop) {
    // Four rows; a panel opens (the window keeps 30 points of rows), the third row is chosen,
    // the panel closes (70 points of rows again).
    ProjectPtr p = projectOf({10});
    for (int i = 0; i < 4; ++i) p->overlayArray.append(mediaLayer(MediaType::overlay, 0, 1));
    open(p, 400, 140);
    // 30 points are less than a row's 35, so no row can be whole in this window, which is how the
    // rows can come to rest off a row's edge.
    view.setBounds(QSizeF(400, 100));
    view.select(p->overlayArray[2], nullptr);
    ASSERT_LT(std::fmod(-view.overViewFrame().top(), RZTimelineView::rowPitch), 44.0)
        << "the short window shows the chosen row cut: " << view.overViewFrame().top();
    view.setBounds(QSizeF(400, 140));
    const double top = view.overViewFrame().top();
    EXPECT_DOUBLE_EQ(std::fmod(-top, RZTimelineView::rowPitch), 0) << top;
    EXPECT_EQ(top, -90) << "the chosen row at the top, whole";
    EXPECT_EQ(view.leftThumb().frame.center().y(),
              RZTimelineView::overlayY + top + view.selectedCell()->frame.center().y())
        << "the thumbs go with it";

    // A chosen row that would leave the window's bottom keeps the rows where they are.
    view.setBounds(QSizeF(400, 100));
    view.select(p->overlayArray[3], nullptr);
    const double shortTop = view.overViewFrame().top();
    // The window is now 40 points high. Row 3 ends at 170, so the rows' top must be -130 or lower
    // for it to stay whole.
    view.setBounds(QSizeF(400, 110));
    EXPECT_TRUE(view.selectedCell()->frame.bottom() + view.overViewFrame().top() <=
                view.overRootFrame().height())
        << view.overViewFrame().top() << " from " << shortTop;
}

// A chosen row below the rows' window, or one kept in sight as an opening panel shortens the
// timeline, comes whole into sight and leaves no row half under the strip above the rows. (The
// last row can rise only so far above the window's bottom, which a pan respects too.)
TEST_F(Timeline, AChosenRowComesWholeIntoSightLeavingNoRowCutAtTheTop) {
    ProjectPtr p = projectOf({10});
    for (int i = 0; i < 6; ++i) p->overlayArray.append(mediaLayer(MediaType::overlay, 0, 1));
    const auto check = [&](double rows) {
        const double top = view.overViewFrame().top();
        const QRectF chosen = view.selectedCell()->frame.translated(0, top);
        EXPECT_TRUE(chosen.top() >= 0 && chosen.bottom() <= rows)
            << "the chosen row whole: " << chosen.top() << ".." << chosen.bottom();
        // This is how far the window's top edge lies into a row and the gap after it. 0 is a row's
        // start and 35 to 45 is the 10-point gap, so nothing is cut: a top of -80 gives 35 and
        // passes, while -60 gives 15 and fails.
        const double cut = std::fmod(-top, RZTimelineView::rowPitch);
        EXPECT_TRUE(cut < 1e-9 || cut >= RZTimelineView::overlayH - 1e-9)
            << "a row cut at the top, rows at " << top;
        EXPECT_EQ(view.leftThumb().frame.top(), RZTimelineView::overlayY + chosen.top())
            << "the thumbs go with it";
    };
    // 160 points: the last row 10 points above the bottom leaves the row above it cut.
    for (double rows : {100.0, 130.0, 150.0, 160.0, 185.0}) {
        for (int row = 0; row < 6; ++row) {
            SCOPED_TRACE(::testing::Message() << rows << " points of rows, row " << row);
            open(p, 400, RZTimelineView::overlayY + rows);
            // Reloading keeps the rows' pan, so the previous round's position is undone first; the
            // large pan simply stops at 0.
            view.rowsPan(1000);
            view.select(p->overlayArray[row], nullptr);
            {
                SCOPED_TRACE("tapped");
                check(rows);
            }
            // 330 points of rows hold all six, so choosing one needs no scrolling and the
            // shrinking window alone has to bring it into sight.
            open(p, 400, 400);
            view.select(p->overlayArray[row], nullptr);
            view.setBounds(QSizeF(400, RZTimelineView::overlayY + rows));
            {
                SCOPED_TRACE("tapped, then a panel opened");
                check(rows);
            }
        }
    }
}

TEST_F(Timeline, RowsStayWithinWhatIsLeftWhenRowsAreRemoved) {
    // Seven rows in a window of 100 points, scrolled to the last; then rows go (undo, delete).
    struct Case {
        const char* name;
        int rowsLeft;
        double top;
    };
    const Case cases[] = {{"three rows", 3, -45}, {"five rows", 5, -135}, {"two rows fit", 2, 0}};
    for (const Case& c : cases) {
        ProjectPtr p = projectOf({10});
        for (int i = 0; i < 7; ++i) p->overlayArray.append(mediaLayer(MediaType::overlay, 0, 1));
        open(p, 400, 170);
        for (int i = 0; i < 10; ++i) view.rowsPan(-45);
        // Ten pans of 45 ask for 450 points but stop at 225, which leaves the last two of seven
        // rows in view.
        ASSERT_EQ(view.overViewFrame().top(), -225) << c.name;
        p->overlayArray.resize(c.rowsLeft);
        // The array is shortened directly, as an undo would do it, so reload() has to pull the old
        // pan back within the fewer rows.
        view.reload();
        EXPECT_EQ(view.overViewFrame().top(), c.top) << c.name << ": the last row in view";
        view.rowsPan(45);
        EXPECT_EQ(view.overViewFrame().top(), std::min(0.0, c.top + 45)) << c.name << ": pans";
    }
}

TEST_F(Timeline, LongPressedItemsMoveButNotBeforeZeroOrBackgrounds) {
    ProjectPtr p = projectOf({10});
    auto overlay = mediaLayer(MediaType::overlay, 1, 2);
    p->overlayArray = {overlay};
    open(p);
    view.cellMoveBegan(overlay);
    view.cellMoved(overlay, 50);
    EXPECT_EQ(overlay->atTime, 1) << "a drag without a long press moves nothing";

    view.select(overlay, nullptr);
    // The long press unlocks the move and must come before cellMoveBegan(); the same calls without
    // it changed nothing above.
    view.cellLongPress(overlay, true);
    view.cellMoveBegan(overlay);
    EXPECT_TRUE(view.leftThumb().hidden);
    view.cellMoved(overlay, 25);
    EXPECT_DOUBLE_EQ(overlay->atTime, 1.5);
    // -100 points would put the start at -0.5 s. The step is dropped entirely and not remembered:
    // the next -70 counts from 1.5 s and gives 0.1 s.
    view.cellMoved(overlay, -100);
    EXPECT_DOUBLE_EQ(overlay->atTime, 1.5) << "a move to time 0 or earlier is ignored";
    view.cellMoved(overlay, -70);
    EXPECT_DOUBLE_EQ(overlay->atTime, 0.1);
    view.cellMoveEnded(overlay);
    view.cellLongPress(overlay, false);
    EXPECT_EQ(delegate.calls, (QStringList{"rebuildPlayer", "commitHistory"}));
    EXPECT_EQ(view.selectedCell(), view.findCell(overlay));
    EXPECT_FALSE(view.leftThumb().hidden);

    const BaseInfoPtr background = p->bgArray.first();
    view.cellLongPress(background, true);
    view.cellMoveBegan(background);
    // Even after a long press a background stays put, since its start follows from the backgrounds
    // before it.
    view.cellMoved(background, 50);
    EXPECT_EQ(background->atTime, 0);
}

TEST_F(Timeline, RulerTicksEveryQuarterSecondAndLabelsEverySecond) {
    const auto ticks = RZRulerView::ticks(1000);
    // 1000 points are 20 s: four ticks a second, 12.5 points apart, plus the one that closes the
    // range.
    ASSERT_EQ(ticks.size(), 81);
    EXPECT_EQ(ticks[0].line, QLineF(13, 0, 13, 6));
    EXPECT_EQ(ticks[1].line, QLineF(25.5, 0, 25.5, 3));
    EXPECT_EQ(ticks[80].line, QLineF(1013, 0, 1013, 6));
    const auto labels = RZRulerView::labels(1000);
    ASSERT_EQ(labels.size(), 21);
    EXPECT_EQ(labels.first().text, "00:00");
    EXPECT_EQ(labels.first().topLeft, QPointF(0, 8));
    EXPECT_EQ(labels.last().text, "00:20");
    EXPECT_EQ(RZRulerView::labels(50 * 75).last().text, "01:15");
    // Drawing a visible part only.
    EXPECT_EQ(RZRulerView::ticks(1000, 100, 200).size(), 8);
}

}  // namespace
