/*
 * Answers each request by mapping the composition time to a source time, picking that file's
 * decoder and taking the frame from the read-ahead queue, the cache or, failing both, a fresh
 * decode. Frames found or decoded go through answer(), which judges whether requests run forward
 * and so wakes or rests the worker. The caller and the worker share the queues and flags under
 * mutex_, but decode with it released and busy_ set. Failures come back as an empty frame, with
 * the first reason kept for error().
 */
#include "platform/media/FrameSource.h"

#include <QCoreApplication>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/media/DecoderShelf.h"
#include "platform/media/JobFailure.h"
#include "platform/media/VideoDecoder.h"

namespace platform::media {
namespace {

// A frame is kept with its decoder because timestamps count in each stream's own time base, so the
// same number can mean different moments in two files.
struct Held {
    VideoDecoder* decoder;
    VideoDecoder::Frame frame;
    // Half open: with coverFrom 100 and end 140, tick 139 matches and 140 belongs to the next
    // frame.
    bool covers(const VideoDecoder* d, int64_t t) const {
        return decoder == d && frame.coverFrom <= t && t < frame.end;
    }
};

}  // namespace

// One lock guards the queues; a decoder is used by one thread at a time, marked by busy_. The
// worker decodes one frame per turn so that a caller waiting for the decoder waits at most for
// one frame.
class FrameSource::Impl {
  public:
    Impl(const CompositionTrack& track, Options options) : track_(track), options_(options) {
        // Without a thread of its own (the system may refuse one) the source still decodes,
        // only not ahead.
        if (options_.decodeAhead > 0) {
            try {
                worker_ = std::thread([this] { work(); });
            } catch (const std::system_error&) {
            }
        }
    }

    ~Impl() {
        {
            // Set under the lock so that the worker cannot check its condition, miss the flag and
            // then sleep through the notification.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    Frame frameAt(Time compositionTime) {
        const auto source = track_.sourceTimeFor(compositionTime);
        if (!source) return {};
        std::unique_lock lock(mutex_);
        VideoDecoder* decoder = decoderFor(*source->track);
        if (!decoder) return {};
        const int64_t t = toStreamTimestamp(source->time, decoder->timeBase(), Rounding::down);
        // Whenever the worker finishes a frame the queues are searched again, as it may be the
        // very one wanted. The loop is left with the lock held and busy_ false, so claiming the
        // decoder below cannot race with the worker.
        while (true) {
            if (auto held = take(decoder, t)) return answer(decoder, *held);
            if (!busy_) break;
            changed_.wait(lock, [&] { return !busy_; });
        }
        busy_ = true;
        // Decoding at t moves the decoder, so frames queued from its old position no longer lead
        // on from the one handed out.
        ahead_.clear();
        aheadEnded_ = false;
        lock.unlock();
        std::optional<VideoDecoder::Frame> frame;
        QString failure;
        try {
            frame = decoder->frameAt(t);
            // Read while the decoder is still ours alone.
            if (!frame) failure = decoder->error();
        } catch (const std::exception& error) {
            failure = jobFailureReason(error);
        }
        lock.lock();
        // Reached after an exception too, since the decoder's calls sit in the try; a busy_ left
        // set would block later requests and the worker for good.
        busy_ = false;
        changed_.notify_all();
        if (!frame) {
            noteError(*source->track, failure);
            return {};
        }
        const Held held{decoder, *frame};
        remember(held);
        return answer(decoder, held);
    }

    QString error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    int decoded() const {
        std::lock_guard lock(mutex_);
        int sum = 0;
        for (const auto& [key, decoder] : decoders_) sum += decoder->decodedFrames();
        return sum;
    }

    int seeks() const {
        std::lock_guard lock(mutex_);
        int sum = 0;
        for (const auto& [key, decoder] : decoders_) sum += decoder->seeks();
        return sum;
    }

  private:
    // Called with mutex_ held. A source that failed once is not tried again, so a broken file
    // costs one attempt rather than one per frame.
    VideoDecoder* decoderFor(const AssetTrack& track) {
        const auto key = std::make_pair(track.assetPath, track.streamIndex);
        if (auto it = decoders_.find(key); it != decoders_.end()) return it->second.get();
        if (failed_.count(key)) return nullptr;
        QString failure;
        try {
            std::unique_ptr<VideoDecoder> decoder = DecoderShelf::shared().take(
                track.assetPath, track.streamIndex, options_.outputSize);
            if (!decoder) {
                // With the default options the last argument is 4 + 3 + 2 = 9: the cached frames,
                // those read ahead and two more.
                decoder = std::make_unique<VideoDecoder>(
                    track.assetPath, track.streamIndex, options_.outputSize,
                    options_.cacheCapacity + options_.decodeAhead + 2);
                failure = decoder->open();
            }
            if (failure.isEmpty())
                return decoders_.emplace(key, std::move(decoder)).first->second.get();
        } catch (const std::exception& error) {
            failure = jobFailureReason(error);
        }
        noteError(track, failure);
        failed_.insert(key);
        return nullptr;
    }

    void noteError(const AssetTrack& track, const QString& reason) {
        if (error_.isEmpty() && !reason.isEmpty())
            error_ = QCoreApplication::translate("Media", "Cannot decode %1: %2")
                         .arg(track.assetPath, reason);
    }

    // A frame already decoded that is shown at t: from the read-ahead queue (skipping the frames
    // before it) or from the cache.
    std::optional<Held> take(const VideoDecoder* decoder, int64_t t) {
        for (size_t i = 0; i < ahead_.size(); ++i) {
            if (!ahead_[i].covers(decoder, t)) continue;
            const Held held = ahead_[i];
            // Drops the match and those before it: a hit at index 2 removes three entries, and
            // only the match goes on to the cache.
            ahead_.erase(ahead_.begin(), ahead_.begin() + long(i) + 1);
            remember(held);
            return held;
        }
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (!it->covers(decoder, t)) continue;
            const Held held = *it;
            cache_.erase(it);
            // Moving a hit to the back keeps the front the least recently used, which is the end
            // remember() trims.
            cache_.push_back(held);
            return held;
        }
        return std::nullopt;
    }

