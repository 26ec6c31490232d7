#include "platform/gpu/Device.h"

#include <GLES3/gl3.h>

#include <QCoreApplication>
#include <QDebug>

#include "platform/gpu/PipelineBuilder.h"
#include "platform/gpu/RenderThread.h"

#if defined(__SANITIZE_ADDRESS__)
// A sanitized process that holds the GPU looks for no leaks unless it says otherwise (a
// definition of its own wins over this weak one): the GL driver keeps its allocations, made on
// the render thread, for the life of the process.
extern "C" __attribute__((weak, visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace platform::gpu {

Device& Device::shared() {
    static Device device;
    return device;
}

std::future<void> Device::startInBackground() {
    return std::async(std::launch::async, [] { shared(); });
}

Device::Device() : thread_(RenderThread::start()), queue_(thread_) {
    if (thread_->isValid())
        qInfo().noquote() << QStringLiteral("GPU: %1, largest texture %2")
                                 .arg(thread_->rendererName())
                                 .arg(thread_->maxTextureSize());
    else
        qWarning() << "GPU: no GPU device; nothing will be drawn";
    // The queue is drained and the context released as the application object starts to go,
    // while the GL driver (with the code generator it compiles shaders with) still stands: the
    // process's statics, the driver's among them, go before this device does, and GL work still
    // running then could never end. Buffers committed later complete at once, unrun.
    qAddPostRoutine([] { shared().thread_->stop(); });
}

// The shared device dies with the process's statics, after the GL driver may have shut its own
// threads down: queued work is dropped rather than run.
Device::~Device() {
    thread_->abandon();
}

bool Device::isValid() const {
    return thread_->isValid();
}

QString Device::name() const {
    return thread_->rendererName();
}

int Device::maxTextureSize() const {
    return thread_->maxTextureSize();
}

uint64_t Device::glErrorCount() const {
    return thread_->glErrorCount();
}

void Device::setBatchesFences(bool batches) {
    thread_->setBatchesFences(batches);
}

bool Device::batchesFences() const {
    return thread_->batchesFences();
}

uint64_t Device::fenceCount() const {
    return thread_->fenceCount();
}

std::shared_ptr<Texture> Device::makeTexture(const TextureDescriptor& descriptor) {
    if (!isValid()) return nullptr;
    const int largest = maxTextureSize();
    if (descriptor.width < 1 || descriptor.height < 1 || descriptor.width > largest ||
        descriptor.height > largest) {
        qWarning().noquote() << QStringLiteral("GPU: no texture of %1x%2 (sizes 1 to %3)")
                                    .arg(descriptor.width)
                                    .arg(descriptor.height)
                                    .arg(largest);
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(thread_, descriptor));
}

std::shared_ptr<const Buffer> Device::makeBuffer(const void* bytes, size_t length, QString label) {
    return Buffer::make(bytes, length, std::move(label));
}

std::shared_ptr<const RenderPipelineState> Device::makeRenderPipelineState(
    const RenderPipelineDescriptor& descriptor) {
    const QString what = QStringLiteral("%1 + %2").arg(
        descriptor.vertexFunction ? descriptor.vertexFunction->name : QStringLiteral("(none)"),
        descriptor.fragmentFunction ? descriptor.fragmentFunction->name : QStringLiteral("(none)"));
    std::shared_ptr<RenderPipelineState> state;
    QString error;
    const bool ran = thread_->runSync([&] {
        state = PipelineBuilder::build(descriptor, thread_, &error);
        thread_->checkGlErrors(QStringLiteral("building the pipeline ") + what);
    });
    if (!ran) error = QStringLiteral("there is no GPU");
    if (!state)
        qWarning().noquote()
            << QStringLiteral("GPU: no render pipeline for %1: %2").arg(what, error);
    return state;
}

RenderPipelineState::~RenderPipelineState() {
    if (!program_) return;
    const GLuint program = program_;
    auto thread = thread_.lock();
    if (!thread) return;
    if (thread->isCurrentThread())
        glDeleteProgram(program);
    else
        thread->post([program](RenderContext&) { glDeleteProgram(program); });
}

}  // namespace platform::gpu
