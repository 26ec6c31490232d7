#pragma once
// Helpers of the GPU tests: tiny pixel matrices, textures made from them, test shaders, and a
// fixture that fails a test that left a GL error behind. Every test of the binary shares the one
// GPU device of the process.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <array>
#include <initializer_list>
#include <vector>

#include "LumvikLib/GpuRenderingDevice.h"

namespace lumvik::testing {

using Rgba = std::array<int, 4>;  // premultiplied, 0..255

// A small picture, row 0 at the top.
struct PixelMatrix {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row by row

    PixelMatrix() = default;
    PixelMatrix(int w, int h, std::initializer_list<Rgba> values);
    static PixelMatrix filled(int w, int h, Rgba value);
    static PixelMatrix of(const QImage& image);
    const Rgba& at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

// Equal within tolerance per channel; on failure both matrices are printed.
::testing::AssertionResult pixelsNear(const PixelMatrix& actual, const PixelMatrix& expected,
                                      int tolerance = 1);

// The shared device; fails the calling test when there is no GPU.
GpuRenderingDevice& gpuDevice();
// An RGBA8Unorm texture holding the matrix.
TexturePtr imageTexture(const PixelMatrix& picture);
// A BGRA8Unorm target holding the matrix (transparent when none is given).
TexturePtr targetTexture(int width, int height, const PixelMatrix* contents = nullptr);
PixelMatrix readBack(const TexturePtr& texture);

// A fragment function made from source (GLSL ES 3.00 after the "#version" line, which is
// added), drawn with "normalVertexShader".
PipelineStatePtr testPipeline(const char* name, const QByteArray& body, bool replace);

// Fails the test when its draws raised a GL error.
class GpuTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    uint64_t errorsBefore_ = 0;
};

}  // namespace lumvik::testing
