#include "platform/media/PlayerWorker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/media/JobFailure.h"
#include "platform/media/VideoFramePipeline.h"

namespace platform::media {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int32_t kTimescale = 1000000;
// Playing wants each frame soon more than many at once: the compositor draws one frame at a
// time, so a second request keeps it busy (one frame drawn while the last is read back) and a
// third only waits in line, making every frame later and the skip after a late one longer. (An
// export, which wants throughput, keeps three.) Measured on the richest template at 2048: three
// dropped 3-5 % of the frames, two 2-3 %.
constexpr int kRequestsInFlight = 2;
// A frame later than this is never shown.
constexpr double kMostLate = 0.25;

}  // namespace

PlayerWorker::PlayerWorker(std::shared_ptr<const MutableComposition> composition,
                           VideoCompositionPtr videoComposition,
                           std::shared_ptr<DecoderBudget> budget, Callbacks callbacks)
    : composition_(std::move(composition)),
      video_(std::move(videoComposition)),
      budget_(std::move(budget)),
      callbacks_(std::move(callbacks)),
      duration_(composition_ ? composition_->duration() : Time::zero()) {
    const Time step =
        video_ && video_->frameDuration.isNumeric() && video_->frameDuration > Time::zero()
            ? video_->frameDuration
            : Time::make(1, 30);
    frameSeconds_ = step.seconds();
    thread_ = std::thread([this] { run(); });
}

PlayerWorker::~PlayerWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    cancelPipeline();
    if (thread_.joinable()) thread_.join();
}

void PlayerWorker::cancelPipeline() {
    // Under the lock, so the worker cannot free the pipeline meanwhile; a cancel only raises
    // flags and never waits for the worker.
    std::lock_guard lock(mutex_);
    if (pipeline_) pipeline_->cancel();
}

void PlayerWorker::request(Request request) {
    {
        std::lock_guard lock(mutex_);
        wanted_ = std::move(request);
        runStart_.reset();
        runClock_.reset();
    }
    changed_.notify_all();
    cancelPipeline();  // wakes the worker out of a frame wait
}

void PlayerWorker::stopReporting() {
    Callbacks gone;
    {
        std::lock_guard lock(reportMutex_);
        gone = std::exchange(callbacks_, {});
    }
}

template <typename Callback, typename... Args>
void PlayerWorker::report(Callback Callbacks::*callback, Args&&... args) {
    std::lock_guard lock(reportMutex_);
    if (const Callback& call = callbacks_.*callback) call(std::forward<Args>(args)...);
}

std::optional<Time> PlayerWorker::playingTime() const {
    std::lock_guard lock(mutex_);
    if (!runStart_ || !runClock_ || !runClock_->isStarted()) return std::nullopt;
    const double seconds = runStart_->seconds() + runClock_->elapsed() * runRate_;
    const Time time = Time::withSeconds(seconds, kTimescale);
    return std::min(time, duration_);
}

PlayerWorker::Statistics PlayerWorker::statistics() const {
    std::lock_guard lock(mutex_);
    return statistics_;
}

bool PlayerWorker::superseded(uint64_t generation) const {
    std::lock_guard lock(mutex_);
    return stopping_ || wanted_.generation != generation;
}

double PlayerWorker::clockTime(const Request& request) const {
    return request.position.seconds() + request.clock->elapsed() * request.rate;
}

bool PlayerWorker::waitUntil(const Request& request, double itemTime) {
    for (;;) {
        const double ahead = itemTime - clockTime(request);
        if (ahead <= 0) return true;
        std::unique_lock lock(mutex_);
        const auto wait = std::chrono::duration<double>(std::min(ahead / request.rate, 0.05));
        if (changed_.wait_for(
                lock, wait, [&] { return stopping_ || wanted_.generation != request.generation; }))
            return false;
    }
}

void PlayerWorker::run() {
    // Made here: filling its buffers and starting its compositor is no work for the thread
    // that makes the player.
    VideoFramePipeline::Options options;
    options.range = {Time::zero(), Time::zero()};  // nothing until the first request
    options.decoderBudget = budget_;
    if (budget_) {
        // Under a budget every frame is decoded with a token held, not ahead of it.
        options.decodeAhead = 0;
        options.requestsInFlight = 2;
    } else {
        options.requestsInFlight = kRequestsInFlight;
    }
    try {
        auto made = std::make_unique<VideoFramePipeline>(composition_, video_, options);
        std::lock_guard lock(mutex_);
        pipeline_ = std::move(made);
    } catch (const std::exception& error) {
        report(&Callbacks::failed, jobFailureReason(error));
    }
    serve();
    // Freed here too, whichever thread lets go of the worker.
    std::unique_ptr<VideoFramePipeline> done;
    {
        std::lock_guard lock(mutex_);
        done = std::move(pipeline_);
    }
}

void PlayerWorker::serve() {
    uint64_t handled = 0;
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || wanted_.generation != handled; });
            if (stopping_) return;
            request = wanted_;
            handled = request.generation;
        }
        if (!pipeline_) continue;  // it could not be made; the failure is reported
        // Memory or a thread refused while playing fails this player, not the process.
        try {
            if (request.rate > 0 && request.clock)
                play(request);
            else if (request.showFrame)
                showOne(request);
        } catch (const std::exception& error) {
            report(&Callbacks::failed, jobFailureReason(error));
        }
    }
}

