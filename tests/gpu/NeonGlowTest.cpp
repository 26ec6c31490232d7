// The neon text's glow: its radius follows the drawn segment's height in texels of the raster;
// it is made once per raster contents and radius, in the draw's own submission, made again when
// the raster is written, and not kept for rasters that are gone.

#include <QSize>
#include <cmath>
#include <limits>
#include <vector>

#include "GpuTestSupport.h"
#include "LumvikLib/NeonGlow.h"
#include "LumvikLib/NeonGlowCache.h"
#include "LumvikLib/TextFilters.h"

namespace lumvik::testing {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};

// A 48 x 24 raster with a white block of 6 x 8 texels whose left edge is at x.
PixelMatrix blockAt(int x) {
    PixelMatrix m = PixelMatrix::filled(48, 24, kClear);
    for (int y = 8; y < 16; ++y)
        for (int dx = 0; dx < 6; ++dx) m.pixels[size_t(y * 48 + x + dx)] = kWhite;
    return m;
}

const std::vector<float> kUpperHalf{0, 0, 0, 0.5f, 1, 0.5f, 0, 0, 1, 0.5f, 1, 0};

class NeonGlowTest : public GpuTest {
  protected:
    NeonGlowTest() {
        (void)neon.uniformSettings().setFloat("tween", 1);
        neon.setBgColor(Color::red);
    }
    int made() const { return NeonGlowCache::shared().glowsMade(); }

    TextNeonFilter neon;
};

TEST_F(NeonGlowTest, TheRadiusIsATenthOfTheSegmentsHeightInTexels) {
    std::array<float, 16> half = kIdentityMatrix;
    half[0] = half[5] = 0.5f;
    std::array<float, 16> quarterTurn = kIdentityMatrix;  // x' = -y, y' = x
    quarterTurn[0] = 0, quarterTurn[1] = 1, quarterTurn[4] = -1, quarterTurn[5] = 0;
    std::array<float, 16> sheared = kIdentityMatrix;  // x' = x + 0.4 y
    sheared[4] = 0.4f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::array<float, 16> matrix;
        std::vector<float> coordinates;
        float radius;
    };
    const Case cases[] = {
        {"the whole raster", kIdentityMatrix, {}, 10},
        {"its upper half", kIdentityMatrix, kUpperHalf, 5},
        {"its upper half upside down",
         kIdentityMatrix,
         {0, 0.5f, 0, 0, 1, 0, 0, 0.5f, 1, 0, 1, 0.5f},
         5},
        {"its upper half in a quad half as big", half, kUpperHalf, 5},
        {"its upper half turned a quarter", quarterTurn, kUpperHalf, 5},
        // v runs 0.8 down the quad and 0.1 across it; across the shear, 0.4 of that counts.
        {"a slanted window in a sheared quad",
         sheared,
         {0.1f, 0, 0.1f, 0.8f, 0.9f, 0.9f, 0.1f, 0, 0.9f, 0.9f, 0.9f, 0.1f},
         8.4f},
        {"a window of no height",
         kIdentityMatrix,
         {0, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 1, 0.5f},
         0},
        {"v running far past the raster (at most twice its size)",
         kIdentityMatrix,
         {0, 0, 0, 1e9f, 1, 1e9f, 0, 0, 1, 1e9f, 1, 0},
         400},
        {"coordinates that are not numbers",
         kIdentityMatrix,
         {0, nan, 0, nan, 1, nan, 0, nan, 1, nan, 1, nan},
         0},
    };
    const QSize raster(200, 100), output(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(neonGlowRadius(raster, output, c.matrix, c.coordinates), c.radius, 1e-3);
    }
    // Malformed placements, which draw nothing.
    EXPECT_EQ(neonGlowRadius(raster, output, std::span(kIdentityMatrix).first(15)), 0);
    EXPECT_EQ(neonGlowRadius(raster, output, kIdentityMatrix, std::vector<float>(8, 0.5f)), 0);
}

TEST_F(NeonGlowTest, TheGlowIsMadeSmallerByAWholeFactorForLargeRadii) {
    EXPECT_EQ(neonGlowSize({200, 100}, 0), QSize(200, 100));
    EXPECT_EQ(neonGlowSize({200, 100}, kNeonGlowRingTexels), QSize(200, 100));
    EXPECT_EQ(neonGlowSize({200, 100}, 2.5f * kNeonGlowRingTexels), QSize(67, 34));  // a third
    EXPECT_EQ(neonGlowSize({2048, 1152}, 7.2f * kNeonGlowRingTexels), QSize(256, 144));
    EXPECT_EQ(neonGlowSize({200, 100}, 1e30f), QSize(1, 1));
    EXPECT_EQ(neonGlowSize({200, 100}, std::numeric_limits<float>::infinity()), QSize(200, 100));
}

