// What a texture knows of its own opacity, and the opaque draw over an opaque output that
// replaces instead of blending. A transparent target marked opaque shows which one ran: over
// keeps its alpha 0, replacing writes the fragment's 1.

#include "GpuTestSupport.h"
#include "LumvikLib/BasicFilter.h"

namespace lumvik::testing {
namespace {

// Draws a solid green input through BasicFilter into 2x2 targets, then checks both the pixels read
// back and the target's opacity mark. The marks are set by hand on input and output, so a case
// decides whether the draw counts as opaque whatever the pixels really hold. The final test asks
// drawsOpaque directly and draws nothing.
const Rgba kGreen{0, 255, 0, 255};
const Rgba kClear{0, 0, 0, 0};

class OpaqueDrawTest : public GpuTest {};

TEST_F(OpaqueDrawTest, AMarkLastsUntilTheNextWrite) {
    const PixelMatrix green = PixelMatrix::filled(2, 2, kGreen);
    auto texture = targetTexture(2, 2, &green);
    // The target was filled with alpha 255 and is still not opaque: the mark comes from a caller's
    // statement and is not worked out from the pixels.
    EXPECT_FALSE(texture->isOpaque()) << "nobody said so";
    texture->markOpaque();
    EXPECT_TRUE(texture->isOpaque());
    // RGB32 has no alpha channel, yet the upload still drops the mark, so a caller that wants it
    // has to mark the texture again after writing.
    ASSERT_TRUE(texture->replaceRegion(QImage(2, 2, QImage::Format_RGB32)));
    EXPECT_FALSE(texture->isOpaque()) << "an upload";
    texture->markOpaque();
    BasicFilter filter;
    // Even a clear to alpha 1 drops the mark.
    filter.clear(texture, 0, 0, 0, 1);
    EXPECT_FALSE(texture->isOpaque()) << "a render pass";
}

TEST_F(OpaqueDrawTest, AnOpaqueDrawOverAnOpaqueOutputReplacesIt) {
    struct Case {
        const char* what;
        bool replace;       // asked for
        bool inputOpaque;   // marked
        bool outputOpaque;  // marked, though it is transparent
        float opacity;
        Rgba expected;
        bool stillOpaque;
    };
    // The output starts as 0, 0, 0, 0. Blending green at opacity 1 gives 0, 255, 0 with the
    // target's alpha 0 kept; at opacity 0.5 the green is 127.5, read back as 128. Replacement
    // alone brings the alpha to 255.
    const Case cases[] = {
        {"opaque over opaque replaces", false, true, true, 1, kGreen, true},
        {"an input not known opaque blends", false, false, true, 1, {0, 255, 0, 0}, true},
        {"half opacity blends", false, true, true, 0.5f, {0, 128, 0, 0}, true},
        {"over an output not known opaque blends", false, true, false, 1, {0, 255, 0, 0}, false},
        {"a replace of an opaque draw keeps the mark", true, true, true, 1, kGreen, true},
        {"a replace of a draw not known opaque loses it", true, false, true, 1, kGreen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicFilter filter;
        ASSERT_TRUE(filter.uniformSettings().setFloat("opacity", c.opacity));
        auto input = imageTexture(PixelMatrix::filled(2, 2, kGreen));
        if (c.inputOpaque) input->markOpaque();
        const PixelMatrix clear = PixelMatrix::filled(2, 2, kClear);
        auto output = targetTexture(2, 2, &clear);
        if (c.outputOpaque) output->markOpaque();
        // The answer depends on the input's mark and the opacity, not on the output, so it is true
        // even in the case where the output is unmarked and the draw blends.
        EXPECT_EQ(filter.drawsOpaque({input}), c.inputOpaque && c.opacity >= 1);
        if (c.replace)
            filter.renderReplace({input}, output, kIdentityMatrix);
        else
            filter.renderOver({input}, output, kIdentityMatrix);
        EXPECT_TRUE(pixelsNear(readBack(output), PixelMatrix::filled(2, 2, c.expected)));
        EXPECT_EQ(output->isOpaque(), c.stillOpaque);
    }
}

TEST_F(OpaqueDrawTest, OnlyFiltersThatSayWhichInputTheyFollowDrawOpaque) {
    auto input = imageTexture(PixelMatrix::filled(1, 1, kGreen));
    input->markOpaque();
    BasicFilter passThrough;
    EXPECT_TRUE(passThrough.drawsOpaque({input}));
    EXPECT_FALSE(passThrough.drawsOpaque({})) << "no input";
    BasicFilter second(QStringLiteral("RedGreenMaskSecond"), 3, passThroughLayout());
    // Both inputs are marked, but with two inputs the filter makes no claim until setOpaqueThrough
    // names the one its opacity follows.
    EXPECT_FALSE(second.drawsOpaque({input, input}));
    second.setOpaqueThrough(1);
    // The index counts from 0, so 1 is the second input. A null in the other place does not
    // matter, while a null in the followed place gives false.
    EXPECT_TRUE(second.drawsOpaque({nullptr, input}));
    EXPECT_FALSE(second.drawsOpaque({input, nullptr}));
}

}  // namespace
}  // namespace lumvik::testing
