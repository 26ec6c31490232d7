// The frame renderer between video frames (pixel buffers) and textures.

#include <functional>

#include "GpuTestSupport.h"
#include "LumvikLib/CustomGpuRenderer.h"

namespace lumvik::testing {
namespace {

using platform::media::PixelBuffer;

// Records the draws a renderer asks for instead of drawing.
class SpyFilter : public BasicFilter {
  public:
    // One draw: over is true for a draw blended onto what the output holds and false for one that
    // replaces it.
    struct Call {
        bool over;
        TextureList inputs;
        TexturePtr output;
    };
    std::vector<Call> calls;

    // The two spans of floats are not recorded, so tests using this filter say nothing about where
    // a picture lands, only which textures were used and how.
    void renderOver(const TextureList& inputs, const TexturePtr& output, std::span<const float>,
                    std::span<const float>) override {
        calls.push_back({true, inputs, output});
    }
    void renderReplace(const TextureList& inputs, const TexturePtr& output, std::span<const float>,
                       std::span<const float>) override {
        calls.push_back({false, inputs, output});
    }
};

// Makes a frame in CPU memory from a test picture. The image format is premultiplied, so the
// colours are given already scaled by alpha: half-transparent red is {128, 0, 0, 128}.
PixelBufferPtr frameOf(const PixelMatrix& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.at(x, y);
            image.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
        }
    return PixelBuffer::fromImage(image);
}

// Reads the frame's own bytes, not its texture, so draws show up here only after finishBuffer has
// brought them back.
PixelMatrix pixelsOf(const PixelBufferPtr& frame) {
    return PixelMatrix::of(frame->toImage());
}

// Red and green on top, blue and white below: four different pixels, so a picture flipped or
// mirrored either way no longer matches.
const PixelMatrix kCorners(
    2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});

class CustomGpuRendererTest : public GpuTest {
  protected:
    void SetUp() override {
        // The base class goes first, since the renderer is made on the GPU set-up it provides.
        GpuTest::SetUp();
        renderer = CustomGpuRenderer::make();
        ASSERT_NE(renderer, nullptr);
    }
    std::unique_ptr<CustomGpuRenderer> renderer;
};

TEST_F(CustomGpuRendererTest, EachOperationPassesItsInputsInOrderAndDrawsOverFramesOnly) {
    // One pixel each is enough: the filter only takes notes, and the checks compare which texture
    // it was given, not its contents.
    const TexturePtr a = targetTexture(1, 1), b = targetTexture(1, 1), t = targetTexture(1, 1);
    const PixelBufferPtr c = frameOf(PixelMatrix::filled(1, 1, {0, 0, 0, 255}));
    const PixelBufferPtr o = frameOf(PixelMatrix::filled(1, 1, {0, 0, 0, 255}));
    CustomGpuRenderer& r = *renderer;
    // Fetched beforehand, so the table can name the very textures that the operations should look
    // up for these frames.
    const TexturePtr tc = r.makeTexture(c), to = r.makeTexture(o);
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(r.makeTexture(c), tc);  // one texture per frame

    struct Case {
        const char* what;
        std::function<void(SpyFilter&)> apply;
        // True in the rows that draw into a frame, which keep what is already there, and false in
        // those that draw into a texture.
        bool over;
        TextureList inputs;
        TexturePtr output;
    };
    const auto m = kIdentityMatrix;
    const Case cases[] = {
        {"buffer to buffer",
         [&](SpyFilter& f) { r.applyBufferToBuffer(c, o, f, m); },
         true,
         {tc},
         to},
        {"buffer to texture",
         [&](SpyFilter& f) { r.applyBufferToTexture(c, t, f, m); },
         false,
         {tc},
         t},
        {"texture to texture",
         [&](SpyFilter& f) { r.applyTextureToTexture(a, t, f, m); },
         false,
         {a},
         t},
        {"two textures to buffer",
         [&](SpyFilter& f) { r.applyTwoTexturesToBuffer(a, b, o, f, m); },
         true,
         {a, b},
         to},
        {"texture and buffer to buffer",
         [&](SpyFilter& f) { r.applyTextureAndBufferToBuffer(a, c, o, f, m); },
         true,
         {a, tc},
         to},
        {"two textures and buffer to buffer",
         [&](SpyFilter& f) { r.applyTwoTexturesAndBufferToBuffer(a, b, c, o, f, m); },
         true,
         {a, b, tc},
         to},
        {"texture to buffer",
         [&](SpyFilter& f) { r.applyTextureToBuffer(a, o, f, m); },
         true,
         {a},
         to},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        SpyFilter spy;
        cs.apply(spy);
        // One operation is one draw, however many inputs it has. The input lists are compared in
        // order, because a filter tells its inputs apart by position.
        ASSERT_EQ(spy.calls.size(), 1u);
        EXPECT_EQ(spy.calls[0].over, cs.over);
        EXPECT_EQ(spy.calls[0].inputs, cs.inputs);
        EXPECT_EQ(spy.calls[0].output, cs.output);
    }
}

