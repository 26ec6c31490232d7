/*
 * Runs VideoFramePipeline over a counter clip whose frames carry their own index, and checks that
 * what comes out at each output time was made from the right source frame. The Pipeline fixture
 * puts the clip on one track; a test builds a video composition for it, hands both to a pipeline
 * and calls next() until it gives nothing. An error or a cancel arrives as an output too, after
 * which the run is over. Two compositors do the drawing: one answers out of order on its own
 * thread, the other at once inside startRequest().
 */
#include <gtest/gtest.h>

#include <QFile>
#include <condition_variable>
#include <deque>
#include <thread>

#include "MediaClips.h"
#include "platform/media/VideoFramePipeline.h"

using namespace platform::media;

namespace {

// Answers requests on its own thread, in reverse pairs so that they finish out of order; writes
// the source frame's index into an output pixel buffer of the render context as the blue value,
// and fails the request at failAt. Paced, it takes a while to answer and a while to begin a
// cancel, like threads that lose their CPU on the way.
class ShufflingCompositor : public VideoCompositor {
  public:
    // The thread starts in the constructor's body, when the mutex, the queue and the stop flag it
    // uses are already initialised.
    explicit ShufflingCompositor(Time failAt = Time::invalid(),
                                 std::chrono::milliseconds answerLag = {},
                                 std::chrono::milliseconds cancelLag = {})
        : failAt_(failAt), answerLag_(answerLag), cancelLag_(cancelLag) {
        worker_ = std::thread([this] { work(); });
    }
    // The flag is set under the mutex, so the worker cannot miss it between its check and its
    // wait. The join must come before the members go, since work() uses them until it returns.
    // Requests still queued when the worker sees the flag are left unanswered.
    ~ShufflingCompositor() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override { return {}; }
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override { return {}; }
    void renderContextChanged(RenderContextPtr context) override {
        std::lock_guard lock(mutex_);
        context_ = std::move(context);
    }
    // Only queues the request and wakes the worker, so the caller is not held up by the answer
    // lag.
    void startRequest(RequestPtr request) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
        wake_.notify_all();
    }
    void cancelAllPendingVideoCompositionRequests() override {
        // The lag passes before the mutex is taken, so requests that startRequest() queues in the
        // meantime are in the queue too when it is emptied below. This is what the paced restart
        // test relies on.
        std::this_thread::sleep_for(cancelLag_);
        std::lock_guard lock(mutex_);
        for (const auto& request : queue_) request->finishCancelledRequest();
        queue_.clear();
    }

  private:
    // Holds the mutex except while it waits or sleeps. Answers are therefore given under the lock,
    // and a cancel finds the queue either before a batch is answered or after it, not in the
    // middle.
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            // Two at a time (or the last one after a short wait), answered newest first.
            wake_.wait_for(lock, std::chrono::milliseconds(20),
                           [&] { return stop_ || queue_.size() >= 2; });
            if (stop_) return;
            // The lock is released for the lag so that requests and cancels can come in. The queue
            // may be empty or longer afterwards, which is why the loop below looks at it afresh.
            if (answerLag_.count() > 0 && !queue_.empty()) {
                lock.unlock();
                std::this_thread::sleep_for(answerLag_);
                lock.lock();
            }
            // Takes the second request while there are two or more, and else the only one.
            // Requests 0 and 1 are answered as 1, 0; if 2 is queued as well, the order is 1, 2, 0.
            while (!queue_.empty()) {
                const RequestPtr request = queue_.size() >= 2 ? queue_[1] : queue_[0];
                queue_.erase(queue_.size() >= 2 ? queue_.begin() + 1 : queue_.begin());
                answer(*request);
            }
        }
    }
    // Called with the mutex held, which also guards context_. The default failAt_ is invalid and
    // equals no valid composition time, so nothing fails unless a test asks for it.
    void answer(AsynchronousVideoCompositionRequest& request) {
        if (request.compositionTime() == failAt_) {
            request.finishWithError("cannot draw");
            return;
        }
        const auto source = request.sourceFrameByTrackID(request.sourceTrackIDs().front());
        PixelBufferPtr output = context_->newPixelBuffer();
        // 255 marks a missing source frame; the clip's indexes run from 0 to 29 and cannot be
        // mistaken for it.
        output->row(0)[0] = uint8_t(source ? mediaclips::frameIndex(*source) : 255);
        request.finishWithComposedVideoFrame(output);
        // The request is already finished, so this error must have no effect. If it had, the tests
        // that count frames would see the run end early.
        request.finishWithError("finishing twice is ignored");
    }

    Time failAt_;
    std::chrono::milliseconds answerLag_;
    std::chrono::milliseconds cancelLag_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<RequestPtr> queue_;
    RenderContextPtr context_;
    bool stop_ = false;
    std::thread worker_;
};

