/*
 * Checks how a composition track maps its own time to asset time as ranges are inserted, repeated,
 * stretched and removed. The source tracks are plain objects built in memory, so no media file is
 * read and the results depend on time arithmetic alone. Each test edits a track, then compares its
 * segments, the composition's duration and the asset time found at chosen moments. Ranges are
 * half-open, so many of the chosen moments lie on a boundary or just before one.
 */
#include <gtest/gtest.h>

#include "platform/media/MutableComposition.h"

using namespace platform::media;

namespace {

Time ms(int64_t milliseconds) {
    return Time::make(milliseconds, 1000);
}

// The path only tells sources apart; no such file has to exist.
AssetTrackPtr sourceTrack(MediaType type, Time duration, QString path = "a.mov") {
    auto track = std::make_shared<AssetTrack>();
    track->assetPath = path;
    track->trackID = 1;
    track->mediaType = type;
    track->timeRange = {Time::zero(), duration};
    track->naturalSize = QSizeF(64, 48);
    return track;
}

// The asset time shown at t, in milliseconds; -1 for nothing.
double sourceMs(const CompositionTrack& track, Time t) {
    const auto source = track.sourceTimeFor(t);
    // Goes through floating-point seconds, so fractional results need a tolerance; exact checks
    // compare the Time itself.
    return source ? source->time.seconds() * 1000 : -1;
}

}  // namespace

TEST(MutableComposition, TracksGetFreeIdsOrTheAskedOne) {
    MutableComposition composition;
    const auto first = composition.addMutableTrack(MediaType::video);
    const auto second = composition.addMutableTrack(MediaType::audio);
    const auto chosen = composition.addMutableTrack(MediaType::video, 10);
    EXPECT_EQ(first->trackID(), 1);
    EXPECT_EQ(second->trackID(), 2);
    EXPECT_EQ(chosen->trackID(), 10);
    // An ID already in use gives no track, not a different ID.
    EXPECT_EQ(composition.addMutableTrack(MediaType::video, 10), nullptr);
    // The next ID follows the highest in use, so it is 11 although 3 is free.
    EXPECT_EQ(composition.addMutableTrack(MediaType::video)->trackID(), 11);
    EXPECT_EQ(composition.trackWithID(2), second);
    EXPECT_EQ(composition.tracksWithMediaType(MediaType::video).size(), 3u);
    EXPECT_EQ(composition.duration(), Time::zero());
}

TEST(MutableComposition, InsertionsPlaceSplitAndShiftSegments) {
    MutableComposition composition;
    const auto track = composition.addMutableTrack(MediaType::video);
    const auto a = sourceTrack(MediaType::video, ms(3000), "a.mov");
    const auto b = sourceTrack(MediaType::video, ms(1000), "b.mov");

    // a[1000, 2000) at 0, then b[0, 500) at 500 (inside it), then a[0, 200) past the end.
    ASSERT_TRUE(track->insertTimeRange({ms(1000), ms(1000)}, a, Time::zero()));
    // Splits the first insertion at 500. Its second half moves to [1000, 1500) but still shows the
    // asset from 1500 on, so no source time is lost.
    ASSERT_TRUE(track->insertTimeRange({Time::zero(), ms(500)}, b, ms(500)));
    // The track ends at 1500 by now, so inserting at 2000 first fills [1500, 2000) with an empty
    // segment.
    ASSERT_TRUE(track->insertTimeRange({Time::zero(), ms(200)}, a, ms(2000)));
    EXPECT_EQ(composition.duration(), ms(2200));

    const auto& segments = track->segments();
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0].targetRange, TimeRange({ms(0), ms(500)}));
    EXPECT_EQ(segments[0].sourceRange, TimeRange({ms(1000), ms(500)}));
    EXPECT_EQ(segments[1].sourceTrack, b);
    EXPECT_EQ(segments[2].targetRange, TimeRange({ms(1000), ms(500)}));
    EXPECT_EQ(segments[2].sourceRange, TimeRange({ms(1500), ms(500)}));
    EXPECT_TRUE(segments[3].isEmpty());
    EXPECT_EQ(segments[3].targetRange, TimeRange({ms(1500), ms(500)}));
    EXPECT_EQ(segments[4].targetRange, TimeRange({ms(2000), ms(200)}));

    struct Case {
        int64_t at, source;
        const char* path;
    };
    // Each boundary is tried from both sides: 499 still shows the first asset and 500 already the
    // second. The gap, the end at 2200 and negative times show nothing.
    const Case cases[] = {{0, 1000, "a.mov"},   {499, 1499, "a.mov"},  {500, 0, "b.mov"},
                          {999, 499, "b.mov"},  {1000, 1500, "a.mov"}, {1600, -1, ""},
                          {2100, 100, "a.mov"}, {2200, -1, ""},        {-1, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const auto source = track->sourceTimeFor(ms(c.at));
        if (c.source < 0) {
            EXPECT_FALSE(source);
            continue;
        }
        ASSERT_TRUE(source);
        EXPECT_EQ(source->time, ms(c.source));
        EXPECT_EQ(source->track->assetPath, c.path);
    }
    // Compares addresses: the result must point into the track's own list and not to a copy.
    EXPECT_EQ(track->segmentForTrackTime(ms(1600)), &segments[3]);

    // An empty range at 250 moves everything after it.
    track->insertEmptyTimeRange({ms(250), ms(100)});
    // The insertion cuts the first segment at 250. Its rest starts at 350 and continues with asset
    // time 1000 + 250 = 1250.
    EXPECT_EQ(sourceMs(*track, ms(300)), -1);
    EXPECT_EQ(sourceMs(*track, ms(350)), 1250);
    EXPECT_EQ(composition.duration(), ms(2300));
}

