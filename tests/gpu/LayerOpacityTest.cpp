// The layer's opacity on the filters of photo and video layers: a layer's own filter (mask,
// pass-through, show, hide, fade, glitch, rain) draws at the opacity the layer model sets on it,
// and exactly as before at the default opacity 1 or when nobody sets it.

#include "GpuTestSupport.h"
#include "LumvikLib/FilterRegistry.h"

namespace lumvik::testing {
namespace {

const Rgba kClear{0, 0, 0, 0};
const Rgba kPicture{200, 150, 100, 255};
const Rgba kRed{255, 0, 0, 255};

class LayerOpacityTest : public GpuTest {};

// Draws into a fresh transparent target as large as the first input, so there must be at least one
// input and no call sees the pixels of an earlier one.
PixelMatrix drawn(BasicFilter& filter, const std::vector<PixelMatrix>& inputs) {
    TextureList textures;
    for (const PixelMatrix& input : inputs) textures.push_back(imageTexture(input));
    const PixelMatrix start = PixelMatrix::filled(inputs[0].width, inputs[0].height, kClear);
    const auto output = targetTexture(start.width, start.height, &start);
    filter.renderReplace(textures, output, kIdentityMatrix);
    return readBack(output);
}

TEST_F(LayerOpacityTest, LayerFiltersDrawAtTheLayersOpacity) {
    const PixelMatrix picture = PixelMatrix::filled(2, 2, kPicture);
    const PixelMatrix red = PixelMatrix::filled(2, 2, kRed);
    // Opacity scales all four channels because colours are premultiplied: 200, 150, 100 become
    // 100, 75, 50, and alpha 255 becomes 127.5, written as 128. That rounding is why the
    // comparison with it allows a difference of 1.
    const PixelMatrix half = PixelMatrix::filled(2, 2, {100, 75, 50, 128});
    struct Case {
        const char* className;
        std::vector<PixelMatrix> inputs;
        float tween;
    };
    // Each case is set up so that its filter shows the whole picture, which lets one expected
    // result serve them all: the masks are uniformly red or white, fade and show stand at tween 1,
    // and hide stands at 0.
    const Case cases[] = {
        {"NormalFilter", {picture}, 0},
        {"RedMaskFilter", {picture, red}, 0},
        {"RedGreenMaskFilter", {picture, red}, 0},
        {"BWMaskFilter", {picture, PixelMatrix::filled(2, 2, {255, 255, 255, 255})}, 0},
        {"SimpleFade", {picture}, 1},
        {"SimpleShowRightFilter", {picture}, 1},
        {"SimpleHideRightFilter", {picture}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto filter = FilterRegistry::make(c.className);
        // A name that makes no filter ends the whole test here, so the cases after it don't run.
        ASSERT_TRUE(filter);
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", c.tween));
        // Nobody set the opacity: drawn as before.
        EXPECT_TRUE(pixelsNear(drawn(*filter, c.inputs), picture, 0));
        // This must follow the draw above: the same filter object serves the whole case, and once
        // opacity is set its untouched default can no longer be tested.
        ASSERT_TRUE(filter->uniformSettings().setFloat("opacity", 1));
        EXPECT_TRUE(pixelsNear(drawn(*filter, c.inputs), picture, 0));
        ASSERT_TRUE(filter->uniformSettings().setFloat("opacity", 0.5f));
        EXPECT_TRUE(pixelsNear(drawn(*filter, c.inputs), half, 1));
        ASSERT_TRUE(filter->uniformSettings().setFloat("opacity", 0));
        EXPECT_TRUE(pixelsNear(drawn(*filter, c.inputs), PixelMatrix::filled(2, 2, kClear), 0));
    }
}

// At opacity 0 the expected picture is clear whatever pattern a filter makes, so these need
// neither a tween nor a reference picture. The tolerance of 0 means that even a faint trace in one
// channel fails.
TEST_F(LayerOpacityTest, GlitchAndRainVanishAtOpacityZero) {
    const PixelMatrix picture = PixelMatrix::filled(4, 4, kPicture);
    for (const char* name : {"GlitchFilter0", "GlitchFilter1", "GlitchFilter2", "GlitchFilter2x",
                             "GlitchFilter3", "GlitchFilter4", "RainFilter"}) {
        SCOPED_TRACE(name);
        const auto filter = FilterRegistry::make(name);
        ASSERT_TRUE(filter);
        ASSERT_TRUE(filter->uniformSettings().setFloat("opacity", 0));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}), PixelMatrix::filled(4, 4, kClear), 0));
    }
}

}  // namespace
}  // namespace lumvik::testing
