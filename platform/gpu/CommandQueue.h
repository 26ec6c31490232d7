#pragma once
// The one command queue: the render thread that owns the GL context. Command buffers run on it
// in commit order.
//
// Threads: every function may be called from any thread.

#include <functional>
#include <memory>

#include "platform/gpu/CommandBuffer.h"

namespace platform::gpu {

class RenderThread;

class CommandQueue {
  public:
    explicit CommandQueue(std::weak_ptr<RenderThread> thread) : thread_(std::move(thread)) {}

    // A new, empty command buffer of this queue.
    std::shared_ptr<CommandBuffer> commandBuffer();
    // Runs work on the render thread after every buffer committed before and waits for it; on
    // the render thread itself it runs at once. Without a GPU the work does not run and the
    // result is false.
    bool runSync(const std::function<void()>& work);
    // Waits until every buffer committed so far has completed on the GPU.
    void waitUntilIdle();
    bool isRenderThread() const;

  private:
    std::weak_ptr<RenderThread> thread_;
};

}  // namespace platform::gpu
