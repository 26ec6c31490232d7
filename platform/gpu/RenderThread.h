#pragma once
// Internal to platform_gpu: the thread that owns the EGL display and GLES 3 context, and runs
// every piece of GL work of the process in the order it was posted.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gpu/CommandBuffer.h"

namespace platform::gpu {

// GL state that lives on the render thread: the vertex array and the GL buffers that draws
// stream their bytes into.
class RenderContext {
  public:
    // A GL buffer for vertex buffer index `index` (array buffers) or for a uniform block.
    unsigned vertexStream(int index);
    unsigned uniformStream(int bindingPoint);
    // A sampler object reading the nearest texel, clamped at the edges like our textures.
    unsigned nearestSampler();
    unsigned vertexArray = 0;

  private:
    unsigned nearestSampler_ = 0;
    std::vector<unsigned> vertexStreams_;
    std::vector<unsigned> uniformStreams_;
};

class RenderThread : public std::enable_shared_from_this<RenderThread> {
  public:
    // Starts the thread and waits until it has made (or failed to make) the GL context.
    static std::shared_ptr<RenderThread> start();
    ~RenderThread();

    bool isValid() const { return valid_; }
    const QString& rendererName() const { return rendererName_; }
    int maxTextureSize() const { return maxTextureSize_; }
    // Whether textures can hold B, G, R, A bytes as they are, drawn into and read back so: then
    // video frames go up and come back without swapping their channels. Fixed once started.
    bool storesBgra() const { return storesBgra_; }
    bool isCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // Queues work; false (the work dropped) once stopped or without a context.
    bool post(std::function<void(RenderContext&)> work);
    // Queues a committed buffer; without a context it completes at once.
    void submit(std::shared_ptr<CommandBuffer> buffer);
    // Runs work after everything queued before and waits; inline on the render thread.
    bool runSync(const std::function<void()>& work);
    // Drains the queue, waits for the GPU, releases the context and ends the thread.
    void stop();
    // Ends the thread after the work it is doing, dropping what is queued and leaving the context
    // to the operating system: for the end of the process, when the GL driver may already have
    // torn down its own threads and any further GL call could crash.
    void abandon();

    // Whether consecutive command buffers share one fence (and so one flush of the GL driver):
    // a buffer is fenced when the queue runs dry or a batch is full, not after its own work.
    // On by default; off fences every buffer on its own (for comparing the two).
    void setBatchesFences(bool batches) { batchesFences_ = batches; }
    bool batchesFences() const { return batchesFences_; }
    // Fences made since the start (for tests and benchmarks).
    uint64_t fenceCount() const { return fences_.load(); }

    // Counts and logs GL errors; context says what ran. Render thread only.
    void checkGlErrors(const QString& context);
    uint64_t glErrorCount() const { return glErrors_.load(); }

  private:
    RenderThread() = default;
    void run();
    bool makeContext();
    bool probeBgra();
    void releaseContext();
    // Completes the buffers whose fences have passed, waiting up to timeout nanoseconds
    // (GL_TIMEOUT_IGNORED: for good) for each.
    void pollFences(uint64_t timeout);
    // One fence for every buffer run since the last one. Render thread only.
    void fenceUnfenced();

    std::thread thread_;
    bool valid_ = false;
    QString rendererName_;
    int maxTextureSize_ = 0;
    bool storesBgra_ = false;
    std::atomic<uint64_t> glErrors_{0};
    std::atomic<bool> batchesFences_{true};
    std::atomic<uint64_t> fences_{0};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void(RenderContext&)>> queue_;
    bool stopping_ = false;
    bool abandoning_ = false;

    // Render thread only.
    struct Pending {
        std::vector<std::shared_ptr<CommandBuffer>> buffers;
        void* fence;
    };
    std::deque<Pending> pending_;
    std::vector<std::shared_ptr<CommandBuffer>> unfenced_;
    RenderContext context_;
    void* display_ = nullptr;
    void* eglContext_ = nullptr;
};

}  // namespace platform::gpu