TEST_F(CustomGpuRendererTest, AFrameThatCannotBeATextureStopsTheOperation) {
    // A frame of 0 by 0 has no pixels to make a texture of. It takes its turn below as input,
    // output and third input, each time with valid partners, so it alone can be the cause.
    const PixelBufferPtr empty = std::make_shared<PixelBuffer>(0, 0);
    const PixelBufferPtr frame = frameOf(PixelMatrix::filled(1, 1, {0, 0, 0, 255}));
    const TexturePtr texture = targetTexture(1, 1);
    SpyFilter spy;
    renderer->applyBufferToBuffer(empty, frame, spy, kIdentityMatrix);
    renderer->applyBufferToBuffer(frame, empty, spy, kIdentityMatrix);
    renderer->applyBufferToTexture(empty, texture, spy, kIdentityMatrix);
    renderer->applyTextureToBuffer(texture, empty, spy, kIdentityMatrix);
    renderer->applyTwoTexturesAndBufferToBuffer(texture, texture, empty, frame, spy,
                                                kIdentityMatrix);
    renderer->clearBuffer(empty, 1, 0, 0, 1);
    renderer->clearBuffer(nullptr, 1, 0, 0, 1);
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_FALSE(renderer->finishBuffer(empty));
    // This frame is a proper one, but nothing was ever drawn into it, so there is no texture to
    // bring back and finishing reports false.
    EXPECT_FALSE(renderer->finishBuffer(frameOf(PixelMatrix::filled(1, 1, {0, 0, 0, 0}))));
}

TEST_F(CustomGpuRendererTest, AFinishedFrameHoldsEveryDrawMadeIntoIt) {
    BasicFilter normal;
    // Starts with odd values that the clear has to wipe out; any trace of them would shift the
    // result.
    const PixelBufferPtr output = frameOf(PixelMatrix::filled(1, 1, {9, 9, 9, 9}));
    renderer->clearBuffer(output, 0, 0, 0, 1);
    renderer->applyTextureToBuffer(imageTexture(PixelMatrix::filled(1, 1, {128, 0, 0, 128})),
                                   output, normal, kIdentityMatrix);
    ASSERT_TRUE(renderer->finishBuffer(output));
    // Half-transparent red over opaque black: red is 128 + 0 = 128, and alpha is 128 + 255 * 127 /
    // 255 = 255.
    EXPECT_TRUE(pixelsNear(pixelsOf(output), PixelMatrix::filled(1, 1, {128, 0, 0, 255})));
}

TEST_F(CustomGpuRendererTest, AFinishedFrameLendsItsTextureToTheNextAndKeepsItsPixels) {
    BasicFilter normal;
    const PixelBufferPtr first = frameOf(PixelMatrix::filled(2, 2, {0, 0, 0, 255}));
    renderer->applyTextureToBuffer(imageTexture(kCorners), first, normal, kIdentityMatrix);
    // Asked for before the frame is finished, while the texture drawn into still belongs to it.
    const TexturePtr drawn = renderer->makeTexture(first);
    ASSERT_TRUE(renderer->finishBuffer(first));

    const PixelBufferPtr second = frameOf(PixelMatrix::filled(2, 2, {0, 0, 0, 255}));
    // Finishing released the texture, and a frame of the same size takes it over instead of having
    // a new one made.
    EXPECT_EQ(renderer->makeTexture(second), drawn);
    // Painting the shared texture green would show in the first frame too if its pixels had not
    // been copied out when it was finished.
    renderer->clearBuffer(second, 0, 1, 0, 1);
    ASSERT_TRUE(renderer->finishBuffer(second));

    EXPECT_TRUE(pixelsNear(pixelsOf(first), kCorners));
    EXPECT_TRUE(pixelsNear(pixelsOf(second), PixelMatrix::filled(2, 2, {0, 255, 0, 255})));
    // Asked for again, the first frame is uploaded from the pixels it was handed on with.
    EXPECT_TRUE(pixelsNear(readBack(renderer->makeTexture(first)), kCorners));
}

