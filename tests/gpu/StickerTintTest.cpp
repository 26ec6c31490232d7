// The recolourable stickers' tints on the GPU: the colour or the gradient the layer sets by
// uniform name, as the sticker panels choose them, over a white sticker on black.

#include <cmath>

#include "GpuTestSupport.h"
#include "LumvikLib/FilterRegistry.h"

namespace lumvik::testing {
namespace {

class StickerTintTest : public GpuTest {};

// Red to blue over four rows, sampled at the rows' centres.
Rgba graded(double y) {
    return {int(std::lround(255 * (1 - y))), 0, int(std::lround(255 * y)), 255};
}

TEST_F(StickerTintTest, TheChosenColourOrGradientIsDrawn) {
    const Rgba white{255, 255, 255, 255};
    const PixelMatrix redToBlue(1, 4, {graded(0.125), graded(0.375), graded(0.625), graded(0.875)});
    struct Case {
        const char* className;
        Color bg, start, end;
        PixelMatrix expected;
    };
    const Case cases[] = {
        {"StickerBlackFilter", Color::black, Color::red, Color::blue, redToBlue},
        {"StickerGradientFilter", Color::black, Color::red, Color::blue, redToBlue},
        {"StickerBlackFilter", Color::green, Color::black, Color::black,
         PixelMatrix::filled(1, 4, {0, 255, 0, 255})},
        {"StickerBlackFilter", Color::black, Color::black, Color::black,
         PixelMatrix::filled(1, 4, white)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto filter = FilterRegistry::make(c.className);
        ASSERT_TRUE(filter);
        // By name, as the layer model sets them: a name the filter lacks is passed over.
        for (const auto& [name, colour] :
             {std::pair{"bgColor", c.bg}, {"startColor", c.start}, {"endColor", c.end}})
            filter->uniformSettings().setColor(name, colour);
        const PixelMatrix clear = PixelMatrix::filled(1, 4, {0, 0, 0, 0});
        const auto output = targetTexture(1, 4, &clear);
        filter->renderReplace({imageTexture(PixelMatrix::filled(1, 4, white))}, output,
                              kIdentityMatrix);
        EXPECT_TRUE(pixelsNear(readBack(output), c.expected, 3));
    }
}

}  // namespace
}  // namespace lumvik::testing
