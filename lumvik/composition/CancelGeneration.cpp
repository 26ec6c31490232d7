/*
 * Pairs an atomic count with a condition variable, so one wait wakes on either a buffer's
 * completion handler or advance(); both change their state under mutex_, then notify.
 */
#include "lumvik/composition/CancelGeneration.h"

#include <chrono>

namespace lumvik {

std::shared_ptr<CancelGeneration> CancelGeneration::make() {
    return std::shared_ptr<CancelGeneration>(new CancelGeneration());
}

uint64_t CancelGeneration::current() const {
    return generation_.load();
}

void CancelGeneration::advance() {
    {
        // Needed though the count is atomic: a step between a waiter's check and its sleep would
        // go unnoticed, and a wait without alsoStop could sleep on.
        std::lock_guard lock(mutex_);
        ++generation_;
    }
    changed_.notify_all();
}

bool CancelGeneration::waitFor(const std::shared_ptr<platform::gpu::CommandBuffer>& buffer,
                               uint64_t generation, const std::function<bool()>& alsoStop) {
    using Status = platform::gpu::CommandBuffer::Status;
    if (!buffer || buffer->status() == Status::NotEnqueued) return true;
    // The buffer runs its handlers before it counts as completed: the handler's own mark is
    // what the wait looks at.
    const auto done = std::make_shared<bool>(false);
    buffer->addCompletedHandler([self = shared_from_this(), done] {
        {
            std::lock_guard lock(self->mutex_);
            *done = true;
        }
        self->changed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    const auto over = [&] { return *done || generation_ != generation; };
    if (!alsoStop) {
        changed_.wait(lock, over);
        return *done;
    }
    while (!changed_.wait_for(lock, std::chrono::milliseconds(1), over)) {
        // Runs with mutex_ held, so alsoStop must not call advance() or waitFor(), which lock it
        // again.
        if (alsoStop()) return false;
    }
    // Finished work gives true even when the count has moved as well.
    return *done;
}

}  // namespace lumvik
