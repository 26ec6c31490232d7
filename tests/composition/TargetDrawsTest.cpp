// A layer's render target (or a text's copy of it) that still holds what a frame would draw
// into it is kept rather than drawn again: the same pixels as drawing every target every frame,
// and drawn again as soon as anything it was made from changes.

#include <gtest/gtest.h>

#include "CompositorRig.h"
#include "LumvikLib/FilterRegistry.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "LumvikLib/TimeSteppedFilter.h"
#include "lumvik/composition/CompositorFrame.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/composition/TargetDrawMemo.h"
#include "lumvik/store/SharedManager.h"
#include "platform/media/VideoFramePipeline.h"

namespace {

using namespace compositortest;
using namespace lumvik;

constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TexturePtr texture(int width = 8, int height = 8) {
    return GpuRenderingDevice::shared().device.makeTexture(
        {platform::gpu::PixelFormat::BGRA8Unorm, width, height});
}

TEST(TargetDrawMemo, KnowsATargetHoldsADrawUntilAnythingItCameFromChanges) {
    BasicFilter filter;
    BasicFilter other(QStringLiteral("WhiteMaskFilter"), 2,
                      UniformLookupTable{{QStringLiteral("tween"), {0, UniformType::Float}},
                                         {QStringLiteral("opacity"), {1, UniformType::Float}}});
    constexpr std::array<float, 16> kMoved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
    struct Case {
        const char* what;
        // Done after the draw was remembered; says what the next frame would draw.
        std::function<TargetDrawMemo::ContentsPtr(TargetDrawMemo&, const TexturePtr& picture,
                                                  const TexturePtr& target)>
            change;
        bool held;
    };
    auto same = [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr&) {
        return memo.drawOf({picture}, filter, kIdentity, {}, true);
    };
    // The draw with one value of the filter changed (set back afterwards).
    auto withValue = [&](const char* name, float value, float before) {
        return [&, name, value, before](TargetDrawMemo& memo, const TexturePtr& picture,
                                        const TexturePtr&) {
            (void)filter.uniformSettings().setFloat(QLatin1String(name), value);
            auto contents = memo.drawOf({picture}, filter, kIdentity, {}, true);
            (void)filter.uniformSettings().setFloat(QLatin1String(name), before);
            return contents;
        };
    };
    const std::vector<Case> cases = {
        {"nothing changed", same, true},
        {"another write into the target",
         [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr& target) {
             target->noteContentWritten();
             return same(memo, picture, target);
         },
         false},
        {"the picture uploaded again",
         [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr& target) {
             picture->replaceRegion(flat(Qt::red));
             return same(memo, picture, target);
         },
         false},
        {"another picture",
         [&](TargetDrawMemo& memo, const TexturePtr&, const TexturePtr&) {
             return memo.drawOf({texture()}, filter, kIdentity, {}, true);
         },
         false},
        {"another value of the filter", withValue("opacity", 0.5f, 1), false},
        // The pass-through ignores "tween", which the model sets on every filter.
        {"another value the filter's function never reads", withValue("tween", 0.5f, 0), true},
        {"another filter",
         [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr&) {
             return memo.drawOf({picture}, other, kIdentity, {}, true);
         },
         false},
        {"moved",
         [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr&) {
             return memo.drawOf({picture}, filter, kMoved, {}, true);
         },
         false},
        {"part of the picture",
         [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr&) {
             const std::array<float, 12> half = {0, 0, 0,    0.5f, 0.5f, 0.5f,
                                                 0, 0, 0.5f, 0.5f, 0.5f, 0};
             return memo.drawOf({picture}, filter, kIdentity, half, true);
         },
         false},
        {"without the clear",
         [&](TargetDrawMemo& memo, const TexturePtr& picture, const TexturePtr&) {
             return memo.drawOf({picture}, filter, kIdentity, {}, false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetDrawMemo memo;
        const TexturePtr picture = texture(), target = texture();
        ASSERT_TRUE(picture && target);
        EXPECT_FALSE(memo.holds(target, *same(memo, picture, target)));
        target->noteContentWritten();  // as the draw's render pass does
        memo.remember(target, same(memo, picture, target));
        EXPECT_EQ(memo.holds(target, *c.change(memo, picture, target)), c.held);
    }
}

TEST(TargetDrawMemo, AKeptCopyStaysKeptWhileItsSourceTakesTurnsWithAnotherDraw) {
    // A red-green pair: the first content is drawn into the target and copied aside, then the
    // second is drawn into the same target; next frame, the first drawn again makes the copy's
    // source hold what it held when the copy was made.
    BasicFilter filter;
    TargetDrawMemo memo;
    const TexturePtr first = texture(), second = texture(), target = texture(), copy = texture();
    auto draw = [&](const TexturePtr& input, const TexturePtr& into) {
        auto contents = memo.drawOf({input}, filter, kIdentity, {}, false);
        const bool held = memo.holds(into, *contents);
        if (!held) {
            into->noteContentWritten();
            memo.remember(into, contents);
        }
        return held;
    };
    EXPECT_FALSE(draw(first, target));
    EXPECT_FALSE(draw(target, copy));
    EXPECT_FALSE(draw(second, target));
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(draw(first, target));
        EXPECT_TRUE(draw(target, copy));
        EXPECT_FALSE(draw(second, target));
    }
}

// A masked photo and a red-green pair of photos over a mask movie that changes every frame:
// kept targets and composites, and each frame the same as drawing everything.
TEST(TargetDraws, KeepsUnchangedTargetsAndDrawsTheSamePixelsAsDrawingAll) {
    constexpr int kSize = 48;
    CompositorRig rig(kSize, kSize);
    auto instruction = makeInstruction({9});
    const auto background = fullBackground(*instruction, Qt::blue, kSize, kSize);

    const auto masked =
        mediaLayer(MediaType::mask, ContentType::photo, QSizeF(100, 100), kSize, kSize);
    masked->setFilter(QStringLiteral("WhiteMaskFilter"));
    masked->transInfo->scale = 0.5;
    auto photo = item(masked, masked->contents.first(), QStringLiteral("masked"));
    photo->textureKey = QStringLiteral("masked_0");
    photo->maskFrameKey = QStringLiteral("circle");
    instruction->textureLoader->loadTexture(
        *photo->textureKey, quadrants(16, Qt::red, Qt::green, Qt::yellow, Qt::white));
    instruction->textureLoader->loadTexture(*photo->maskFrameKey, whiteCircle());
    instruction->textureLoader->makeTarget(QStringLiteral("masked"), 50, 50);

    const auto [pair, first, other] =
        redGreenPair(*instruction, QStringLiteral("pair"), kSize, kSize, Qt::yellow, Qt::cyan, 9);
    instruction->trackInfos = {background, first, other, photo};

    // The mask movie's red and green halves move a little every frame.
    auto maskAt = [&](int frame) {
        QImage mask = halves(kSize, kSize, Qt::red, Qt::green);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < frame * 3; ++x) mask.setPixelColor(x, y, Qt::black);
        return Sources{{9, frameOf(mask)}};
    };
    // Frames in a row, kept where they can be, then the same frames drawing everything.
    auto expectLikeDrawingAll = [&](int frames, uint64_t kept) {
        std::vector<QImage> pictures;
        const uint64_t before = CompositorFrame::keptTargets();
        for (int frame = 0; frame < frames; ++frame)
            pictures.push_back(rig.compose(instruction, 1 + frame / 30.0, maskAt(frame)));
        EXPECT_EQ(CompositorFrame::keptTargets() - before, kept);
        CompositorFrame::setKeepsTargets(false);
        for (int frame = 0; frame < frames; ++frame) {
            SCOPED_TRACE(frame);
            const QImage drawn = rig.compose(instruction, 1 + frame / 30.0, maskAt(frame));
            EXPECT_FALSE(pictures[size_t(frame)].isNull());
            EXPECT_EQ(largestDifference(pictures[size_t(frame)], drawn), 0);
        }
        CompositorFrame::setKeepsTargets(true);
        return pictures.back();
    };

    // The first frame draws all; each after it keeps the masked photo, both of the pair and
    // the copy of the first. The masked photo's composite, the same on the second frame as on
    // the first, is drawn aside there and kept from the third on.
    expectLikeDrawingAll(4, 4 + 5 + 5);

    // Another picture (a photo replaced), then new pixels in the same one. The reference frames
    // drew every target but the second of the pair's own (only a compositor keeping targets
    // gives it one), so the first frame keeps only that; the next keeps all four again.
    photo->textureKey = QStringLiteral("masked_1");
    instruction->textureLoader->loadTexture(*photo->textureKey, flat(Qt::magenta, 16, 16));
    QImage repainted = expectLikeDrawingAll(2, 1 + 4);
    EXPECT_TRUE(near(repainted.pixelColor(kSize / 2, kSize / 2), Qt::magenta));
    rig.compose(instruction, 1, maskAt(0));  // so the next frame follows a kept one
    ASSERT_TRUE(instruction->textureLoader->texture(*photo->textureKey)
                    ->replaceRegion(flat(Qt::darkGreen, 16, 16)));
    repainted = expectLikeDrawingAll(2, 3 + 4);
    EXPECT_TRUE(near(repainted.pixelColor(kSize / 2, kSize / 2), Qt::darkGreen));
    // The second of the pair moved: drawn again as well. The masked photo's target holds the
    // same draw again after the reference frames, so its composite drawn aside is still good.
    other->contentInfo->subTransInfo->scale *= 0.5;
    expectLikeDrawingAll(2, 1 + 5);

    // A layer filter that counts its own draws goes on counting: its values change with every
    // draw, so its composite is never laid aside.
    masked->setFilter(QStringLiteral("GlitchFilter0"));
    const auto* counting = dynamic_cast<TimeSteppedFilter*>(masked->filterInfo->filter.get());
    ASSERT_NE(counting, nullptr);
    for (int frame = 0; frame < 4; ++frame) {
        const float before = counting->time();
        rig.compose(instruction, 1, maskAt(0));
        EXPECT_GT(counting->time(), before) << frame;
    }
}

// Frames in a row of one pipeline (one compositor), keeping targets or drawing them all.
std::vector<QImage> framesInARow(const CustomCompositionBuilder& builder, double seconds,
                                 bool keeps) {
    using platform::media::Time;
    using platform::media::VideoFramePipeline;
    CompositorFrame::setKeepsTargets(keeps);
    VideoFramePipeline::Options options;
    options.range = {Time::withSeconds(seconds, 600), Time::make(3, 30)};
    options.requestsInFlight = 1;
    VideoFramePipeline pipeline(builder.composition, builder.videoComposition, options);
    std::vector<QImage> frames;
    while (const auto output = pipeline.next()) {
        if (output->kind != VideoFramePipeline::Output::Kind::frame) break;
        frames.push_back(output->frame ? output->frame->toImage() : QImage());
    }
    CompositorFrame::setKeepsTargets(true);
    return frames;
}

TEST(TargetDraws, EveryTemplateDrawsTheSameFramesKeepingTargets) {
    const uint64_t before = CompositorFrame::keptTargets();
    // While the letters come in, and at rest.
    forEveryTemplate(
        240,
        [](double length) {
            return std::vector<double>{0.3, length / 2};
        },
        [](const CustomCompositionBuilder& builder, double seconds) {
            const std::vector<QImage> kept = framesInARow(builder, seconds, true);
            const std::vector<QImage> drawn = framesInARow(builder, seconds, false);
            ASSERT_EQ(kept.size(), 3u);
            ASSERT_EQ(drawn.size(), kept.size());
            for (size_t frame = 0; frame < kept.size(); ++frame) {
                ASSERT_FALSE(kept[frame].isNull());
                EXPECT_EQ(largestDifference(kept[frame], drawn[frame]), 0) << frame;
            }
        });
    // Texts at rest and masked photos: most frames after the first of a row keep something.
    EXPECT_GT(CompositorFrame::keptTargets() - before, 40u);
}

}  // namespace