// Answers at once with the frame index of each source track, in the order of the request's ids.
class IndexingCompositor : public VideoCompositor {
  public:
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override { return {}; }
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override { return {}; }
    void renderContextChanged(RenderContextPtr context) override { context_ = std::move(context); }
    // Runs wholly on the calling thread. Byte n of the first row belongs to the n-th id, so a test
    // can tell which track gave which frame, with 255 for a track that has none.
    void startRequest(RequestPtr request) override {
        PixelBufferPtr output = context_->newPixelBuffer();
        int column = 0;
        for (const TrackID id : request->sourceTrackIDs()) {
            const auto source = request->sourceFrameByTrackID(id);
            output->row(0)[column++] = uint8_t(source ? mediaclips::frameIndex(*source) : 255);
        }
        request->finishWithComposedVideoFrame(output);
    }
    void cancelAllPendingVideoCompositionRequests() override {}

  private:
    RenderContextPtr context_;
};

// The shared starting point: the whole clip, 3 s at ten frames a second, on one video track from
// time zero. A frame's index is therefore its time in tenths of a second.
class Pipeline : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = mediaclips::sharedCounterClip();
        ASSERT_FALSE(path.isEmpty());
        asset = Asset::make(path);
        composition = std::make_shared<MutableComposition>();
        track = composition->addMutableTrack(MediaType::video);
        const auto video = asset->tracksWithMediaType(MediaType::video).front();
        ASSERT_TRUE(track->insertTimeRange(video->timeRange, video, Time::zero()));
    }

    // Covers the composition with one instruction that requires the fixture's track. The duration
    // is read when this is called, and tracks added to the composition are not required by
    // themselves: tests that need others replace the instruction.
    std::shared_ptr<VideoComposition> videoComposition(CompositorFactory factory,
                                                       Time frameDuration) {
        auto video = std::make_shared<VideoComposition>();
        video->renderSize = QSizeF(64, 48);
        video->frameDuration = frameDuration;
        auto instruction = std::make_shared<VideoCompositionInstruction>();
        instruction->range = {Time::zero(), composition->duration()};
        instruction->requiredTrackIDs = std::vector<TrackID>{track->trackID()};
        video->instructions.push_back(instruction);
        video->customVideoCompositorFactory = std::move(factory);
        return video;
    }

    AssetPtr asset;
    MutableCompositionPtr composition;
    CompositionTrackPtr track;
};

}  // namespace

TEST_F(Pipeline, DeliversEveryOutputTimeInOrder) {
    // Twice the clip's frame rate, through a compositor that answers out of order.
    const auto video =
        videoComposition([] { return std::make_shared<ShufflingCompositor>(); }, Time::make(1, 20));
    VideoFramePipeline pipeline(composition, video);
    // 3 s at 20 frames a second is 60 output times, counted before the first frame is taken.
    EXPECT_EQ(pipeline.frameCount(), 60);
    int k = 0;
    while (auto output = pipeline.next()) {
        SCOPED_TRACE(k);
        ASSERT_EQ(output->kind, VideoFramePipeline::Output::Kind::frame);
        EXPECT_EQ(output->time, Time::make(k, 20));
        EXPECT_EQ(output->frame->width(), 64);
        // Each source frame lasts two output times: k = 7 is 0.35 s, which still shows frame 3.
        EXPECT_EQ(output->frame->row(0)[0], k / 2);
        ++k;
    }
    EXPECT_EQ(k, 60);
    EXPECT_FALSE(pipeline.next());
}

