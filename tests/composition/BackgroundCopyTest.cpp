// An opaque background that covers the output is drawn replacing it, and a movie that fills it
// pixel for pixel is copied in, rather than clearing the output and drawing over it: the same
// pixels, and only when drawing over the cleared output would leave the background's own there.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <future>
#include <thread>

#include "CompositorRig.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/composition/CompositorFrame.h"
#include "lumvik/model/TextInfo.h"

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

// A photo masked by a white disc, at 0.6 of the canvas: a composite that stays the same.
TrackInfoPtr maskedPhoto(CustomCompositionInstruction& instruction, const QString& textureKey,
                         int width, int height) {
    const auto masked =
        mediaLayer(MediaType::mask, ContentType::photo, QSizeF(100, 100), width, height);
    masked->setFilter(QStringLiteral("WhiteMaskFilter"));
    masked->transInfo->scale = 0.6;
    auto photo = item(masked, masked->contents.first(), QStringLiteral("masked"));
    photo->textureKey = textureKey;
    photo->maskFrameKey = QStringLiteral("circle");
    instruction.textureLoader->loadTexture(
        textureKey, quadrants(16, Qt::red, Qt::green, Qt::yellow, Qt::white));
    instruction.textureLoader->loadTexture(*photo->maskFrameKey, whiteCircle());
    instruction.textureLoader->makeTarget(QStringLiteral("masked"), 100, 100);
    return photo;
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

// A masked photo that stays the same over a movie background copied in: once its composite is
// laid aside, it is laid over the background's pixels on the CPU, unless the GPU drew over any of
// those pixels first (the sticker between the two goes to the GPU on its own). The frames are those
// of laying it on the GPU, before and after the photo changes.
TEST(BackgroundCopy, AKeptCompositeRightOverTheCopiedBackgroundIsLaidOnTheCpuAlike) {
    constexpr int kWidth = 48, kHeight = 64;
    struct Scene {
        CompositorRig rig{kWidth, kHeight};
        std::shared_ptr<CustomCompositionInstruction> instruction = makeInstruction({3});
        TrackInfoPtr photo;
    };
    enum class Sticker { none, overThePhoto, apart };
    auto makeScene = [](Sticker sticker) {
        auto scene = std::make_unique<Scene>();
        CustomCompositionInstruction& instruction = *scene->instruction;
        const auto bg =
            mediaLayer(MediaType::bg, ContentType::video, QSizeF(kWidth, kHeight), kWidth, kHeight);
        auto video = item(bg, bg->contents.first(), QString());
        video->trackID = 3;
        scene->photo = maskedPhoto(instruction, QStringLiteral("photo_0"), kWidth, kHeight);
        instruction.trackInfos = {video, scene->photo};
        if (sticker != Sticker::none) {
            const auto layer =
                mediaLayer(MediaType::sticker, ContentType::photo, QSizeF(16, 16), kWidth, kHeight);
            if (sticker == Sticker::apart) {  // in the bottom right corner
                layer->transInfo->scale = 0.2;
                layer->transInfo->posX = 0.75;
                layer->transInfo->posY = -0.85;
            }
            auto drawn = item(layer, layer->contents.first(), QStringLiteral("sticker"));
            drawn->textureKey = QStringLiteral("sticker");
            instruction.textureLoader->loadTexture(*drawn->textureKey, flat(Qt::cyan, 16, 16));
            instruction.trackInfos.insert(instruction.trackInfos.begin() + 1, drawn);
        }
        return scene;
    };
    // Eight frames of a moving background; the photo is another from the fifth on.
    auto framesOf = [](Scene& scene, bool onCpu) {
        CompositorFrame::setLaysKeptOnCpu(onCpu);
        std::vector<QImage> frames;
        for (int frame = 0; frame < 8; ++frame) {
            if (frame == 4) {
                scene.photo->textureKey = QStringLiteral("photo_1");
                scene.instruction->textureLoader->loadTexture(*scene.photo->textureKey,
                                                              flat(Qt::magenta, 16, 16));
            }
            const PixelBufferPtr background =
                frameOf(noise(kWidth, kHeight + frame).copy(0, frame, kWidth, kHeight));
            background->setOpaque(true);
            frames.push_back(
                scene.rig.compose(scene.instruction, 1 + frame / 30.0, {{3, background}}));
        }
        CompositorFrame::setLaysKeptOnCpu(true);
        return frames;
    };
    struct Case {
        const char* what;
        Sticker sticker;
        uint64_t laidOnCpu;  // the third, fourth, seventh and eighth frames: kept and read
    };
    for (const Case& c : {Case{"right over the background", Sticker::none, 4},
                          Case{"with a sticker between, under the photo", Sticker::overThePhoto, 0},
                          Case{"with a sticker between, apart from it", Sticker::apart, 4}}) {
        SCOPED_TRACE(c.what);
        const uint64_t before = CompositorFrame::keptLaidOnCpu();
        const auto scene = makeScene(c.sticker);
        const std::vector<QImage> laid = framesOf(*scene, true);
        EXPECT_EQ(CompositorFrame::keptLaidOnCpu() - before, c.laidOnCpu);
        const auto reference = makeScene(c.sticker);
        const std::vector<QImage> drawn = framesOf(*reference, false);
        for (size_t frame = 0; frame < laid.size(); ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_FALSE(drawn[frame].isNull());
            EXPECT_EQ(largestDifference(laid[frame], drawn[frame]), 0);
        }
        EXPECT_TRUE(near(laid.back().pixelColor(kWidth / 2, kHeight / 2), Qt::magenta));
        if (c.sticker == Sticker::apart)
            EXPECT_TRUE(near(laid.back().pixelColor(kWidth * 7 / 8, kHeight - 4), Qt::cyan));
    }
}

// Frames queued back to back while the GPU is held up: the frame that reads a kept composite's
// pixels back is drawn before the GPU has run the frame that drew it aside. The read still comes
// after that draw (the render thread runs read-backs in order with the work committed before
// them), so every frame is the one drawn without keeping anything.
TEST(BackgroundCopy, AKeptCompositeIsReadBackOnlyAfterItsDrawAsideHasRun) {
    constexpr int kWidth = 48, kHeight = 64, kFrames = 8;
    auto framesOf = [](bool keeps) {
        CompositorFrame::setKeepsTargets(keeps);
        CompositorRig rig{kWidth, kHeight};
        const auto instruction = makeInstruction({3});
        const auto bg =
            mediaLayer(MediaType::bg, ContentType::video, QSizeF(kWidth, kHeight), kWidth, kHeight);
        auto video = item(bg, bg->contents.first(), QString());
        video->trackID = 3;
        instruction->trackInfos = {
            video, maskedPhoto(*instruction, QStringLiteral("photo"), kWidth, kHeight)};
        auto start = [&](int frame) {
            const PixelBufferPtr background =
                frameOf(noise(kWidth, kHeight + frame).copy(0, frame, kWidth, kHeight));
            background->setOpaque(true);
            return rig.start(instruction, 1 + frame / 30.0, {{3, background}});
        };
        // The first frame alone, so the rest need nothing made on the GPU before they draw; then
        // the GPU is busy for a while with work committed before the others.
        std::vector<QImage> frames{start(0).image()};
        std::promise<void> busy;
        std::thread holder([&busy] {
            GpuRenderingDevice::shared().commandQueue.runSync([&busy] {
                busy.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            });
        });
        busy.get_future().wait();
        std::vector<Started> started;
        for (int frame = 1; frame < kFrames; ++frame) started.push_back(start(frame));
        for (const Started& s : started) frames.push_back(s.image());
        holder.join();
        CompositorFrame::setKeepsTargets(true);
        return frames;
    };
    const uint64_t before = CompositorFrame::keptLaidOnCpu();
    const std::vector<QImage> kept = framesOf(true);
    EXPECT_GT(CompositorFrame::keptLaidOnCpu() - before, 0u);
    const std::vector<QImage> drawn = framesOf(false);
    for (int frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_FALSE(kept[size_t(frame)].isNull());
        ASSERT_FALSE(drawn[size_t(frame)].isNull());
        EXPECT_EQ(largestDifference(kept[size_t(frame)], drawn[size_t(frame)]), 0);
    }
}

// A still photo background scaled to cover the output: once it drew the same on two frames in a
// row it is drawn aside, and from then on its pixels are copied in like a movie frame's (a masked
// photo right over it is laid on them on the CPU). The frames are those of drawing it every
// frame, before and after the photo changes.
TEST(BackgroundCopy, AStillPhotoBackgroundIsKeptAsPixelsAlike) {
    constexpr int kWidth = 48, kHeight = 64;
    struct Scene {
        CompositorRig rig{kWidth, kHeight};
        std::shared_ptr<CustomCompositionInstruction> instruction = makeInstruction({});
        TrackInfoPtr background;
        TrackInfoPtr over;
    };
    auto makeScene = [](bool maskedOver) {
        auto scene = std::make_unique<Scene>();
        CustomCompositionInstruction& instruction = *scene->instruction;
        const auto bg =
            mediaLayer(MediaType::bg, ContentType::photo, QSizeF(60, 80), kWidth, kHeight);
        scene->background = item(bg, bg->contents.first(), QStringLiteral("bg"));
        scene->background->textureKey = QStringLiteral("bg_0");
        instruction.textureLoader->loadTexture(*scene->background->textureKey,
                                               noise(60, 80).convertToFormat(QImage::Format_RGB32));
        if (maskedOver) {
            scene->over = maskedPhoto(instruction, QStringLiteral("photo"), kWidth, kHeight);
        } else {
            const auto sticker =
                mediaLayer(MediaType::sticker, ContentType::photo, QSizeF(16, 16), kWidth, kHeight);
            sticker->transInfo->scale = 0.25;
            scene->over = item(sticker, sticker->contents.first(), QStringLiteral("sticker"));
            scene->over->textureKey = QStringLiteral("sticker");
            instruction.textureLoader->loadTexture(*scene->over->textureKey,
                                                   flat(Qt::cyan, 16, 16));
        }
        instruction.trackInfos = {scene->background, scene->over};
        return scene;
    };
    // Eight frames, the sticker moving; the background is another photo from the fifth on.
    auto framesOf = [](Scene& scene, bool keeps) {
        CompositorFrame::setKeepsBackgrounds(keeps);
        std::vector<QImage> frames;
        for (int frame = 0; frame < 8; ++frame) {
            if (frame == 4) {
                scene.background->textureKey = QStringLiteral("bg_1");
                scene.instruction->textureLoader->loadTexture(
                    *scene.background->textureKey,
                    quadrants(40, Qt::blue, Qt::darkGreen, Qt::darkRed, Qt::gray)
                        .convertToFormat(QImage::Format_RGB32));
            }
            if (scene.over->mediaInfo->mediaType == MediaType::sticker)
                scene.over->mediaInfo->transInfo->posX = frame * 0.05;
            frames.push_back(scene.rig.compose(scene.instruction, 1 + frame / 30.0));
        }
        CompositorFrame::setKeepsBackgrounds(true);
        return frames;
    };
    struct Case {
        const char* what;
        bool maskedOver;
        uint64_t laidOnCpu;
    };
    for (const Case& c : {Case{"a sticker over it", false, 0}, Case{"a masked photo", true, 4}}) {
        SCOPED_TRACE(c.what);
        const uint64_t keptBefore = CompositorFrame::keptBackgrounds();
        const uint64_t laidBefore = CompositorFrame::keptLaidOnCpu();
        const auto scene = makeScene(c.maskedOver);
        const std::vector<QImage> kept = framesOf(*scene, true);
        // The third, fourth, seventh and eighth frames: drawn aside on the one before.
        EXPECT_EQ(CompositorFrame::keptBackgrounds() - keptBefore, 4u);
        EXPECT_EQ(CompositorFrame::keptLaidOnCpu() - laidBefore, c.laidOnCpu);
        const auto reference = makeScene(c.maskedOver);
        const std::vector<QImage> drawn = framesOf(*reference, false);
        for (size_t frame = 0; frame < kept.size(); ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_FALSE(drawn[frame].isNull());
            EXPECT_EQ(largestDifference(kept[frame], drawn[frame]), 0);
        }
        EXPECT_TRUE(near(kept.back().pixelColor(1, 1), Qt::blue));
    }
}

// A text that stays still over a movie background copied in: once its composites come out the
// same two frames in a row they are laid aside, as one picture, and laid over the background's
// pixels on the CPU, unless the GPU drew over any of those pixels first. Its see-through shadow
// and soft edges come out as drawing its letters on the GPU leaves them, within rounding.
TEST(BackgroundCopy, AStillTextOverTheCopiedBackgroundIsLaidOnTheCpuAlike) {
    static constexpr int kWidth = 96, kHeight = 128;
    enum class Sticker { none, apart, overTheText };
    auto makeScene = [](Sticker sticker) {
        auto rig = std::make_unique<CompositorRig>(kWidth, kHeight);
        auto instruction = makeInstruction({3});
        const auto bg =
            mediaLayer(MediaType::bg, ContentType::video, QSizeF(kWidth, kHeight), kWidth, kHeight);
        auto video = item(bg, bg->contents.first(), QString());
        video->trackID = 3;
        const TextInfoPtr text = TextInfo::initWithDictionary(
            {{"mediaType", "text"},
             {"atTime", "0"},
             {"duration", "5"},
             {"text", "HI"},
             {"segType", "char"},
             {"textFont", "Lato-Black.ttf"},
             {"textColor", "#fff4e0"},
             {"textShadowColor", "#3a1c32"},
             {"textShadowY", "14.0"},
             {"textLineHeight", "0.2"},
             {"transInfo", QVariantMap{{"posY", "0.5"}, {"scale", "0.2"}}},
             {"filterGroup",
              QVariantList{QVariantMap{
                  {"filter", "TextSimpleFade"}, {"duration", "0.2"}, {"offsetTime", "0.05"}}}}});
        instruction->trackInfos = {video};
        if (sticker != Sticker::none) {
            const auto layer =
                mediaLayer(MediaType::sticker, ContentType::photo, QSizeF(16, 16), kWidth, kHeight);
            layer->transInfo->scale = 0.2;
            layer->transInfo->posX = sticker == Sticker::apart ? 0.75 : 0;
            layer->transInfo->posY = sticker == Sticker::apart ? -0.85 : 0.5;
            auto drawn = item(layer, layer->contents.first(), QStringLiteral("sticker"));
            drawn->textureKey = QStringLiteral("sticker");
            instruction->textureLoader->loadTexture(*drawn->textureKey, flat(Qt::cyan, 16, 16));
            instruction->trackInfos.push_back(drawn);
        }
        instruction->trackInfos.push_back(textItem(*instruction, text, kWidth, kHeight));
        return std::pair{std::move(rig), instruction};
    };
    // Eight frames of a moving background, the text's letters long faded in.
    auto framesOf = [&](Sticker sticker, bool onCpu) {
        auto [rig, instruction] = makeScene(sticker);
        CompositorFrame::setLaysKeptOnCpu(onCpu);
        std::vector<QImage> frames;
        for (int frame = 0; frame < 8; ++frame) {
            const PixelBufferPtr background =
                frameOf(noise(kWidth, kHeight + frame).copy(0, frame, kWidth, kHeight));
            background->setOpaque(true);
            frames.push_back(rig->compose(instruction, 1 + frame / 30.0, {{3, background}}));
        }
        CompositorFrame::setLaysKeptOnCpu(true);
        return frames;
    };
    struct Case {
        const char* what;
        Sticker sticker;
        uint64_t laidOnCpu;  // the third frame on: kept from the second
    };
    for (const Case& c : {Case{"alone", Sticker::none, 6},
                          Case{"with a sticker drawn first, apart from it", Sticker::apart, 6},
                          Case{"with a sticker drawn first, under it", Sticker::overTheText, 0}}) {
        SCOPED_TRACE(c.what);
        const uint64_t before = CompositorFrame::keptLaidOnCpu();
        const std::vector<QImage> laid = framesOf(c.sticker, true);
        EXPECT_EQ(CompositorFrame::keptLaidOnCpu() - before, c.laidOnCpu);
        const std::vector<QImage> drawn = framesOf(c.sticker, false);
        for (size_t frame = 0; frame < laid.size(); ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_FALSE(drawn[frame].isNull());
            // Each letter rounded to 8 bits on the output, or the text once.
            EXPECT_LE(largestDifference(laid[frame], drawn[frame]), 2);
        }
        EXPECT_GT(pixelsNear(laid.back(), QColor(0xff, 0xf4, 0xe0)), 40);
    }
}
