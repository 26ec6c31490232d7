// The trim screen's logic and its range selector's geometry without a display, and the strip's
// frames made from a movie at test time.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "imports/ImportFakes.h"
#include "lumvik/editor/trim/RangeFrames.h"
#include "lumvik/editor/trim/TrimController.h"
#include "lumvik/editor/trim/VideoRangeModel.h"
#include "lumvik/global/Global.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Covers the trim feature from arithmetic to decoding. The range model turns a length, start and
// duration into handle positions and answers each drag with a report or a refusal; it needs setup
// and then layout before positions mean anything. The controller keeps the latest range, passes
// play, pause and seek to a player, here a recording fake, and hands the range out on Done. The
// frame loader takes the model's times and delivers images by index through signals, which need a
// running event loop.
TEST(VideoRangeModel, TheRangePlacesTheHandlesAndTheFramesSpanTheMovie) {
    VideoRangeModel model;
    // Length 20, start 5 and duration 5, in seconds.
    model.setup(20, 5, 5);
    model.layout(345);
    // 25 points are set aside, 12.5 at each end: 345 - 25 = 320, or 16 a second. The handles are
    // at 12.5 + 5 * 16 = 92.5 and 12.5 + 10 * 16 = 172.5.
    EXPECT_DOUBLE_EQ(model.baseWidth, 320);
    EXPECT_DOUBLE_EQ(model.leftX, 92.5);
    EXPECT_DOUBLE_EQ(model.rightX, 172.5);
    EXPECT_EQ(Global::formatTime(model.timeForX(model.leftX)), "00:05");
    EXPECT_EQ(Global::formatTime(model.timeForX(model.rightX)), "00:10");
    // Ten frames spaced 20 / 10 = 2 s apart, each at the start of its share, so 20 itself is not
    // requested.
    EXPECT_EQ(model.frameTimes(), (std::vector<double>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

TEST(VideoRangeModel, DragsKeepTheRangeLongerThanTwoSecondsAndInsideTheMovie) {
    // 20 s over 320 points: 16 points a second.
    struct Case {
        const char* what;
        bool left;
        double dx;
        bool accepted;
    };
    // All limits are exclusive. Time 0 is at 12.5, so -80 from 92.5 lands on it and is refused
    // while -79 passes; the end is at 332.5, which +160 from 172.5 reaches. Moving left by 48
    // leaves 32 points, exactly 2 s, also refused.
    const std::vector<Case> cases = {
        {"left, earlier", true, -16, true},
        {"left to exactly 3 s before the end", true, 32, true},
        {"left leaving 2 s", true, 48, false},
        {"left to time 0", true, -80, false},
        {"left just past 0", true, -79, true},
        {"right, later", false, 16, true},
        {"right to the very end", false, 160, false},
        {"right short of the end", false, 159, true},
        {"right leaving 2 s", false, -48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoRangeModel model;
        model.setup(20, 5, 5);
        model.layout(345);
        const double before = c.left ? model.leftX : model.rightX;
        const auto report = c.left ? model.dragLeft(c.dx) : model.dragRight(c.dx);
        // Set by a refused drag too.
        EXPECT_TRUE(model.isMoved);
        EXPECT_EQ(report.has_value(), c.accepted);
        const double after = c.left ? model.leftX : model.rightX;
        // A refused drag leaves the handle where it was; it is not moved to the nearest allowed
        // place.
        EXPECT_DOUBLE_EQ(after, c.accepted ? before + c.dx : before);
        if (!report) continue;
        EXPECT_NEAR(report->start, model.timeForX(model.leftX), 1e-9);
        EXPECT_NEAR(report->duration, (model.rightX - model.leftX) / 16, 1e-9);
        // The preview follows the dragged handle: the start for the left one, the end for the
        // right one.
        EXPECT_NEAR(report->seekTime, c.left ? report->start : report->start + report->duration,
                    1e-9);
    }
}

TEST(VideoRangeModel, AShortOrEmptyMovieAllowsNoMove) {
    // A range must stay longer than 2 s, so even a movie of exactly 2 s has no room. Length 0 also
    // checks that no division by it reaches the positions.
    for (const double length : {2.0, 1.0, 0.0}) {
        SCOPED_TRACE(length);
        VideoRangeModel model;
        model.setup(length, 0, length);
        model.layout(345);
        for (const double dx : {-10.0, -1.0, 1.0, 10.0}) {
            EXPECT_FALSE(model.dragLeft(dx));
            EXPECT_FALSE(model.dragRight(dx));
        }
        EXPECT_TRUE(std::isfinite(model.leftX) && std::isfinite(model.rightX));
    }
    VideoRangeModel empty;
    empty.setup(0, 0, 0);
    EXPECT_TRUE(empty.frameTimes().empty());
    // After a move, a new layout keeps the handles where the user left them.
    VideoRangeModel moved;
    moved.setup(20, 5, 5);
    moved.layout(345);
    ASSERT_TRUE(moved.dragRight(16));
    moved.layout(600);
    // 172.5 + 16 = 188.5. Placing the handle afresh for 600 points would give 12.5 + 575 / 2 =
    // 300.
    EXPECT_DOUBLE_EQ(moved.rightX, 188.5);
}

class FakeTrimPlayer : public TrimPlayer {
  public:
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seek(double seconds) override { seeks.push_back(seconds); }
    bool playing = false;
    std::vector<double> seeks;
};

TEST(TrimController, DoneHandsBackTheRangeAndBackNothing) {
    std::vector<std::pair<double, double>> chosen;
    int dismissed = 0;
    auto player = std::make_shared<FakeTrimPlayer>();
    // No movie is needed, as playback goes through the player set below. The callbacks capture
    // locals declared earlier, which therefore outlive the controller.
    TrimController trim(
        nullptr, 1.5, 3,
        [&](double s, double d) {
            chosen.push_back({s, d});
        },
        [&] { ++dismissed; });
    trim.setPlayer(player);
    trim.doneAction();
    EXPECT_EQ(chosen, (std::vector<std::pair<double, double>>{{1.5, 3}}));
    EXPECT_EQ(dismissed, 1);

    trim.playAction();
    EXPECT_TRUE(player->playing);
    // Start 2 and duration 6, kept by the controller for the next Done.
    trim.videoRangeChanged(2, 6);
    EXPECT_FALSE(player->playing) << "a handle move pauses the preview";
    trim.videoRangeSeek(8.0017);
    EXPECT_TRUE(player->seeks.empty()) << "the seek comes after the current event";
    ASSERT_TRUE(waitFor([&] { return !player->seeks.empty(); }));
    // Seek times land on multiples of 1/300 s: 8.0017 * 300 = 2400.51 becomes 2401.
    EXPECT_DOUBLE_EQ(player->seeks.front(), 2401.0 / 300);
    trim.backAction();
    // Back dismisses without a range, so the count stays at the one from the first Done.
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(dismissed, 2);
    trim.doneAction();
    EXPECT_EQ(chosen.back(), std::make_pair(2.0, 6.0));
}

TEST(RangeFrames, TheFramesComeByRequestIndex) {
    QTemporaryDir dir;
    const QString path = dir.filePath("twenty.mp4");
    ASSERT_TRUE(makeMovie(path, 20, false));
    const auto asset = platform::media::Asset::make(path);
    VideoRangeModel model;
    model.setup(asset->duration().seconds(), 5, 5);
    RangeFrames frames;
    // Keyed by request index, so the order in which frames arrive does not matter.
    std::map<int, QImage> got;
    bool finished = false;
    // Connected before start, so that no early frame is missed.
    QObject::connect(&frames, &RangeFrames::frameReady,
                     [&](int index, const QImage& image) { got[index] = image; });
    QObject::connect(&frames, &RangeFrames::finished, [&] { finished = true; });
    frames.start(asset, model.frameTimes());
    ASSERT_TRUE(waitFor([&] { return finished; }));
    // A fatal check, because got[0] and got[9] below would otherwise insert null images for
    // missing keys.
    ASSERT_EQ(got.size(), 10u);
    for (const auto& [index, image] : got) {
        EXPECT_FALSE(image.isNull()) << index;
        EXPECT_LE(image.width(), 50);
        EXPECT_LE(image.height(), 50);
    }
    // testsrc draws a different picture each second: the first and last frames differ.
    EXPECT_NE(got[0], got[9]);
}

}  // namespace
