#pragma once
// Connects video frames (BGRA PixelBuffers) to the filters for the compositor: apply a filter
// from these inputs to that output, or clear a frame or a texture. A frame is turned into a
// texture through the GPU layer's texture cache; draws into a frame go over what it holds
// (the filter's renderOver, so time-stepped filters step), draws into a texture replace
// (renderReplace). Nothing waits, except finishBuffer, which the compositor calls before it
// hands an output frame on.
//
// Conversions are made inputs first, output last; the first one that fails (an empty frame, one
// too large for the GPU) ends the operation with no draw and no other effect.
//
// A frame marked opaque (PixelBuffer::isOpaque) must stay so under every draw into it: over a
// draw keeps its alpha, and an opaque draw over it replaces instead of blending (see
// BasicFilter::encodeDraw).
//
// Threads: one renderer is used by one thread at a time (the compositor's rendering queue).

#include <QRect>
#include <QSize>
#include <memory>
#include <span>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "platform/gpu/TextureCache.h"
#include "platform/media/PixelBuffer.h"

namespace lumvik {

using platform::media::PixelBufferPtr;

class CustomGpuRenderer {
  public:
    // nullptr when the texture cache cannot be made (no GPU).
    static std::unique_ptr<CustomGpuRenderer> make();
    virtual ~CustomGpuRenderer() = default;

    // The frame's texture (the same one for every call with the same frame), or nullptr.
    TexturePtr makeTexture(const PixelBufferPtr& pixelBuffer);

    void applyBufferToBuffer(const PixelBufferPtr& input, const PixelBufferPtr& output,
                             BasicFilter& filter, std::span<const float> matrix,
                             std::span<const float> textureCoordinates = {});
    void applyBufferToTexture(const PixelBufferPtr& input, const TexturePtr& output,
                              BasicFilter& filter, std::span<const float> matrix,
                              std::span<const float> textureCoordinates = {});
    void applyTextureToTexture(const TexturePtr& input, const TexturePtr& output,
                               BasicFilter& filter, std::span<const float> matrix,
                               std::span<const float> textureCoordinates = {});
    void applyTwoTexturesToBuffer(const TexturePtr& first, const TexturePtr& second,
                                  const PixelBufferPtr& output, BasicFilter& filter,
                                  std::span<const float> matrix,
                                  std::span<const float> textureCoordinates = {});
    void applyTextureAndBufferToBuffer(const TexturePtr& first, const PixelBufferPtr& second,
                                       const PixelBufferPtr& output, BasicFilter& filter,
                                       std::span<const float> matrix,
                                       std::span<const float> textureCoordinates = {});
    void applyTwoTexturesAndBufferToBuffer(const TexturePtr& first, const TexturePtr& second,
                                           const PixelBufferPtr& third,
                                           const PixelBufferPtr& output, BasicFilter& filter,
                                           std::span<const float> matrix,
                                           std::span<const float> textureCoordinates = {});
    void applyTextureToBuffer(const TexturePtr& input, const PixelBufferPtr& output,
                              BasicFilter& filter, std::span<const float> matrix,
                              std::span<const float> textureCoordinates = {});
    // Draws input through the filter replacing output's pixels where the quad lands; whatever
    // output held before is not uploaded (the quad must cover all of it).
    void replaceBufferWithBuffer(const PixelBufferPtr& input, const PixelBufferPtr& output,
                                 BasicFilter& filter, std::span<const float> matrix,
                                 std::span<const float> textureCoordinates = {});
    void replaceBufferWithTexture(const TexturePtr& input, const PixelBufferPtr& output,
                                  BasicFilter& filter, std::span<const float> matrix,
                                  std::span<const float> textureCoordinates = {});
    // output's pixels become input's (of the same size), in order with the draws.
    void copyBufferToBuffer(const PixelBufferPtr& input, const PixelBufferPtr& output);
    // Components 0..1; committed without waiting, in order with the draws.
    void clearBuffer(const PixelBufferPtr& pixelBuffer, double red, double green, double blue,
                     double alpha);
    // region: only these pixels (x right, y down from the top row); empty = all.
    void clearTexture(const TexturePtr& texture, double red, double green, double blue,
                      double alpha, const QRect& region = {});

    // From now on the frame's bytes are its picture, and the GPU gets only the parts of it lent
    // before each draw over it (see TextureCache::hold): for a frame filled on the CPU that the
    // GPU draws little of. Its bytes outside the parts lent may still change on the CPU.
    void holdBuffer(const PixelBufferPtr& pixelBuffer);
    // Lends the GPU part of a held frame (x right, y down from the top row) for a draw over it.
    void lendBuffer(const PixelBufferPtr& pixelBuffer, const QRect& part);

    // Writes everything drawn into the frame so far back into its bytes, waiting for that
    // work. False when nothing was drawn into the frame through this renderer.
    bool finishBuffer(const PixelBufferPtr& pixelBuffer);
    // Makes the textures of count frames of that size to come now (see TextureCache::prepare).
    void prepareFrames(QSize size, int count);
    // The cache behind the frames' textures (for tests).
    const platform::gpu::TextureCache& textureCache() const { return *textureCache_; }

  private:
    explicit CustomGpuRenderer(std::shared_ptr<platform::gpu::TextureCache> cache)
        : textureCache_(std::move(cache)) {}
    // The frame's texture for a draw over it, marked opaque when the frame is.
    TexturePtr overTexture(const PixelBufferPtr& pixelBuffer);
    // The frame's texture for a draw that overwrites what it needs: a new one is not uploaded.
    TexturePtr outputTexture(const PixelBufferPtr& pixelBuffer);

    std::shared_ptr<platform::gpu::TextureCache> textureCache_;
};

}  // namespace lumvik
