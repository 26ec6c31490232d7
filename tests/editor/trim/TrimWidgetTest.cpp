// The trim screen and its range selector offscreen, with real mouse events over a movie made by
// ffmpeg at test time.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "imports/ImportFakes.h"
#include "lumvik/editor/trim/TrimController.h"
#include "lumvik/editor/trim/widgets/TrimScreen.h"
#include "lumvik/editor/trim/widgets/VideoRangeThumb.h"
#include "lumvik/editor/trim/widgets/VideoRangeView.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "QtTry.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Drives the range selector alone and then inside the whole trim screen. A drag on a handle goes
// through the range model, which updates labels and emits signals if it accepts the move; the
// screen keeps the result and gives it to its callback on Done only. The movie is made once for
// the suite because encoding it is slow, and each test opens its own asset on that file. Frames
// and the player arrive later through the event loop, so tests wait for them with a time limit.
class TrimWidgets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        ASSERT_TRUE(makeMovie(dir->filePath("twenty.mp4"), 20, false));
    }
    static void TearDownTestSuite() { delete dir; }
    static platform::media::AssetPtr movie() {
        return platform::media::Asset::make(dir->filePath("twenty.mp4"));
    }
    // Drags handle by dx in steps; positions are kept in screen terms, as the handle moves.
    static void drag(QWidget* handle, int dx, int steps = 2) {
        const QPoint start = handle->mapToGlobal(handle->rect().center());
        // Worked out anew for each event. If the handle has followed 16 of 32 pixels, the final
        // point is just 16 from its centre; a fixed local point would count the first 16 twice.
        const auto at = [&](int x) { return handle->mapFromGlobal(start + QPoint(x, 0)); };
        QTest::mousePress(handle, Qt::LeftButton, {}, at(0));
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(handle, at(dx * i / steps));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at(dx));
    }
    // A pointer, so that the folder is removed when the suite ends and not at program exit.
    static inline QTemporaryDir* dir = nullptr;
};

TEST_F(TrimWidgets, TheRangeSelectorShowsTheRangeFramesAndReportsADrag) {
    VideoRangeView view;
    view.resize(345, 56 + VideoRangeView::labelRow);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Created before setup, which starts the loading, so the signal cannot slip by.
    QSignalSpy loaded(&view, &VideoRangeView::framesLoaded);
    view.setup(movie(), 5, 5);
    // The handle's position is its centre, 12.5 from the widget's left edge: the widget sits at x
    // 80.
    EXPECT_DOUBLE_EQ(view.leftThumb()->geometry().x() + 12.5, 92.5);
    EXPECT_DOUBLE_EQ(view.rightThumb()->geometry().x() + 12.5, 172.5);
    EXPECT_EQ(view.leftThumb()->timeLabel()->text(), "00:05");
    EXPECT_EQ(view.rightThumb()->timeLabel()->text(), "00:10");
    // The bar spans the handles: 92.5 rounds to 93, and 5 s at 16 pixels a second is 80 wide.
    EXPECT_EQ(view.topBar()->geometry(), QRect(93, 0, 80, 2));
    ASSERT_TRUE(loaded.wait(20000));
    for (QLabel* frame : view.thumbs()) EXPECT_FALSE(frame->pixmap().isNull());

    QSignalSpy changed(&view, &VideoRangeView::videoRangeChanged);
    QSignalSpy seek(&view, &VideoRangeView::videoRangeSeek);
    drag(view.rightThumb(), 32);  // 2 s later
    ASSERT_FALSE(changed.isEmpty());
    // The arguments are start and duration. 32 pixels add 2 s to the duration, and the seek goes
    // to the new end, 5 + 7 = 12.
    EXPECT_NEAR(changed.last().at(0).toDouble(), 5, 1e-9);
    EXPECT_NEAR(changed.last().at(1).toDouble(), 7, 1e-9);
    EXPECT_NEAR(seek.last().at(0).toDouble(), 12, 1e-9);
    EXPECT_EQ(view.rightThumb()->timeLabel()->text(), "00:12");

    const int before = changed.size();
    // One step matters: 100 pixels are 6.25 s, leaving 0.75 s, which is refused. With two steps
    // the halfway point, 50 pixels, would leave 3.875 s and be accepted.
    drag(view.leftThumb(), 100, 1);  // would leave less than 2 s
    EXPECT_EQ(changed.size(), before);
    EXPECT_EQ(view.leftThumb()->timeLabel()->text(), "00:05");
}

TEST_F(TrimWidgets, DoneHandsTheRangeBackAndBackChangesNothing) {
    std::vector<std::pair<double, double>> chosen;
    // On the heap because the screen deletes itself when closed.
    auto* screen = new TrimScreen(movie(), 1.5, 3, [&](double s, double d) {
        chosen.push_back({s, d});
    });
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    EXPECT_DOUBLE_EQ(screen->rangeView()->model().leftTime, 1.5);
    EXPECT_DOUBLE_EQ(screen->rangeView()->model().rightTime, 4.5);
    // The player and its first frame come asynchronously; this retries while events are processed.
    QTRY_VERIFY_WITH_TIMEOUT(screen->player() && screen->player()->currentFrame(), 20000);
    EXPECT_EQ(screen->player()->rate(), 0) << "the preview opens paused";
    QTest::mouseClick(screen->button("btnPlay"), Qt::LeftButton);
    EXPECT_NE(screen->player()->rate(), 0);

    QPointer<TrimScreen> guard(screen);
    QTest::mouseClick(screen->button("btnDone"), Qt::LeftButton);
    EXPECT_EQ(chosen, (std::vector<std::pair<double, double>>{{1.5, 3}}));
    // Deletion after closing is deferred to the event loop, so the guard is polled until it turns
    // null.
    QTRY_VERIFY(!guard);

    auto* again = new TrimScreen(movie(), 1.5, 3, [&](double s, double d) {
        chosen.push_back({s, d});
    });
    again->setAttribute(Qt::WA_DeleteOnClose);
    again->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    // Changes the range first, so the unchanged count below shows that Back drops a real edit.
    drag(again->rangeView()->rightThumb(), 40);
    QPointer<TrimScreen> second(again);
    QTest::mouseClick(again->button("btnBack"), Qt::LeftButton);
    QTRY_VERIFY(!second);
    EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