TEST_F(CustomGpuRendererTest, PreparedTexturesServeTheFramesToCome) {
    const platform::gpu::TextureCache& cache = renderer->textureCache();
    renderer->prepareFrames({2, 2}, 2);
    EXPECT_EQ(cache.spareTextureCount(), 2u);
    // The number is how many should be lying ready, not how many to add, so asking again changes
    // nothing.
    renderer->prepareFrames({2, 2}, 2);  // there already
    EXPECT_EQ(cache.spareTextureCount(), 2u);

    const PixelMatrix blue = PixelMatrix::filled(2, 2, {0, 0, 255, 255});
    const PixelBufferPtr first = frameOf(kCorners);
    const PixelBufferPtr second = frameOf(blue);
    // A spare texture still has to be filled with the pixels of the frame that takes it; two
    // different pictures show that neither gets the other's.
    EXPECT_TRUE(pixelsNear(readBack(renderer->makeTexture(first)), kCorners));
    EXPECT_TRUE(pixelsNear(readBack(renderer->makeTexture(second)), blue));
    // Both frames drew on the spares, so no further texture was made for them.
    EXPECT_EQ(cache.spareTextureCount(), 0u);

    renderer->prepareFrames({0, 0}, 1);  // no texture has that size
    EXPECT_EQ(cache.spareTextureCount(), 0u);
}

TEST_F(CustomGpuRendererTest, FramesKeepRowZeroAtTheTopBothWays) {
    BasicFilter normal;
    const TexturePtr target = targetTexture(2, 2);
    renderer->applyBufferToTexture(frameOf(kCorners), target, normal, kIdentityMatrix);
    // Checked halfway as well as at the end: if both directions turned the picture over, the two
    // flips would cancel out and the last check alone would pass.
    EXPECT_TRUE(pixelsNear(readBack(target), kCorners));

    // Opaque to start with: an over draw keeps the frame's alpha.
    const PixelBufferPtr output = frameOf(PixelMatrix::filled(2, 2, {0, 0, 0, 255}));
    renderer->applyTextureToBuffer(target, output, normal, kIdentityMatrix);
    ASSERT_TRUE(renderer->finishBuffer(output));
    EXPECT_TRUE(pixelsNear(pixelsOf(output), kCorners));
}

TEST_F(CustomGpuRendererTest, APooledFrameAcquiredAgainIsUploadedAgain) {
    auto pool = platform::media::PixelBufferPool::make(1, 1, 1);
    PixelBufferPtr frame = pool->acquire();
    // Kept to compare addresses only; it is not used to reach the pixels after the frame is given
    // back.
    PixelBuffer* const memory = frame.get();
    frame->row(0)[2] = 255;  // red, in BGRA
    frame->row(0)[3] = 255;
    EXPECT_TRUE(pixelsNear(readBack(renderer->makeTexture(frame)),
                           PixelMatrix::filled(1, 1, {255, 0, 0, 255})));
    // Gives the frame back to the pool, so the next acquire can hand out the same memory.
    frame.reset();

    frame = pool->acquire();
    // The point of the test: a texture remembered by address alone would still be the red one.
    ASSERT_EQ(frame.get(), memory);  // the same memory, a new frame
    frame->row(0)[0] = 255;          // blue
    // Red is cleared by hand because the pool hands the bytes back as they were; for the same
    // reason alpha is still 255 and need not be set.
    frame->row(0)[2] = 0;
    EXPECT_TRUE(pixelsNear(readBack(renderer->makeTexture(frame)),
                           PixelMatrix::filled(1, 1, {0, 0, 255, 255})));
}

