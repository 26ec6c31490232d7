/*
 * Plays a movie in a loop on one worker thread: run() decodes a frame and sleeps until it is due
 * on the steady clock, then deliver() hands it to the GUI thread. The GUI side steers the worker
 * through playing_ and stop_, both changed under mutex_. setSource() ends the old worker before it
 * starts another and leaves the player paused, so play() must come after it.
 */
#include "lumvik/shell/DecoderPreviewPlayer.h"

#include <QMetaObject>
#include <chrono>

#include "platform/media/Asset.h"
#include "platform/media/VideoDecoder.h"

namespace lumvik {

using namespace platform::media;
using Clock = std::chrono::steady_clock;

DecoderPreviewPlayer::DecoderPreviewPlayer(QSize maxSize, QObject* parent)
    : PreviewCellPlayer(parent), maxSize_(maxSize) {}

DecoderPreviewPlayer::~DecoderPreviewPlayer() {
    stopWorker();
}

void DecoderPreviewPlayer::setSource(const QString& path) {
    stopWorker();
    path_ = path;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        playing_ = false;
        error_.clear();
    }
    if (!path.isEmpty()) worker_ = std::thread([this, path] { run(path); });
}

void DecoderPreviewPlayer::play() {
    {
        std::lock_guard lock(mutex_);
        playing_ = true;
    }
    wake_.notify_all();
}

void DecoderPreviewPlayer::pause() {
    std::lock_guard lock(mutex_);
    playing_ = false;
}

bool DecoderPreviewPlayer::isPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

QString DecoderPreviewPlayer::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// stop_ changes under the lock so that a worker about to sleep cannot miss the wake-up. The join
// does not deadlock with a frame on its way, as deliver() posts to the GUI thread without waiting
// for it.
void DecoderPreviewPlayer::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool DecoderPreviewPlayer::waitWhilePaused(bool* waited) {
    std::unique_lock lock(mutex_);
    *waited = !playing_;
    wake_.wait(lock, [&] { return stop_ || playing_; });
    return !stop_;
}

void DecoderPreviewPlayer::deliver(QImage frame) {
    bool first;
    {
        std::lock_guard lock(mutex_);
        // A null pending_ means that no hand-over is queued. If three frames come before the GUI
        // thread gets round to it, the first posts the call and that call takes the third.
        first = pending_.isNull();
        pending_ = std::move(frame);
    }
    if (!first) return;  // the queued hand-over below will take the newer frame
    QMetaObject::invokeMethod(
        this,
        [this] {
            QImage frame;
            {
                std::lock_guard lock(mutex_);
                frame = std::move(pending_);
                // Set to null explicitly after the move, because deliver() relies on null to know
                // that it must post again.
                pending_ = QImage();
            }
            if (!frame.isNull()) emit frameReady(frame);
        },
        Qt::QueuedConnection);
}

void DecoderPreviewPlayer::run(QString path) {
    const auto fail = [&](const QString& why) {
        std::lock_guard lock(mutex_);
        error_ = why;
    };
    const AssetPtr asset = Asset::make(path);
    const auto tracks = asset->tracksWithMediaType(MediaType::video);
    if (tracks.empty()) return fail(QStringLiteral("%1 has no video").arg(path));
    const AssetTrackPtr& track = tracks.front();
    QSize size = track->naturalSize.toSize();
    if (size.isEmpty()) return fail(QStringLiteral("%1 has no picture size").arg(path));
    // Only shrinks: 1920 × 1080 becomes 480 × 270 under the default limit. A very flat 4000 × 4
    // would round to a height of 0, which the step below raises to 2.
    if (size.width() > maxSize_.width() || size.height() > maxSize_.height())
        size.scale(maxSize_, Qt::KeepAspectRatio);
    size = size.expandedTo({2, 2});

    VideoDecoder decoder(path, track->streamIndex, size, 3);
    if (const QString error = decoder.open(); !error.isEmpty()) return fail(error);
    const AVRational base = decoder.timeBase();
    const auto seconds = [&](int64_t pts) { return double(pts) * base.num / base.den; };

    std::optional<VideoDecoder::Frame> frame = decoder.frameAt(0);
    if (!frame) return fail(decoder.error());
    double origin = seconds(frame->start);  // the loop's first frame time
    Clock::time_point loopStart = Clock::now();
    double step = 1.0 / 30;  // one frame's time, from the last two frames seen
    const auto fromOrigin = [&](double time) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(time));
    };
    bool waited = false;
    // Frame times count from origin. After a pause at a frame 2 s into the loop, loopStart becomes
    // now minus 2 s, so that frame is due at once and the time spent paused is not made up by a
    // rush of frames.
    while (waitWhilePaused(&waited)) {
        // After a pause (or before the first play) the movie goes on from this frame, now.
        if (waited) loopStart = Clock::now() - fromOrigin(seconds(frame->start) - origin);
        // Wait until the frame is due, waking early to stop or pause.
        const auto due = loopStart + fromOrigin(seconds(frame->start) - origin);
        {
            std::unique_lock lock(mutex_);
            if (wake_.wait_until(lock, due, [&] { return stop_ || !playing_; })) {
                if (stop_) return;
                continue;  // paused: wait above, then resume from this frame
            }
        }
        deliver(frame->buffer->toImage());
        const double shownAt = seconds(frame->start) - origin;
        frame = decoder.nextFrame();
        if (frame) {
            step = std::max(0.0, seconds(frame->start) - origin - shownAt);
            continue;
        }
        // The last frame stays up for one frame's time, then the movie starts again.
        frame = decoder.frameAt(0);
        if (!frame) return fail(decoder.error());
        // Frames at 0, 0.1 and 0.2 s end with shownAt 0.2 and step 0.1, so the next loop starts
        // 0.3 s after this one did. The floor of 0.01 s keeps loopStart moving when step is 0.
        loopStart += fromOrigin(shownAt + std::max(step, 0.01));
        origin = seconds(frame->start);
    }
}

}  // namespace lumvik
