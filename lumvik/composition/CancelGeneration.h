#pragma once
// The compositor's cancel: a count that a cancel moves on, and a wait for a frame's GPU work that
// a cancel cuts short. Work started under one count is unwanted once the count has moved; whoever
// waits for its GPU work on its behalf (the frame handing on its next part, the read-back) stops
// waiting at that moment instead of when the GPU is done, so a cancel, and the close that cancels,
// never waits for the GPU through them.
//
// Threads: every function may be called from any thread but the render thread (waitFor blocks).
// Held through a shared pointer: a wait leaves a completion handler on the buffer that may run
// after its waiter and the compositor are gone.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/gpu/CommandBuffer.h"

namespace lumvik {

class CancelGeneration : public std::enable_shared_from_this<CancelGeneration> {
  public:
    static std::shared_ptr<CancelGeneration> make();

    uint64_t current() const;
    // Moves the count on and wakes every wait.
    void advance();
    // Waits until the buffer's GPU work is done (true) or the count is no longer generation
    // (false, at once). A buffer never committed counts as done. When given, alsoStop is asked
    // every millisecond and ends the wait too (false).
    bool waitFor(const std::shared_ptr<platform::gpu::CommandBuffer>& buffer, uint64_t generation,
                 const std::function<bool()>& alsoStop = {});

  private:
    CancelGeneration() = default;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<uint64_t> generation_{0};  // moved on under mutex_, read without it
};

}  // namespace lumvik
