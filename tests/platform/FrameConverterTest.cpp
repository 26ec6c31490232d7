/*
 * Checks FrameConverter against BT.709 worked out in floating point, allowing each sample of the
 * three planes to be off by at most 1. The source is painted in blocks that become 2 x 2 pixels of
 * one colour in the result. Each chroma sample therefore covers a single colour, and the expected
 * value needs no averaging.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
}

#include <QRandomGenerator>
#include <array>
#include <cmath>

#include "platform/media/FrameConverter.h"

using namespace platform::media;

namespace {

struct Yuv {
    double y, u, v;
};

// BT.709 in video range, worked out in floating point.
Yuv bt709(int r, int g, int b) {
    // kr and kb are the BT.709 weights of red and blue. White gives luma 1, so y is 235 and u and
    // v are 128; pure blue gives luma 0.0722, so y is about 31.8 and u reaches its top of 240.
    const double kr = 0.2126, kb = 0.0722, kg = 1 - kr - kb;
    const double luma = (kr * r + kg * g + kb * b) / 255;
    return {16 + 219 * luma, 128 + 224 * (b / 255.0 - luma) / (2 * (1 - kb)),
            128 + 224 * (r / 255.0 - luma) / (2 * (1 - kr))};
}

void setPixel(PixelBuffer& buffer, int x, int y, int r, int g, int b) {
    // The bytes of a pixel lie in the order blue, green, red, alpha.
    uint8_t* p = buffer.row(y) + 4 * x;
    p[0] = uint8_t(b);
    p[1] = uint8_t(g);
    p[2] = uint8_t(r);
    p[3] = 255;
}

}  // namespace

// The colour of each 2 × 2 block of a frame: the extremes first, then random colours.
std::vector<std::array<int, 3>> blockColours(int blocks, bool oneColour) {
    if (oneColour) return std::vector<std::array<int, 3>>(size_t(blocks), {200, 100, 50});
    std::vector<std::array<int, 3>> colours{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
    while (int(colours.size()) < blocks) {
        // The global generator is seeded anew in each process, so runs differ in their colours.
        std::array<int, 3> rgb;
        for (int& channel : rgb) channel = QRandomGenerator::global()->bounded(256);
        colours.push_back(rgb);
    }
    return colours;
}

// Every pixel against the formula: widths that use the vector path only (32), its tail too (38),
// and a scaled conversion through libswscale (of one colour, which scaling leaves as it is).
TEST(FrameConverter, GivesBt709VideoRangeForEveryPixel) {
    struct Case {
        int sourceWidth, width;
        bool oneColour;
    } cases[] = {{32, 32, false}, {38, 38, false}, {76, 38, true}};
    for (const Case& c : cases) {
        // For the case 76 to 38, scale is 2 and columns is 19, which makes 19 * 4 / 2 = 38 blocks
        // over a source of 76 x 8.
        const int height = 4, scale = c.sourceWidth / c.width, columns = c.width / 2;
        const auto colours = blockColours(columns * height / 2, c.oneColour);
        PixelBuffer source(c.sourceWidth, height * scale);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                // Dividing by scale and then by 2 finds the block. In the scaled case source pixel
                // (5, 6) falls in row 1, column 1, so block 20; it lands on output pixel (2, 3),
                // which the check below also looks up as block 20.
                const auto& [r, g, b] = colours[size_t(y / scale / 2 * columns + x / scale / 2)];
                setPixel(source, x, y, r, g, b);
            }
        QString error;
        const VideoFramePtr frame = FrameConverter::make(c.width, height)->convert(source, &error);
        ASSERT_TRUE(frame) << error.toStdString();
        EXPECT_EQ(frame->colorspace, AVCOL_SPC_BT709);
        EXPECT_EQ(frame->color_range, AVCOL_RANGE_MPEG);
        double worst = 0;
        // Only the largest error is kept, so a bad conversion fails once per case instead of once
        // per pixel.
        auto check = [&](int plane, int x, int y, double want) {
            worst = std::max(worst,
                             std::abs(frame->data[plane][y * frame->linesize[plane] + x] - want));
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const auto& [r, g, b] = colours[size_t(y / 2 * columns + x / 2)];
                const Yuv want = bt709(r, g, b);
                check(0, x, y, want.y);
                check(1, x / 2, y / 2, want.u);
                check(2, x / 2, y / 2, want.v);
            }
        EXPECT_LE(worst, 1.0) << c.sourceWidth << " → " << c.width;
    }
}
