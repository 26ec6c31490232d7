#pragma once
// Produces a composition's output frames in time order: for each output time (start,
// start + frameDuration, … before the range's end) the instruction in force, the source frames of
// its required tracks, and one request to the custom compositor, with a few requests in flight so
// that compositing overlaps decoding. The consumer pulls frames with next() from one thread;
// cancel() may be called from any thread. Times covered by no instruction give opaque black frames;
// a source file that cannot be opened or decoded gives an error output, which ends the run.

#include <QString>
#include <memory>
#include <optional>

#include "platform/media/DecoderBudget.h"
#include "platform/media/FrameTimes.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/PassthroughCompositor.h"
#include "platform/media/VideoComposition.h"

namespace platform::media {

class VideoFramePipeline {
  public:
    struct Options {
        // Output times are range.start + k·frameDuration before range's end; an invalid range
        // means [0, composition duration).
        TimeRange range{Time::invalid(), Time::invalid()};
        int requestsInFlight = 3;
        int decodeAhead = 3;  // per track, see FrameSource::Options
        int cacheCapacity = 2;
        // Shared by many pipelines (small looping previews): each frame's decoding takes a
        // token, so many pipelines do not decode at full rate at once. Null = no limit.
        std::shared_ptr<DecoderBudget> decoderBudget;
    };
    struct Output {
        enum class Kind { frame, error, cancelled };
        Kind kind = Kind::frame;
        Time time = Time::invalid();
        // For a frame: render size; under a passthrough instruction, the track's frame as decoded.
        PixelBufferPtr frame;
        QString error;  // one plain line, for an error
    };

    VideoFramePipeline(std::shared_ptr<const MutableComposition> composition,
                       VideoCompositionPtr videoComposition, Options options);
    VideoFramePipeline(std::shared_ptr<const MutableComposition> composition,
                       VideoCompositionPtr videoComposition);
    ~VideoFramePipeline();  // cancels and waits for the worker
    VideoFramePipeline(const VideoFramePipeline&) = delete;
    VideoFramePipeline& operator=(const VideoFramePipeline&) = delete;

    // The output times this pipeline will produce, in order.
    static FrameTimes outputTimes(const MutableComposition& composition,
                                  const VideoComposition& videoComposition, const TimeRange& range);
    int frameCount() const;

    // The next output, blocking until it is ready; nothing after the last frame. After an error
    // or a cancel, that output is the last one.
    std::optional<Output> next();
    void cancel();
    // Starts over with the output times of range (see Options::range), keeping the decoders and
    // the compositor: what was pending is dropped and a cancel is undone. Called from the thread
    // that calls next().
    void restart(const TimeRange& range);
    // Leaves out the run's output times before t that are not being made yet (frames already
    // under way still come): a consumer that fell behind catches up without losing that work.
    // Any thread.
    void skipTo(Time t);
    // Whether next() would return at once with a frame.
    bool hasReadyFrame() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
