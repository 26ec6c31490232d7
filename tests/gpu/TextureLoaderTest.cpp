// The texture store: what an image becomes on the GPU, and the two name spaces.

#include <QColor>
#include <cmath>
#include <limits>

#include "../support/HeldQtPool.h"
#include "GpuTestSupport.h"
#include "LumvikLib/TextureLoader.h"

namespace lumvik::testing {
namespace {

// Feeds images of many formats and sizes to a TextureLoader and reads the resulting textures back
// to check their pixels and dimensions. Images and render targets are stored under names in two
// separate spaces: a loaded image holds its name until removeAll, while a new target takes the
// place of the old one. Sizes are in points, meaning pixels divided by the image's device pixel
// ratio, with fractions dropped. A refused image or target leaves the store as it was. The solid
// helper makes the one-colour images, with straight alpha, that most of the tests load.
QImage solid(int width, int height, QColor colour, double devicePixelRatio = 1.0) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

class TextureLoaderTest : public GpuTest {};

TEST_F(TextureLoaderTest, EveryImageBecomesPremultipliedRgbaAtItsSizeInPoints) {
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 0;
    grey.scanLine(0)[1] = 255;
    QImage deepGrey(1, 1, QImage::Format_Grayscale16);
    // This format has two bytes per pixel, so the row is written through a 16-bit pointer. The
    // largest value, 65535, has to arrive as 255.
    reinterpret_cast<quint16*>(deepGrey.scanLine(0))[0] = 65535;
    QImage alpha(1, 1, QImage::Format_Alpha8);
    alpha.scanLine(0)[0] = 128;
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    // The indices run against the order of the colour table, so pixel 0 is blue and pixel 1 is
    // red.
    indexed.scanLine(0)[0] = 1;
    indexed.scanLine(0)[1] = 0;
    struct Case {
        const char* what;
        QImage image;
        PixelMatrix expected;
    };
    // The alpha-only image becomes black at its alpha, with no colour of its own. Red 255 at alpha
    // 128 is premultiplied to 128. At ratio 3, 6x3 pixels are 2x1 points.
    const Case cases[] = {
        {"one 8-bit grey channel", grey, PixelMatrix(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}})},
        {"one 16-bit grey channel", deepGrey, PixelMatrix(1, 1, {{255, 255, 255, 255}})},
        {"alpha only", alpha, PixelMatrix(1, 1, {{0, 0, 0, 128}})},
        {"indexed colours", indexed, PixelMatrix(2, 1, {{0, 0, 255, 255}, {255, 0, 0, 255}})},
        {"half-transparent red arrives premultiplied", solid(1, 1, QColor(255, 0, 0, 128)),
         PixelMatrix(1, 1, {{128, 0, 0, 128}})},
        {"scale 3 gives the size in points", solid(6, 3, Qt::blue, 3.0),
         PixelMatrix::filled(2, 1, {0, 0, 255, 255})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new loader for each case, because they all use the same name and a second image under
        // it would be ignored.
        TextureLoader loader;
        ASSERT_TRUE(loader.loadTexture("image", c.image));
        EXPECT_TRUE(pixelsNear(readBack(loader.texture("image")), c.expected));
    }
}

// A text's raster is loaded on a build's thread while the window paints: its conversion and
// scaling take no thread of Qt's global pool, which the window's paint waits for.
TEST_F(TextureLoaderTest, ALargeImageIsLoadedWithoutQtsPool) {
    // Qt may split the conversion or scaling of large images over its global pool, so small ones
    // would prove nothing here. At ratio 1.5 the 2400x1600 image becomes 1600 by 1066.67, cut to
    // 1066.
    const struct {
        const char* what;
        QImage image;
        QSize size;
    } cases[] = {
        {"converted", solid(2400, 1600, QColor(255, 0, 0, 128)), {2400, 1600}},
        {"converted and scaled", solid(2400, 1600, QColor(255, 0, 0, 128), 1.5), {1600, 1066}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextureLoader loader;
        bool loaded = false;
        // Two separate questions: this assertion tells whether the load finished while the pool
        // was held, and the flag tells whether it succeeded.
        ASSERT_TRUE(test::finishesWhileQtPoolHeld([&] {
            loaded = loader.loadTexture("big", c.image);
        })) << "the load waited for Qt's pool";
        ASSERT_TRUE(loaded);
        const TexturePtr texture = loader.texture("big");
        ASSERT_TRUE(texture);
        EXPECT_EQ(QSize(texture->width(), texture->height()), c.size);
        const PixelMatrix pixels = readBack(texture);
        // One pixel from the middle stands for the rest, which avoids comparing up to 3.84 million
        // of them.
        EXPECT_TRUE(pixelsNear(
            PixelMatrix::filled(1, 1, pixels.at(c.size.width() / 2, c.size.height() / 2)),
            PixelMatrix::filled(1, 1, {128, 0, 0, 128})));
    }
}

TEST_F(TextureLoaderTest, AnImageThatCannotBeATextureIsRefused) {
    TextureLoader loader;
    EXPECT_FALSE(loader.loadTexture("none", QImage()));
    // Two pixels at ratio 3 are 0.67 points, which leaves no whole pixel to store.
    EXPECT_FALSE(loader.loadTexture("tiny", solid(2, 2, Qt::red, 3.0)));  // under one point
    EXPECT_EQ(loader.texture("none"), nullptr);
    EXPECT_EQ(loader.texture("tiny"), nullptr);
    // A refused name stays free for a good image.
    EXPECT_TRUE(loader.loadTexture("none", solid(1, 1, Qt::red)));
    EXPECT_NE(loader.texture("none"), nullptr);
}

TEST_F(TextureLoaderTest, AnImageLargerThanTheGpuAllowsIsScaledDownKeepingItsShape) {
    const int largest = gpuDevice().device.maxTextureSize();
    ASSERT_GT(largest, 0);
    TextureLoader loader;
    // Twice the permitted width, so both sides are halved and the height goes from 4 to 2.
    ASSERT_TRUE(loader.loadTexture("wide", solid(2 * largest, 4, Qt::green)));
    const TexturePtr texture = loader.texture("wide");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), largest);
    EXPECT_EQ(texture->height(), 2);
    const PixelMatrix pixels = readBack(texture);
    // Samples opposite corners, the first texel and the last, to show that the picture fills the
    // scaled texture from end to end.
    EXPECT_TRUE(pixelsNear(PixelMatrix(2, 1, {pixels.at(0, 0), pixels.at(largest - 1, 1)}),
                           PixelMatrix::filled(2, 1, {0, 255, 0, 255})));
}

