#pragma once
// A frame's draws handed to the GPU in parts, each one submission with one fence. A frame of a
// few hundred draws is one part, as it always was; a frame of tens of thousands (a long text
// drawn letter by letter) is handed on part by part while it is drawn, with at most two parts
// queued on the render thread at a time. So a frame given up between its draws leaves the GPU
// no more than those two parts to finish. The wait for the part before is cut short by a cancel
// (see CancelGeneration): the frame then gives up at once, not once the GPU is done. So is it by
// letGo, when given: the frame lets go of the project for someone who waits for it.
//
// Threads: made, used and ended on one thread (the compositor's rendering queue), never the
// render thread.

#include <functional>
#include <memory>
#include <optional>

#include "lumvik/composition/CancelGeneration.h"
#include "platform/gpu/CommandQueue.h"

namespace lumvik {

class FrameSubmission {
  public:
    // Draws gathered before a part is handed on: a part takes tens of milliseconds on a GPU
    // drawn in software.
    static constexpr int kDrawsPerPart = 64;

    // Without cancel, the wait for a part is never cut short.
    explicit FrameSubmission(platform::gpu::CommandQueue& queue,
                             std::shared_ptr<CancelGeneration> cancel = nullptr,
                             uint64_t generation = 0, std::function<bool()> letGo = {});
    FrameSubmission(const FrameSubmission&) = delete;
    FrameSubmission& operator=(const FrameSubmission&) = delete;

    // Called between draws: once the part being gathered is large enough it is handed on,
    // after the part before it is done, the frame's generation is cancelled or letGo says so.
    void between();
    // Hands on the last part. The buffer whose completion means every part is done; null when
    // batches are off (each draw was its own submission).
    std::shared_ptr<platform::gpu::CommandBuffer> finish();
    // How many parts were handed on before the last.
    int partsHandedOn() const { return handedOn_; }

  private:
    platform::gpu::CommandQueue& queue_;
    std::shared_ptr<CancelGeneration> cancel_;
    uint64_t generation_;
    std::function<bool()> letGo_;
    std::optional<platform::gpu::CommandBatch> batch_;
    std::shared_ptr<platform::gpu::CommandBuffer> queued_;  // the part handed on last
    int handedOn_ = 0;
};

}  // namespace lumvik
