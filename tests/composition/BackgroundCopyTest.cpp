// An opaque background that covers the output is drawn replacing it, and a movie that fills it
// pixel for pixel is copied in, rather than clearing the output and drawing over it: the same
// pixels, and only when drawing over the cleared output would leave the background's own there.

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "CompositorRig.h"
#include "lumvik/composition/CompositorFrame.h"

namespace {

using namespace compositortest;
using namespace lumvik;

QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xff000000u | random.bounded(1u << 24));
    return image;
}

TEST(BackgroundCopy, CopiesOnlyAnOpaqueFullFrameBackgroundAndDrawsTheSamePixels) {
    constexpr int kWidth = 64, kHeight = 36;
    struct Case {
        const char* what;
        QSizeF media;   // the movie's size, fitted to the canvas
        bool opaque;    // as the decoder says
        float opacity;  // the layer's
        bool copied;
        int tolerance = 1;  // of any channel against drawing it
    };
    const std::vector<Case> cases = {
        {"pixel for pixel", {kWidth, kHeight}, true, 1, true},
        // A ratio stored rounded scales the movie a hair off the frame: each pixel still lands
        // nearest its own place, and drawing would only blend it a little with its neighbours.
        {"a hair off", {kWidth, kHeight * 0.999}, true, 1, true, 16},
        {"a movie that may be transparent", {kWidth, kHeight}, false, 1, false},
        {"at half opacity", {kWidth, kHeight}, true, 0.5f, false},
        {"of another shape", {kWidth, kWidth}, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositorRig rig(kWidth, kHeight);
        auto instruction = makeInstruction({3});
        const auto layer = mediaLayer(MediaType::bg, ContentType::video, c.media, kWidth, kHeight);
        layer->opacity = c.opacity;
        auto video = item(layer, layer->contents.first(), QString());
        video->trackID = 3;
        // A sticker over it: what comes after the copy still draws over it.
        const auto sticker =
            mediaLayer(MediaType::sticker, ContentType::photo, QSizeF(16, 16), kWidth, kHeight);
        auto over = item(sticker, sticker->contents.first(), QStringLiteral("sticker"));
        over->textureKey = QStringLiteral("sticker");
        instruction->textureLoader->loadTexture(*over->textureKey, flat(Qt::green, 16, 16));
        instruction->trackInfos = {video, over};
        const auto frame = frameOf(noise(int(c.media.width()), int(std::round(c.media.height()))));
        frame->setOpaque(c.opaque);

        const uint64_t before = CompositorFrame::copiedBackgrounds();
        const QImage copied = rig.compose(instruction, 1, {{3, frame}});
        EXPECT_EQ(CompositorFrame::copiedBackgrounds() - before, c.copied ? 1u : 0u);
        CompositorFrame::setStartsWithBackgrounds(false);
        const QImage drawn = rig.compose(instruction, 1, {{3, frame}});
        CompositorFrame::setStartsWithBackgrounds(true);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_LE(largestDifference(copied, drawn), c.tolerance);
        EXPECT_GT(pixelsNear(copied, Qt::green), 100);
    }
}

TEST(BackgroundCopy, AnOpaquePhotoCoveringTheOutputReplacesItWithTheSamePixels) {
    constexpr int kWidth = 48, kHeight = 32;
    struct Case {
        const char* what;
        QImage picture;
    };
    QImage holed = noise(kWidth, kHeight);
    for (int y = 8; y < 24; ++y)
        for (int x = 10; x < 30; ++x) holed.setPixel(x, y, 0);  // see-through: black shows
    const std::vector<Case> cases = {
        {"opaque, larger than the output",
         noise(kWidth * 2, kHeight * 2).convertToFormat(QImage::Format_RGB32)},
        {"with see-through pixels", holed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositorRig rig(kWidth, kHeight);
        auto instruction = makeInstruction({});
        const auto layer = mediaLayer(MediaType::bg, ContentType::photo, QSizeF(c.picture.size()),
                                      kWidth, kHeight);
        auto photo = item(layer, layer->contents.first(), QString());
        photo->textureKey = QStringLiteral("1_0");
        instruction->textureLoader->loadTexture(*photo->textureKey, c.picture);
        instruction->trackInfos = {photo};

        const QImage started = rig.compose(instruction, 1);
        CompositorFrame::setStartsWithBackgrounds(false);
        const QImage drawn = rig.compose(instruction, 1);
        CompositorFrame::setStartsWithBackgrounds(true);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_LE(largestDifference(started, drawn), 1);
        // What shows through is the cleared output's opaque black.
        EXPECT_EQ(qAlpha(started.pixel(20, 16)), 255);
    }
}

}  // namespace