TEST_F(TextureLoaderTest, ImagesKeepTheFirstTargetsTheLastAndTheNameSpacesAreApart) {
    TextureLoader loader;
    ASSERT_TRUE(loader.loadTexture("a", solid(1, 1, Qt::red)));
    // The second load reports success although its image is not used: true means the name has a
    // texture, not that this image was taken.
    EXPECT_TRUE(loader.loadTexture("a", solid(2, 2, Qt::blue)));
    EXPECT_TRUE(pixelsNear(readBack(loader.texture("a")), PixelMatrix(1, 1, {{255, 0, 0, 255}})));

    ASSERT_TRUE(loader.makeTarget("t", 2, 2));
    // A target is made anew under the same name, with 3.9 by 1.2 cut to 3 by 1, and it starts out
    // transparent.
    ASSERT_TRUE(loader.makeTarget("t", 3.9, 1.2));
    EXPECT_EQ(loader.target("t")->width(), 3);
    EXPECT_EQ(loader.target("t")->height(), 1);
    EXPECT_TRUE(pixelsNear(readBack(loader.target("t")), PixelMatrix::filled(3, 1, {0, 0, 0, 0})));

    EXPECT_EQ(loader.target("a"), nullptr);
    EXPECT_EQ(loader.texture("t"), nullptr);

    // Clears both name spaces. The blue image loaded afterwards is accepted under the name that
    // kept red before, which shows the name was really freed.
    loader.removeAll();
    EXPECT_EQ(loader.texture("a"), nullptr);
    EXPECT_EQ(loader.target("t"), nullptr);
    ASSERT_TRUE(loader.loadTexture("a", solid(1, 1, Qt::blue)));
    EXPECT_TRUE(pixelsNear(readBack(loader.texture("a")), PixelMatrix(1, 1, {{0, 0, 255, 255}})));
}

TEST_F(TextureLoaderTest, ATargetTheGpuCannotMakeIsNotStored) {
    const double largest = gpuDevice().device.maxTextureSize();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 5 by 0.5 would be cut to a height of 0. NaN, infinity and 1e300 do not fit an int, and
    // converting them is undefined in C++, so a size has to be judged while it is still a double.
    const std::pair<double, double> sizes[] = {
        {0, 5}, {5, 0.5}, {-3, 2}, {nan, 1}, {1, infinity}, {largest + 1, 1}, {1e300, 1e300}};
    TextureLoader loader;
    ASSERT_TRUE(loader.makeTarget("t", 2, 2));
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        EXPECT_FALSE(loader.makeTarget("t", width, height));
        // The 2x2 target made before the loop must survive every failed attempt, so a caller whose
        // resize fails still has its old target to draw into.
        ASSERT_NE(loader.target("t"), nullptr);
        EXPECT_EQ(loader.target("t")->width(), 2);
    }
}

}  // namespace
}  // namespace lumvik::testing
