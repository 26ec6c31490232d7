#include "lumvik/composition/CustomCompositor.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "LumvikLib/MaskFilters.h"
#include "LumvikLib/TextFilters.h"
#include "lumvik/composition/CompositorFrame.h"
#include "lumvik/composition/CustomCompositionInstruction.h"
#include "lumvik/composition/FrameSubmission.h"
#include "platform/gpu/CommandQueue.h"
#include "platform/media/JobFailure.h"

namespace lumvik {

using namespace platform::media;

namespace {

const QString kTempTarget = QStringLiteral("TempTarget");

QVariantMap bgraAttributes() {
    return {{kPixelBufferPixelFormatTypeKey, QVariant::fromValue(kPixelFormatType_32BGRA)}};
}

}  // namespace

CustomCompositor::CustomCompositor()
    : requiredPixelBufferAttributesForRenderContext_(bgraAttributes()),
      sourcePixelBufferAttributes_(bgraAttributes()),
      normalFilter_(std::make_shared<NormalFilter>()),
      redMaskFilter_(std::make_shared<RedMaskFilter>()),
      finishingQueue_(QStringLiteral("compositor read-back")),
      renderingQueue_(QStringLiteral("compositor rendering")) {}

CustomCompositor::~CustomCompositor() {
    // The queue, destroyed first, then finishes every pending request as cancelled.
    cancelGeneration_.fetch_add(1);
}

std::optional<QVariantMap> CustomCompositor::sourcePixelBufferAttributes() const {
    return sourcePixelBufferAttributes_;
}

QVariantMap CustomCompositor::requiredPixelBufferAttributesForRenderContext() const {
    return requiredPixelBufferAttributesForRenderContext_;
}

void CustomCompositor::renderContextChanged(RenderContextPtr newContext) {
    renderingQueue_.async([this, newContext] { applyRenderContext(newContext); });
}

void CustomCompositor::applyRenderContext(RenderContextPtr context) {
    renderContext_ = std::move(context);
    gpuRenderer_ = CustomGpuRenderer::make();
    globalTexture_.reset();
    if (renderContext_) {
        const QSize size = renderContext_->size();
        // A frame is drawn while the one before is read back: two output textures, made while
        // the first frame's sources open.
        if (gpuRenderer_) gpuRenderer_->prepareFrames(size, 2);
        if (textureLoader_.makeTarget(kTempTarget, size.width(), size.height()))
            globalTexture_ = textureLoader_.target(kTempTarget);
    }
}

void CustomCompositor::startRequest(RequestPtr request) {
    if (!request) return;
    const uint64_t generation = cancelGeneration_.load();
    renderingQueue_.async(
        [this, request = std::move(request), generation] { finishRequest(request, generation); });
}

void CustomCompositor::cancelAllPendingVideoCompositionRequests() {
    cancelGeneration_.fetch_add(1);
}

QString CustomCompositor::errorText(PixelBufferRequestError, const QString& why) {
    return QStringLiteral(
               "The compositor made no frame (newRenderedPixelBufferForRequestFailure): ") +
           why;
}

void CustomCompositor::finishRequest(const RequestPtr& request, uint64_t generation) {
    if (generation != cancelGeneration_.load()) {
        request->finishCancelledRequest();
        return;
    }
    bool cancelled = false;
    QString why;
    std::shared_ptr<platform::gpu::CommandBuffer> drawn;
    PixelBufferPtr frame;
    // A frame that cannot have its memory fails, not the process.
    try {
        frame = renderFrame(*request, generation, &cancelled, &why, &drawn);
        // The frame's pixels are read back on a queue of their own, so the next frame's draws
        // are queued while the GPU still works on this one; it is handed on only once its GPU
        // work is complete and written back. A frame given up waits there too: the GPU may
        // still draw into its buffer.
        if (frame || drawn)
            finishingQueue_.async([renderer = gpuRenderer_, request, frame, drawn, cancelled] {
                // The read-back goes to the GPU's thread once the frame is drawn, not before:
                // waiting there, it would hold back the next frame's draws until this one is
                // done.
                if (drawn) drawn->waitUntilCompleted();
                if (cancelled || !frame)
                    request->finishCancelledRequest();
                else if (renderer->finishBuffer(frame))
                    request->finishWithComposedVideoFrame(frame);
                else
                    request->finishWithError(errorText(
                        PixelBufferRequestError::newRenderedPixelBufferForRequestFailure,
                        QCoreApplication::translate(
                            "Composition", "the frame's pixels could not be drawn on the GPU")));
            });
    } catch (const std::exception& error) {
        why = jobFailureReason(error);
        cancelled = false;
        frame.reset();
        drawn.reset();
    }
    if (frame || drawn) return;
    if (cancelled)
        request->finishCancelledRequest();
    else
        request->finishWithError(
            errorText(PixelBufferRequestError::newRenderedPixelBufferForRequestFailure, why));
}

PixelBufferPtr CustomCompositor::renderFrame(const AsynchronousVideoCompositionRequest& request,
                                             uint64_t generation, bool* cancelled, QString* why,
                                             std::shared_ptr<platform::gpu::CommandBuffer>* drawn) {
    const auto instruction = std::dynamic_pointer_cast<const CustomCompositionInstruction>(
        request.videoCompositionInstruction());
    if (!instruction) {
        *why = QCoreApplication::translate(
            "Composition", "the instruction is not a custom composition instruction");
        return nullptr;
    }
    if (!renderContext_) {
        *why = QCoreApplication::translate("Composition", "no render context");
        return nullptr;
    }
    if (!gpuRenderer_) {
        *why = QCoreApplication::translate("Composition", "no GPU renderer");
        return nullptr;
    }
    PixelBufferPtr output = renderContext_->newPixelBuffer();
    if (!output) {
        *why =
            QCoreApplication::translate("Composition", "the render context gave no pixel buffer");
        return nullptr;
    }
    if (!instruction->textureLoader) {
        *why = QCoreApplication::translate("Composition", "the instruction has no texture store");
        return nullptr;
    }

    {
        // The state-and-draw step holds the project's lock, so an edit never lands inside a
        // frame. While the lock is taken elsewhere, a cancel releases this frame: the one who
        // holds the lock may be the one cancelling.
        std::unique_lock<std::recursive_mutex> projectLock;
        if (instruction->project) {
            std::recursive_mutex& mutex = instruction->project->mutex();
            while (!mutex.try_lock()) {
                if (generation != cancelGeneration_.load()) {
                    *cancelled = true;
                    return nullptr;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            projectLock = std::unique_lock(mutex, std::adopt_lock);
        }
        // The frame's draws go to the GPU in parts, each one submission with one fence; between
        // its draws the frame looks whether it is still wanted.
        FrameSubmission submission(GpuRenderingDevice::shared().commandQueue);
        CompositorFrame frame(
            *instruction, request, output,
            FrameTools{*gpuRenderer_, *normalFilter_, *redMaskFilter_, globalTexture_,
                       textureLoader_, &targetDraws_, &keptPixels_, [&] {
                           submission.between();
                           return generation == cancelGeneration_.load();
                       }});
        const bool whole = frame.draw();
        *drawn = submission.finish();
        if (!whole) {
            *cancelled = true;
            return nullptr;
        }
    }
    return output;
}

}  // namespace lumvik
