#pragma once
// The GPU device: an EGL display on EGL_PLATFORM_SURFACELESS_MESA (no window system) and a GLES 3
// context owned by one render thread, started on first use. That thread is the one command
// queue; every GL call of the process runs on it.
//
// Without a usable GPU the device still exists but isValid() is false: textures and pipelines
// are not made, command buffers run nothing and complete at once, read-backs give nothing.
//
// Threads: shared() is safe against concurrent first use; every function may be called from
// any thread.

#include <QString>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>

#include "platform/gpu/Buffer.h"
#include "platform/gpu/CommandQueue.h"
#include "platform/gpu/RenderPipelineState.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

class RenderThread;

class Device {
  public:
    // The process's device; its render thread starts (and the context is made) on first call.
    static Device& shared();
    // Makes the shared device on a thread of its own, so that the GL driver's start (a tenth
    // of a second and more on the software driver) overlaps what the program does before its
    // first draw; shared() waits for it. The future waits for the start when destroyed: keep
    // it in main's scope, so the program never ends while the driver is starting.
    [[nodiscard]] static std::future<void> startInBackground();

    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool isValid() const;
    // The GL renderer's name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"; empty without a GPU.
    QString name() const;
    // GL_MAX_TEXTURE_SIZE; 0 without a GPU.
    int maxTextureSize() const;

    CommandQueue& commandQueue() { return queue_; }

    // A texture of the descriptor's size and format holding transparent black, or nullptr (with
    // a log line) when the size is not 1..maxTextureSize() or there is no GPU. Never waits:
    // its GL objects are made on the render thread at first use.
    std::shared_ptr<Texture> makeTexture(const TextureDescriptor& descriptor);
    std::shared_ptr<const Buffer> makeBuffer(const void* bytes, size_t length, QString label = {});
    // Compiles and links the two functions on the render thread (waits for it once) and
    // reflects them; nullptr with a log line naming the functions and GL's message when a
    // function is missing, does not compile, or breaks the binding convention.
    std::shared_ptr<const RenderPipelineState> makeRenderPipelineState(
        const RenderPipelineDescriptor& descriptor);

    // GL errors seen after command buffers, counted since the start (each one is logged with
    // the buffer's label). Tests compare it before and after their draws.
    uint64_t glErrorCount() const;

    // Consecutive command buffers share one fence and flush (the default); off, each buffer is
    // fenced on its own. The pixels are the same either way; tests compare the two.
    void setBatchesFences(bool batches);
    bool batchesFences() const;
    // Fences made so far (each one a flush of the GL driver).
    uint64_t fenceCount() const;

  private:
    Device();

    std::shared_ptr<RenderThread> thread_;
    CommandQueue queue_;
};

}  // namespace platform::gpu
