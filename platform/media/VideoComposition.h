#pragma once
// How a composition's video tracks become frames: the output size and frame rate, the
// instructions in force over time, and the custom compositor that answers one asynchronous request
// per output frame with a pixel buffer. A video composition is set up on one thread and only read
// afterwards; compositor calls come from the frame pipeline's threads (see each member).

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/media/Asset.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/Time.h"

namespace platform::media {

// Pixel buffer attribute keys and values (frames here are always 32-bit BGRA).
inline const QString kPixelBufferPixelFormatTypeKey = QStringLiteral("PixelFormatType");
constexpr uint32_t kPixelFormatType_32BGRA = 0x42475241;  // 'BGRA'

// What a video composition asks of its instructions; our own instruction objects implement it.
class VideoCompositionInstructionProtocol {
  public:
    virtual ~VideoCompositionInstructionProtocol() = default;
    virtual TimeRange timeRange() const = 0;
    virtual bool enablePostProcessing() const = 0;
    virtual bool containsTweening() const = 0;
    // Tracks whose frames each request carries; absent means every video track.
    virtual std::optional<std::vector<TrackID>> requiredSourceTrackIDs() const = 0;
    // When valid, that track's frame is the output and the compositor is not asked.
    virtual TrackID passthroughTrackID() const = 0;
};

// A plain instruction with settable fields.
class VideoCompositionInstruction : public VideoCompositionInstructionProtocol {
  public:
    TimeRange timeRange() const override { return range; }
    bool enablePostProcessing() const override { return postProcessing; }
    bool containsTweening() const override { return tweening; }
    std::optional<std::vector<TrackID>> requiredSourceTrackIDs() const override {
        return requiredTrackIDs;
    }
    TrackID passthroughTrackID() const override { return passthroughTrack; }

    TimeRange range;
    bool postProcessing = false;
    bool tweening = true;
    std::optional<std::vector<TrackID>> requiredTrackIDs;
    TrackID passthroughTrack = kInvalidTrackID;
};

using InstructionPtr = std::shared_ptr<const VideoCompositionInstructionProtocol>;

// The output frames' size and their buffers. Safe on any thread.
class RenderContext {
  public:
    RenderContext(QSize size, float renderScale, std::shared_ptr<PixelBufferPool> pool)
        : size_(size), renderScale_(renderScale), pool_(std::move(pool)) {}
    QSize size() const { return size_; }
    float renderScale() const { return renderScale_; }
    // A buffer of size() for one output frame; contents undefined.
    PixelBufferPtr newPixelBuffer() const { return pool_->acquire(); }

  private:
    QSize size_;
    float renderScale_;
    std::shared_ptr<PixelBufferPool> pool_;
};

using RenderContextPtr = std::shared_ptr<const RenderContext>;

// One output frame to compose. Finishes exactly once (later finishes are ignored); any thread may
// finish it and read it.
class AsynchronousVideoCompositionRequest {
  public:
    enum class Status { pending, composed, failed, cancelled };
    struct SourceFrame {
        TrackID trackID;
        PixelBufferPtr frame;  // null in an empty stretch of that track
    };
    // Called once, on the finishing thread, right after the request finishes.
    using Completion = std::function<void(AsynchronousVideoCompositionRequest&)>;

    AsynchronousVideoCompositionRequest(RenderContextPtr context, Time compositionTime,
                                        InstructionPtr instruction,
                                        std::vector<SourceFrame> sources, Completion completion);

    const RenderContextPtr& renderContext() const { return context_; }
    Time compositionTime() const { return compositionTime_; }
    const InstructionPtr& videoCompositionInstruction() const { return instruction_; }
    std::vector<TrackID> sourceTrackIDs() const;
    // The source frame of a required track at compositionTime; null when the track has none.
    PixelBufferPtr sourceFrameByTrackID(TrackID trackID) const;

    void finishWithComposedVideoFrame(PixelBufferPtr frame);
    void finishWithError(const QString& error);
    void finishCancelledRequest();

    Status status() const { return status_.load(); }
    // After finishing: the composed frame, or the error.
    PixelBufferPtr composedFrame() const;
    QString error() const;

  private:
    bool finish(Status status, PixelBufferPtr frame, const QString& error);

    RenderContextPtr context_;
    Time compositionTime_;
    InstructionPtr instruction_;
    std::vector<SourceFrame> sources_;
    Completion completion_;
    mutable std::mutex mutex_;
    std::atomic<Status> status_{Status::pending};
    PixelBufferPtr result_;
    QString error_;
};

using RequestPtr = std::shared_ptr<AsynchronousVideoCompositionRequest>;

// The custom compositor protocol. One instance serves one pipeline (player item, export session,
// image generator). renderContextChanged and startRequest come from the pipeline's thread, in
// order; startRequest returns at once and the request may be finished later on any thread.
// cancelAllPendingVideoCompositionRequests may come from any thread.
class VideoCompositor {
  public:
    virtual ~VideoCompositor() = default;
    virtual std::optional<QVariantMap> sourcePixelBufferAttributes() const = 0;
    virtual QVariantMap requiredPixelBufferAttributesForRenderContext() const = 0;
    virtual void renderContextChanged(RenderContextPtr newContext) = 0;
    virtual void startRequest(RequestPtr request) = 0;
    virtual void cancelAllPendingVideoCompositionRequests() = 0;
};

using CompositorFactory = std::function<std::shared_ptr<VideoCompositor>()>;

struct VideoComposition {
    QSizeF renderSize;
    Time frameDuration = Time::make(1, 30);
    float renderScale = 1;
    std::vector<InstructionPtr> instructions;
    // Makes the custom compositor instance (one per consumer).
    CompositorFactory customVideoCompositorFactory;
    // Source frames with a longer side are decoded scaled down to fit it, in their own shape
    // (the custom compositor's textures have a largest size); 0 for any size.
    int largestSourceSide = 0;

    // The instruction whose range holds t (the first such), or null.
    InstructionPtr instructionAt(Time t) const;
    // The output frames' pixel size: renderSize × renderScale rounded, at least 1 × 1.
    QSize renderPixelSize() const;
};

using MutableVideoComposition = VideoComposition;
using VideoCompositionPtr = std::shared_ptr<const VideoComposition>;

}  // namespace platform::media
