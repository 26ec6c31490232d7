// The neon text, drawn from its made glow (NeonGlow.h), looks as the twenty-tap reference below
// does: the same halo within a small tolerance once the reference's per-pixel grain is smoothed
// out, lit or flickering, at any opacity and for segments that draw a window of the raster.

#include <QPainter>
#include <cmath>
#include <vector>

#include "GpuTestSupport.h"
#include "LumvikLib/TextFilters.h"

namespace lumvik::testing {
namespace {

// The reference glow: two rings of ten taps, every tap's direction computed on its own.
const QByteArray kReferenceNeon = R"(
in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;
uniform sampler2D inputTexture0;
layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec4 textColor;
};
float hash(float n) { return fract(sin(n * 91.3458) * 47453.5453); }
float axisScale(float t, float q) {
    vec2 dt = vec2(dFdx(t), dFdy(t));
    vec2 dq = vec2(dFdx(q), dFdy(q));
    float lq = dot(dq, dq);
    return lq > 1e-12 ? dot(dt, dq) / lq : 1.0;
}
void main() {
    float reach = 0.1 * abs(axisScale(textureCoordinate.y, quadCoordinate.y));
    vec2 size = vec2(textureSize(inputTexture0, 0));
    vec2 radius = vec2(reach * size.y / max(size.x, 1.0), reach);
    vec4 text = texture(inputTexture0, textureCoordinate);
    float turn = hash(dot(gl_FragCoord.xy, vec2(1.0, 57.0))) * 0.6283185;
    float glow = 0.0;
    for (int i = 0; i < 10; ++i) {
        float angle = turn + float(i) * 0.6283185;
        vec2 inner = vec2(cos(angle), sin(angle)) * radius * 0.45;
        vec2 outer = vec2(cos(angle + 0.3141593), sin(angle + 0.3141593)) * radius;
        glow += texture(inputTexture0, textureCoordinate + inner).a;
        glow += texture(inputTexture0, textureCoordinate + outer).a * 0.5;
    }
    glow = clamp(glow / 10.0, 0.0, 1.0);
    float t = clamp(tween, 0.0, 1.0);
    float lit = t >= 0.65 ? 1.0 : step(0.55, hash(floor(t * 24.0))) * (0.5 + t);
    lit = clamp(lit, 0.0, 1.0);
    vec4 halo = vec4(textColor.rgb, 1.0) * glow * 0.85 * clamp(textColor.a, 0.0, 1.0) * lit;
    vec4 letters = vec4(text.rgb * mix(0.3, 1.0, lit), text.a);
    fragColor = (letters + halo * (1.0 - letters.a)) * clamp(opacity, 0.0, 1.0);
}
)";

// White letters on clear, as a text raster holds them: 160 x 64 texels times scale.
PixelMatrix letters(int scale) {
    QImage image(160 * scale, 64 * scale, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(16, 12, 10, 40);
    painter.drawEllipse(QRectF(40, 12, 40, 40));
    painter.drawRect(96, 12, 48, 8);
    painter.drawRect(116, 12, 8, 40);
    painter.end();
    return PixelMatrix::of(image);
}

// Each channel averaged over the 7 x 7 pixels around each pixel.
std::vector<std::array<double, 4>> smoothed(const PixelMatrix& m) {
    std::vector<std::array<double, 4>> out(m.pixels.size());
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            std::array<double, 4> sum{};
            int count = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const int sx = std::clamp(x + dx, 0, m.width - 1);
                    const int sy = std::clamp(y + dy, 0, m.height - 1);
                    for (int c = 0; c < 4; ++c) sum[size_t(c)] += m.at(sx, sy)[size_t(c)];
                    ++count;
                }
            for (int c = 0; c < 4; ++c)
                out[size_t(y * m.width + x)][size_t(c)] = sum[size_t(c)] / count;
        }
    return out;
}

// The largest and the mean difference of the two pictures' smoothed channels, and the sum of
// the reference's.
struct Difference {
    double largest = 0;
    double mean = 0;
    double reference = 0;
};

Difference differenceOf(const PixelMatrix& ours, const PixelMatrix& theirs) {
    const auto a = smoothed(ours);
    const auto b = smoothed(theirs);
    Difference d;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < 4; ++c) {
            const double difference = std::abs(a[i][c] - b[i][c]);
            d.largest = std::max(d.largest, difference);
            d.mean += difference;
            d.reference += b[i][c];
        }
    d.mean /= double(a.size() * 4);
    return d;
}

std::array<float, 16> scaledBy(float s) {
    std::array<float, 16> m = kIdentityMatrix;
    m[0] = m[5] = s;
    return m;
}

