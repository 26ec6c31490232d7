#include "platform/media/VideoFramePipeline.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/media/FrameSource.h"
#include "platform/media/JobFailure.h"

namespace platform::media {
namespace {

// Guards the slots; shared with request completions, which may outlive the pipeline.
struct Signal {
    std::mutex mutex;
    std::condition_variable changed;
};

// Video tracks decoded at once by one pipeline: each source holds a decoder with its threads and
// a few frames. A frame that shows more is refused. Of the sources that show nothing at the
// frame being made, a few stay open for the times that come back to them (a loop, a seek).
constexpr int kMostOpenSources = 16;
constexpr int kIdleSourcesKept = 4;

struct Slot {
    Time time;
    RequestPtr request;                               // null when ready is set
    std::optional<VideoFramePipeline::Output> ready;  // produced without the compositor
};

PixelBufferPtr opaqueBlack(QSize size) {
    auto buffer = std::make_shared<PixelBuffer>(size.width(), size.height());
    for (int y = 0; y < buffer->height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(buffer->row(y));
        std::fill(row, row + buffer->width(), 0xff000000u);
    }
    return buffer;
}

}  // namespace

class VideoFramePipeline::Impl {
  public:
    Impl(std::shared_ptr<const MutableComposition> composition, VideoCompositionPtr video,
         Options options)
        : composition_(std::move(composition)),
          video_(std::move(video)),
          options_(options),
          signal_(std::make_shared<Signal>()) {
        options_.requestsInFlight = std::max(options_.requestsInFlight, 1);
        if (!composition_ || !video_) {
            failure_ =
                QCoreApplication::translate("Media", "No composition or video composition to draw");
            return;
        }
        // Memory or a thread the system refuses fails this run, not the process.
        try {
            start();
        } catch (const std::exception& error) {
            failure_ = QCoreApplication::translate("Media", "The frames cannot be made: %1")
                           .arg(jobFailureReason(error));
        }
    }