TEST_F(Pipeline, EachTrackGivesItsOwnFrameFromTheFirstFrameOn) {
    // A second track of the same clip, one second (ten frames) in: the first frame opens both
    // sources at once.
    auto later = composition->addMutableTrack(MediaType::video);
    const auto clip = asset->tracksWithMediaType(MediaType::video).front();
    // The second track starts with what the clip shows at 1 s, so at output time 0 it must give
    // frame 10 while the first track gives frame 0.
    const TimeRange tail = TimeRange::fromTo(Time::make(1, 1), clip->timeRange.end());
    ASSERT_TRUE(later->insertTimeRange(tail, clip, Time::zero()));
    auto video =
        videoComposition([] { return std::make_shared<IndexingCompositor>(); }, Time::make(1, 10));
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    instruction->range = {Time::zero(), tail.duration};
    instruction->requiredTrackIDs = std::vector<TrackID>{track->trackID(), later->trackID()};
    // Replaces the helper's instruction, which requires the first track only. The order of the ids
    // decides the bytes checked below: the first track in byte 0, the later one in byte 1.
    video->instructions = {instruction};
    VideoFramePipeline pipeline(composition, video);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto output = pipeline.next();
        ASSERT_TRUE(output);
        ASSERT_EQ(output->kind, VideoFramePipeline::Output::Kind::frame);
        EXPECT_EQ(output->frame->row(0)[0], k);
        EXPECT_EQ(output->frame->row(0)[1], k + 10);
    }
}

TEST_F(Pipeline, OutputTimesFollowTheRangeAndTheFrameDuration) {
    VideoComposition video;
    video.frameDuration = Time::make(1, 30);
    // 3 s at 30 fps: 90 frames; a range starts its own grid.
    EXPECT_EQ(
        VideoFramePipeline::outputTimes(*composition, video, {Time::invalid(), Time::invalid()})
            .size(),
        90);
    // The grid starts at the range's own start: 0.01 s, then 1/30 and 2/30 s after it. The next
    // time, 0.01 + 3/30 = 0.11 s, is the end of the range and is left out.
    const auto times = VideoFramePipeline::outputTimes(*composition, video,
                                                       {Time::make(1, 100), Time::make(1, 10)});
    ASSERT_EQ(times.size(), 3);
    EXPECT_EQ(times[2], Time::make(1, 100) + Time::make(2, 30));
    video.frameDuration = Time::make(2, 1);  // a last partial frame still counts
    // 3 s in steps of 2 s gives the times 0 and 2 s; the second frame has only one second left to
    // cover.
    EXPECT_EQ(
        VideoFramePipeline::outputTimes(*composition, video, {Time::invalid(), Time::invalid()})
            .size(),
        2);
}

TEST_F(Pipeline, ACompositorErrorEndsTheRun) {
    const Time failAt = Time::make(5, 10);
    const auto video = videoComposition(
        [failAt] { return std::make_shared<ShufflingCompositor>(failAt); }, Time::make(1, 10));
    VideoFramePipeline pipeline(composition, video);
    int frames = 0;
    std::optional<VideoFramePipeline::Output> last;
    while (auto output = pipeline.next()) {
        last = output;
        if (output->kind == VideoFramePipeline::Output::Kind::frame) ++frames;
    }
    // The frames at 0.0 to 0.4 s come first and the error takes the place of the one at 0.5 s. The
    // compositor may answer the failing request before the one ahead of it, but the outputs keep
    // their order.
    EXPECT_EQ(frames, 5);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->kind, VideoFramePipeline::Output::Kind::error);
    EXPECT_TRUE(last->error.contains("cannot draw")) << last->error.toStdString();
}

