// The neon text's glow, drawn with few taps, looks as the twenty-tap reference below does: the
// same halo within a small tolerance once the per-pixel grain of either is smoothed out.

#include <QPainter>
#include <cmath>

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

// White letters on clear, as a text raster holds them.
PixelMatrix letters() {
    QImage image(160, 64, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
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

class NeonLookTest : public GpuTest {};

TEST_F(NeonLookTest, TheFewTapGlowLooksAsTheTwentyTapReference) {
    const PixelMatrix text = letters();
    const PipelineStatePtr reference = testPipeline("ReferenceNeon", kReferenceNeon, true);
    ASSERT_NE(reference, nullptr);
    TextNeonFilter neon;
    ASSERT_TRUE(neon.uniformSettings().setFloat("opacity", 1));
    // Lit (tween 1) and unlit (0.4: the tube is dark at that moment).
    for (const float tween : {1.0f, 0.4f}) {
        for (const Color& colour : {Color::blue, Color::red}) {
            SCOPED_TRACE(tween);
            ASSERT_TRUE(neon.uniformSettings().setFloat("tween", tween));
            neon.setBgColor(colour);
            const TexturePtr input = imageTexture(text);
            const TexturePtr ours = targetTexture(text.width, text.height);
            neon.renderReplace({input}, ours, kIdentityMatrix);
            const TexturePtr theirs = targetTexture(text.width, text.height);
            auto commands = gpuDevice().commandQueue.commandBuffer();
            drawQuad(*commands, reference, &neon.uniformSettings(), {input}, theirs,
                     kIdentityMatrix);
            commands->commit();
            const auto a = smoothed(readBack(ours));
            const auto b = smoothed(readBack(theirs));
            double largest = 0, total = 0, halo = 0;
            for (size_t i = 0; i < a.size(); ++i)
                for (size_t c = 0; c < 4; ++c) {
                    const double difference = std::abs(a[i][c] - b[i][c]);
                    largest = std::max(largest, difference);
                    total += difference;
                    halo += b[i][c];
                }
            EXPECT_LE(largest, 10) << "smoothed, the two differ nowhere by more than this";
            EXPECT_LE(total / double(a.size() * 4), 1.0) << "on average";
            EXPECT_GT(halo, 0);
        }
    }
}

}  // namespace
}  // namespace lumvik::testing
