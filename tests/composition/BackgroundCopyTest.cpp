// A background movie that fills the output pixel for pixel is copied into it rather than drawn:
// the same pixels as drawing it, and only when drawing would leave its own pixels there.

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

int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 4; ++i)
            largest =
                std::max(largest, std::abs(x.constScanLine(row)[i] - y.constScanLine(row)[i]));
    return largest;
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
        CompositorFrame::setCopiesBackgrounds(false);
        const QImage drawn = rig.compose(instruction, 1, {{3, frame}});
        CompositorFrame::setCopiesBackgrounds(true);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_LE(largestDifference(copied, drawn), c.tolerance);
        EXPECT_GT(pixelsNear(copied, Qt::green), 100);
    }
}

}  // namespace
