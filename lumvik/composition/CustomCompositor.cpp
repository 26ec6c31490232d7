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
    // The queue, destroyed first, then finishes every pending request as cancelled; neither
    // queue waits for the GPU once the count has moved on.
    cancel_->advance();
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
    const uint64_t generation = cancel_->current();
    renderingQueue_.async(
        [this, request = std::move(request), generation] { finishRequest(request, generation); });
}

void CustomCompositor::cancelAllPendingVideoCompositionRequests() {
    cancel_->advance();
}

QString CustomCompositor::errorText(PixelBufferRequestError, const QString& why) {
    return QStringLiteral(
               "The compositor made no frame (newRenderedPixelBufferForRequestFailure): ") +
           why;
}

void CustomCompositor::finishRequest(const RequestPtr& request, uint64_t generation) {
    if (generation != cancel_->current()) {
        request->finishCancelledRequest();
        return;
    }
    Drawing drawing;
    bool composed = false;
    // A frame that cannot have its memory fails, not the process.
    try {
        composed = renderFrame(*request, generation, &drawing);
    } catch (const std::exception& error) {
        drawing.why = jobFailureReason(error);
        drawing.cancelled = false;
    }
    if (!composed && !drawing.drawn) {
        finishUnwanted(*request, drawing);
        return;
    }
    // The frame's pixels are read back on a queue of their own, so the next frame's draws are
    // queued while the GPU still works on this one; it is handed on only once its GPU work is
    // complete and written back. A frame given up or failed half way keeps its buffer until the
    // GPU is done drawing into it: the buffer goes back to the pool, and the next frame.
    finishingQueue_.async([renderer = gpuRenderer_, cancel = cancel_, request, generation,
                           drawing = std::move(drawing), composed]() mutable {
        // The read-back goes to the GPU's thread once the frame is drawn, not before: waiting
        // there, it would hold back the next frame's draws until this one is done. A cancel
        // ends the wait: the frame is not wanted any more.
        if (!drawing.cancelled && !cancel->waitFor(drawing.drawn, generation))
            drawing.cancelled = true;
        if (composed && !drawing.cancelled) {
            if (renderer->finishBuffer(drawing.output))
                request->finishWithComposedVideoFrame(drawing.output);
            else
                request->finishWithError(errorText(
                    PixelBufferRequestError::newRenderedPixelBufferForRequestFailure,
                    QCoreApplication::translate(
                        "Composition", "the frame's pixels could not be drawn on the GPU")));
            return;
        }
        finishUnwanted(*request, drawing);
    });
}

void CustomCompositor::finishUnwanted(AsynchronousVideoCompositionRequest& request,
                                      Drawing& drawing) {
    // Whatever the GPU still has to draw into the buffer, the buffer stays until it has.
    if (drawing.drawn && drawing.output)
        drawing.drawn->addCompletedHandler([output = std::move(drawing.output)] {});
    if (drawing.cancelled)
        request.finishCancelledRequest();
    else
        request.finishWithError(errorText(
            PixelBufferRequestError::newRenderedPixelBufferForRequestFailure, drawing.why));
}

bool CustomCompositor::renderFrame(const AsynchronousVideoCompositionRequest& request,
                                   uint64_t generation, Drawing* drawing) {
    QString* why = &drawing->why;
    const auto instruction = std::dynamic_pointer_cast<const CustomCompositionInstruction>(
        request.videoCompositionInstruction());
    if (!instruction) {
        *why = QCoreApplication::translate(
            "Composition", "the instruction is not a custom composition instruction");
        return false;
    }
    if (!renderContext_) {
        *why = QCoreApplication::translate("Composition", "no render context");
        return false;
    }
    if (!gpuRenderer_) {
        *why = QCoreApplication::translate("Composition", "no GPU renderer");
        return false;
    }
    drawing->output = renderContext_->newPixelBuffer();
    if (!drawing->output) {
        *why =
            QCoreApplication::translate("Composition", "the render context gave no pixel buffer");
        return false;
    }
    if (!instruction->textureLoader) {
        *why = QCoreApplication::translate("Composition", "the instruction has no texture store");
        return false;
    }

    // The state-and-draw step holds the project's lock, so an edit never lands inside a frame.
    // While the lock is taken elsewhere, a cancel releases this frame: the one who holds the lock
    // may be the one cancelling. When another thread waits for the lock (an edit on the GUI
    // thread), the frame lets go at its next draw and is drawn again, whole, once the lock is
    // back: the waiter never waits for a frame of many letters. Nor for a shader build: a
    // filter's first draw under the lock only notes its programs; the frame then lets go, has
    // them built unlocked and is drawn again.
    ProjectMutex* const mutex = instruction->project ? &instruction->project->mutex() : nullptr;
    const auto stillWanted = [&] { return generation == cancel_->current(); };
    const auto letGo = [mutex] { return mutex && mutex->wanted(); };
    std::optional<PipelineBuildDeferral> builds;
    for (;;) {
        if (builds) {
            builds->buildNoted(GpuRenderingDevice::shared());
            builds.reset();
            if (!stillWanted()) {
                drawing->cancelled = true;
                return false;
            }
        }
        std::unique_lock<ProjectMutex> projectLock;
        if (mutex) {
            // After letting go, the waiter goes first.
            while (mutex->wanted() || !mutex->try_lock()) {
                if (!stillWanted()) {
                    drawing->cancelled = true;
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            projectLock = std::unique_lock(*mutex, std::adopt_lock);
            builds.emplace();
        }
        // The draws go to the GPU in parts, each one submission with one fence; between them
        // the frame looks whether it is still wanted.
        FrameSubmission submission(GpuRenderingDevice::shared().commandQueue, cancel_, generation,
                                   letGo);
        bool lettingGo = false;
        CompositorFrame frame(*instruction, request, drawing->output,
                              FrameTools{*gpuRenderer_, *normalFilter_, *redMaskFilter_,
                                         globalTexture_, textureLoader_, &targetDraws_,
                                         &keptPixels_, [&] {
                                             submission.between();
                                             if (!stillWanted()) return false;
                                             lettingGo = letGo() || (builds && builds->any());
                                             return !lettingGo;
                                         }});
        bool whole = false;
        try {
            whole = frame.draw();
        } catch (...) {
            // What was handed to the GPU still draws into the buffer.
            drawing->drawn = submission.finish();
            throw;
        }
        drawing->drawn = submission.finish();
        const bool building = builds && builds->any();
        if (building) {
            // Draws were left out: what this frame drew into the layers' targets and laid
            // aside is not what it was to hold.
            targetDraws_ = TargetDrawMemo();
            keptPixels_.byName.clear();
        } else {
            builds.reset();
            if (whole) break;
        }
        if ((!lettingGo && !building) || !stillWanted()) {
            drawing->cancelled = true;
            return false;
        }
        // Drawn again into a buffer of its own, the one let go of (half drawn, perhaps held on
        // the processor) kept until the GPU is done with it, as for a frame given up.
        if (drawing->drawn)
            drawing->drawn->addCompletedHandler([halfDrawn = std::move(drawing->output)] {});
        drawing->drawn = nullptr;
        drawing->output = renderContext_->newPixelBuffer();
        if (!drawing->output) {
            *why = QCoreApplication::translate("Composition",
                                               "the render context gave no pixel buffer");
            return false;
        }
    }
    return true;
}

}  // namespace lumvik
