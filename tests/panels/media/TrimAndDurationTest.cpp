// The music trim strip's geometry and the layer duration panel's layout without a display.

#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "lumvik/model/Project.h"
#include "lumvik/panels/media/AudioTrimGeometry.h"
#include "lumvik/panels/media/DurationLayout.h"

using namespace lumvik;
using lumvik::testing::LogCapture;

namespace {

// The window in the middle is 100 points wide and stands for the layer's 15 s, so 60 s of music
// take 400 points. The last offset is 400 - 100 = 300, where the window ends together with the
// music.
TEST(AudioTrimGeometry, SixtySecondsOfMusicOnAFifteenSecondLayer) {
    AudioTrimGeometry trim;
    const AudioTrimGeometry::Frames frames = trim.setup(60, 15, QSizeF(300, 80));
    EXPECT_DOUBLE_EQ(trim.contentWidth(), 400);
    EXPECT_DOUBLE_EQ(trim.maxOffset(), 300);
    EXPECT_EQ(frames.bgView, QRectF(100, 20, 100, 40)) << "the window is centred";
    EXPECT_EQ(frames.scrollView, QRectF(0, 20, 300, 40));
    // The content is one window width longer at either side, 100 + 400 + 100, so that both the
    // first and the last second of the music can be scrolled under the centred window.
    EXPECT_EQ(frames.contentSize, QSizeF(600, 40));
    EXPECT_EQ(frames.contentView, QRectF(100, 0, 400, 40));

    struct Case {
        double offset, seconds;
    };
    // Seconds are offset x 15 / 100, after clamping to 0..300: 520 becomes 300 and so 45 s, which
    // leaves exactly the 15 s needed. An offset that is not a number counts as 0.
    for (const Case c :
         {Case{100, 15}, Case{300, 45}, Case{0, 0}, Case{-40, 0}, Case{520, 45}, Case{NAN, 0}}) {
        EXPECT_DOUBLE_EQ(trim.trimStartForOffset(c.offset), c.seconds) << c.offset;
        // 20 / 3 is the scale in points per second, 100 / 15, so this checks that the clamped
        // offset and the start time agree.
        EXPECT_DOUBLE_EQ(trim.clampOffset(c.offset), c.seconds * 20 / 3) << c.offset;
    }
}

TEST(AudioTrimGeometry, ShortAndEmptyMusicTrimFromItsStart) {
    AudioTrimGeometry trim;
    trim.setup(5, 15, QSizeF(300, 80));  // W = 33.3, less than the window
    // 33.3 - 100 would be negative; the limit stops at 0, so no offset can move the start of music
    // shorter than its layer.
    EXPECT_DOUBLE_EQ(trim.maxOffset(), 0);
    for (double offset : {-10.0, 0.0, 20.0, 200.0})
        EXPECT_DOUBLE_EQ(trim.trimStartForOffset(offset), 0);

    // No music, no layer length to scale by, and an unknown music length. A start that is not a
    // number would spread into the project's times, so each must give plain zeros.
    for (const auto& [audio, layer] : {std::pair{0.0, 15.0}, {60.0, 0.0}, {NAN, 15.0}}) {
        trim.setup(audio, layer, QSizeF(300, 80));
        const double seconds = trim.trimStartForOffset(50);
        EXPECT_FALSE(std::isnan(seconds));
        EXPECT_DOUBLE_EQ(seconds, 0);
        EXPECT_DOUBLE_EQ(trim.clampOffset(50), 0);
    }
}

TEST(AudioTrimGeometry, TicksAlternateLongAndShortEveryTenPoints) {
    // One tick for each full ten points: 45 gives four, at 0, 10, 20 and 30, and a width of 9
    // gives none. Long ticks are 10 high and short ones 5, both centred on half the height, 20.
    const QList<QLineF> ticks = impulsTicks(45, 40);
    ASSERT_EQ(ticks.size(), 4);
    EXPECT_EQ(ticks.at(0), QLineF(0, 15, 0, 25));
    EXPECT_EQ(ticks.at(1), QLineF(10, 17.5, 10, 22.5));
    EXPECT_EQ(ticks.at(2), QLineF(20, 15, 20, 25));
    EXPECT_EQ(ticks.at(3).length(), 5);
    EXPECT_TRUE(impulsTicks(9, 40).isEmpty());
    EXPECT_EQ(AudioTrimGeometry::logLine(2.5), QStringLiteral("Offset:2.500000"));
}

class DurationLayoutTest : public ::testing::Test {
  protected:
    // The backgrounds make a project of 10 + 20 = 30 s. The sticker runs from 3 to 9 s, while the
    // text runs from 15 to 45 s, past the project's end on purpose. No layer is selected yet: a
    // test sets baseInfo before reloadPins, which reads it.
    void SetUp() override {
        project = Project::init();
        for (double length : {10.0, 20.0}) {
            auto background = MediaInfo::initWithDictionary({});
            background->mediaType = MediaType::bg;
            background->duration = length;
            project->bgArray.append(background);
        }
        photo = MediaInfo::initWithDictionary({});
        photo->mediaType = MediaType::overlay;
        sticker = MediaInfo::initWithDictionary({});
        sticker->mediaType = MediaType::sticker;
        sticker->atTime = 3;
        sticker->duration = 6;
        project->overlayArray = {photo, sticker};
        text = TextInfo::initWithDictionary({});
        text->text = QStringLiteral("Hi");
        text->atTime = 15;
        text->duration = 30;
        project->textArray = {text};
        layout.project = project;
    }