// x' = 0.7 x + 0.3 y: the quad's x runs aslant to its y on the target.
std::array<float, 16> sheared() {
    std::array<float, 16> m = scaledBy(0.7f);
    m[4] = 0.3f;
    return m;
}

class NeonLookTest : public GpuTest {};

TEST_F(NeonLookTest, TheMadeGlowLooksAsTheTwentyTapReference) {
    const PipelineStatePtr reference = testPipeline("ReferenceNeon", kReferenceNeon, true);
    ASSERT_NE(reference, nullptr);
    // Windows as segments draw them (top-left, bottom-left, bottom-right, top-left, bottom-right,
    // top-right): the upper half stretched over the target; a middle part into a smaller quad;
    // a slanted window into a sheared quad, where v also runs along the quad's x.
    const std::vector<float> upperHalf{0, 0, 0, 0.5f, 1, 0.5f, 0, 0, 1, 0.5f, 1, 0};
    const std::vector<float> middle{0.3f, 0.1f, 0.3f, 0.9f, 0.7f, 0.9f,
                                    0.3f, 0.1f, 0.7f, 0.9f, 0.7f, 0.1f};
    const std::vector<float> slanted{0.1f, 0, 0.1f, 0.8f, 0.9f, 0.9f,
                                     0.1f, 0, 0.9f, 0.9f, 0.9f, 0.1f};
    struct Case {
        const char* name;
        float tween;
        float opacity;
        Color colour;
        std::array<float, 16> matrix;
        std::vector<float> coordinates;
        // The raster's size, times 160 x 64: from 3 on, the glow is made smaller than it.
        int scale = 1;
    };
    const Case cases[] = {
        {"lit, blue", 1, 1, Color::blue, kIdentityMatrix, {}},
        {"lit, red", 1, 1, Color::red, kIdentityMatrix, {}},
        {"dark moment of the flicker", 0.4f, 1, Color::blue, kIdentityMatrix, {}},
        {"dark moment, red", 0.4f, 1, Color::red, kIdentityMatrix, {}},
        {"flicker at 0.1", 0.1f, 1, Color::red, kIdentityMatrix, {}},
        {"flicker at 0.3", 0.3f, 1, Color::red, kIdentityMatrix, {}},
        {"flicker at 0.6", 0.6f, 1, Color::red, kIdentityMatrix, {}},
        {"lit at half opacity", 1, 0.5f, Color::red, kIdentityMatrix, {}},
        {"flicker at half opacity", 0.3f, 0.5f, Color::blue, kIdentityMatrix, {}},
        {"glow at half strength", 1, 1, Color{1, 0, 0, 0.5f}, kIdentityMatrix, {}},
        {"upper half window", 1, 1, Color::red, kIdentityMatrix, upperHalf},
        {"middle window in a smaller quad", 1, 1, Color::red, scaledBy(0.6f), middle},
        {"slanted window in a sheared quad", 1, 1, Color::red, sheared(), slanted},
        {"lit, raster 3 times as large", 1, 1, Color::red, kIdentityMatrix, {}, 3},
        {"lit, raster 5 times as large", 1, 1, Color::blue, kIdentityMatrix, {}, 5},
        {"upper half window, raster 5 times as large", 1, 1, Color::red, kIdentityMatrix, upperHalf,
         5},
        {"flicker at 0.1, half opacity, raster 5 times as large",
         0.1f,
         0.5f,
         Color::red,
         kIdentityMatrix,
         {},
         5},
    };
    TextNeonFilter neon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(neon.uniformSettings().setFloat("tween", c.tween));
        ASSERT_TRUE(neon.uniformSettings().setFloat("opacity", c.opacity));
        neon.setBgColor(c.colour);
        const PixelMatrix text = letters(c.scale);
        const TexturePtr input = imageTexture(text);
        const TexturePtr ours = targetTexture(text.width, text.height);
        neon.renderReplace({input}, ours, c.matrix, c.coordinates);
        const TexturePtr theirs = targetTexture(text.width, text.height);
        auto commands = gpuDevice().commandQueue.commandBuffer();
        drawQuad(*commands, reference, &neon.uniformSettings(), {input}, theirs, c.matrix,
                 c.coordinates);
        commands->commit();
        const Difference d = differenceOf(readBack(ours), readBack(theirs));
        EXPECT_LE(d.largest, 7) << "smoothed, the two differ nowhere by more than this";
        EXPECT_LE(d.mean, 0.5) << "on average";
        EXPECT_GT(d.reference, 0);
    }
}

}  // namespace
}  // namespace lumvik::testing