void PlayerWorker::showOne(const Request& request) {
    Time time = maxTime(request.position, Time::zero());
    // Past the end the last moment of the item shows, as a file's last frame does.
    if (time >= duration_ && duration_ > Time::zero()) time = duration_ - Time::make(1, 1000);
    std::optional<VideoFramePipeline::Output> output;
    do {
        // A wake-up meant for an older request may cancel this run too: run it again.
        pipeline_->restart({time, Time::make(1, kTimescale)});
        output = pipeline_->next();
        if (!output || superseded(request.generation)) return;
    } while (output->kind == VideoFramePipeline::Output::Kind::cancelled);
    if (output->kind == VideoFramePipeline::Output::Kind::error) {
        report(&Callbacks::failed, output->error);
        return;
    }
    if (output->kind != VideoFramePipeline::Output::Kind::frame) return;
    report(&Callbacks::frame, output->frame, output->time);
    if (request.seekID) report(&Callbacks::seekDone, request.seekID);
}

void PlayerWorker::play(const Request& request) {
    const Time start = maxTime(request.position, Time::zero());
    const Time step = Time::withSeconds(frameSeconds_, kTimescale);
    const Time frameDuration = video_ ? video_->frameDuration : step;
    if (start < duration_) pipeline_->restart(TimeRange::fromTo(start, duration_));

    const double startSeconds = start.seconds();
    auto indexOf = [&](double t) { return std::llround((t - startSeconds) / frameSeconds_); };
    bool started = start >= duration_;
    int64_t lastShown = -1;
    double shownAt = startSeconds;           // the clock's item time when a frame was last shown
    double averageInterval = frameSeconds_;  // between frames out of the pipeline
    SteadyClock::time_point previousArrival = SteadyClock::now();
    auto show = [&](const VideoFramePipeline::Output& output, int64_t index) {
        report(&Callbacks::frame, output.frame, output.time);
        if (request.clock->isStarted()) shownAt = clockTime(request);
        std::lock_guard lock(mutex_);
        ++statistics_.shown;
        statistics_.dropped += int(std::max<int64_t>(0, index - lastShown - 1));
        lastShown = index;
    };
    if (started) {
        // Nothing left to play: the clock starts at the end.
        request.clock->start();
        std::lock_guard lock(mutex_);
        if (wanted_.generation == request.generation) {
            runStart_ = start;
            runRate_ = request.rate;
            runClock_ = request.clock;
        }
    }

    Time expected = start;  // the next output time of the run
    while (start < duration_) {
        const auto output = pipeline_->next();
        if (superseded(request.generation)) return;
        if (!output) break;
        if (output->kind == VideoFramePipeline::Output::Kind::error) {
            report(&Callbacks::failed, output->error);
            return;
        }
        if (output->kind == VideoFramePipeline::Output::Kind::cancelled) {
            // A wake-up meant for an older request: carry on from the frame it took.
            if (expected >= duration_) break;
            pipeline_->restart(TimeRange::fromTo(expected, duration_));
            continue;
        }
        expected = output->time + frameDuration;
        const SteadyClock::time_point arrival = SteadyClock::now();
        averageInterval = 0.8 * averageInterval +
                          0.2 * std::chrono::duration<double>(arrival - previousArrival).count();
        previousArrival = arrival;
        const double t = output->time.seconds();
        if (!started) {
            // The clock starts with the first frame, so the time taken to make it is not lost.
            request.clock->start();
            {
                std::lock_guard lock(mutex_);
                if (wanted_.generation != request.generation) return;
                runStart_ = start;
                runRate_ = request.rate;
                runClock_ = request.clock;
            }
            started = true;
            show(*output, indexOf(t));
            if (request.seekID) report(&Callbacks::seekDone, request.seekID);
            continue;
        }
        const double now = clockTime(request);
        if (now >= t + frameSeconds_) {
            // Late. The frames not begun yet that would be late too are left out: the next one
            // begun is the one due when a frame begun now comes out.
            const double lead =
                std::clamp(kRequestsInFlight * averageInterval * request.rate, frameSeconds_, 1.0);
            pipeline_->skipTo(Time::withSeconds(now + lead, kTimescale));
            // Shown all the same while it is the newest frame there is; dropped when a later
            // one is already waiting, or when it is too late to be worth showing, unless the
            // picture has not changed for as long: a player that cannot keep up shows what it
            // can, a few frames a second, rather than stay on an old frame while its time runs.
            if (pipeline_->hasReadyFrame()) continue;
            if (now >= t + kMostLate && now - shownAt < kMostLate) continue;
        }
        if (!waitUntil(request, t)) return;
        show(*output, indexOf(t));
    }
    if (!waitUntil(request, duration_.seconds())) return;
    {
        // Output frames of the run after the last one shown were dropped too.
        std::lock_guard lock(mutex_);
        const auto total =
            int64_t(std::ceil((duration_.seconds() - startSeconds) / frameSeconds_ - 1e-9));
        statistics_.dropped += int(std::max<int64_t>(0, total - lastShown - 1));
    }
    report(&Callbacks::reachedEnd, request.generation);
}

}  // namespace platform::media
