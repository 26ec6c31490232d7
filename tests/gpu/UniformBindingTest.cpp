// Uniform values reach the shader: each packing case of our layout drawn through a tiny shader
// whose GLSL (std140) offsets differ from our packed positions, and the snapshot a draw takes.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "GpuTestSupport.h"

namespace lumvik::testing {
namespace {

// Shows two vec4s of the uniforms: `first` in pixel 0 and `second` in pixel 1.
QByteArray showTwo(const char* block, const char* first, const char* second) {
    // The caller's block text becomes the body of a std140 uniform block, and the two expressions
    // are evaluated in the same fragment shader. Pixel centres lie at 0.5 and 1.5, so the test
    // against 1.0 sends `first` to pixel 0 and `second` to pixel 1.
    return QByteArray("out vec4 fragColor;\nlayout(std140) uniform Uniforms {\n") + block +
           "\n};\nvoid main() {\n    fragColor = gl_FragCoord.x < 1.0 ? " + first + " : " + second +
           ";\n}\n";
}

// Draws one quad into a 2x1 target and returns its pixels. The settings must be filled in before
// the call, because a draw takes their values when it is recorded. No wait is needed after the
// commit, since the read-back comes after work committed earlier.
PixelMatrix drawnWith(const PipelineStatePtr& state, const ShaderUniformSettings& settings) {
    auto target = targetTexture(2, 1);
    auto buffer = gpuDevice().commandQueue.commandBuffer();
    drawQuad(*buffer, state, &settings, {}, target, kIdentityMatrix);
    buffer->commit();
    return readBack(target);
}

class UniformBindingTest : public GpuTest {};

// The numbers in each lookup table are the order of the uniforms, not their offsets. In the first
// case our layout puts d at position 8, after a float3 padded to 4..7, while std140 puts it at
// byte 28, which is position 7. A plain copy of our buffer would therefore show a wrong d.
TEST_F(UniformBindingTest, EachPackingCaseReachesTheShader) {
    const Color quarterSteps{0.2f, 0.4f, 0.6f, 0.8f};
    struct Case {
        const char* what;
        QByteArray shader;
        UniformLookupTable uniforms;
        std::function<void(ShaderUniformSettings&)> set;
        PixelMatrix expected;
    };
    // The values are steps of 0.2 so that the expected bytes are whole: 0.2 gives 51, 0.4 gives
    // 102, 0.6 gives 153 and 0.8 gives 204. A value read from a neighbouring position shows up as
    // another step or as 0.
    const Case cases[] = {
        {"float, float, float3, float: the float3 padded to 4, the float after it at 8",
         showTwo("float a; float b; vec3 c; float d;", "vec4(a, b, d, 1.0)", "vec4(c, 1.0)"),
         {{"a", {0, UniformType::Float}},
          {"b", {1, UniformType::Float}},
          {"c", {2, UniformType::Float3}},
          {"d", {3, UniformType::Float}}},
         [&](ShaderUniformSettings& s) {
             s.setFloat("a", 0.2f);
             s.setFloat("b", 0.4f);
             // A four-part colour goes into a three-part uniform here. The shader adds its own
             // alpha, so pixel 1 shows just the first three parts.
             s.setColor("c", {0.6f, 0.8f, 1.0f, 1.0f});
             s.setFloat("d", 0.8f);
         },
         PixelMatrix(2, 1, {{51, 102, 204, 255}, {153, 204, 255, 255}})},
        {"three floats and a float2: the float2 packed at 6, GL's at 4",
         showTwo("float a; float b; float c; vec2 e;", "vec4(a, b, c, 1.0)", "vec4(e, 0.0, 1.0)"),
         {{"a", {0, UniformType::Float}},
          {"b", {1, UniformType::Float}},
          {"c", {2, UniformType::Float}},
          {"e", {3, UniformType::Float2}}},
         [](ShaderUniformSettings& s) {
             s.setFloat("a", 0.2f);
             s.setFloat("b", 0.4f);
             s.setFloat("c", 0.6f);
             s.setSize("e", {0.8f, 1.0f});
         },
         PixelMatrix(2, 1, {{51, 102, 153, 255}, {204, 255, 0, 255}})},
        {"float4x4, float: the float right after the matrix",
         showTwo("mat4 m; float f;", "m[0]",
                 "vec4(f, length(m[1]) + length(m[2]) + length(m[3]), 0.0, 1.0)"),
         {{"m", {0, UniformType::Float4x4}}, {"f", {1, UniformType::Float}}},
         [&](ShaderUniformSettings& s) {
             // With alpha in use, the colour fills the first column of the matrix with its four
             // parts. The shader adds up the lengths of the other three columns, so any stray
             // value there would turn the expected green 0 into something else.
             s.setColorUniformsUseAlpha(true);
             s.setColor("m", quarterSteps);
             s.setFloat("f", 0.4f);
         },
         PixelMatrix(2, 1, {{51, 102, 153, 204}, {102, 0, 0, 255}})},
        {"float, float4x4: the matrix padded to 4",
         showTwo("float f; mat4 m;", "m[0]",
                 "vec4(f, length(m[1]) + length(m[2]) + length(m[3]), 0.0, 1.0)"),
         {{"f", {0, UniformType::Float}}, {"m", {1, UniformType::Float4x4}}},
         [&](ShaderUniformSettings& s) {
             s.setColorUniformsUseAlpha(true);
             s.setColor("m", quarterSteps);
             s.setFloat("f", 0.4f);
         },
         PixelMatrix(2, 1, {{51, 102, 153, 204}, {102, 0, 0, 255}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = testPipeline("packing", c.shader, true);
        // The lines below dereference the pipeline state, so the test has to stop here if the
        // shader did not build.
        ASSERT_NE(state, nullptr);
        ShaderUniformSettings settings(c.uniforms);
        QString difference;
        // Compares our layout with the block the pipeline reports before anything is drawn, so
        // that a mismatch is explained in words and not just by wrong pixels.
        EXPECT_TRUE(settings.layout()->matches(&*state->fragmentUniformBlock(), &difference))
            << difference.toStdString();
        c.set(settings);
        EXPECT_TRUE(pixelsNear(drawnWith(state, settings), c.expected));
    }
}

// One settings object serves two draws and is changed after each. The draws must show 0.2 and 0.6,
// which are the bytes 51 and 153. If the values were read when the draws run, both would show the
// last write, 1.0, as 255.
TEST_F(UniformBindingTest, ADrawBindsTheValuesOfTheMomentItWasRecorded) {
    auto state = testPipeline("tweenShow",
                              "out vec4 fragColor;\n"
                              "layout(std140) uniform Uniforms { float tween; };\n"
                              "void main() { fragColor = vec4(tween, 0.0, 0.0, 1.0); }\n",
                              true);
    ASSERT_NE(state, nullptr);
    ShaderUniformSettings settings({{"tween", {0, UniformType::Float}}});
    auto& queue = gpuDevice().commandQueue;

    // Hold the render thread so that both draws run after every write below.
    std::promise<void> open;
    // A shared future can be copied, which lets the lambda keep its own handle to the gate.
    auto gate = open.get_future().share();
    auto held = queue.commandBuffer();
    held->encodeWork([gate] { gate.wait(); });
    held->commit();

    auto first = targetTexture(1, 1);
    auto second = targetTexture(1, 1);
    settings.setFloat("tween", 0.2f);
    auto buffer = queue.commandBuffer();
    drawQuad(*buffer, state, &settings, {}, first, kIdentityMatrix);
    buffer->commit();
    settings.setFloat("tween", 0.6f);
    buffer = queue.commandBuffer();
    drawQuad(*buffer, state, &settings, {}, second, kIdentityMatrix);
    buffer->commit();
    settings.setFloat("tween", 1.0f);
    // The gate must open before the read-backs below. They wait for the committed work, which
    // cannot move on while the render thread is held.
    open.set_value();

    EXPECT_TRUE(pixelsNear(readBack(first), PixelMatrix::filled(1, 1, {51, 0, 0, 255})));
    EXPECT_TRUE(pixelsNear(readBack(second), PixelMatrix::filled(1, 1, {153, 0, 0, 255})));
}

TEST_F(UniformBindingTest, ReadBacksAndWaitsComeAfterTheWorkCommittedBefore) {
    auto& queue = gpuDevice().commandQueue;
    auto target = targetTexture(1, 1);
    // A slow first buffer: a read-back that did not wait would see the target still empty.
    auto slow = queue.commandBuffer();
    slow->encodeWork([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    slow->commit();
    auto clear = queue.commandBuffer();
    clearRenderTarget(*clear, target, 0, 1, 0, 1);
    std::atomic<bool> handled = false;
    clear->addCompletedHandler([&handled] { handled = true; });
    clear->commit();
    EXPECT_TRUE(pixelsNear(readBack(target), PixelMatrix::filled(1, 1, {0, 255, 0, 255})));

    std::atomic<bool> ran = false;
    auto work = queue.commandBuffer();
    // The sleep comes before the flag is set, so a wait that returned too early would find `ran`
    // still false.
    work->encodeWork([&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ran = true;
    });
    EXPECT_EQ(work->status(), platform::gpu::CommandBuffer::Status::NotEnqueued);
    work->commit();
    work->waitUntilCompleted();
    EXPECT_TRUE(ran);
    EXPECT_EQ(work->status(), platform::gpu::CommandBuffer::Status::Completed);
    // The read-back above shows that the clear was drawn, not that its handler was called. This
    // wait has to cover the handler too, and it also keeps `handled` alive until the handler has
    // written to it.
    clear->waitUntilCompleted();
    EXPECT_TRUE(handled);

    // A buffer never committed has nothing to wait for.
    queue.commandBuffer()->waitUntilCompleted();
}

}  // namespace
}  // namespace lumvik::testing
