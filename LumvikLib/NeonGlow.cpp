#include "LumvikLib/NeonGlow.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace gpu = platform::gpu;

namespace {

// The two passes, shared by every glow: their uniforms are set just before each is recorded.
struct GlowPasses {
    std::mutex mutex;
    BasicFilter blocks{
        QStringLiteral("NeonGlowAlpha"), 1,
        makeUniformLayout({{"block", UniformType::Float2}, {"taps", UniformType::Float}})};
    BasicFilter rings{QStringLiteral("NeonGlowRings"), 1,
                      makeUniformLayout({{"radius", UniformType::Float2}})};
};

GlowPasses& glowPasses() {
    static GlowPasses passes;
    return passes;
}

// Bilinear taps each way that average a block of this many texels: each tap reads about two.
constexpr int kMostBlockTaps = 8;

}  // namespace

float neonGlowRadius(QSize inputSize, QSize outputSize, std::span<const float> matrix,
                     std::span<const float> textureCoordinates) {
    if (matrix.size() != 16 || (!textureCoordinates.empty() && textureCoordinates.size() != 12))
        return 0;
    const std::span<const float> t = textureCoordinates.empty()
                                         ? std::span<const float>(kDefaultTextureCoordinates)
                                         : textureCoordinates;
    // Over the first triangle (top-left, bottom-left, bottom-right corners), v runs `down` per
    // unit of the quad's own y and `across` per unit of its x.
    const double down = double(t[3]) - t[1];
    const double across = double(t[5]) - t[3];
    // The shader that this stands for measures v against the quad's y along the output's pixels
    // (dFdx, dFdy): where the quad's x runs aslant to its y there, some of `across` counts too.
    // The gradients of the quad's x and y over the pixels are the rows of the inverse of the
    // matrix's affine part scaled to the output, up to a common factor that cancels.
    const double w = outputSize.width();
    const double h = outputSize.height();
    const double m11 = matrix[0], m12 = matrix[1], m21 = matrix[4], m22 = matrix[5];
    const double xAlongX = -h * m22, xAlongY = w * m21;
    const double yAlongX = -h * m12, yAlongY = w * m11;
    const double yLength = yAlongX * yAlongX + yAlongY * yAlongY;
    double scale = down;
    if (yLength > 0) scale += across * (xAlongX * yAlongX + xAlongY * yAlongY) / yLength;
    const double radius = 0.1 * std::abs(scale) * inputSize.height();
    // Past twice the raster's size every tap lands beyond its edges alike.
    const double largest = 2.0 * std::max(inputSize.width(), inputSize.height());
    return std::isfinite(radius) ? float(std::clamp(radius, 0.0, largest)) : 0;
}

QSize neonGlowSize(QSize inputSize, float radius) {
    const float bounded = std::isfinite(radius) ? std::clamp(radius, 0.0f, 1e6f) : 0.0f;
    const int factor = std::max(1, int(std::ceil(bounded / kNeonGlowRingTexels)));
    return {std::max(1, (inputSize.width() + factor - 1) / factor),
            std::max(1, (inputSize.height() + factor - 1) / factor)};
}

bool encodeNeonGlow(gpu::CommandBuffer& commandBuffer, const TexturePtr& input, float radius,
                    const TexturePtr& glow) {
    if (!input || !glow) return false;
    const QSize inputSize(input->width(), input->height());
    const QSize size(glow->width(), glow->height());
    GlowPasses& passes = glowPasses();
    std::lock_guard lock(passes.mutex);
    if (!passes.blocks.preparePipelines() || !passes.rings.preparePipelines()) return false;
    TexturePtr averaged = input;
    if (size != inputSize) {
        averaged = GpuRenderingDevice::shared().device.makeTexture(
            {gpu::PixelFormat::BGRA8Unorm, size.width(), size.height()});
        if (!averaged) return false;
        averaged->label = QStringLiteral("neon glow blocks");
        const double texelsPerPixel = std::max(double(inputSize.width()) / size.width(),
                                               double(inputSize.height()) / size.height());
        const int taps = std::clamp(int(std::ceil(texelsPerPixel / 2)), 1, kMostBlockTaps);
        ShaderUniformSettings& uniforms = passes.blocks.uniformSettings();
        uniforms.setSize(QStringLiteral("block"), {1.0f / size.width(), 1.0f / size.height()});
        uniforms.setFloat(QStringLiteral("taps"), float(taps));
        passes.blocks.encodeDraw(commandBuffer, true, {input}, averaged, kIdentityMatrix);
    }
    passes.rings.uniformSettings().setSize(
        QStringLiteral("radius"), {radius / inputSize.width(), radius / inputSize.height()});
    passes.rings.encodeDraw(commandBuffer, true, {averaged}, glow, kIdentityMatrix);
    return true;
}

}  // namespace lumvik