// The composition builder fills a content's duration by repeating its asset range, the last piece
// cut short; times are kept at a nanosecond timescale.
TEST(MutableComposition, RepeatedRangesMapBackToTheSameAssetTimes) {
    MutableComposition composition;
    const auto track = composition.addMutableTrack(MediaType::video);
    const auto asset = sourceTrack(MediaType::video, Time::make(2, 1));
    const Time start = Time::withSeconds(0.25, 1000000000);
    const Time piece = Time::withSeconds(1.5, 1000000000);
    Time remaining = Time::withSeconds(4.0, 1000000000);
    Time at = Time::withSeconds(1.0, 1000000000);
    // Four seconds are filled by pieces of 1.5, 1.5 and 1.0 s at 1.0, 2.5 and 4.0 s. The first
    // goes into an empty track at 1.0 s, which creates the leading gap.
    while (remaining > Time::zero()) {
        const Time length = minTime(piece, remaining);
        ASSERT_TRUE(track->insertTimeRange({start, length}, asset, at));
        remaining -= length;
        at += length;
    }
    EXPECT_EQ(composition.duration(), Time::make(5, 1));
    ASSERT_EQ(track->segments().size(), 4u);  // the leading gap and three pieces
    const std::pair<double, double> cases[] = {
        {0.5, -1},   {1.0, 0.25},    {2.4, 1.65}, {2.5, 0.25}, {3.999999999, 1.749999999},
        {4.0, 0.25}, {4.999, 1.249}, {5.0, -1}};
    // Each piece starts again at asset time 0.25, so 2.4 s maps to 0.25 + 1.4 = 1.65 and 2.5 s is
    // back at 0.25.
    for (const auto& [at, expected] : cases) {
        SCOPED_TRACE(at);
        const auto source = track->sourceTimeFor(Time::withSeconds(at, 1000000000));
        if (expected < 0) {
            EXPECT_FALSE(source);
            continue;
        }
        ASSERT_TRUE(source);
        // Exact equality, so an error of even one nanosecond built up over the repeats would fail.
        EXPECT_EQ(source->time, Time::withSeconds(expected, 1000000000));
    }
}

TEST(MutableComposition, ScalingStretchesTheRangeAndMovesWhatFollows) {
    MutableComposition composition;
    const auto track = composition.addMutableTrack(MediaType::video);
    const auto asset = sourceTrack(MediaType::video, ms(3000));
    ASSERT_TRUE(track->insertTimeRange({Time::zero(), ms(3000)}, asset, Time::zero()));
    // [1000, 2000) of the composition lasts 3 s: a third of the speed.
    track->scaleTimeRange({ms(1000), ms(1000)}, ms(3000));
    EXPECT_EQ(composition.duration(), ms(5000));
    ASSERT_EQ(track->segments().size(), 3u);
    EXPECT_EQ(track->segments()[1].targetRange, TimeRange({ms(1000), ms(3000)}));
    EXPECT_EQ(track->segments()[1].sourceRange, TimeRange({ms(1000), ms(1000)}));
    // Inside the stretch, asset time runs at a third of the speed: 2500 is 1500 into it and shows
    // 1000 + 500. After it, everything lies 2000 later than before, so 4999 shows 2999.
    const std::pair<int64_t, double> cases[] = {{999, 999},       {1000, 1000}, {2500, 1500},
                                                {3999, 1999.667}, {4000, 2000}, {4999, 2999}};
    for (const auto& [at, expected] : cases) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(sourceMs(*track, ms(at)), expected, 0.001);
    }
    // Time is kept exactly: one third of a millisecond stays one third.
    EXPECT_EQ(track->sourceTimeFor(ms(1001))->time, Time::make(3001, 3000));

    // A stretch to nothing removes the range.
    track->scaleTimeRange({ms(1000), ms(3000)}, Time::zero());
    EXPECT_EQ(composition.duration(), ms(2000));
    // With [1000, 4000) gone, what followed moves up to 1000, and asset times 1000 to 2000 are no
    // longer shown.
    EXPECT_EQ(sourceMs(*track, ms(1000)), 2000);
}

TEST(MutableComposition, InsertionFailsForRangesTheSourceCannotGive) {
    MutableComposition composition;
    const auto track = composition.addMutableTrack(MediaType::video);
    const auto video = sourceTrack(MediaType::video, ms(2000));
    const auto sound = sourceTrack(MediaType::audio, ms(2000));
    struct Case {
        const char* name;
        TimeRange range;
        AssetTrackPtr source;
        bool succeeds;
    };
    // An end 50 ms past the source is accepted, one 400 ms past it is not. A start at the source's
    // very end is refused although that range also ends only 50 ms over, since it holds no media
    // at all.
    const Case cases[] = {
        {"empty", {ms(500), Time::zero()}, video, false},
        {"invalid", {Time::invalid(), ms(500)}, video, false},
        {"negative", {ms(500), ms(-100)}, video, false},
        {"before start", {ms(-100), ms(500)}, video, false},
        {"past end", {ms(1900), ms(500)}, video, false},
        {"start at end", {ms(2000), ms(50)}, video, false},
        {"other kind", {ms(0), ms(500)}, sound, false},
        {"no source", {ms(0), ms(500)}, nullptr, false},
        {"end within tolerance", {ms(1950), ms(100)}, video, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // A refused insertion must set an error and leave the segments as they were; a successful
        // one must leave the error empty.
        const size_t before = track->segments().size();
        EXPECT_EQ(track->insertTimeRange(c.range, c.source, Time::zero(), &error), c.succeeds);
        EXPECT_EQ(error.isEmpty(), c.succeeds) << error.toStdString();
        EXPECT_EQ(track->segments().size(), before + (c.succeeds ? 1 : 0));
    }
}
