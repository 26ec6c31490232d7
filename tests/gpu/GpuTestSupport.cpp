/*
 * Turns small matrices of integers into GPU textures and back, so that a test can state its input
 * and its expected picture as numbers. A matrix goes up through imageTexture or targetTexture, a
 * filter draws, and readBack returns premultiplied RGBA for pixelsNear to compare. The fixture
 * brackets each test with the device's GL error count, read again once the queue is idle.
 */
#include "GpuTestSupport.h"

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace lumvik::testing {

namespace gpu = platform::gpu;

PixelMatrix::PixelMatrix(int w, int h, std::initializer_list<Rgba> values)
    : width(w), height(h), pixels(values) {}

PixelMatrix PixelMatrix::filled(int w, int h, Rgba value) {
    PixelMatrix m;
    m.width = w;
    m.height = h;
    m.pixels.assign(size_t(w * h), value);
    return m;
}

// Converting first fixes the byte order to R, G, B, A, so the indexing by 4 * x holds whatever
// format the image came in. Rows are fetched one by one because a QImage may pad them. A null
// image gives a 0 x 0 matrix.
PixelMatrix PixelMatrix::of(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    PixelMatrix m;
    m.width = rgba.width();
    m.height = rgba.height();
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x)
            m.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    return m;
}

namespace {

std::string print(const PixelMatrix& m) {
    std::ostringstream out;
    for (int y = 0; y < m.height; ++y) {
        out << "    ";
        for (int x = 0; x < m.width; ++x) {
            const Rgba& p = m.at(x, y);
            out << "(" << p[0] << "," << p[1] << "," << p[2] << "," << p[3] << ") ";
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace

::testing::AssertionResult pixelsNear(const PixelMatrix& actual, const PixelMatrix& expected,
                                      int tolerance) {
    bool same = actual.width == expected.width && actual.height == expected.height &&
                actual.pixels.size() == expected.pixels.size();
    int largest = 0;
    // Matrices of different shape skip the loop, which would otherwise index past the shorter one;
    // the failure then reports a largest difference of 0.
    for (size_t i = 0; same && i < actual.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(actual.pixels[i][c] - expected.pixels[i][c]));
    if (same && largest <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixels differ (largest difference " << largest << ", tolerance " << tolerance
           << ")\n  actual " << actual.width << "x" << actual.height << ":\n"
           << print(actual) << "  expected " << expected.width << "x" << expected.height << ":\n"
           << print(expected);
}

GpuRenderingDevice& gpuDevice() {
    GpuRenderingDevice& device = GpuRenderingDevice::shared();
    // A fatal assertion can't be used in a function that returns a value, so the test is marked
    // failed but runs on.
    EXPECT_TRUE(device.device.isValid()) << "these tests need a GLES 3 device (Mesa llvmpipe)";
    return device;
}

TexturePtr imageTexture(const PixelMatrix& picture) {
    auto texture = gpuDevice().device.makeTexture(
        {gpu::PixelFormat::RGBA8Unorm, picture.width, picture.height});
    if (!texture) return nullptr;
    std::vector<uint8_t> bytes;
    for (const Rgba& p : picture.pixels)
        for (int c : p) bytes.push_back(uint8_t(c));
    texture->replaceRegion(bytes.data(), picture.width * 4);
    return texture;
}

TexturePtr targetTexture(int width, int height, const PixelMatrix* contents) {
    auto texture = gpuDevice().device.makeTexture({gpu::PixelFormat::BGRA8Unorm, width, height});
    if (!texture || !contents) return texture;
    std::vector<uint8_t> bytes;
    // The target stores blue first: red {255, 0, 0, 255} is uploaded as 0, 0, 255, 255. The row
    // stride comes from width, so the contents must be width x height pixels.
    for (const Rgba& p : contents->pixels)
        for (int c : {p[2], p[1], p[0], p[3]}) bytes.push_back(uint8_t(c));
    texture->replaceRegion(bytes.data(), width * 4);
    return texture;
}

PixelMatrix readBack(const TexturePtr& texture) {
    if (!texture) return {};
    return PixelMatrix::of(texture->toImage());
}

PipelineStatePtr testPipeline(const char* name, const QByteArray& body, bool replace) {
    GpuRenderingDevice& device = gpuDevice();
    // GLSL ES wants the version line first and gives fragment floats no default precision, so both
    // precede the body.
    auto fragment = std::make_shared<const gpu::Function>(
        gpu::Function{QString::fromLatin1(name), gpu::FunctionType::Fragment,
                      QByteArray("#version 300 es\nprecision highp float;\n") + body});
    return makePipelineState(device, device.shaderLibrary.makeFunction("normalVertexShader"),
                             fragment, replace)
        .state;
}

void GpuTest::SetUp() {
    errorsBefore_ = gpuDevice().device.glErrorCount();
}

void GpuTest::TearDown() {
    GpuRenderingDevice& device = GpuRenderingDevice::shared();
    // Work still queued could raise its errors after the count is read, and they would be charged
    // to the next test.
    device.commandQueue.waitUntilIdle();
    EXPECT_EQ(device.device.glErrorCount(), errorsBefore_) << "GL errors were raised (see log)";
}

}  // namespace lumvik::testing