    void start() {
        times_ = outputTimes(*composition_, *video_, options_.range);
        produced_ = times_.empty();
        const QSize size = video_->renderPixelSize();
        context_ = std::make_shared<RenderContext>(
            size, video_->renderScale,
            PixelBufferPool::make(size.width(), size.height(), options_.requestsInFlight + 2));
        if (video_->customVideoCompositorFactory)
            compositor_ = video_->customVideoCompositorFactory();
        if (!compositor_) {
            std::vector<std::pair<TrackID, QTransform>> transforms;
            for (const auto& track : composition_->tracksWithMediaType(MediaType::video))
                transforms.emplace_back(track->trackID(), track->preferredTransform());
            compositor_ = std::make_shared<PassthroughCompositor>(transforms);
        }
        compositor_->renderContextChanged(context_);
        producer_ = std::thread([this] { produce(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(signal_->mutex);
            stopping_ = true;
        }
        signal_->changed.notify_all();
        cancel();
        if (options_.decoderBudget) options_.decoderBudget->wakeAll();
        if (producer_.joinable()) producer_.join();
    }

    void restart(const TimeRange& range) {
        if (!failure_.isEmpty()) return;
        // The new run's first requests must not reach the compositor before the old run's are
        // cancelled, or that cancel takes them too.
        std::lock_guard handing(handingMutex_);
        {
            std::lock_guard lock(signal_->mutex);
            ++epoch_;
            times_ = outputTimes(*composition_, *video_, range);
            nextIndex_ = 0;
            slots_.clear();
            produced_ = times_.empty();
            cancelled_ = false;
            over_ = false;
        }
        // Requests of the old run still queued are not wanted; the new run's start after this.
        compositor_->cancelAllPendingVideoCompositionRequests();
        signal_->changed.notify_all();
    }

    int frameCount() const { return int(std::min<int64_t>(times_.size(), INT32_MAX)); }

    void cancel() {
        {
            std::lock_guard lock(signal_->mutex);
            if (cancelled_) return;
            cancelled_ = true;
        }
        signal_->changed.notify_all();
        std::lock_guard handing(handingMutex_);
        if (compositor_) compositor_->cancelAllPendingVideoCompositionRequests();
    }

    bool hasReadyFrame() const {
        std::lock_guard lock(signal_->mutex);
        return !cancelled_ && !slots_.empty() && isReady(*slots_.front());
    }

    void skipTo(Time t) {
        {
            std::lock_guard lock(signal_->mutex);
            if (produced_) return;
            nextIndex_ =
                std::max(nextIndex_, std::min(times_.firstAtOrAfter(t), times_.size() - 1));
        }
        signal_->changed.notify_all();
    }

    std::optional<Output> next() {
        std::unique_lock lock(signal_->mutex);
        if (over_) return std::nullopt;
        if (!failure_.isEmpty()) {
            over_ = true;
            return Output{Output::Kind::error, Time::zero(), nullptr, failure_};
        }
        signal_->changed.wait(lock, [&] {
            return cancelled_ || (slots_.empty() && produced_) ||
                   (!slots_.empty() && isReady(*slots_.front()));
        });
        if (cancelled_) {
            over_ = true;
            const Time time = slots_.empty() ? Time::invalid() : slots_.front()->time;
            return Output{Output::Kind::cancelled, time, nullptr, {}};
        }
        if (slots_.empty()) {
            over_ = true;
            return std::nullopt;
        }
        const std::shared_ptr<Slot> slot = slots_.front();
        slots_.pop_front();
        Output output = slot->ready ? *slot->ready : outputOf(*slot);
        if (output.kind != Output::Kind::frame) {
            over_ = true;
            cancelled_ = true;
        }
        lock.unlock();
        signal_->changed.notify_all();
        if (output.kind != Output::Kind::frame)
            compositor_->cancelAllPendingVideoCompositionRequests();
        return output;
    }

  private:
    static bool isReady(const Slot& slot) {
        return slot.ready ||
               slot.request->status() != AsynchronousVideoCompositionRequest::Status::pending;
    }

    static Output outputOf(const Slot& slot) {
        using Status = AsynchronousVideoCompositionRequest::Status;
        switch (slot.request->status()) {
            case Status::composed:
                return {Output::Kind::frame, slot.time, slot.request->composedFrame(), {}};
            case Status::failed:
                return {Output::Kind::error, slot.time, nullptr,
                        QCoreApplication::translate("Media", "Frame at %1 s: %2")
                            .arg(slot.time.seconds())
                            .arg(slot.request->error())};
            default:
                return {Output::Kind::cancelled, slot.time, nullptr, {}};
        }
    }

    FrameSource* sourceFor(TrackID id, const CompositionTrackPtr& track) {
        if (auto it = sources_.find(id); it != sources_.end()) return it->second.get();
        if (!track || track->mediaType() != MediaType::video) return nullptr;
        FrameSource::Options options;
        options.cacheCapacity = options_.cacheCapacity;
        options.decodeAhead = options_.decodeAhead;
        // The passthrough compositor only fits frames: decode them at the fitted size at once.
        if (const auto* passthrough = dynamic_cast<const PassthroughCompositor*>(compositor_.get()))
            options.outputSize = passthrough->preferredSourceSize(id, track->naturalSize().toSize(),
                                                                  context_->size());
        else
            options.outputSize = fittedSourceSize(track->naturalSize().toSize());
        auto source = std::make_unique<FrameSource>(*track, options);
        return sources_.emplace(id, std::move(source)).first->second.get();
    }

    // The size to decode a source of natural size at: within the video composition's largest
    // source side, its shape kept and at least 1 pixel a side; empty for the size as coded.
    QSize fittedSourceSize(QSize natural) const {
        const int largest = video_->largestSourceSide;
        if (largest <= 0 || natural.isEmpty() ||
            (natural.width() <= largest && natural.height() <= largest))
            return {};
        const double scale = double(largest) / std::max(natural.width(), natural.height());
        return {std::clamp(int(std::lround(natural.width() * scale)), 1, largest),
                std::clamp(int(std::lround(natural.height() * scale)), 1, largest)};
    }

    // Made when first shown, on the producer thread: filling a frame of the render size costs
    // tens of milliseconds, which the thread that makes the pipeline (a player's, on the GUI
    // thread) should not pay for a composition that never shows it.
    const PixelBufferPtr& black() {
        if (!black_) black_ = opaqueBlack(video_->renderPixelSize());
        return black_;
    }

    // Fills a slot for time: a black frame, a passthrough frame, an error or a started request.
    // Dropped when a restart came meanwhile (epoch no longer current).
    void produceOne(Time time, uint64_t epoch) {
        auto slot = std::make_shared<Slot>();
        slot->time = time;
        const InstructionPtr instruction = video_->instructionAt(time);
        std::vector<AsynchronousVideoCompositionRequest::SourceFrame> frames;
        bool failed = false;
        if (!instruction) {
            slot->ready = Output{Output::Kind::frame, time, black(), {}};
        } else {
            std::vector<TrackID> ids;
            if (instruction->passthroughTrackID() != kInvalidTrackID)
                ids = {instruction->passthroughTrackID()};
            else if (auto required = instruction->requiredSourceTrackIDs())
                ids = *required;
            else
                for (const auto& track : composition_->tracksWithMediaType(MediaType::video))
                    ids.push_back(track->trackID());
            // The frames' decoding is what the budget shares out.
            DecoderBudget::Token token(options_.decoderBudget.get(), [&] {
                std::lock_guard lock(signal_->mutex);
                return stopping_ || epoch_ != epoch;
            });
            if (!token.held()) return;
            // Only the tracks with something to show at this time are decoded (the others give
            // no frame), and the sources of tracks that show nothing now are closed once too
            // many are open: a project of a thousand clips one after another holds a few.
            std::vector<CompositionTrackPtr> tracks;
            std::set<TrackID> showing;
            for (const TrackID id : ids) {
                CompositionTrackPtr track = composition_->trackWithID(id);
                if (track && !track->sourceTimeFor(time)) track.reset();
                if (track) showing.insert(id);
                tracks.push_back(std::move(track));
            }
            if (showing.size() > size_t(kMostOpenSources)) {
                slot->ready =
                    Output{Output::Kind::error, time, nullptr,
                           QCoreApplication::translate(
                               "Media", "The frame at %1 s shows %2 videos at once, more than %3")
                               .arg(time.seconds())
                               .arg(showing.size())
                               .arg(kMostOpenSources)};
                return publish(slot, epoch);
            }
            closeSourcesBeyond(kIdleSourcesKept, showing);
            // Sources new to this frame open and decode up to their frame side by side: that
            // takes 25-170 ms each, and a project's first frame needs every track's.
            std::vector<FrameSource*> sources;
            std::vector<bool> opened;
            for (size_t i = 0; i < ids.size(); ++i) {
                opened.push_back(tracks[i] && sources_.find(ids[i]) == sources_.end());
                sources.push_back(tracks[i] ? sourceFor(ids[i], tracks[i]) : nullptr);
            }
            std::vector<std::future<FrameSource::Frame>> opening(sources.size());
            if (std::count(opened.begin(), opened.end(), true) > 1)
                for (size_t i = 0; i < sources.size(); ++i)
                    if (opened[i] && sources[i])
                        opening[i] = std::async(std::launch::async, [source = sources[i], time] {
                            return source->frameAt(time);
                        });
            for (size_t i = 0; i < ids.size(); ++i) {
                const TrackID id = ids[i];
                FrameSource* source = sources[i];
                PixelBufferPtr frame = opening[i].valid() ? opening[i].get().buffer
                                       : source           ? source->frameAt(time).buffer
                                                          : nullptr;
                if (source && !source->error().isEmpty()) {
                    const QString track =
                        tracks[i]->title().isEmpty()
                            ? QCoreApplication::translate("Media", "Video track %1").arg(id)
                            : tracks[i]->title();
                    slot->ready = Output{Output::Kind::error, time, nullptr,
                                         QStringLiteral("%1: %2").arg(track, source->error())};
                    failed = true;
                    break;
                }
                frames.push_back({id, std::move(frame)});
            }
            if (!failed && instruction->passthroughTrackID() != kInvalidTrackID) {
                const PixelBufferPtr frame = frames.front().frame;
                slot->ready = Output{Output::Kind::frame, time, frame ? frame : black(), {}};
            }
        }
        if (!slot->ready) {
            std::weak_ptr<Signal> weak = signal_;
            slot->request = std::make_shared<AsynchronousVideoCompositionRequest>(
                context_, time, instruction, std::move(frames),
                [weak](AsynchronousVideoCompositionRequest&) {
                    if (auto signal = weak.lock()) {
                        { std::lock_guard lock(signal->mutex); }
                        signal->changed.notify_all();
                    }
                });
        }
        publish(slot, epoch);
    }

    // Hands a filled slot to the consumer (and its request to the compositor), unless a restart
    // came meanwhile.
    void publish(const std::shared_ptr<Slot>& slot, uint64_t epoch) {
        std::lock_guard handing(handingMutex_);
        {
            std::lock_guard lock(signal_->mutex);
            if (epoch_ != epoch) return;
            slots_.push_back(slot);
            if ((slot->ready && slot->ready->kind == Output::Kind::error) ||
                nextIndex_ >= times_.size())
                produced_ = true;
        }
        signal_->changed.notify_all();
        if (!slot->request) return;
        // The slot is the consumer's now: a request the compositor could not take fails there.
        try {
            compositor_->startRequest(slot->request);
        } catch (const std::exception& error) {
            slot->request->finishWithError(jobFailureReason(error));
        } catch (...) {
            slot->request->finishWithError(unknownJobFailureReason());
        }
    }

    // Closes the sources of tracks outside keep until at most room others are open.
    void closeSourcesBeyond(int room, const std::set<TrackID>& keep) {
        int others = 0;
        for (const auto& [id, source] : sources_) others += keep.count(id) ? 0 : 1;
        for (auto it = sources_.begin(); it != sources_.end() && others > std::max(room, 0);) {
            if (keep.count(it->first)) {
                ++it;
                continue;
            }
            it = sources_.erase(it);
            --others;
        }
    }

    // A frame whose making threw: its slot carries the reason, which ends the run.
    void produceFailed(Time time, uint64_t epoch, const QString& why) {
        auto slot = std::make_shared<Slot>();
        slot->time = time;
        slot->ready = Output{
            Output::Kind::error, time, nullptr,
            QCoreApplication::translate("Media", "Frame at %1 s: %2").arg(time.seconds()).arg(why)};
        publish(slot, epoch);
    }

    // Makes the current run's frames, a few ahead of the consumer; waits for a restart after
    // the last one, an error or a cancel.
    void produce() {
        for (;;) {
            Time time;
            uint64_t epoch = 0;
            {
                std::unique_lock lock(signal_->mutex);
                signal_->changed.wait(lock, [&] {
                    return stopping_ || (!cancelled_ && !produced_ && nextIndex_ < times_.size() &&
                                         int(slots_.size()) < options_.requestsInFlight);
                });
                if (stopping_) break;
                time = times_[nextIndex_++];
                epoch = epoch_;
            }
            try {
                produceOne(time, epoch);
            } catch (const std::exception& error) {
                produceFailed(time, epoch, jobFailureReason(error));
            } catch (...) {
                produceFailed(time, epoch, unknownJobFailureReason());
            }
            signal_->changed.notify_all();
        }
    }

    std::shared_ptr<const MutableComposition> composition_;
    VideoCompositionPtr video_;
    Options options_;
    std::shared_ptr<Signal> signal_;
    // Held while a slot is handed to the compositor and while its pending requests are
    // cancelled, so that a cancel takes only the requests handed before it.
    std::mutex handingMutex_;
    FrameTimes times_;
    PixelBufferPtr black_;  // producer thread only
    RenderContextPtr context_;
    std::shared_ptr<VideoCompositor> compositor_;
    std::map<TrackID, std::unique_ptr<FrameSource>> sources_;  // producer thread only
    std::deque<std::shared_ptr<Slot>> slots_;
    int64_t nextIndex_ = 0;  // into times_: the next time to produce
    uint64_t epoch_ = 0;     // which run; a restart begins a new one
    QString failure_;
    bool cancelled_ = false;
    bool produced_ = false;  // every time of the run has its slot (or the run failed)
    bool over_ = false;
    bool stopping_ = false;
    std::thread producer_;
};

VideoFramePipeline::VideoFramePipeline(std::shared_ptr<const MutableComposition> composition,
                                       VideoCompositionPtr videoComposition, Options options)
    : impl_(std::make_unique<Impl>(std::move(composition), std::move(videoComposition), options)) {}

VideoFramePipeline::VideoFramePipeline(std::shared_ptr<const MutableComposition> composition,
                                       VideoCompositionPtr videoComposition)
    : VideoFramePipeline(std::move(composition), std::move(videoComposition), Options{}) {}

VideoFramePipeline::~VideoFramePipeline() = default;

FrameTimes VideoFramePipeline::outputTimes(const MutableComposition& composition,
                                           const VideoComposition& videoComposition,
                                           const TimeRange& range) {
    const TimeRange span = range.start.isNumeric() && range.duration.isNumeric()
                               ? range
                               : TimeRange::fromTo(Time::zero(), composition.duration());
    Time step = videoComposition.frameDuration;
    if (!step.isNumeric() || step <= Time::zero()) step = Time::make(1, 30);
    return FrameTimes(span.start, step, span.end());
}

int VideoFramePipeline::frameCount() const {
    return impl_->frameCount();
}

std::optional<VideoFramePipeline::Output> VideoFramePipeline::next() {
    return impl_->next();
}

void VideoFramePipeline::cancel() {
    impl_->cancel();
}

void VideoFramePipeline::restart(const TimeRange& range) {
    impl_->restart(range);
}

void VideoFramePipeline::skipTo(Time t) {
    impl_->skipTo(t);
}

bool VideoFramePipeline::hasReadyFrame() const {
    return impl_->hasReadyFrame();
}

}  // namespace platform::media
