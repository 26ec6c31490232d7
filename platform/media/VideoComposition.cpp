/*
 * Carries one output frame from request to result, and finds the instruction and pixel size for
 * output frames. The finishing methods all go through finish(), where the first call settles
 * status, result and error under the mutex and later ones change nothing. Its completion then runs
 * on the same thread.
 */
#include "platform/media/VideoComposition.h"

#include <QCoreApplication>
#include <cmath>

namespace platform::media {

AsynchronousVideoCompositionRequest::AsynchronousVideoCompositionRequest(
    RenderContextPtr context, Time compositionTime, InstructionPtr instruction,
    std::vector<SourceFrame> sources, Completion completion)
    : context_(std::move(context)),
      compositionTime_(compositionTime),
      instruction_(std::move(instruction)),
      sources_(std::move(sources)),
      completion_(std::move(completion)) {}

std::vector<TrackID> AsynchronousVideoCompositionRequest::sourceTrackIDs() const {
    std::vector<TrackID> ids;
    for (const auto& source : sources_) ids.push_back(source.trackID);
    return ids;
}

// Null means either an empty stretch or a track this request does not carry; sourceTrackIDs()
// tells the two apart.
PixelBufferPtr AsynchronousVideoCompositionRequest::sourceFrameByTrackID(TrackID trackID) const {
    for (const auto& source : sources_)
        if (source.trackID == trackID) return source.frame;
    return nullptr;
}

bool AsynchronousVideoCompositionRequest::finish(Status status, PixelBufferPtr frame,
                                                 const QString& error) {
    Completion completion;
    {
        std::lock_guard lock(mutex_);
        // Test and change share one lock, so of two threads finishing at once only one gets past
        // this line.
        if (status_.load() != Status::pending) return false;
        result_ = std::move(frame);
        error_ = error;
        status_.store(status);
        // Taken out to run after the lock is released: a completion that calls composedFrame() or
        // error() would otherwise deadlock on mutex_.
        completion = std::move(completion_);
    }
    if (completion) completion(*this);
    return true;
}

void AsynchronousVideoCompositionRequest::finishWithComposedVideoFrame(PixelBufferPtr frame) {
    // A null frame counts as a failure, so a composed status comes with a frame.
    if (!frame) {
        finish(Status::failed, nullptr,
               QCoreApplication::translate("Media", "The compositor gave no frame"));
        return;
    }
    finish(Status::composed, std::move(frame), {});
}

void AsynchronousVideoCompositionRequest::finishWithError(const QString& error) {
    finish(Status::failed, nullptr,
           error.isEmpty()
               ? QCoreApplication::translate("Media", "The compositor failed without a reason")
               : error);
}

void AsynchronousVideoCompositionRequest::finishCancelledRequest() {
    finish(Status::cancelled, nullptr, {});
}

PixelBufferPtr AsynchronousVideoCompositionRequest::composedFrame() const {
    std::lock_guard lock(mutex_);
    return result_;
}

QString AsynchronousVideoCompositionRequest::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

InstructionPtr VideoComposition::instructionAt(Time t) const {
    // Where ranges overlap, the earlier list entry wins. Ranges are half-open, so a time on a
    // shared edge belongs to the one starting there.
    for (const auto& instruction : instructions)
        if (instruction && instruction->timeRange().containsTime(t)) return instruction;
    return nullptr;
}

QSize VideoComposition::renderPixelSize() const {
    // A scale of zero or less counts as 1. At 0.5, a height of 1081 gives 540.5 and rounds to 541.
    const double scale = renderScale > 0 ? renderScale : 1.0;
    return QSize(std::max(1, int(std::lround(renderSize.width() * scale))),
                 std::max(1, int(std::lround(renderSize.height() * scale))));
}

}  // namespace platform::media
