/*
 * Resolves video frames to GPU textures and hands them to a filter, or clears and copies them
 * directly. A frame takes one of three routes: makeTexture for an input, overTexture for a target
 * whose picture must survive under the draw, and outputTexture for a target about to be
 * overwritten. The filter then records and commits the draw itself, while clears commit a buffer
 * made here. The texture cache is the one piece of state, tying a frame to its texture between
 * calls, so drawing, holding, lending and finishing a frame must go through the same renderer.
 * Drawn pixels reach the frame's bytes through finishBuffer, which therefore comes last.
 */
#include "LumvikLib/CustomGpuRenderer.h"

namespace lumvik {

std::unique_ptr<CustomGpuRenderer> CustomGpuRenderer::make() {
    auto cache = platform::gpu::TextureCache::make(GpuRenderingDevice::shared().device);
    if (!cache) return nullptr;
    // The constructor is private, which std::make_unique could not reach, so the object is created
    // with new and wrapped at once.
    return std::unique_ptr<CustomGpuRenderer>(new CustomGpuRenderer(std::move(cache)));
}

TexturePtr CustomGpuRenderer::makeTexture(const PixelBufferPtr& pixelBuffer) {
    return textureCache_ ? textureCache_->texture(pixelBuffer) : nullptr;
}

TexturePtr CustomGpuRenderer::overTexture(const PixelBufferPtr& pixelBuffer) {
    TexturePtr texture = makeTexture(pixelBuffer);
    // Whatever was written into it since, an opaque frame is opaque wherever a draw lands.
    if (texture && pixelBuffer->isOpaque()) texture->markOpaque();
    return texture;
}

TexturePtr CustomGpuRenderer::outputTexture(const PixelBufferPtr& pixelBuffer) {
    // Discard lets the cache skip uploading the old picture, so pixels that the following draw,
    // copy or clear leaves untouched have no dependable content. Use overTexture when any of them
    // must be kept.
    return textureCache_
               ? textureCache_->texture(pixelBuffer, platform::gpu::TextureCache::Contents::discard)
               : nullptr;
}

void CustomGpuRenderer::applyBufferToBuffer(const PixelBufferPtr& input,
                                            const PixelBufferPtr& output, BasicFilter& filter,
                                            std::span<const float> matrix,
                                            std::span<const float> textureCoordinates) {
    const TexturePtr in = makeTexture(input);
    if (!in) return;
    const TexturePtr out = overTexture(output);
    if (!out) return;
    // A virtual call: a filter that overrides renderOver can update its uniforms first. The
    // applyBufferToTexture and applyTextureToTexture paths call renderReplace instead and do not
    // trigger that step.
    filter.renderOver({in}, out, matrix, textureCoordinates);
}

void CustomGpuRenderer::applyBufferToTexture(const PixelBufferPtr& input, const TexturePtr& output,
                                             BasicFilter& filter, std::span<const float> matrix,
                                             std::span<const float> textureCoordinates) {
    const TexturePtr in = makeTexture(input);
    if (!in) return;
    filter.renderReplace({in}, output, matrix, textureCoordinates);
}

void CustomGpuRenderer::applyTextureToTexture(const TexturePtr& input, const TexturePtr& output,
                                              BasicFilter& filter, std::span<const float> matrix,
                                              std::span<const float> textureCoordinates) {
    // Nothing is converted here, so both textures go to the filter just as the caller gave them.
    filter.renderReplace({input}, output, matrix, textureCoordinates);
}

void CustomGpuRenderer::applyTwoTexturesToBuffer(const TexturePtr& first, const TexturePtr& second,
                                                 const PixelBufferPtr& output, BasicFilter& filter,
                                                 std::span<const float> matrix,
                                                 std::span<const float> textureCoordinates) {
    const TexturePtr out = overTexture(output);
    if (!out) return;
    // The order in the list is the input index: first is 0 and second is 1. The index given to
    // setOpaqueThrough counts in this same list.
    filter.renderOver({first, second}, out, matrix, textureCoordinates);
}

void CustomGpuRenderer::applyTextureAndBufferToBuffer(
    const TexturePtr& first, const PixelBufferPtr& second, const PixelBufferPtr& output,
    BasicFilter& filter, std::span<const float> matrix, std::span<const float> textureCoordinates) {
    const TexturePtr in = makeTexture(second);
    if (!in) return;
    const TexturePtr out = overTexture(output);
    if (!out) return;
    // The converted frame follows the texture, so the filter sees it as input 1.
    filter.renderOver({first, in}, out, matrix, textureCoordinates);
}

void CustomGpuRenderer::applyTwoTexturesAndBufferToBuffer(
    const TexturePtr& first, const TexturePtr& second, const PixelBufferPtr& third,
    const PixelBufferPtr& output, BasicFilter& filter, std::span<const float> matrix,
    std::span<const float> textureCoordinates) {
    const TexturePtr in = makeTexture(third);
    if (!in) return;
    const TexturePtr out = overTexture(output);
    if (!out) return;
    // The frame comes last, as input 2, after the two textures.
    filter.renderOver({first, second, in}, out, matrix, textureCoordinates);
}

void CustomGpuRenderer::applyTextureToBuffer(const TexturePtr& input, const PixelBufferPtr& output,
                                             BasicFilter& filter, std::span<const float> matrix,
                                             std::span<const float> textureCoordinates) {
    const TexturePtr out = overTexture(output);
    if (!out) return;
    filter.renderOver({input}, out, matrix, textureCoordinates);
}

void CustomGpuRenderer::replaceBufferWithBuffer(const PixelBufferPtr& input,
                                                const PixelBufferPtr& output, BasicFilter& filter,
                                                std::span<const float> matrix,
                                                std::span<const float> textureCoordinates) {
    const TexturePtr in = makeTexture(input);
    if (!in) return;
    // The input is converted before the output is touched; if that fails, the output frame's
    // picture is not discarded.
    replaceBufferWithTexture(in, output, filter, matrix, textureCoordinates);
}

void CustomGpuRenderer::replaceBufferWithTexture(const TexturePtr& input,
                                                 const PixelBufferPtr& output, BasicFilter& filter,
                                                 std::span<const float> matrix,
                                                 std::span<const float> textureCoordinates) {
    const TexturePtr out = outputTexture(output);
    if (!out) return;
    filter.renderReplace({input}, out, matrix, textureCoordinates);
}

void CustomGpuRenderer::copyBufferToBuffer(const PixelBufferPtr& input,
                                           const PixelBufferPtr& output) {
    // Frames of different sizes are left alone, with no scaling: copying 1920x1080 into 1280x720
    // does nothing.
    if (!input || !output || input->width() != output->width() ||
        input->height() != output->height())
        return;
    const TexturePtr texture = outputTexture(output);
    // No filter or quad takes part. The whole picture is replaced, which is why a discarded output
    // texture will do. The pointer conversion shares ownership of the input frame and gives
    // read-only access to it.
    if (texture) texture->replaceRegion(std::shared_ptr<const platform::media::PixelBuffer>(input));
}

void CustomGpuRenderer::clearBuffer(const PixelBufferPtr& pixelBuffer, double red, double green,
                                    double blue, double alpha) {
    // Cleared whole: the frame's old bytes need no upload.
    const TexturePtr texture = outputTexture(pixelBuffer);
    if (!texture) return;
    // No region is passed, so the whole texture is cleared, as the discarded content requires.
    clearTexture(texture, red, green, blue, alpha);
}

void CustomGpuRenderer::clearTexture(const TexturePtr& texture, double red, double green,
                                     double blue, double alpha, const QRect& region) {
    if (!texture) return;
    auto commandBuffer = GpuRenderingDevice::shared().commandQueue.commandBuffer();
    commandBuffer->label = QStringLiteral("clear");
    // A region of QRect(0, 0, 100, 50) clears the top left 100 by 50 pixels and leaves the rest as
    // it was.
    clearRenderTarget(*commandBuffer, texture, red, green, blue, alpha, region);
    commandBuffer->commit();
}

void CustomGpuRenderer::prepareFrames(QSize size, int count) {
    // Makes the textures ahead of time, so the first draws into new frames of this size need not
    // wait for that.
    if (textureCache_) textureCache_->prepare(size.width(), size.height(), count);
}

void CustomGpuRenderer::holdBuffer(const PixelBufferPtr& pixelBuffer) {
    // Comes before the lendBuffer calls for the same frame, since lending applies to a frame
    // already held.
    if (textureCache_) textureCache_->hold(pixelBuffer);
}

void CustomGpuRenderer::lendBuffer(const PixelBufferPtr& pixelBuffer, const QRect& part) {
    // Call it before the draw that touches the part; pixels the draw needs outside the lent parts
    // have not been given to the GPU.
    if (textureCache_) textureCache_->lend(pixelBuffer, part);
}

bool CustomGpuRenderer::finishBuffer(const PixelBufferPtr& pixelBuffer) {
    // Until this returns, the CPU may still see the frame's bytes from before the draws.
    return textureCache_ && textureCache_->synchronize(pixelBuffer);
}

}  // namespace lumvik
