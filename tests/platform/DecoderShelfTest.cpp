#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <cstdlib>
#include <thread>

#include "AddressSpaceLimit.h"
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

namespace {

// In a child process: the movie at path prepared on the shelf and read by a frame source with
// the address space limited to what the process has plus room for threads and a frame as
// decoded, not for one handed out. Exits with 0 when both fail for want of memory and say so.
void readWithTooLittleMemory(const QString& path) {
    const AssetPtr asset = Asset::make(path);
    const AssetTrackPtr video = asset->tracksWithMediaType(MediaType::video).front();
    CompositionTrack track(1, MediaType::video);
    if (!track.insertTimeRange(video->timeRange, video, Time::zero())) std::_Exit(2);
    if (!lumvik::testing::limitAddressSpace(rlim_t(160) << 20)) std::_Exit(3);
    DecoderShelf& shelf = DecoderShelf::shared();
    shelf.prepare(path, Time::zero());
    if (shelf.take(path, video->streamIndex, QSize())) std::_Exit(4);
    FrameSource source(track, {QSize(), 1, 0});
    if (source.frameAt(Time::zero()).buffer) std::_Exit(5);
    std::_Exit(source.error().contains("out of memory") ? 0 : 6);
}

}  // namespace

// An 8192 x 8192 movie opened on the shelf's own thread when the process cannot have the memory
// of its frame (as under `ulimit -v`): the shelf leaves that movie off, the frame source that
// reads it says why, and the process goes on, where the failed allocation on the shelf's thread
// ended it.
TEST(DecoderShelfDeathTest, MemoryRefusedOnTheShelfsThreadFailsOnlyThatMovie) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit would leave";
#endif
    // One frame of one bit a pixel: 8 MB as decoded, 256 MB as a frame handed out.
    const QString path = mediaclips::sharedFolder() + "/big.mkv";
    ASSERT_TRUE(
        mediaclips::runFfmpeg({"-f", "lavfi", "-i", "color=c=white:s=8192x8192:d=1:r=1",
                               "-frames:v", "1", "-pix_fmt", "monob", "-c:v", "png", path}));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readWithTooLittleMemory(path), ::testing::ExitedWithCode(0), "");
}