    ProjectPtr project;
    MediaInfoPtr photo, sticker;
    TextInfoPtr text;
    DurationLayout layout;
};

// Without a selection only the right handle is shown, and it stands for the project's own length.
// The scale is 400 points for 60 s, so 30 s end at 50 + 200 = 250 and the sticker's 3 s put its
// pin at 50 + 20 = 70.
TEST_F(DurationLayoutTest, WithNoPinTheLineStandsForSixtySeconds) {
    layout.reloadPins(QSizeF(500, 100));
    EXPECT_DOUBLE_EQ(layout.baseLineY, 60);
    EXPECT_DOUBLE_EQ(layout.baseLineW, 400);
    EXPECT_DOUBLE_EQ(layout.baseOffsetX, 50);
    EXPECT_EQ(layout.baseLineFrame(), QRectF(50, 50, 400, 20));
    // The stripe is placed relative to the line's frame, not the view: it reaches one point past
    // either end and sits in the middle of the 20 points, 8 + 4 + 8.
    EXPECT_EQ(layout.stripeFrame(), QRectF(-1, 8, 402, 4));
    ASSERT_EQ(layout.pins, (QList<BaseInfoPtr>{sticker, text})) << "stickers first, no photo";
    EXPECT_EQ(layout.selectedPin, -1);
    EXPECT_DOUBLE_EQ(layout.maxTime, 60);
    EXPECT_FALSE(layout.leftShown);
    EXPECT_DOUBLE_EQ(layout.rightX, 250) << "the project's 30 s on a 60 s line";
    EXPECT_EQ(layout.bar, QRectF(50, 45, 200, 30));
    EXPECT_EQ(layout.barText, DurationLayout::videoTitle);
    EXPECT_EQ(layout.rightLabel, QStringLiteral("00:30"));
    EXPECT_EQ(layout.pinCenters.at(0), QPointF(70, 35)) << "its foot on the line";
}

TEST_F(DurationLayoutTest, SelectingPinsPlacesHandlesAndBar) {
    layout.baseInfo = text;
    layout.reloadPins(QSizeF(500, 100));
    ASSERT_EQ(layout.selectedPin, 1) << "baseInfo's pin is selected at reload";
    // With a pin selected the line shrinks to the project's 30 s, so every pin moves: the
    // sticker's goes from 70 to 50 + 3 x 400 / 30 = 90. The text would end at 650 and is held at
    // 450.
    EXPECT_DOUBLE_EQ(layout.maxTime, 30);
    EXPECT_DOUBLE_EQ(layout.leftX, 250);
    EXPECT_DOUBLE_EQ(layout.rightX, 450) << "an end past the project's stops at the line's end";
    EXPECT_EQ(layout.barText, QStringLiteral("Hi"));
    EXPECT_EQ(layout.leftLabel, QStringLiteral("00:15"));
    EXPECT_EQ(layout.pinCenters.at(0).x(), 90);

    // Selecting needs no reload. A sticker has no words of its own, so the bar shows a general
    // title in the title font; 6 s make it 80 points wide.
    layout.selectPin(0);
    EXPECT_EQ(layout.barText, DurationLayout::stickerTitle);
    EXPECT_TRUE(layout.barTitleFont);
    EXPECT_EQ(layout.bar, QRectF(90, 45, 80, 30));
}

// Drags are distances from where the handle stands, and a refused one leaves it there: after two
// refusals, -20 still counts from 90 and gives 70.
TEST_F(DurationLayoutTest, HandlesStayWithinTheirRoomAndReleaseWritesTheTimes) {
    layout.baseInfo = sticker;
    layout.reloadPins(QSizeF(500, 100));  // left 90, right 170
    EXPECT_FALSE(layout.dragLeft(100)) << "not past the right handle";
    // 90 - 40 = 50 is the line's very start, and that is refused already; likewise 170 + 280 =
    // 450, its end, for the right handle.
    EXPECT_FALSE(layout.dragLeft(-40)) << "not off the line";
    EXPECT_TRUE(layout.dragLeft(-20));
    EXPECT_DOUBLE_EQ(layout.pinCenters.at(0).x(), 70) << "the pin follows the left handle";
    // The limit is the left handle's new place: 170 - 110 = 60 would lie left of 70.
    EXPECT_FALSE(layout.dragRight(-110));
    EXPECT_FALSE(layout.dragRight(280));
    EXPECT_TRUE(layout.dragRight(110));  // 280
    EXPECT_EQ(layout.bar, QRectF(70, 45, 210, 30));
    EXPECT_EQ(layout.rightLabel, QStringLiteral("00:17"));

    // Positions turn back into times at 30 / 400 s per point: (70 - 50) x 0.075 = 1.5 s, and the
    // bar's 210 points give 15.75 s. The label shows whole seconds, but the layer keeps the
    // fraction.
    ASSERT_TRUE(layout.applyTimes());
    EXPECT_DOUBLE_EQ(sticker->atTime, 1.5);
    EXPECT_DOUBLE_EQ(sticker->duration, 15.75);
}

TEST_F(DurationLayoutTest, ReleaseWithoutPinChangesNothing) {
    LogCapture log;
    layout.reloadPins(QSizeF(500, 100));
    // The right handle moves even with no pin selected, but there is no layer to write to, so
    // applyTimes logs, returns false and leaves the layers as they were.
    EXPECT_TRUE(layout.dragRight(-50));
    EXPECT_FALSE(layout.applyTimes());
    EXPECT_TRUE(log.captured().contains(QStringLiteral("DurationView::setValues()")));
    EXPECT_DOUBLE_EQ(sticker->atTime, 3);
}

TEST_F(DurationLayoutTest, AProjectWithoutBackgroundsStillHasALine) {
    // Without backgrounds the project is 0 s long. Dividing by that would give infinite or
    // undefined positions, and applyTimes would write them into the layer, so the default length
    // stands in.
    project->bgArray.clear();
    layout.baseInfo = sticker;
    layout.reloadPins(QSizeF(500, 100));
    EXPECT_DOUBLE_EQ(layout.maxTime, DurationLayout::defaultMaxTime);
    for (const QPointF& center : layout.pinCenters) EXPECT_TRUE(std::isfinite(center.x()));
    EXPECT_TRUE(std::isfinite(layout.leftX));
    EXPECT_TRUE(std::isfinite(layout.rightX));
    layout.applyTimes();
    EXPECT_TRUE(std::isfinite(sticker->atTime) && std::isfinite(sticker->duration));

    // No project and no room at all: the calls must still be harmless in this order, since there
    // is no pin for index 0.
    DurationLayout empty;
    empty.reloadPins(QSizeF(0, 0));
    EXPECT_TRUE(empty.pins.isEmpty());
    empty.selectPin(0);
    EXPECT_FALSE(empty.applyTimes());
}

TEST(PinFan, PinsCloserThanTwentyTwoPointsFanOutTwentyFiveApart) {
    auto frame = [](double centerX) { return QRectF(centerX - 15, 10, 30, 50); };
    // The distance is measured between pins, and the limit itself is outside: 21 joins, 22 does
    // not. An index without a pin gives an empty cluster.
    EXPECT_EQ(pinCluster({frame(100), frame(121)}, 0), (QList<int>{0, 1}));
    EXPECT_EQ(pinCluster({frame(100), frame(122)}, 0), (QList<int>{0}));
    EXPECT_TRUE(pinCluster({frame(100)}, 3).isEmpty());

    const QList<QRectF> frames = {frame(115), frame(300), frame(100), frame(110)};
    const QList<int> cluster = pinCluster(frames, 0);
    // Pins 2 and 3 are 15 and 5 points from pin 0. The cluster lists them by index; only the fan
    // sorts them by place.
    ASSERT_EQ(cluster, (QList<int>{0, 2, 3}));
    const PinFanOut fan = fanOutPins(frames, cluster, 80);
    EXPECT_EQ(fan.order, (QList<int>{2, 3, 0})) << "by left edge";
    // The leftmost pin keeps its centre at 100 and the others follow in steps of 25, so none
    // changes its order on the line. Each centre belongs to the pin at the same position in order.
    EXPECT_EQ(fan.centers, (QList<QPointF>{{100, 40}, {125, 40}, {150, 40}}));
}

// Masks, margins and music share one letter, so a letter cannot be turned back into a layer kind.
// Stickers have none.
TEST(PinLetters, FollowTheLayerKind) {
    EXPECT_EQ(DurationLayout::pinLetter(MediaType::overlay), QStringLiteral("O"));
    EXPECT_EQ(DurationLayout::pinLetter(MediaType::mask), QStringLiteral("M"));
    EXPECT_EQ(DurationLayout::pinLetter(MediaType::margin), QStringLiteral("M"));
    EXPECT_EQ(DurationLayout::pinLetter(MediaType::music), QStringLiteral("M"));
    EXPECT_EQ(DurationLayout::pinLetter(MediaType::text), QStringLiteral("T"));
    EXPECT_TRUE(DurationLayout::pinLetter(MediaType::sticker).isEmpty());
}

}  // namespace
