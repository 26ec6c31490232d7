/*
 * Runs the process's GL work on a single thread that makes its own EGL context. Callers on other
 * threads hand in closures through post, which a mutex-guarded queue passes to run in order;
 * submit and runSync are built on the same queue. An executed command buffer waits in unfenced_
 * until a fence is made for its batch, then in pending_ until the GPU has passed that fence, and
 * only then is it completed. stop lets the queue drain and waits for the GPU, while abandon leaves
 * without touching GL again.
 */
#include "platform/gpu/RenderThread.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

#include <QDebug>
#include <future>

namespace platform::gpu {

namespace {

const char* glErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
    }
    return "unknown GL error";
}

// GL names are made on first use, with 0 marking a slot that has none yet. Index 3 on an empty
// vector grows it to four zeros and generates a name for the last one only. A negative index is
// taken as 0.
GLuint growAndGet(std::vector<unsigned>& buffers, int index) {
    if (index < 0) index = 0;
    if (size_t(index) >= buffers.size()) buffers.resize(size_t(index) + 1, 0);
    if (!buffers[size_t(index)]) glGenBuffers(1, &buffers[size_t(index)]);
    return buffers[size_t(index)];
}

// With batching on, 600 buffers run back to back with none fenced alone get a fence after the
// 256th and the 512th, and the last 88 share one when the queue runs dry.
constexpr size_t kMostBuffersPerFence = 256;
// How long the idle thread waits for a fence before it looks for new work again.
constexpr uint64_t kIdleFenceWait = 200'000;  // ns

}  // namespace

unsigned RenderContext::vertexStream(int index) {
    return growAndGet(vertexStreams_, index);
}

unsigned RenderContext::uniformStream(int bindingPoint) {
    return growAndGet(uniformStreams_, bindingPoint);
}

// A sampler object bound to a texture unit overrides the filter and wrap settings of the texture
// itself, so a linear texture can be read by nearest texel without changing it for other draws.
unsigned RenderContext::nearestSampler() {
    if (nearestSampler_ == 0) {
        glGenSamplers(1, &nearestSampler_);
        glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return nearestSampler_;
}

// The thread gets a raw pointer: a shared one would keep the object alive from its own thread, and
// the destructor would never come to stop it. Waiting on the future keeps `ready` alive for the
// thread's use of it, and makes what makeContext wrote visible to the caller, so those fields are
// later read without the lock.
std::shared_ptr<RenderThread> RenderThread::start() {
    std::shared_ptr<RenderThread> thread(new RenderThread);
    std::promise<void> ready;
    auto started = ready.get_future();
    thread->thread_ = std::thread([raw = thread.get(), &ready] {
        raw->valid_ = raw->makeContext();
        ready.set_value();
        raw->run();
    });
    started.wait();
    return thread;
}

// Destroying a std::thread that is still joinable ends the process, so it is joined or detached
// here unless an earlier stop or abandon has done so.
RenderThread::~RenderThread() {
    stop();
}

// Display and context are stored as soon as each exists. After a failure further down, run still
// starts, gets no work since post refuses it, and frees what was made through releaseContext once
// stopped.
bool RenderThread::makeContext() {
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        qWarning() << "GPU: no surfaceless EGL display";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        qWarning() << "GPU: eglInitialize failed, error" << Qt::hex << eglGetError();
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        qWarning() << "GPU: EGL cannot bind OpenGL ES";
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
        config = nullptr;  // EGL_KHR_no_config_context: no surface ever needs one
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        qWarning() << "GPU: cannot make a GLES 3 context, error" << Qt::hex << eglGetError();
        return false;
    }
    eglContext_ = context;
    // Without a surface there is no default framebuffer, so drawing and reading go through
    // framebuffer objects.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        qWarning() << "GPU: cannot make the context current without a surface, error" << Qt::hex
                   << eglGetError();
        return false;
    }
    rendererName_ = QString::fromLatin1(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGenVertexArrays(1, &context_.vertexArray);
    glBindVertexArray(context_.vertexArray);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // GL starts with dithering on, which may alter the colour values that are written.
    glDisable(GL_DITHER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    checkGlErrors(QStringLiteral("context set-up"));
    // Runs after the error check above, because a leftover error would make the probe's own
    // glGetError test fail.
    storesBgra_ = probeBgra();
    return true;
}

bool RenderThread::probeBgra() {
    bool texture = false, readBack = false;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (!name) continue;
        const QByteArray extension(name);
        texture |= extension == "GL_EXT_texture_format_BGRA8888";
        readBack |= extension == "GL_EXT_read_format_bgra";
    }
    // One extension covers storing and uploading BGRA, the other naming it as a glReadPixels
    // format; Texture uses both once this returns true.
    if (!texture || !readBack) return false;
    // Named, and still to be tried: a BGRA texture must be complete as a render target, and
    // read back in B, G, R, A order.
    GLuint name = 0, framebuffer = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, 1, 1, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    bool works = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (works) {
        glClearColor(1, 0, 0, 1);  // red
        glClear(GL_COLOR_BUFFER_BIT);
        uint8_t pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixel);
        // Opaque red reads back as 0, 0, 255, 255 in B, G, R, A order but as 255, 0, 0, 255 in R,
        // G, B, A order, so bytes 0 and 2 tell the two apart.
        works = glGetError() == GL_NO_ERROR && pixel[0] == 0 && pixel[2] == 255 && pixel[3] == 255;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &name);
    // Each call clears one error flag. Draining them here keeps a failed probe out of the error
    // count and the log.
    while (glGetError() != GL_NO_ERROR) {
    }
    return works;
}

