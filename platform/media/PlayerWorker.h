#pragma once
// The player's frame pipeline on a thread of its own: it either shows the one frame at a time
// (a seek while paused) or plays from a time at a rate, pacing frames by a clock and dropping
// the ones that come too late (skipping ahead when it falls behind), then reports the end.
// What to do is a request that replaces the previous one at once; the frames, seek completions
// and the end go to callbacks on the worker's thread.
//
// The pipeline is made on the worker's thread, not by the thread that makes the worker.
//
// Threads: request(), timing, statistics and stopReporting from any thread; the callbacks run
// on the worker.

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/media/DecoderBudget.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/PlaybackClock.h"
#include "platform/media/VideoComposition.h"

namespace platform::media {

class VideoFramePipeline;

class PlayerWorker {
  public:
    struct Request {
        uint64_t generation = 0;  // newer requests have larger numbers
        Time position = Time::zero();
        float rate = 0;  // 0: show the frame at position (when showFrame) and wait
        bool showFrame = false;
        uint64_t seekID = 0;                   // reported done when the run's first frame is shown
        std::shared_ptr<PlaybackClock> clock;  // for rate > 0
    };
    struct Callbacks {
        std::function<void(PixelBufferPtr frame, Time time)> frame;
        std::function<void(uint64_t seekID)> seekDone;
        std::function<void(uint64_t generation)> reachedEnd;
        std::function<void(QString error)> failed;
    };
    struct Statistics {
        int shown = 0;
        int dropped = 0;  // output frames of played runs that were never shown
    };

    PlayerWorker(std::shared_ptr<const MutableComposition> composition,
                 VideoCompositionPtr videoComposition, std::shared_ptr<DecoderBudget> budget,
                 Callbacks callbacks);
    ~PlayerWorker();  // stops and waits
    PlayerWorker(const PlayerWorker&) = delete;
    PlayerWorker& operator=(const PlayerWorker&) = delete;

    void request(Request request);
    // No callback runs after this returns, and none is running: the worker may then be
    // destroyed on another thread while what its callbacks reach goes.
    void stopReporting();
    // While a run plays and its clock runs: the time of the clock (never past the end).
    std::optional<Time> playingTime() const;
    Statistics statistics() const;
    Time duration() const { return duration_; }

  private:
    void run();
    void serve();
    void cancelPipeline();
    template <typename Callback, typename... Args>
    void report(Callback Callbacks::*callback, Args&&... args);
    void showOne(const Request& request);
    void play(const Request& request);
    // Waits until the clock reaches itemTime; false when a newer request came.
    bool waitUntil(const Request& request, double itemTime);
    bool superseded(uint64_t generation) const;
    double clockTime(const Request& request) const;

    std::shared_ptr<const MutableComposition> composition_;
    VideoCompositionPtr video_;
    std::shared_ptr<DecoderBudget> budget_;
    std::mutex reportMutex_;
    Callbacks callbacks_;  // under reportMutex_
    Time duration_;
    double frameSeconds_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Request wanted_;
    bool stopping_ = false;
    // The run that plays now: its start time once its clock runs.
    std::optional<Time> runStart_;
    float runRate_ = 0;
    std::shared_ptr<PlaybackClock> runClock_;
    Statistics statistics_;

    // Made and freed by the worker thread; read by others under mutex_, to cancel it.
    std::unique_ptr<VideoFramePipeline> pipeline_;
    std::thread thread_;
};

}  // namespace platform::media