// A held frame's bytes are its picture: the GPU gets each part once, when first lent, and gives
// back only the parts lent, so what the CPU writes elsewhere meanwhile stays.
TEST_F(CustomGpuRendererTest, AHeldFrameGoesToTheGpuAndBackOnlyWhereItIsLent) {
    BasicFilter normal;
    const Rgba grey{100, 100, 100, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const PixelBufferPtr output = frameOf(PixelMatrix::filled(4, 2, grey));
    // From here on the frame's bytes count as the picture, and only the parts lent are exchanged
    // with the GPU.
    renderer->holdBuffer(output);
    // The left half lent and drawn red.
    constexpr std::array<float, 16> kLeftHalf = {0.5f, 0, 0, 0, 0,     1, 0, 0,
                                                 0,    0, 1, 0, -0.5f, 0, 0, 1};
    // Lends columns 0 and 1. The matrix above halves x and moves it by -0.5, so the drawing's -1
    // to 1 becomes -1 to 0, which is these same two columns.
    renderer->lendBuffer(output, QRect(0, 0, 2, 2));
    renderer->applyTextureToBuffer(imageTexture(PixelMatrix::filled(1, 1, red)), output, normal,
                                   kLeftHalf);
    // The right half is the CPU's until it is lent: written there.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) {
            // Four bytes to a pixel, so column x begins at 4 * x. The write comes before these
            // columns are lent, so the upload will carry it.
            uint8_t* p = output->row(y) + 4 * x;
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;  // blue, in BGRA
        }
    // The middle two columns lent: the third goes up blue, the red of the second stays.
    renderer->lendBuffer(output, QRect(1, 0, 2, 2));
    // Looks at the texture before the frame is finished. In the frame's own bytes column 1 is
    // still grey, as its red exists only on the GPU, so sending that column up a second time would
    // wipe out the red.
    const PixelMatrix onGpu = PixelMatrix::of(renderer->makeTexture(output)->toImage());
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(onGpu.at(1, y), red);
        EXPECT_EQ(onGpu.at(2, y), blue);
    }
    // Half-transparent white over the middle; the last column, never lent, stays the CPU's.
    constexpr std::array<float, 16> kMiddle = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // This matrix halves x without moving it, so the drawing covers -0.5 to 0.5, which is columns
    // 1 and 2.
    renderer->applyTextureToBuffer(imageTexture(PixelMatrix::filled(1, 1, {128, 128, 128, 128})),
                                   output, normal, kMiddle);
    ASSERT_TRUE(renderer->finishBuffer(output));
    // Premultiplied white at 128 lets 127 of 255 through: red 255 becomes 127 + 128 = 255 and its
    // empty channels become 128, which gives pink. Blue turns to lilac the same way.
    const Rgba pink{255, 128, 128, 255}, lilac{128, 128, 255, 255};
    // Columns 0 to 2 come back from the GPU, while the last keeps the blue the CPU wrote. Copying
    // the whole frame back would have put the texture's contents there instead.
    EXPECT_TRUE(pixelsNear(pixelsOf(output),
                           PixelMatrix(4, 2, {red, pink, lilac, blue, red, pink, lilac, blue})));

    // Nothing lent: nothing goes up or comes back, and the frame is finished as it is.
    const PixelBufferPtr untouched = frameOf(kCorners);
    renderer->holdBuffer(untouched);
    // True, unlike for a frame that was never held or drawn into: a held frame already has its
    // picture in its own bytes.
    ASSERT_TRUE(renderer->finishBuffer(untouched));
    EXPECT_TRUE(pixelsNear(pixelsOf(untouched), kCorners));
    // A held frame dropped unfinished, nothing of it lent, leaves no texture to be lent on.
    PixelBufferPtr dropped = frameOf(kCorners);
    renderer->holdBuffer(dropped);
    // Dropped without finishBuffer. The next frame of this size must show its own picture, not
    // whatever a leftover texture holds.
    dropped.reset();
    EXPECT_TRUE(pixelsNear(readBack(renderer->makeTexture(frameOf(kCorners))), kCorners));
    // A frame never held lends nothing.
    const PixelBufferPtr other = frameOf(kCorners);
    // Without holdBuffer first, lending does nothing at all: no texture is made, so finishing has
    // nothing to bring back and returns false.
    renderer->lendBuffer(other, QRect(0, 0, 2, 2));
    EXPECT_FALSE(renderer->finishBuffer(other));
}

}  // namespace
}  // namespace lumvik::testing
