#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <thread>

#include "MediaClips.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/FrameSource.h"

using namespace platform::media;
using namespace std::chrono_literals;

namespace {

// Polls until the shelf holds count decoders, for up to 10 s.
bool holdsSoon(const DecoderShelf& shelf, int count) {
    QElapsedTimer timer;
    timer.start();
    while (shelf.count() != count) {
        if (timer.elapsed() > 10000) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

}  // namespace

// The counter clip: frame n shows from n/10 s to (n + 1)/10 s, keyframes every 10 frames.
TEST(DecoderShelf, AFrameSourceTakesThePreparedDecoderAndReadsOnFromItAsFromItsOwn) {
    const QString path = mediaclips::sharedCounterClip();
    ASSERT_FALSE(path.isEmpty());
    const AssetPtr asset = Asset::make(path);
    const AssetTrackPtr video = asset->tracksWithMediaType(MediaType::video).front();
    CompositionTrack track(1, MediaType::video);
    ASSERT_TRUE(track.insertTimeRange(video->timeRange, video, Time::zero()));

    DecoderShelf& shelf = DecoderShelf::shared();
    shelf.prepare(path, Time::make(21, 10));
    shelf.prepare(path, Time::make(5, 10));  // already on the shelf: nothing more
    EXPECT_EQ(shelf.count(), 1);

    FrameSource source(track);
    const auto indexAt = [&](Time t) {
        const auto frame = source.frameAt(t);
        return frame.buffer ? mediaclips::frameIndex(*frame.buffer) : -1;
    };
    EXPECT_EQ(indexAt(Time::make(21, 10)), 21);
    EXPECT_EQ(shelf.count(), 0);  // taken, not left to close
    const int seeksWhenTaken = source.seekCount();
    // On in order, then back across keyframes and past the end.
    for (int n = 22; n < 30; ++n) EXPECT_EQ(indexAt(Time::make(n, 10)), n);
    EXPECT_EQ(source.seekCount(), seeksWhenTaken);
    EXPECT_EQ(indexAt(Time::make(3, 10)), 3);
    EXPECT_EQ(indexAt(Time::make(3, 1)), -1);
    EXPECT_TRUE(source.error().isEmpty());
}

TEST(DecoderShelf, GivesOnlyWhatWasPreparedAndKeepsWhatDoesNotFitForAnotherCaller) {
    const QString path = mediaclips::sharedCounterClip();
    ASSERT_FALSE(path.isEmpty());
    DecoderShelf shelf;
    shelf.prepare(path, Time::zero());
    struct Case {
        const char* what;
        QString path;
        int stream;
        QSize size;
    };
    const Case misfits[] = {
        {"another movie", path + QStringLiteral(".other.mp4"), 0, {}},
        {"another stream", path, 1, {}},
        {"another size", path, 0, {16, 16}},
    };
    for (const Case& c : misfits) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shelf.take(c.path, c.stream, c.size), nullptr);
    }
    EXPECT_EQ(shelf.count(), 1);
    std::unique_ptr<VideoDecoder> decoder = shelf.take(path, 0, {});
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->streamIndex(), 0);
    EXPECT_EQ(shelf.take(path, 0, {}), nullptr);  // given once
    EXPECT_TRUE(holdsSoon(shelf, 0));
}

TEST(DecoderShelf, AMovieThatCannotOpenGivesNothingAndAnUntakenDecoderCloses) {
    const QString path = mediaclips::sharedCounterClip();
    ASSERT_FALSE(path.isEmpty());
    DecoderShelf shelf;
    shelf.setKeepTime(50ms);
    const QString missing = path + QStringLiteral(".missing.mp4");
    shelf.prepare(missing, Time::zero());
    EXPECT_EQ(shelf.take(missing, 0, {}), nullptr);
    shelf.prepare(path, Time::zero());
    EXPECT_TRUE(holdsSoon(shelf, 0));
    EXPECT_EQ(shelf.take(path, 0, {}), nullptr);
    // A shelf that goes while a decoder still opens waits for it.
    auto going = std::make_unique<DecoderShelf>();
    going->prepare(path, Time::make(2, 1));
    going.reset();
}