TEST_F(Pipeline, CancelStopsAtOnce) {
    const auto video =
        videoComposition([] { return std::make_shared<ShufflingCompositor>(); }, Time::make(1, 10));
    VideoFramePipeline pipeline(composition, video);
    ASSERT_EQ(pipeline.next()->kind, VideoFramePipeline::Output::Kind::frame);
    // Cancelled from another thread, as cancel() may be called while the pipeline is in use. The
    // join makes sure that it has returned before the next output is asked for.
    std::thread([&] { pipeline.cancel(); }).join();
    const auto output = pipeline.next();
    ASSERT_TRUE(output);
    // The cancel is reported once as an output; after that there is nothing more.
    EXPECT_EQ(output->kind, VideoFramePipeline::Output::Kind::cancelled);
    EXPECT_FALSE(pipeline.next());
}

TEST_F(Pipeline, ARestartRunsANewRangeAfterACancelOrTheEnd) {
    // Paced, the new run's first requests are handed over while the old run's are being
    // cancelled: they must not be taken with them.
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced);
        using std::chrono::milliseconds;
        const auto video = videoComposition(
            [paced] {
                // Paced, an answer is held back for 80 ms and a cancel for 30 ms before it touches
                // the queue, which leaves time for the new run's requests to arrive.
                return paced ? std::make_shared<ShufflingCompositor>(
                                   Time::invalid(), milliseconds(80), milliseconds(30))
                             : std::make_shared<ShufflingCompositor>();
            },
            Time::make(1, 10));
        VideoFramePipeline pipeline(composition, video);
        // One frame is taken so that the first restart below interrupts a run that is under way.
        ASSERT_EQ(pipeline.next()->time, Time::zero());
        // Backwards, mid-run: only the new range's frames come, in order, with their sources.
        const struct {
            // Start and length in tenths of a second, which are also frame indexes: {20, 3} must
            // give frames 20, 21 and 22. {29, 1} is the clip's last frame.
            int fromFrame, frames;
            bool cancelFirst;
        } runs[] = {{20, 3, false}, {5, 2, true}, {29, 1, false}, {12, 4, false}};
        // The first restart comes in the middle of a run, the second after an explicit cancel, and
        // the last two after a run that came to its end.
        for (const auto& run : runs) {
            if (run.cancelFirst) pipeline.cancel();
            pipeline.restart({Time::make(run.fromFrame, 10), Time::make(run.frames, 10)});
            for (int k = 0; k < run.frames; ++k) {
                const auto output = pipeline.next();
                ASSERT_TRUE(output);
                ASSERT_EQ(output->kind, VideoFramePipeline::Output::Kind::frame);
                EXPECT_EQ(output->time, Time::make(run.fromFrame + k, 10));
                EXPECT_EQ(output->frame->row(0)[0], run.fromFrame + k);
            }
            // The run ends with its range, although the clip may go on.
            EXPECT_FALSE(pipeline.next());
        }
        // An empty range is accepted and gives no output at all.
        pipeline.restart({Time::zero(), Time::zero()});
        EXPECT_FALSE(pipeline.next());
    }
}

// Four pipelines share a budget of one token and are read in turn on one thread. A pipeline that
// kept the token after delivering its frame would leave the next one waiting for it.
TEST_F(Pipeline, FramesUnderABudgetTakeATokenEach) {
    auto budget = std::make_shared<DecoderBudget>(1);
    const auto video =
        videoComposition([] { return std::make_shared<ShufflingCompositor>(); }, Time::make(1, 10));
    VideoFramePipeline::Options options;
    options.decoderBudget = budget;
    options.decodeAhead = 0;
    std::vector<std::unique_ptr<VideoFramePipeline>> pipelines;
    for (int i = 0; i < 4; ++i)
        pipelines.push_back(std::make_unique<VideoFramePipeline>(composition, video, options));
    for (int k = 0; k < 10; ++k)
        for (auto& pipeline : pipelines) {
            const auto output = pipeline->next();
            ASSERT_TRUE(output);
            EXPECT_EQ(output->frame->row(0)[0], k);
        }
    // A peak of 1 shows both that the token was taken and that no two were out at the same time.
    EXPECT_EQ(budget->peakInUse(), 1);
    // The pipelines are destroyed after 10 of their 30 frames, in the middle of their runs; the
    // token must come back all the same.
    pipelines.clear();  // waiting producers give up
    EXPECT_EQ(budget->inUse(), 0);
}

