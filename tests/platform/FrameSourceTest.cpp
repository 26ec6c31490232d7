#include <gtest/gtest.h>

#include <QFile>

#include "MediaClips.h"
#include "platform/media/FrameSource.h"

using namespace platform::media;

namespace {

// A composition track over the counter clip (frame n shows from n/10 s to (n + 1)/10 s).
class CounterTrack : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = mediaclips::sharedCounterClip();
        ASSERT_FALSE(path.isEmpty());
        asset = Asset::make(path);
        ASSERT_TRUE(asset->error().isEmpty());
        video = asset->tracksWithMediaType(MediaType::video).front();
    }

    // The frame index shown at t seconds (timescale 10240, the clip's own), or -1 for none.
    static int indexAt(FrameSource& source, Time t) {
        const auto frame = source.frameAt(t);
        return frame.buffer ? mediaclips::frameIndex(*frame.buffer) : -1;
    }

    AssetPtr asset;
    AssetTrackPtr video;
};

Time ticks(int64_t value) {
    return Time::make(value, 10240);
}

}  // namespace

TEST_F(CounterTrack, ShowsTheLastFrameStartingAtOrBeforeTheTime) {
    CompositionTrack track(1, MediaType::video);
    ASSERT_TRUE(track.insertTimeRange(video->timeRange, video, Time::zero()));
    FrameSource source(track);
    // In jumping order, so that the decoder seeks back and forth across keyframes (every 10
    // frames) and reordered frames; one tick is 1/10240 s.
    const std::pair<Time, int> cases[] = {
        {Time::zero(), 0},          {ticks(1023), 0},         {ticks(1024), 1},
        {ticks(25 * 1024 - 1), 24}, {ticks(25 * 1024), 25},   {Time::make(1, 1), 10},
        {ticks(10 * 1024 - 1), 9},  {Time::make(29, 10), 29}, {ticks(3 * 10240 - 1), 29},
        {Time::make(2, 10), 2},     {Time::make(21, 10), 21}, {ticks(20 * 1024 - 1), 19},
        {Time::make(3, 1), -1},     {Time::make(-1, 10), -1}};
    for (const auto& [t, expected] : cases) {
        SCOPED_TRACE(t.seconds());
        EXPECT_EQ(indexAt(source, t), expected);
        if (expected >= 0) {
            EXPECT_LE(source.frameAt(t).assetTime, t);
        }
    }
    EXPECT_TRUE(source.error().isEmpty());
    EXPECT_EQ(source.frameAt(Time::make(5, 100)).assetTime, Time::zero());
}

TEST_F(CounterTrack, FollowsRepeatedAndStretchedSegments) {
    CompositionTrack track(1, MediaType::video);
    // [1.0, 1.5) twice from 0, a gap of 0.5 s, then [2.0, 2.5) stretched over 1 s.
    const TimeRange piece{Time::make(1, 1), Time::make(1, 2)};
    ASSERT_TRUE(track.insertTimeRange(piece, video, Time::zero()));
    ASSERT_TRUE(track.insertTimeRange(piece, video, Time::make(1, 2)));
    ASSERT_TRUE(
        track.insertTimeRange({Time::make(2, 1), Time::make(1, 2)}, video, Time::make(3, 2)));
    track.scaleTimeRange({Time::make(3, 2), Time::make(1, 2)}, Time::make(1, 1));
    FrameSource source(track);
    const std::pair<double, int> cases[] = {{0.0, 10}, {0.45, 14}, {0.5, 10}, {0.75, 12}, {1.2, -1},
                                            {1.5, 20}, {1.69, 20}, {1.7, 21}, {2.45, 24}};
    for (const auto& [at, expected] : cases) {
        SCOPED_TRACE(at);
        EXPECT_EQ(indexAt(source, Time::withSeconds(at, 1000)), expected);
    }
}

TEST_F(CounterTrack, SmallReSeeksComeFromTheCache) {
    CompositionTrack track(1, MediaType::video);
    ASSERT_TRUE(track.insertTimeRange(video->timeRange, video, Time::zero()));
    FrameSource::Options options;
    options.decodeAhead = 0;
    FrameSource source(track, options);
    EXPECT_EQ(indexAt(source, Time::make(15, 10)), 15);
    EXPECT_EQ(indexAt(source, Time::make(16, 10)), 16);
    const int decoded = source.decodedFrameCount();
    // Scrubbing back and forth over the frames just shown decodes nothing.
    for (const double at : {1.55, 1.5, 1.65, 1.5, 1.6})
        EXPECT_EQ(indexAt(source, Time::withSeconds(at, 100)), int(at * 10));
    EXPECT_EQ(source.decodedFrameCount(), decoded);
}

TEST_F(CounterTrack, SequentialReadsDecodeAheadWithoutSeeking) {
    CompositionTrack track(1, MediaType::video);
    ASSERT_TRUE(track.insertTimeRange(video->timeRange, video, Time::zero()));
    FrameSource source(track);
    // Twice the clip's rate: every frame is asked for twice.
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(indexAt(source, Time::make(k, 20)), k / 2);
    }
    EXPECT_EQ(source.seekCount(), 1);
    EXPECT_LE(source.decodedFrameCount(), 30);
}

TEST_F(CounterTrack, AFileGoneAfterTheEditGivesAnErrorNotACrash) {
    const QString copy = mediaclips::sharedFolder() + "/gone.mov";
    ASSERT_TRUE(QFile::copy(asset->path(), copy));
    const auto gone = Asset::make(copy);
    QFile::remove(copy);
    CompositionTrack track(1, MediaType::video);
    ASSERT_TRUE(track.insertTimeRange(gone->tracks().front()->timeRange, gone->tracks().front(),
                                      Time::zero()));
    FrameSource source(track);
    EXPECT_EQ(source.frameAt(Time::zero()).buffer, nullptr);
    EXPECT_TRUE(source.error().contains("gone.mov")) << source.error().toStdString();
}

// A movie whose header comes first but whose data was cut: frames up to the cut decode, later
// times show the last frame that could be decoded.
TEST(FrameSource, TruncatedMovieGivesTheFramesItHas) {
    const QString path = mediaclips::sharedFolder() + "/faststart.mov";
    ASSERT_TRUE(mediaclips::runFfmpeg({"-i", mediaclips::sharedCounterClip(), "-an", "-c", "copy",
                                       "-movflags", "+faststart", path}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cut the last quarter of the media data (the first keyframe, the largest, stays whole).
    const qint64 data = file.readAll().indexOf("mdat");
    ASSERT_GT(data, 0);
    ASSERT_TRUE(file.resize(file.size() - (file.size() - data) / 4));
    file.close();
    const auto asset = Asset::make(path);
    ASSERT_TRUE(asset->error().isEmpty()) << asset->error().toStdString();
    const auto video = asset->tracks().front();
    CompositionTrack track(1, MediaType::video);
    ASSERT_TRUE(track.insertTimeRange(video->timeRange, video, Time::zero()));
    FrameSource source(track);
    const auto early = source.frameAt(Time::make(1, 10));
    ASSERT_TRUE(early.buffer);
    EXPECT_EQ(mediaclips::frameIndex(*early.buffer), 1);
    const auto late = source.frameAt(Time::make(29, 10));
    ASSERT_TRUE(late.buffer);
    EXPECT_GT(mediaclips::frameIndex(*late.buffer), 5);
    EXPECT_LT(mediaclips::frameIndex(*late.buffer), 29);
}