    void remember(const Held& held) {
        if (options_.cacheCapacity <= 0) return;
        cache_.push_back(held);
        while (int(cache_.size()) > options_.cacheCapacity) cache_.pop_front();
    }

    // Frames asked for in increasing order start the read-ahead in their decoder.
    Frame answer(VideoDecoder* decoder, const Held& held) {
        // Needs an earlier answer from the same decoder: for starts 0, 40, 80 reading ahead begins
        // after 40, and a step back to 0 stops it. The same frame asked for twice still counts as
        // forward.
        sequential_ = decoder == active_ && held.frame.start >= lastStart_;
        if (decoder != active_) {
            ahead_.clear();
            aheadEnded_ = false;
        }
        active_ = decoder;
        lastStart_ = held.frame.start;
        changed_.notify_all();
        return {held.frame.buffer, streamTime(held.frame.start, decoder->timeBase())};
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] {
                return stop_ || (sequential_ && active_ && !busy_ && !aheadEnded_ &&
                                 int(ahead_.size()) < options_.decodeAhead);
            });
            if (stop_) return;
            VideoDecoder* decoder = active_;
            busy_ = true;
            // Unlocked so that frameAt() can be served from the queues meanwhile; busy_ keeps the
            // decoder to this thread.
            lock.unlock();
            std::optional<VideoDecoder::Frame> frame;
            try {
                frame = decoder->nextFrame();
            } catch (const std::exception&) {
                // Reading ahead stops; the frame asked for next says why, if it fails too.
            }
            lock.lock();
            busy_ = false;
            if (frame)
                ahead_.push_back({decoder, *frame});
            else
                aheadEnded_ = true;
            changed_.notify_all();
        }
    }

    const CompositionTrack track_;
    const Options options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::pair<QString, int>, std::unique_ptr<VideoDecoder>> decoders_;
    std::set<std::pair<QString, int>> failed_;
    std::deque<Held> cache_;  // least recently used first
    std::deque<Held> ahead_;  // frames of active_ following its last handed-out frame
    VideoDecoder* active_ = nullptr;
    int64_t lastStart_ = INT64_MIN;
    bool sequential_ = false;
    // One flag for all decoders: while it is set neither thread starts decoding, even on another
    // file.
    bool busy_ = false;
    bool aheadEnded_ = false;
    bool stop_ = false;
    QString error_;
    std::thread worker_;
};

FrameSource::FrameSource(const CompositionTrack& track) : FrameSource(track, Options{}) {}

FrameSource::FrameSource(const CompositionTrack& track, Options options)
    : impl_(std::make_unique<Impl>(track, options)) {}

FrameSource::~FrameSource() = default;

FrameSource::Frame FrameSource::frameAt(Time compositionTime) {
    return impl_->frameAt(compositionTime);
}

QString FrameSource::error() const {
    return impl_->error();
}

int FrameSource::decodedFrameCount() const {
    return impl_->decoded();
}

int FrameSource::seekCount() const {
    return impl_->seeks();
}

}  // namespace platform::media
