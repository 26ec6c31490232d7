#pragma once
// Work for the render thread, recorded in order and run after every buffer committed before it.
// Render passes are recorded through a RenderCommandEncoder; any other GL work (uploads,
// read-backs) through encodeWork.
//
// A buffer is recorded by one thread, then committed once. commit() never waits;
// waitUntilCompleted() returns once the GPU has finished the buffer's work (a fence), so a
// consumer can hand on the pixels that it produced.

#include <QRect>
#include <QString>
#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gpu/Buffer.h"
#include "platform/gpu/PassOrder.h"
#include "platform/gpu/RenderPipelineState.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

class RenderThread;
class RenderContext;

enum class LoadAction { DontCare, Load, Clear };
enum class StoreAction { DontCare, Store };

struct RenderPassDescriptor {
    std::shared_ptr<Texture> texture;  // colour attachment 0
    LoadAction loadAction = LoadAction::Load;
    StoreAction storeAction = StoreAction::Store;
    std::array<double, 4> clearColor{0, 0, 0, 1};  // red, green, blue, alpha
    // With Clear: only these pixels (x right, y down from the top row) are cleared; the rest is
    // loaded. Empty: the whole texture.
    QRect clearRegion;
};

enum class PrimitiveType { Triangle, TriangleStrip };

// How a fragment function's texture reads between texels: blended from the four nearest
// (textures' own setting) or the nearest alone.
enum class SamplerFilter { Linear, Nearest };

class CommandBuffer;

// Records one render pass into its command buffer. Bindings persist across draws of the pass.
class RenderCommandEncoder {
  public:
    ~RenderCommandEncoder();
    void setRenderPipelineState(std::shared_ptr<const RenderPipelineState> state);
    const std::shared_ptr<const RenderPipelineState>& renderPipelineState() const { return state_; }
    void setVertexBuffer(std::shared_ptr<const Buffer> buffer, int index);
    void setFragmentBuffer(std::shared_ptr<const Buffer> buffer, int index);
    void setFragmentTexture(std::shared_ptr<Texture> texture, int index);
    // Linear until set; persists across draws like the textures.
    void setFragmentSamplerFilter(SamplerFilter filter, int index);
    // Only the pixels in rect (x right, y down from the top row) are drawn by the draws that
    // follow (none of them for an empty one); nullopt lifts the limit. None until set; persists
    // like the textures.
    void setScissorRect(std::optional<QRect> rect) { scissor_ = rect; }
    void drawPrimitives(PrimitiveType type, int vertexStart, int vertexCount);
    // Ends the pass; the destructor ends it as well if the caller did not.
    void endEncoding();

  private:
    friend class CommandBuffer;
    RenderCommandEncoder(CommandBuffer& buffer, RenderPassDescriptor pass);

    struct Draw;
    CommandBuffer* commandBuffer_;
    RenderPassDescriptor pass_;
    std::shared_ptr<const RenderPipelineState> state_;
    std::vector<std::shared_ptr<const Buffer>> vertexBuffers_;
    std::shared_ptr<const Buffer> fragmentBuffer_;
    std::vector<std::shared_ptr<Texture>> fragmentTextures_;
    std::vector<SamplerFilter> samplerFilters_;
    std::optional<QRect> scissor_;
    std::vector<std::shared_ptr<Draw>> draws_;
    bool ended_ = false;
};

class CommandBuffer : public std::enable_shared_from_this<CommandBuffer> {
  public:
    enum class Status { NotEnqueued, Committed, Completed };

    QString label;

    // A render pass drawing into pass.texture. nullptr when the pass has no texture or the
    // buffer was already committed.
    std::unique_ptr<RenderCommandEncoder> renderCommandEncoder(const RenderPassDescriptor& pass);
    // Arbitrary GL work, run on the render thread with the context current, in recording order.
    void encodeWork(std::function<void()> work);
    // Runs on the render thread once the buffer's work has finished, before waitUntilCompleted
    // returns; at once when it already has.
    void addCompletedHandler(std::function<void()> handler);

    // Queues the buffer and returns at once. A second commit is ignored.
    void commit();
    // Blocks until the buffer's GPU work has finished. Returns at once for a buffer never
    // committed. Must not be called on the render thread.
    void waitUntilCompleted();
    Status status() const;

    // Off: a buffer's passes run in recording order, as the reference their dependency order (see
    // PassOrder) is compared with. On by default.
    static void setOrdersPasses(bool on);
    static bool ordersPasses();

  private:
    friend class CommandQueue;
    friend class CommandBatch;
    friend class RenderCommandEncoder;
    friend class RenderThread;
    explicit CommandBuffer(std::weak_ptr<RenderThread> thread);

    struct Item {
        std::function<void(RenderContext&)> run;
        std::shared_ptr<const PassUse> use;  // null: other work, which keeps its place
    };
    void record(std::function<void(RenderContext&)> item);
    void recordPass(PassUse use, std::function<void(RenderContext&)> pass);
    void execute(RenderContext& context);  // render thread
    void complete();                       // render thread

    std::weak_ptr<RenderThread> thread_;
    std::vector<Item> items_;
    std::vector<std::function<void()>> completedHandlers_;
    mutable std::mutex mutex_;
    std::condition_variable completedChanged_;
    Status status_ = Status::NotEnqueued;
    // Fenced right after its work, not with the buffers after it: one whose completion is
    // waited for while the GPU goes on with more (a frame read back while the next is drawn).
    bool fencedAlone_ = false;
};

}  // namespace platform::gpu