TEST_F(Pipeline, UncoveredTimesAreBlackAndPassthroughSkipsTheCompositor) {
    // No compositor factory is given: the first second is passed through from the track, and the
    // rest has no instruction, so neither part needs one.
    auto video = videoComposition(nullptr, Time::make(1, 10));
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    instruction->range = {Time::zero(), Time::make(1, 1)};
    instruction->passthroughTrack = track->trackID();
    video->instructions = {instruction};
    VideoFramePipeline pipeline(composition, video);
    int k = 0;
    while (auto output = pipeline.next()) {
        SCOPED_TRACE(k);
        ASSERT_EQ(output->kind, VideoFramePipeline::Output::Kind::frame);
        const QImage image = output->frame->toImage();
        // At ten frames a second the instruction covers outputs 0 to 9. The other 20 are inside
        // the composition but under no instruction, and must come out black.
        if (k < 10)
            EXPECT_EQ(mediaclips::frameIndex(image), k);
        else
            EXPECT_EQ(image.pixel(32, 24), qRgb(0, 0, 0));
        ++k;
    }
    EXPECT_EQ(k, 30);
}

TEST_F(Pipeline, AMissingSourceFileIsAnError) {
    const QString copy = mediaclips::sharedFolder() + "/vanishing.mov";
    ASSERT_TRUE(QFile::copy(asset->path(), copy));
    // The asset is made while the copy exists, so its track can still be inserted once the file is
    // gone. The failure then shows up when the first frame is read, and its text must name the
    // file.
    const auto vanishing = Asset::make(copy);
    QFile::remove(copy);
    auto other = composition->addMutableTrack(MediaType::video);
    ASSERT_TRUE(other->insertTimeRange(vanishing->tracks().front()->timeRange,
                                       vanishing->tracks().front(), Time::zero()));
    // An instruction without required tracks asks for every video track.
    auto both = videoComposition(nullptr, Time::make(1, 10));
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    instruction->range = {Time::zero(), composition->duration()};
    both->instructions = {instruction};
    VideoFramePipeline failing(composition, both);
    const auto output = failing.next();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->kind, VideoFramePipeline::Output::Kind::error);
    EXPECT_TRUE(output->error.contains("vanishing.mov")) << output->error.toStdString();
    EXPECT_FALSE(failing.next());
}

TEST_F(Pipeline, PassthroughTurnsRotatedFramesUpright) {
    struct Case {
        QString tag;
        QSizeF renderSize;  // empty: the displayed size
        QSize expected;
        int corner;  // where the top-left marker lands
    };
    // Corners are counted clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
    // bottom left. A quarter turn clockwise takes the marker from 0 to 1 and turns 64 by 48 into
    // 48 by 64.
    const Case cases[] = {
        {"", {}, {64, 48}, 0},          {"270", {}, {48, 64}, 1},  // a quarter turn clockwise
        {"90", {}, {48, 64}, 3},        {"180", {}, {64, 48}, 2},
        {"", {32, 24}, {32, 24}, 0},     // scaled
        {"270", {64, 64}, {64, 64}, 1},  // letterboxed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        const auto marked = Asset::make(mediaclips::sharedMarkedClip(c.tag));
        ASSERT_TRUE(marked->error().isEmpty());
        const auto source = marked->tracks().front();
        auto movie = std::make_shared<MutableComposition>();
        auto video = movie->addMutableTrack(MediaType::video);
        ASSERT_TRUE(video->insertTimeRange(source->timeRange, source, Time::zero()));
        // The turn is stored on the composition's track, and has to be there before the
        // passthrough video composition is made from the movie.
        video->setPreferredTransform(source->preferredTransform);
        VideoFramePipeline pipeline(movie, makePassthroughVideoComposition(*movie, c.renderSize));
        EXPECT_EQ(pipeline.frameCount(), 10);
        const auto output = pipeline.next();
        ASSERT_TRUE(output && output->frame);
        const QImage image = output->frame->toImage();
        EXPECT_EQ(image.size(), c.expected);
        EXPECT_EQ(mediaclips::markedCorner(image), c.corner);
    }
}

