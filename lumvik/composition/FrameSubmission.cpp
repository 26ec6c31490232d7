#include "lumvik/composition/FrameSubmission.h"

namespace lumvik {

FrameSubmission::FrameSubmission(platform::gpu::CommandQueue& queue,
                                 std::shared_ptr<CancelGeneration> cancel, uint64_t generation,
                                 std::function<bool()> letGo)
    : queue_(queue), cancel_(std::move(cancel)), generation_(generation), letGo_(std::move(letGo)) {
    batch_.emplace(queue_);
}

void FrameSubmission::between() {
    if (!batch_ || !batch_->buffer() || batch_->gatheredCount() < kDrawsPerPart) return;
    batch_->commit();
    std::shared_ptr<platform::gpu::CommandBuffer> handed = batch_->buffer();
    batch_.reset();
    // The part before this one is done first: the GPU never holds more than two.
    if (queued_) {
        if (cancel_)
            cancel_->waitFor(queued_, generation_, letGo_);
        else
            queued_->waitUntilCompleted();
    }
    queued_ = std::move(handed);
    ++handedOn_;
    batch_.emplace(queue_);
}

std::shared_ptr<platform::gpu::CommandBuffer> FrameSubmission::finish() {
    if (!batch_) return queued_;
    const bool gathered = batch_->gatheredCount() > 0;
    batch_->commit();
    std::shared_ptr<platform::gpu::CommandBuffer> last = batch_->buffer();
    batch_.reset();
    // Parts complete in the order they were handed on: the last one stands for them all.
    if (gathered || !queued_) return last;
    return queued_;
}

}  // namespace lumvik
