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
    friend class CommandBatch;
    std::weak_ptr<RenderThread> thread_;
};

// Gathers the command buffers that one thread commits while it is open into one buffer, committed
// once when the batch ends: a frame's draws become one submission with one fence. Each gathered
// buffer completes when the batch does. Nothing committed inside may be waited for before the
// batch ends (it would never complete); work outside command buffers (uploads, read-backs) is
// not gathered and runs in its own order, so read a frame back only after its batch.
//
// Threads: made, used and ended on one thread; batches do not nest (an inner one gathers
// nothing of its own).
class CommandBatch {
  public:
    explicit CommandBatch(CommandQueue& queue);
    ~CommandBatch();  // commit()
    CommandBatch(const CommandBatch&) = delete;
    CommandBatch& operator=(const CommandBatch&) = delete;

    // Commits what was gathered as one buffer (nothing when nothing was) and stops gathering.
    void commit();
    // How many committed buffers were gathered.
    int gatheredCount() const { return gathered_; }
    // The buffer the batch commits, fenced on its own: waiting for it waits for everything
    // gathered. Null for a batch that gathers nothing (batching off, or inside another).
    const std::shared_ptr<CommandBuffer>& buffer() const { return buffer_; }

    // Off, batches gather nothing and every buffer is committed on its own (for comparing the
    // two; the pixels are the same). On by default.
    static void setEnabled(bool enabled);
    static bool isEnabled();

  private:
    friend class CommandBuffer;
    // The batch open on this thread, if any.
    static CommandBatch* current();
    void gather(const std::shared_ptr<CommandBuffer>& buffer);

    std::shared_ptr<CommandBuffer> buffer_;
    bool open_ = false;
    int gathered_ = 0;
};

}  // namespace platform::gpu