TEST_F(NeonGlowTest, AGlowIsMadeOncePerRasterContentsAndRadius) {
    const TexturePtr raster = imageTexture(blockAt(8));
    const TexturePtr target = targetTexture(48, 24);
    const int before = made();
    neon.renderReplace({raster}, target, kIdentityMatrix);
    EXPECT_EQ(made(), before + 1);
    // Drawn again, by another segment's filter, or through a window of the same height
    // elsewhere in the raster: the same glow.
    neon.renderReplace({raster}, target, kIdentityMatrix);
    TextNeonFilter other;
    other.renderOver({raster}, target, kIdentityMatrix);
    const std::vector<float> lowerHalf{0, 0.5f, 0, 1, 1, 1, 0, 0.5f, 1, 1, 1, 0.5f};
    neon.renderReplace({raster}, target, kIdentityMatrix, lowerHalf);
    EXPECT_EQ(made(), before + 2) << "the lower half is as high as the upper, but half the whole";
    neon.renderReplace({raster}, target, kIdentityMatrix, kUpperHalf);
    neon.renderReplace({raster}, target, kIdentityMatrix);
    EXPECT_EQ(made(), before + 2) << "both radii stay kept";
    // Another raster of the same contents has a glow of its own.
    neon.renderReplace({imageTexture(blockAt(8))}, target, kIdentityMatrix);
    EXPECT_EQ(made(), before + 3);
}

TEST_F(NeonGlowTest, AGlowIsMadeAgainWhenItsRasterIsWritten) {
    const TexturePtr raster = imageTexture(blockAt(8));
    const TexturePtr target = targetTexture(48, 24);
    // Red glow just left of the block, none where no block is.
    auto glowLeftOf = [&](int x) { return readBack(target).at(x - 1, 12)[0]; };
    const int before = made();
    neon.renderReplace({raster}, target, kIdentityMatrix);
    EXPECT_GT(glowLeftOf(8), 0);
    EXPECT_EQ(glowLeftOf(34), 0);

    // New contents uploaded into the same texture: the block has moved right.
    const PixelMatrix moved = blockAt(34);
    std::vector<uint8_t> bytes;
    for (const Rgba& p : moved.pixels) bytes.insert(bytes.end(), p.begin(), p.end());
    raster->replaceRegion(bytes.data(), moved.width * 4);
    neon.renderReplace({raster}, target, kIdentityMatrix);
    EXPECT_EQ(made(), before + 2);
    EXPECT_EQ(glowLeftOf(8), 0);
    EXPECT_GT(glowLeftOf(34), 0);
    neon.renderReplace({raster}, target, kIdentityMatrix);
    EXPECT_EQ(made(), before + 2);

    // So is a draw into it.
    NormalFilter copy;
    copy.renderReplace({imageTexture(blockAt(8))}, raster, kIdentityMatrix);
    neon.renderReplace({raster}, target, kIdentityMatrix);
    EXPECT_EQ(made(), before + 3);
    EXPECT_GT(glowLeftOf(8), 0);
}

TEST_F(NeonGlowTest, TheGlowIsMadeInTheDrawsOwnSubmission) {
    const TexturePtr raster = imageTexture(blockAt(8));
    const TexturePtr target = targetTexture(48, 24);
    const int before = made();
    {
        platform::gpu::CommandBatch batch(gpuDevice().commandQueue);
        neon.renderReplace({raster}, target, kIdentityMatrix);
        EXPECT_EQ(batch.gatheredCount(), 1) << "the glow's passes and the draw, in one buffer";
    }
    EXPECT_EQ(made(), before + 1);
    EXPECT_GT(readBack(target).at(7, 12)[0], 0);
}

TEST_F(NeonGlowTest, GlowsOfRastersThatAreGoneAreNotKept) {
    NeonGlowCache& cache = NeonGlowCache::shared();
    const TexturePtr target = targetTexture(48, 24);
    std::weak_ptr<platform::gpu::Texture> firstGlow;
    for (int i = 0; i < kMostNeonGlows + 4; ++i) {
        const TexturePtr raster = imageTexture(blockAt(8));
        auto commands = gpuDevice().commandQueue.commandBuffer();
        const TexturePtr glow = cache.glowFor(*commands, raster, 2);
        ASSERT_NE(glow, nullptr);
        if (i == 0) firstGlow = glow;
        commands->commit();
        commands->waitUntilCompleted();
        EXPECT_LE(cache.glowsKept(), kMostNeonGlows);
    }
    const TexturePtr raster = imageTexture(blockAt(8));
    neon.renderReplace({raster}, target, kIdentityMatrix);
    gpuDevice().commandQueue.waitUntilIdle();
    EXPECT_EQ(cache.glowsKept(), 1) << "only the live raster's";
    EXPECT_TRUE(firstGlow.expired());
}

TEST_F(NeonGlowTest, NothingIsDrawnWithoutARaster) {
    const PixelMatrix start = PixelMatrix::filled(4, 4, Rgba{0, 0, 255, 255});
    const TexturePtr target = targetTexture(4, 4, &start);
    const int before = made();
    neon.renderReplace({}, target, kIdentityMatrix);
    neon.renderReplace({nullptr}, target, kIdentityMatrix);
    neon.renderReplace({imageTexture(blockAt(8))}, nullptr, kIdentityMatrix);
    neon.renderReplace({imageTexture(blockAt(8))}, target, std::span(kIdentityMatrix).first(3));
    EXPECT_EQ(made(), before);
    EXPECT_TRUE(pixelsNear(readBack(target), start, 0));
}

}  // namespace
}  // namespace lumvik::testing