namespace {

// The threads of this process now, from the kernel's own count.
int threadCount() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
    return 0;
}

}  // namespace

// One instruction requires every track in both cases, so the number of ids alone must not decide.
// What differs is how many tracks have a frame at the same time: one of the 200, or all of the 20.
TEST_F(Pipeline, ManyClipsOneAfterAnotherOpenAFewAtATimeAndTooManyAtOnceAreRefused) {
    const auto clip = asset->tracksWithMediaType(MediaType::video).front();
    const Time tenth = Time::make(1, 10);
    struct Case {
        const char* name;
        int tracks;
        bool together;  // all at 0, or each a tenth of a second after the one before
    };
    const Case cases[] = {{"200 one after another", 200, false}, {"20 at once", 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto many = std::make_shared<MutableComposition>();
        std::vector<TrackID> ids;
        for (int k = 0; k < c.tracks; ++k) {
            auto added = many->addMutableTrack(MediaType::video);
            // Each track holds the clip's first tenth of a second. One after another, track k
            // covers k/10 to (k + 1)/10 s, so 200 tracks last 20 s and give 200 frames; together
            // they last a single frame.
            ASSERT_TRUE(added->insertTimeRange({Time::zero(), tenth}, clip,
                                               c.together ? Time::zero() : Time::make(k, 10)));
            ids.push_back(added->trackID());
        }
        auto video = std::make_shared<VideoComposition>();
        // A row of 64 pixels of four bytes has 256 bytes, so IndexingCompositor has room for one
        // byte per track even with 200 ids.
        video->renderSize = QSizeF(64, 48);
        video->frameDuration = tenth;
        auto instruction = std::make_shared<VideoCompositionInstruction>();
        instruction->range = {Time::zero(), many->duration()};
        instruction->requiredTrackIDs = ids;
        video->instructions.push_back(instruction);
        video->customVideoCompositorFactory = [] { return std::make_shared<IndexingCompositor>(); };

        // Counted before the pipeline is made, so that the threads already running in the test
        // process are left out of the difference.
        const int before = threadCount();
        int most = before, frames = 0;
        VideoFramePipeline pipeline(many, video);
        std::optional<VideoFramePipeline::Output> output;
        // Stops at the end of the run or at the first output that is not a frame. The output is
        // kept outside the loop so that the error can be looked at afterwards.
        while ((output = pipeline.next()) && output->kind == VideoFramePipeline::Output::Kind::frame) {
            ++frames;
            // Sampled after each frame, while the pipeline is still running, so sources that
            // stayed open after their clip had passed would add up here.
            most = std::max(most, threadCount());
        }
        if (c.together) {
            // Without an output here the run would have ended normally; too many sources at once
            // must be reported, with their number in the text.
            ASSERT_TRUE(output);
            EXPECT_EQ(output->kind, VideoFramePipeline::Output::Kind::error);
            EXPECT_TRUE(output->error.contains("20 videos at once")) << output->error.toStdString();
        } else {
            EXPECT_EQ(frames, c.tracks);
            // A clip's source is a worker and its decoder's threads: a few clips' worth at most.
            EXPECT_LT(most - before, 40);
        }
    }
}
