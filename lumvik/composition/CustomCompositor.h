#pragma once
// The compositor of every composition the builder makes: it draws each output frame on the GPU
// from the instruction's ordered items. Each layer is asked once per frame for its state at the
// frame's time (BaseInfo::activeFilters); backgrounds and stickers are drawn straight onto the
// output, texts and overlay-kind layers are assembled in their render targets and composited
// through the layer's filter, with the mask image, the mask movie's frame or the other half of a
// red-green pair as extra inputs. All drawing goes through CustomGpuRenderer.
//
// Threads: the platform calls come from the frame pipeline's threads. Requests are served one at
// a time, in arrival order, on the compositor's own serial queue; their GPU work runs on the one
// render thread. A render-context change is queued too, so the renderer and the scratch target
// are replaced between frames, never under one. Each frame's state-and-draw step holds the
// project's lock (the instruction's project); when another thread waits for that lock, the frame
// lets go between its draws and draws again once it is back (ProjectMutex). A drawn frame's
// pixels are read back on a second serial queue, in the same order, while the next frame is
// drawn; its GPU work is complete, and its pixels written back, before the request is finished.
// Frames depend only on their time: render targets are cleared before they are drawn into.
//
// Nobody waits for a frame being drawn: a cancel only raises a flag, which the frame looks at
// between its draws (its layers, a text's letters and lines) and gives up at; its draws go to
// the GPU in bounded parts (FrameSubmission). A cancel also cuts short every wait for the GPU
// made for a frame it cancels (CancelGeneration): a frame given up is finished at once, its
// buffer kept until the GPU is done with it, so closing waits for no GPU work.

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/CustomGpuRenderer.h"
#include "LumvikLib/TextureLoader.h"
#include "lumvik/composition/CancelGeneration.h"
#include "lumvik/composition/CompositorFrame.h"
#include "lumvik/composition/SerialQueue.h"
#include "lumvik/composition/TargetDrawMemo.h"
#include "platform/media/VideoComposition.h"

namespace lumvik {

class CustomCompositionInstruction;

class CustomCompositor : public platform::media::VideoCompositor {
  public:
    enum class PixelBufferRequestError { newRenderedPixelBufferForRequestFailure };

    CustomCompositor();
    // Pending requests are finished as cancelled; a frame being drawn gives up at its next draw
    // and is waited for that long.
    ~CustomCompositor() override;

    std::optional<QVariantMap> sourcePixelBufferAttributes() const override;
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override;
    void renderContextChanged(platform::media::RenderContextPtr newContext) override;
    // Returns at once; the request is finished later on the compositor's queue.
    void startRequest(platform::media::RequestPtr request) override;
    // Returns at once. Every request started before this call is finished as cancelled: the
    // ones not begun when their turn comes, and a frame being drawn (or waiting for the
    // project's lock) at its next draw, once the GPU has done what it was handed. Requests
    // started after the call are drawn.
    void cancelAllPendingVideoCompositionRequests() override;

    // The text a request fails with.
    static QString errorText(PixelBufferRequestError error, const QString& why);

  private:
    void finishRequest(const platform::media::RequestPtr& request, uint64_t generation);
    // A frame's drawing: the buffer drawn into, and what became of it.
    struct Drawing {
        platform::media::PixelBufferPtr output;  // null when none was had
        // The buffer whose completion means its draws are done; null: none to wait for.
        std::shared_ptr<platform::gpu::CommandBuffer> drawn;
        bool cancelled = false;  // given up; otherwise failed with why, when not composed
        QString why;
    };
    // Draws the frame; true when it is whole in drawing->output. Runs on the rendering queue.
    bool renderFrame(const platform::media::AsynchronousVideoCompositionRequest& request,
                     uint64_t generation, Drawing* drawing);
    // Finishes a request given up or failed at once; its buffer is kept until the GPU is done
    // with it.
    static void finishUnwanted(platform::media::AsynchronousVideoCompositionRequest& request,
                               Drawing& drawing);
    void applyRenderContext(platform::media::RenderContextPtr context);

    QVariantMap requiredPixelBufferAttributesForRenderContext_;
    std::optional<QVariantMap> sourcePixelBufferAttributes_;
    const std::shared_ptr<CancelGeneration> cancel_ = CancelGeneration::make();

    // Touched only on the rendering queue.
    platform::media::RenderContextPtr renderContext_;
    std::shared_ptr<CustomGpuRenderer> gpuRenderer_;  // shared with the read-backs under way
    std::shared_ptr<BasicFilter> normalFilter_;
    std::shared_ptr<BasicFilter> redMaskFilter_;
    TextureLoader textureLoader_;  // "TempTarget" and the copies frames draw from
    TexturePtr globalTexture_;     // "TempTarget"
    TargetDrawMemo targetDraws_;   // what the layers' targets hold from earlier frames
    KeptPixels keptPixels_;        // the composites laid aside, read back

    // The read-back of drawn frames; drained after the rendering queue, which feeds it.
    SerialQueue finishingQueue_;
    SerialQueue renderingQueue_;  // last: drained and stopped first on destruction
};

}  // namespace lumvik