void RenderThread::releaseContext() {
    if (display_) {
        // A context that is current is only marked for deletion when destroyed, so it is let go
        // first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext_) eglDestroyContext(display_, eglContext_);
        eglTerminate(display_);
    }
    display_ = nullptr;
    eglContext_ = nullptr;
}

void RenderThread::run() {
    for (;;) {
        std::function<void(RenderContext&)> work;
        {
            std::unique_lock lock(mutex_);
            if (queue_.empty() && !unfenced_.empty()) {
                // The queue ran dry: one fence (and flush) for the whole batch.
                lock.unlock();
                // The lock is dropped around GL calls so that post does not block on them. Work
                // may arrive meanwhile, which is why the queue is tested again below.
                fenceUnfenced();
                lock.lock();
            }
            // Nothing else to do: let the waiters of finished buffers go, looking for new work
            // every little while, so that the next buffer is fed to the GPU while it still works
            // on this one.
            while (queue_.empty() && !pending_.empty() && !stopping_) {
                lock.unlock();
                pollFences(kIdleFenceWait);
                lock.lock();
            }
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue, so work still in it is not run, and returning here skips
            // the GL and EGL calls at the end of the function.
            if (abandoning_) return;
            if (queue_.empty()) break;  // stopping, and drained
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        if (valid_) work(context_);
        work = nullptr;  // release captures (textures, buffers) on this thread, with the context
        // A zero timeout completes the buffers that are already done without holding up the next
        // piece of work.
        if (valid_) pollFences(0);
    }
    if (valid_) {
        // Sync objects belong to the context, so the last batch is fenced and waited for before
        // the context is released.
        fenceUnfenced();
        pollFences(GL_TIMEOUT_IGNORED);
    }
    releaseContext();
}

// Fences pass in the order they were made, so the first one still outstanding ends the search. The
// flush bit matters: a fence command that never left the driver's buffer would never be signalled.
void RenderThread::pollFences(uint64_t timeout) {
    while (!pending_.empty()) {
        Pending& first = pending_.front();
        auto fence = static_cast<GLsync>(first.fence);
        const GLenum result = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, timeout);
        if (result == GL_TIMEOUT_EXPIRED) return;
        // A failed wait is logged and then handled like a passed fence, so its buffers do not stay
        // pending for good.
        if (result == GL_WAIT_FAILED) checkGlErrors(QStringLiteral("waiting for a fence"));
        glDeleteSync(fence);
        std::vector<std::shared_ptr<CommandBuffer>> buffers = std::move(first.buffers);
        pending_.pop_front();
        for (const auto& buffer : buffers) buffer->complete();
    }
}

void RenderThread::fenceUnfenced() {
    if (unfenced_.empty()) return;
    std::vector<std::shared_ptr<CommandBuffer>> buffers;
    buffers.swap(unfenced_);
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    ++fences_;
    // Without a fence there is nothing to poll, so the thread blocks until the GPU is done and
    // completes the batch at once.
    if (!fence) {
        glFinish();
        for (const auto& buffer : buffers) buffer->complete();
        return;
    }
    pending_.push_back({std::move(buffers), fence});
}

// The test and the push share one lock with run's decision to leave, so accepted work cannot slip
// in behind a thread that has already found the queue empty. Refused work is destroyed on the
// caller's side, along with its captures.
bool RenderThread::post(std::function<void(RenderContext&)> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !valid_) return false;
        queue_.push_back(std::move(work));
    }
    changed_.notify_one();
    return true;
}

void RenderThread::submit(std::shared_ptr<CommandBuffer> buffer) {
    auto job = [this, buffer](RenderContext& context) {
        buffer->execute(context);
        // Checked straight after execute, so that an error is logged under the label of the buffer
        // that caused it.
        checkGlErrors(buffer->label.isEmpty() ? QStringLiteral("a command buffer") : buffer->label);
        unfenced_.push_back(buffer);
        // A long run of buffers is fenced in parts, so its first ones complete in good time.
        if (!batchesFences_ || buffer->fencedAlone_ || unfenced_.size() >= kMostBuffersPerFence)
            fenceUnfenced();
    };
    // The job holds a copy of the pointer, so the buffer is still at hand here when post refuses;
    // it then completes on the calling thread.
    if (!post(std::move(job))) buffer->complete();
}

bool RenderThread::runSync(const std::function<void()>& work) {
    // Queueing and waiting from the render thread would wait for itself. Run inline, the work goes
    // ahead of whatever is still queued.
    if (isCurrentThread()) {
        if (!valid_) return false;
        work();
        return true;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    // Capturing by reference works because this call does not return before the work has run.
    if (!post([&work, &done](RenderContext&) {
            work();
            done.set_value();
        }))
        return false;
    finished.wait();
    return true;
}

void RenderThread::stop() {
    {
        std::lock_guard lock(mutex_);
        // Only the first call gets past this point, so the thread is joined or detached once.
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_one();
    if (!thread_.joinable()) return;
    if (isCurrentThread())
        thread_.detach();  // let go from inside its own work: it ends once drained
    else
        thread_.join();
}

void RenderThread::abandon() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Both flags change under one lock; otherwise run could see stopping_ alone and start
        // draining the queue.
        stopping_ = true;
        abandoning_ = true;
    }
    changed_.notify_one();
    if (!thread_.joinable()) return;
    if (isCurrentThread())
        thread_.detach();
    else
        thread_.join();
}

void RenderThread::checkGlErrors(const QString& context) {
    // GL can hold several error flags at once. Clearing them all keeps an old error from being
    // blamed on the next piece of work checked.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++glErrors_;
        qWarning().noquote()
            << QStringLiteral("GPU: %1 after %2").arg(QLatin1String(glErrorName(error)), context);
    }
}

}  // namespace platform::gpu
