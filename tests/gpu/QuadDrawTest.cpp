// The quad draw: blending, orientation, the matrix, texture coordinates and clears, drawn with
// the pass-through filter's pipelines and read back.

#include <vector>

#include "GpuTestSupport.h"
#include "LumvikLib/BasicFilter.h"

namespace lumvik::testing {
namespace {

// Draws textures of a few pixels onto small targets, through drawQuad or a BasicFilter, and
// compares what is read back with values worked out by hand. The draw helper records one quad in
// its own command buffer and commits it before readBack looks at the target. Tests that depend on
// earlier content start the target from given pixels; the others count on a new target being
// transparent. The shader library and landsTexelForPixel tests check lookups and geometry without
// drawing.
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kClear{0, 0, 0, 0};
// Premultiplied: full red at alpha 128 is stored with its red already scaled to 128.
const Rgba kHalfRed{128, 0, 0, 128};

// Top-left red, top-right green, bottom-left blue, bottom-right white.
PixelMatrix corners() {
    // The pixels are listed row by row from the top. Four different colours make a flip, a
    // mirroring or a swap of rows and columns visible in a comparison.
    return PixelMatrix(2, 2, {kRed, kGreen, kBlue, kWhite});
}

// The same two shader functions serve both modes; the flag alone chooses between overwriting the
// target and blending over it.
PipelineStatePtr passThrough(bool replace) {
    return makePipelineState(gpuDevice(), "normalVertexShader", "normalFragmentShader", replace)
        .state;
}

// Consecutive calls build on each other, because a draw keeps what the target held before where it
// does not cover or blends. Empty coordinates select the quad's defaults. The uniforms are static
// and shared by the calls, so the opacity is set again on each one.
void draw(bool replace, const TextureList& inputs, const TexturePtr& output,
          std::span<const float> matrix = kIdentityMatrix,
          std::span<const float> coordinates = {}) {
    // The pass-through draws at the layer's opacity, which a filter starts at 1.
    static ShaderUniformSettings uniforms(passThroughLayout());
    EXPECT_TRUE(uniforms.setFloat("opacity", 1));
    auto buffer = gpuDevice().commandQueue.commandBuffer();
    drawQuad(*buffer, passThrough(replace), &uniforms, inputs, output, matrix, coordinates);
    buffer->commit();
}

class QuadDrawTest : public GpuTest {};

// Uses no fixture, since it looks functions up and draws nothing. Names are case-sensitive, and
// makeFunction answers an unknown name with null, so callers must check the result before using
// it.
TEST(ShaderLibraryTest, TheLibraryIsBuiltIntoTheProgram) {
    using platform::gpu::FunctionType;
    const platform::gpu::Library& library = shaderLibrary();
    ASSERT_TRUE(library.hasFunction("normalVertexShader"));
    ASSERT_TRUE(library.hasFunction("normalFragmentShader"));
    EXPECT_EQ(library.makeFunction("normalVertexShader")->functionType, FunctionType::Vertex);
    EXPECT_EQ(library.makeFunction("normalFragmentShader")->functionType, FunctionType::Fragment);
    EXPECT_TRUE(library.makeFunction("normalFragmentShader")->source.startsWith("#version 300 es"));
    EXPECT_FALSE(library.hasFunction("normalfragmentshader"));
    EXPECT_EQ(library.makeFunction("NoSuchFunction"), nullptr);
}

TEST_F(QuadDrawTest, ReplaceWritesTheFragmentAndOverKeepsTheDestinationAlpha) {
    struct Case {
        const char* what;
        bool replace;
        Rgba source;
        Rgba destination;
        Rgba expected;
    };
    // Over computes source + destination * (1 - source alpha) for the colours and leaves the
    // destination's alpha alone. Half red over blue: red is 128 + 0, blue is 0 + 255 * (1 -
    // 128/255) = 127, and alpha stays 255. Over a transparent target the same draw leaves 128, 0,
    // 0 with alpha 0, whereas replace writes the source's four channels unchanged.
    const Case cases[] = {
        {"half red over black is half red", false, kHalfRed, {0, 0, 0, 255}, {128, 0, 0, 255}},
        {"half red over blue mixes", false, kHalfRed, kBlue, {128, 0, 127, 255}},
        {"opaque over hides", false, kGreen, {10, 20, 30, 255}, kGreen},
        {"transparent over changes nothing", false, kClear, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"over keeps a transparent destination's alpha", false, kHalfRed, kClear, {128, 0, 0, 0}},
        {"replace leaves alpha 0.5", true, kHalfRed, kBlue, kHalfRed},
        {"replace with transparent clears", true, kClear, {10, 20, 30, 255}, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelMatrix start = PixelMatrix::filled(1, 1, c.destination);
        auto target = targetTexture(1, 1, &start);
        draw(c.replace, {imageTexture(PixelMatrix::filled(1, 1, c.source))}, target);
        EXPECT_TRUE(pixelsNear(readBack(target), PixelMatrix::filled(1, 1, c.expected)));
    }
}

TEST_F(QuadDrawTest, TwoOverDrawsBothStayVisibleAndAReplaceLeavesOnlyItsOwn) {
    const PixelMatrix black = PixelMatrix::filled(2, 1, {0, 0, 0, 255});
    auto target = targetTexture(2, 1, &black);
    auto left = imageTexture(PixelMatrix(2, 1, {kRed, kClear}));
    auto right = imageTexture(PixelMatrix(2, 1, {kClear, kGreen}));
    // The target is not cleared between these draws. The second image is transparent on the left,
    // so the red from the first one shows through there.
    draw(false, {left}, target);
    draw(false, {right}, target);
    EXPECT_TRUE(pixelsNear(readBack(target), PixelMatrix(2, 1, {kRed, kGreen})));
    // The replacing draw covers the whole target, so its transparent right texel wipes out the
    // green as well.
    draw(true, {left}, target);
    EXPECT_TRUE(pixelsNear(readBack(target), PixelMatrix(2, 1, {kRed, kClear})));
}

TEST_F(QuadDrawTest, RowZeroIsTheTopOfUploadsDrawsAndReadBacks) {
    auto image = imageTexture(corners());
    EXPECT_TRUE(pixelsNear(readBack(image), corners()));
    // Drawn twice: an orientation flip would show after either draw.
    auto once = targetTexture(2, 2);
    auto twice = targetTexture(2, 2);
    draw(true, {image}, once);
    // This draw samples a texture that was itself rendered, so uploaded and rendered textures have
    // to agree on which row comes first.
    draw(true, {once}, twice);
    EXPECT_TRUE(pixelsNear(readBack(once), corners()));
    EXPECT_TRUE(pixelsNear(readBack(twice), corners()));
}

TEST_F(QuadDrawTest, TheMatrixAppliesToARowVectorWithYUp) {
    // Floats m11 m12 m13 m14 m21 ... m44; a half-size quad moved by half the target.
    auto moved = [](float tx, float ty, bool horizontal) {
        // Starting from the identity leaves the other axis at full size, so a case tests one
        // direction at a time.
        std::array<float, 16> m = kIdentityMatrix;
        (horizontal ? m[0] : m[5]) = 0.5f;
        // Elements 12 and 13 are the translation, in clip units, where the target runs from -1 to
        // 1. The halved quad spans -0.5 to 0.5; moved by 0.5 it spans 0 to 1, which is pixels 2
        // and 3 of a 4-wide target. On the y axis the same span is the upper half, rows 0 and 1.
        m[12] = tx;
        m[13] = ty;
        return m;
    };
    struct Case {
        const char* what;
        std::array<float, 16> matrix;
        int width, height;
        PixelMatrix expected;
    };
    const Case cases[] = {
        {"identity covers the target", kIdentityMatrix, 4, 1,
         PixelMatrix(4, 1, {kRed, kRed, kRed, kRed})},
        {"m41 > 0 moves right", moved(0.5f, 0, true), 4, 1,
         PixelMatrix(4, 1, {kClear, kClear, kRed, kRed})},
        {"m41 < 0 moves left", moved(-0.5f, 0, true), 4, 1,
         PixelMatrix(4, 1, {kRed, kRed, kClear, kClear})},
        {"m42 > 0 moves up", moved(0, 0.5f, false), 1, 4,
         PixelMatrix(1, 4, {kRed, kRed, kClear, kClear})},
    };
    auto red = imageTexture(PixelMatrix::filled(1, 1, kRed));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No starting pixels are given, so whatever the quad leaves uncovered reads back as
        // transparent, as the expected pictures assume.
        auto target = targetTexture(c.width, c.height);
        draw(true, {red}, target, c.matrix);
        EXPECT_TRUE(pixelsNear(readBack(target), c.expected));
    }
}

TEST_F(QuadDrawTest, TextureCoordinatesDefaultOrGivenPerVertex) {
    const std::vector<float> none;
    // Six vertices as u, v pairs, two triangles of three. The two sets after this one keep the
    // vertex order and replace u by 1 - u or v by 1 - v, so the corners swap sideways or top to
    // bottom.
    const std::vector<float> defaults{0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    const std::vector<float> mirrored{1, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0};
    const std::vector<float> upsideDown{0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1};
    struct Case {
        const char* what;
        // A reference, so the vectors above have to outlive the cases; draw then views the same
        // floats through a span.
        const std::vector<float>& coordinates;
        PixelMatrix expected;
    };
    const Case cases[] = {
        {"empty means the defaults", none, corners()},
        {"the defaults given explicitly", defaults, corners()},
        {"u mirrored", mirrored, PixelMatrix(2, 2, {kGreen, kRed, kWhite, kBlue})},
        {"v mirrored", upsideDown, PixelMatrix(2, 2, {kBlue, kWhite, kRed, kGreen})},
    };
    auto image = imageTexture(corners());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = targetTexture(2, 2);
        draw(true, {image}, target, kIdentityMatrix, c.coordinates);
        EXPECT_TRUE(pixelsNear(readBack(target), c.expected));
    }
}

// GLES samples a unit without a complete texture as opaque black; what textureSize reports for
// it differs between drivers (Mesa gives 1), so shaders must not count inputs with it.
TEST_F(QuadDrawTest, AUnitWithoutAnInputSamplesBlackEvenAfterADrawThatUsedIt) {
    // The shader reads the second input and ignores the first, so the result depends solely on
    // what is bound to unit 1.
    auto state = testPipeline("secondInput",
                              "uniform sampler2D inputTexture0;\n"
                              "uniform sampler2D inputTexture1;\n"
                              "out vec4 fragColor;\n"
                              "void main() { fragColor = texture(inputTexture1, vec2(0.5)); }\n",
                              true);
    ASSERT_NE(state, nullptr);
    auto red = imageTexture(PixelMatrix::filled(1, 1, kRed));
    auto both = targetTexture(1, 1);
    auto first = targetTexture(1, 1);
    // The order matters: the draw with two inputs runs first and puts red on unit 1. The second
    // draw supplies one input, and a binding left over from the first would show as red instead of
    // black.
    for (const auto& [inputs, target] :
         {std::pair{TextureList{red, red}, both}, std::pair{TextureList{red}, first}}) {
        auto buffer = gpuDevice().commandQueue.commandBuffer();
        drawQuad(*buffer, state, nullptr, inputs, target, kIdentityMatrix);
        buffer->commit();
    }
    EXPECT_TRUE(pixelsNear(readBack(both), PixelMatrix::filled(1, 1, kRed)));
    EXPECT_TRUE(pixelsNear(readBack(first), PixelMatrix::filled(1, 1, {0, 0, 0, 255})));
}

TEST_F(QuadDrawTest, MalformedArraysDrawNothing) {
    const PixelMatrix start = PixelMatrix::filled(1, 1, {10, 20, 30, 255});
    auto target = targetTexture(1, 1, &start);
    auto red = imageTexture(PixelMatrix::filled(1, 1, kRed));
    // One float short of the 16 a matrix needs, and below it one short of the 12 coordinates.
    const std::vector<float> shortMatrix(15, 1.0f);
    const std::vector<float> shortCoordinates(11, 0.5f);
    // Replacing draws are used because red would overwrite the starting pixel completely if either
    // call got through.
    draw(true, {red}, target, shortMatrix);
    draw(true, {red}, target, kIdentityMatrix, shortCoordinates);
    EXPECT_TRUE(pixelsNear(readBack(target), start));
}

TEST_F(QuadDrawTest, ClearWritesTheColourAsGiven) {
    auto target = targetTexture(2, 1);
    auto buffer = gpuDevice().commandQueue.commandBuffer();
    // The channels are scaled by 255 on their own: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153 and
    // 0.5 gives 128. The colour is not multiplied by the alpha, which would have turned the 51
    // into about 26, so callers pass premultiplied values if they want them.
    clearRenderTarget(*buffer, target, 0.2, 0.4, 0.6, 0.5);
    buffer->commit();
    EXPECT_TRUE(pixelsNear(readBack(target), PixelMatrix::filled(2, 1, {51, 102, 153, 128})));
}

TEST_F(QuadDrawTest, TheBasicFilterIsThePassThrough) {
    BasicFilter filter;
    ASSERT_TRUE(filter.preparePipelines());
    auto target = targetTexture(2, 2);
    // Shows that the filter's default construction gives the same picture as the pipelines built
    // by hand in this file's helper.
    filter.renderReplace({imageTexture(corners())}, target, kIdentityMatrix);
    EXPECT_TRUE(pixelsNear(readBack(target), corners()));
    filter.clear(target, 0, 0, 1, 1);
    EXPECT_TRUE(pixelsNear(readBack(target), PixelMatrix::filled(2, 2, kBlue)));
}

TEST(LandsTexelForPixel, OnlyOneTexelPerPixelOnCentresCounts) {
    using Matrix = std::array<float, 16>;
    using Coordinates = std::vector<float>;
    // The quad moved right by tx and up by ty (clip units) and scaled by sx, sy.
    auto placed = [](float sx, float sy, float tx, float ty) {
        Matrix m = kIdentityMatrix;
        m[0] = sx, m[5] = sy, m[12] = tx, m[13] = ty;
        return m;
    };
    // Starts from zeros, since a quarter turn has nothing on the first two diagonal places. A row
    // vector x, y becomes -y, x.
    Matrix turned{};  // a quarter turn
    turned[1] = 1, turned[4] = -1, turned[10] = 1, turned[15] = 1;
    Matrix perspective = kIdentityMatrix;
    // Element 3 feeds x into w, giving w = 1 + 0.25x. The scale then varies across the quad, so
    // the texels cannot line up with the pixels.
    perspective[3] = 0.25f;
    // Pixels 10..29 of a 100-wide output, showing texels 10..29 (u 0.1 to 0.3), all rows.
    const Coordinates band = {0.1f, 0, 0.1f, 1, 0.3f, 1, 0.1f, 0, 0.3f, 1, 0.3f, 0};
    const Coordinates mirrored = {1, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0};
    struct Case {
        const char* what;
        QSize input, output;
        Matrix matrix;
        Coordinates coordinates;
        bool expected;
    };
    // On a 100x60 output one pixel is 0.02 clip units wide, so a move of 0.2 is 10 pixels and 0.01
    // is half a pixel; 0.1 downwards is 3 pixels. The band's quad spans -0.2 to 0.2, moved by -0.6
    // to -0.8 to -0.4, which is pixels 10 to 30 and matches u 0.1 to 0.3 of 100 texels. The turned
    // input is 60x100, so that it fits the output after turning and is refused for the turn
    // itself, not for its size.
    const Case cases[] = {
        {"the whole of a texture of the output's size",
         {100, 60},
         {100, 60},
         kIdentityMatrix,
         {},
         true},
        {"a band laid where it came from",
         {100, 60},
         {100, 60},
         placed(0.2f, 1, -0.6f, 0),
         band,
         true},
        {"moved by whole pixels", {100, 60}, {100, 60}, placed(1, 1, 0.2f, -0.1f), {}, true},
        {"mirrored", {100, 60}, {100, 60}, kIdentityMatrix, mirrored, true},
        {"moved by half a pixel", {100, 60}, {100, 60}, placed(1, 1, 0.01f, 0), {}, false},
        {"scaled", {50, 30}, {100, 60}, kIdentityMatrix, {}, false},
        {"a quarter turn", {60, 100}, {100, 60}, turned, {}, false},
        {"in perspective", {100, 60}, {100, 60}, perspective, {}, false},
        {"an empty input", {0, 0}, {100, 60}, kIdentityMatrix, {}, false},
        {"malformed coordinates", {100, 60}, {100, 60}, kIdentityMatrix, {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(landsTexelForPixel(c.input, c.output, c.matrix, c.coordinates), c.expected);
    }
    // A matrix of 15 floats is answered with false, so a caller may ask before checking the
    // length.
    EXPECT_FALSE(landsTexelForPixel({4, 4}, {4, 4}, std::vector<float>(15, 0.0f)));
}

TEST_F(QuadDrawTest, APassThroughCopyPixelForPixelKeepsEveryTexelAndAShiftedOneStillBlends) {
    // Colours that differ in every channel from each neighbour, so a blend of two shows.
    PixelMatrix picture(
        4, 1, {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {100, 100, 100, 255}});
    const auto source = imageTexture(picture);
    BasicFilter filter;
    ASSERT_TRUE(filter.preparePipelines());
    auto copy = targetTexture(4, 1);
    filter.renderReplace({source}, copy, kIdentityMatrix);
    // The tolerance is 0 here: when texels and pixels coincide, the copy must be exact and not
    // merely close.
    EXPECT_TRUE(pixelsNear(readBack(copy), picture, 0));

    // Moved by half a pixel: no longer on centres, so neighbours blend as before.
    std::array<float, 16> half = kIdentityMatrix;
    half[12] = 0.25f;  // a half pixel of a 4-wide target
    auto shifted = targetTexture(4, 1);
    filter.renderReplace({source}, shifted, half);
    // Pixel 2 has its centre at 2.5; with the quad moved right by 0.5 it samples position 2.0, the
    // border between texels 1 and 2. Linear filtering takes half of each: 0, 100, 100.
    const Rgba between = readBack(shifted).at(2, 0);  // half the green, half the blue
    EXPECT_NEAR(between[0], 0, 2);
    EXPECT_NEAR(between[1], 100, 2);
    EXPECT_NEAR(between[2], 100, 2);
}

TEST_F(QuadDrawTest, AFilterThatCannotBuildItsPipelinesDrawsNothing) {
    const PixelMatrix start = PixelMatrix::filled(1, 1, {10, 20, 30, 255});
    auto red = imageTexture(PixelMatrix::filled(1, 1, kRed));
    struct Case {
        const char* what;
        QString fragment;
        UniformLookupTable uniforms;
    };
    // The first case fails on the function name and the other two on the uniform table, which has
    // to list the shader's opacity, and with the matching type.
    const Case cases[] = {
        {"missing fragment function", "NoSuchFunction", {}},
        {"uniform table lacks a member of the block",
         "normalFragmentShader",
         {{"tween", {0, UniformType::Float}}}},
        {"uniform table has a member of another type",
         "normalFragmentShader",
         {{"tween", {0, UniformType::Float}}, {"opacity", {1, UniformType::Float2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicFilter filter(c.fragment, 1, c.uniforms);
        EXPECT_FALSE(filter.preparePipelines());
        auto target = targetTexture(1, 1, &start);
        // Both kinds of draw are tried after the failed preparation, on a fresh target with known
        // pixels, so a draw that went ahead would change the read back.
        filter.renderOver({red}, target, kIdentityMatrix);
        filter.renderReplace({red}, target, kIdentityMatrix);
        EXPECT_TRUE(pixelsNear(readBack(target), start));
    }
    // Asked directly, makePipelineState reports the unknown function with a null state, which
    // callers have to check for.
    EXPECT_EQ(makePipelineState(gpuDevice(), {}, "NoSuchFunction", true).state, nullptr);
}

}  // namespace
}  // namespace lumvik::testing
