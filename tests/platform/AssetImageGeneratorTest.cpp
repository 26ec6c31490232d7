/*
 * Checks the stills AssetImageGenerator takes from a clip or a composition: which frame is chosen,
 * how it is sized and turned, and what error is given when there is none. The tests set
 * tolerances, a size limit or a video composition, call imageAt, and judge the picture by its
 * size, the frame number read from it or its marked corner. Special inputs are made on the spot by
 * running ffmpeg.
 */
#include <gtest/gtest.h>

#include "../support/HeldQtPool.h"
#include "MediaClips.h"
#include "platform/media/AssetImageGenerator.h"
#include "platform/media/PassthroughCompositor.h"

using namespace platform::media;

TEST(AssetImageGenerator, GrabsTheFrameAtATime) {
    AssetImageGenerator generator(Asset::make(mediaclips::sharedCounterClip()));
    // With no tolerance on either side the frame on show at the requested time is given: 1.59 s
    // falls in frame 15, which runs from 1.5 to 1.6 s. Times outside the clip are clamped, so -1 s
    // gives frame 0 and 10 s gives frame 29, starting at 2.9 s.
    generator.requestedTimeToleranceBefore = Time::zero();
    generator.requestedTimeToleranceAfter = Time::zero();
    struct Case {
        Time requested;
        int index;
        Time actual;
    };
    const Case cases[] = {
        {Time::make(15, 10), 15, Time::make(15, 10)},
        {Time::make(159, 100), 15, Time::make(15, 10)},
        {Time::make(10, 1), 29, Time::make(29, 10)},  // past the end: the last frame
        {Time::make(3, 1), 29, Time::make(29, 10)},
        {Time::make(-1, 1), 0, Time::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested.seconds());
        Time actual;
        QString error;
        const QImage image = generator.imageAt(c.requested, &actual, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), QSize(64, 48));
        EXPECT_EQ(mediaclips::frameIndex(image), c.index);
        EXPECT_EQ(actual, c.actual);
    }
    // With a tolerance the frame starting nearest is given, even the next one.
    generator.requestedTimeToleranceAfter = Time::make(1, 1);
    Time actual;
    // Frame 16 starts 0.01 s after the request and frame 15 started 0.09 s before it, so the later
    // one wins.
    EXPECT_EQ(mediaclips::frameIndex(generator.imageAt(Time::make(159, 100), &actual)), 16);
    EXPECT_EQ(actual, Time::make(16, 10));
}

TEST(AssetImageGenerator, FitsInTheMaximumSizeAndTurnsFramesUpright) {
    struct Case {
        QString tag;
        bool upright;
        QSize maximum;
        QSize expected;
        int corner;
    };
    // The limit applies to the upright picture: 48x64 within 24x100 is halved to 24x32. A zero
    // side sets no limit, so {32, 0} gives 32x24 by width alone, and a default QSize leaves the
    // frame at full size.
    const Case cases[] = {
        {"270", true, {}, {48, 64}, 1},        {"270", false, {}, {64, 48}, 0},
        {"270", true, {24, 100}, {24, 32}, 1}, {"", false, {32, 0}, {32, 24}, 0},
        {"", false, {640, 480}, {64, 48}, 0},  // never enlarged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        AssetImageGenerator generator(Asset::make(mediaclips::sharedMarkedClip(c.tag)));
        generator.appliesPreferredTrackTransform = c.upright;
        generator.maximumSize = c.maximum;
        const QImage image = generator.imageAt(Time::zero());
        EXPECT_EQ(image.size(), c.expected);
        EXPECT_EQ(mediaclips::markedCorner(image), c.corner);
    }
}

// A full-size frame fitted to a thumbnail is reduced on the asking thread: a worker must never put
// it on Qt's global pool, where the window's paint would wait behind it.
TEST(AssetImageGenerator, FitsALargeFrameWhileQtsPoolIsHeld) {
    const QString path = mediaclips::sharedFolder() + "/large-frame.mp4";
    ASSERT_TRUE(mediaclips::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=10",
                                       "-frames:v", "2", "-pix_fmt", "yuv420p", path}));
    AssetImageGenerator generator(Asset::make(path));
    generator.maximumSize = QSize(400, 400);
    QImage image;
    QString error;
    // The image and error are captured by reference, so they can be checked after the call.
    // 1920x1080 within 400x400 is bound by its width, and 1080 * 400 / 1920 gives the height of
    // 225.
    ASSERT_TRUE(lumvik::test::finishesWhileQtPoolHeld(
        [&] { image = generator.imageAt(Time::zero(), nullptr, &error); }));
    EXPECT_EQ(image.size(), QSize(400, 225)) << error.toStdString();
}

TEST(AssetImageGenerator, DrawsACompositionThroughItsVideoComposition) {
    const auto asset = Asset::make(mediaclips::sharedCounterClip());
    const auto source = asset->tracksWithMediaType(MediaType::video).front();
    auto composition = std::make_shared<MutableComposition>();
    auto track = composition->addMutableTrack(MediaType::video);
    // Takes source seconds 1 to 2 and places them at composition time zero, so composition time t
    // shows source time t + 1.
    ASSERT_TRUE(track->insertTimeRange({Time::make(1, 1), Time::make(1, 1)}, source, Time::zero()));
    AssetImageGenerator generator(composition,
                                  makePassthroughVideoComposition(*composition, QSizeF(32, 24)));
    Time actual;
    // Half a second into the composition is 1.5 s in the source, hence frame 15, yet the actual
    // time is reported on the composition's clock. Likewise the last output frame, at 0.9 s, shows
    // source frame 19.
    const QImage image = generator.imageAt(Time::make(1, 2), &actual);
    EXPECT_EQ(image.size(), QSize(32, 24));
    EXPECT_EQ(mediaclips::frameIndex(image), 15);
    EXPECT_EQ(actual, Time::make(1, 2));
    // Past the end: the last output frame.
    EXPECT_EQ(mediaclips::frameIndex(generator.imageAt(Time::make(5, 1), &actual)), 19);
    EXPECT_EQ(actual, Time::make(9, 10));
}

TEST(AssetImageGenerator, SaysWhyThereIsNoImage) {
    const QString audioOnly = mediaclips::sharedFolder() + "/tone.m4a";
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", "aac", audioOnly}));
    const std::pair<QString, QString> cases[] = {
        {mediaclips::sharedFolder() + "/nothing.mov", "no such file"},
        {audioOnly, "no video track"},
    };
    // An asset is made even for a missing file, so the failure is expected from imageAt, as a null
    // image with the reason in the error string.
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        AssetImageGenerator generator(Asset::make(path));
        QString error;
        EXPECT_TRUE(generator.imageAt(Time::zero(), nullptr, &error).isNull());
        EXPECT_TRUE(error.contains(reason)) << error.toStdString();
    }
}
