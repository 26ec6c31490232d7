#pragma once
// The neon glows made so far (NeonGlow.h), kept while what they were made from is unchanged: a
// glow is a function of its raster's contents and its radius alone, so the segments of a text
// and every frame after the first read the one made for them, until the raster is written again.
//
// A glow is keyed by its raster (held weakly: the glows of a raster that is gone are let go at the
// next lookup), the raster's content generation and the radius rounded to a quarter texel. At
// most kMostNeonGlows are kept, the least recently used going first.
//
// Threads: any; one lock covers the table and the encoding of a new glow.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "LumvikLib/GpuRenderingDevice.h"

namespace lumvik {

inline constexpr int kMostNeonGlows = 8;

class NeonGlowCache {
  public:
    // The process's one cache, shared by every TextNeonFilter.
    static NeonGlowCache& shared();

    // input's glow at radius (texels): a kept one, or one whose passes are recorded now into
    // commandBuffer, ahead of the caller's draw that reads it. nullptr when none can be made.
    TexturePtr glowFor(platform::gpu::CommandBuffer& commandBuffer, const TexturePtr& input,
                       float radius);

    // How many glows this cache has made (recorded passes for) so far.
    int glowsMade() const;
    // How many glows it holds now; those of rasters gone since the last glowFor are let go by
    // the next.
    int glowsKept() const;

  private:
    struct Entry {
        std::weak_ptr<platform::gpu::Texture> input;
        std::uint64_t generation = 0;
        int quarterTexels = 0;  // the radius
        TexturePtr glow;
        std::uint64_t lastUse = 0;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t uses_ = 0;
    int made_ = 0;
};

}  // namespace lumvik
