/*
 * Finds a glow by raster, content generation and rounded radius, and on a miss records the passes
 * that make it and stores the result. A lookup first drops stale entries, then searches, and makes
 * room only once a new glow exists. A use counter, raised under the lock, orders the entries for
 * eviction.
 */
#include "LumvikLib/NeonGlowCache.h"

#include <algorithm>
#include <cmath>

#include "LumvikLib/NeonGlow.h"

namespace lumvik {

namespace {

bool sameTexture(const std::weak_ptr<platform::gpu::Texture>& held, const TexturePtr& texture) {
    // Compares owners, not addresses, so an expired entry can't match a new texture that reuses
    // the old address.
    return !held.owner_before(texture) && !texture.owner_before(held);
}

}  // namespace

NeonGlowCache& NeonGlowCache::shared() {
    static NeonGlowCache cache;
    return cache;
}

TexturePtr NeonGlowCache::glowFor(platform::gpu::CommandBuffer& commandBuffer,
                                  const TexturePtr& input, float radius) {
    if (!input) return nullptr;
    const float bounded = std::isfinite(radius) ? std::clamp(radius, 0.0f, 1e6f) : 0.0f;
    // Radii of 9.9 and 10.1 both become 40 quarter texels; the clamp above keeps the product
    // within int.
    const int quarterTexels = int(std::lround(bounded * 4));
    const std::uint64_t generation = input->contentGeneration();
    std::lock_guard lock(mutex_);
    ++uses_;
    // Generations never come back, so a glow of the raster's earlier contents is of no more use,
    // nor is one of a raster that is gone.
    std::erase_if(entries_, [&](const Entry& entry) {
        return entry.input.expired() ||
               (sameTexture(entry.input, input) && entry.generation != generation);
    });
    for (Entry& entry : entries_)
        if (sameTexture(entry.input, input) && entry.quarterTexels == quarterTexels) {
            entry.lastUse = uses_;
            return entry.glow;
        }

    // The glow is made at the rounded radius, so its pixels don't depend on which caller asked
    // first.
    const float keyed = float(quarterTexels) / 4;
    const QSize size = neonGlowSize({input->width(), input->height()}, keyed);
    TexturePtr glow = GpuRenderingDevice::shared().device.makeTexture(
        {platform::gpu::PixelFormat::BGRA8Unorm, size.width(), size.height()});
    if (!glow || !encodeNeonGlow(commandBuffer, input, keyed, glow)) return nullptr;
    glow->label = QStringLiteral("neon glow");
    ++made_;
    // Eviction waits until the new glow is recorded, so a failure above costs no kept entry.
    if (int(entries_.size()) >= kMostNeonGlows)
        entries_.erase(
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    entries_.push_back({input, generation, quarterTexels, glow, uses_});
    return glow;
}

int NeonGlowCache::glowsMade() const {
    std::lock_guard lock(mutex_);
    return made_;
}

int NeonGlowCache::glowsKept() const {
    std::lock_guard lock(mutex_);
    return int(entries_.size());
}

}  // namespace lumvik
