#pragma once
// The glow of the neon text (TextNeonFilter): a text raster's alpha averaged around two rings,
// the inner at 0.45 of the radius weighing 1 and the outer at the radius weighing half, clamped
// to 1. The radius is a tenth of the drawn segment's height, counted in texels of the raster, so
// one glow serves every segment of the same height cut from that raster.
//
// The glow is smooth at the scale of its radius, so it is made smaller than the raster by a whole
// factor that leaves at most kNeonGlowRingTexels of its texels across the outer ring's radius:
// first the raster's alpha averaged over blocks of that factor, then the rings over those
// averages. Sampled with linear filtering over the raster's texture coordinates, it stands for
// the full-size one.
//
// Threads: the functions of sizes are plain; encodeNeonGlow may be called from any thread that
// records command buffers (its two pass filters are shared under a lock).

#include <QSize>
#include <span>

#include "LumvikLib/GpuRenderingDevice.h"

namespace lumvik {

// Texels of the glow across the outer ring's radius, at most.
inline constexpr float kNeonGlowRingTexels = 16;

// The outer ring's radius, in texels of an input of inputSize, for a quad drawn through matrix
// and textureCoordinates (as BasicFilter takes them; none for the defaults) into an output of
// outputSize: a tenth of how far the texture's v runs per unit of the quad's own height. A
// perspective matrix counts by its affine part. 0 for malformed arguments.
float neonGlowRadius(QSize inputSize, QSize outputSize, std::span<const float> matrix,
                     std::span<const float> textureCoordinates = {});

// The size of the glow of an input of inputSize at radius (texels).
QSize neonGlowSize(QSize inputSize, float radius);

// Records the passes that make input's glow at radius (texels of input) into glow, a BGRA8Unorm
// target of neonGlowSize, into commandBuffer. False, drawing nothing, when they cannot be drawn
// or a scratch texture cannot be made.
bool encodeNeonGlow(platform::gpu::CommandBuffer& commandBuffer, const TexturePtr& input,
                    float radius, const TexturePtr& glow);

}  // namespace lumvik
