// The compositor with transformed layers and textured pictures, and the paths taken when
// something a frame needs is missing.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "CompositorRig.h"
#include "lumvik/composition/CompositorFrame.h"

namespace compositortest {
namespace {

using namespace lumvik;

// A picture that differs from place to place in both directions: a drawn copy of it shows where
// it was drawn, and at what size and angle.
QImage textured(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(
                x, y,
                QColor((x * 255 / width + seed * 70) % 256, (y * 255 / height + seed * 40) % 256,
                       ((x / 4 + y / 4) % 2) * 200 + 40));
    return image;
}

bool isBlack(QColor colour) {
    return colour.red() < 8 && colour.green() < 8 && colour.blue() < 8;
}

// Pixels where the reference shows something and the image shows another colour.
int differencesWhereDrawn(const QImage& image, const QImage& reference) {
    int differences = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            if (!isBlack(reference.pixelColor(x, y)) &&
                !near(image.pixelColor(x, y), reference.pixelColor(x, y), 16))
                ++differences;
    return differences;
}

int drawnPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += !isBlack(image.pixelColor(x, y));
    return count;
}

TEST(CompositorPaths, DrawsATransformedRedGreenPairThroughItsLayerOnce) {
    CompositorRig rig(64, 64);
    auto instruction = makeInstruction({9});
    const auto layer = mediaLayer(MediaType::overlay, ContentType::photo, QSizeF(100, 100), 64, 64);
    layer->setFilter(QStringLiteral("RedGreenMaskFilter"));
    std::vector<TrackInfoPtr> items;
    for (int k = 0; k < 3; ++k) {
        const ContentInfoPtr content = k == 0 ? layer->contents.first() : addContentLike(*layer);
        auto made = item(layer, content, QStringLiteral("1"));
        made->textureKey = QStringLiteral("1_%1").arg(k);
        made->maskEffectTrackID = 9;
        instruction->textureLoader->loadTexture(*made->textureKey, textured(48, 48, k));
        items.push_back(made);
    }
    instruction->textureLoader->makeTarget(QStringLiteral("1"), 64, 64);
    const Sources mask{{9, frameOf(halves(64, 64, Qt::red, Qt::green))}};

    struct Placement {
        const char* name;
        double scale, x, y, turn;
    };
    const Placement placements[] = {
        {"in place", 1, 0, 0, 0},
        {"smaller", 0.6, 0, 0, 0},
        {"moved", 1, 0.3, -0.2, 0},
        {"smaller, moved and turned", 0.6, 0.15, -0.1, 0.5},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        TransInfo& t = *layer->transInfo;
        t.scale = p.scale;
        t.posX = p.x;
        t.posY = p.y;
        t.rotateZ = p.turn;
        // Each alone shows where the mask is red, through the layer's transform.
        std::vector<QImage> alone;
        for (const TrackInfoPtr& single : items) {
            instruction->trackInfos = {single};
            alone.push_back(rig.compose(instruction, 1, mask));
            ASSERT_GT(drawnPixels(alone.back()), 200);
        }
        // The pair: the first where the mask is red, exactly as alone (no second copy of it,
        // smaller, inside), the second where it is green.
        instruction->trackInfos = {items[0], items[1]};
        const QImage pair = rig.compose(instruction, 1, mask);
        // Only the pixels along the mask's edge may differ, where both halves mix.
        EXPECT_LE(differencesWhereDrawn(pair, alone[0]), 80);
        EXPECT_GT(drawnPixels(pair), drawnPixels(alone[0]) + 200);
        // A third content starts a new pair: it alone covers the red half again.
        instruction->trackInfos = {items[0], items[1], items[2]};
        const QImage three = rig.compose(instruction, 1, mask);
        EXPECT_LE(differencesWhereDrawn(three, alone[2]), 80);
    }
}

// A mask running from pure red on the left through mixed shades to pure green on the right,
// see-through along its top quarter: every part of the pair's soft edges.
QImage redToGreen(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int green = x * 255 / (width - 1);
            const int alpha = y < height / 4 ? 120 : 255;
            image.setPixelColor(x, y, QColor(255 - green, green, 0, alpha));
        }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(CompositorPaths, APairsDrawLaysItsRedPartUnderItselfAsDrawingItFirstWould) {
    constexpr int kSize = 64;
    struct Case {
        const char* what;
        QColor first, second;
        double opacity;     // the layer's
        bool ownMaskMovie;  // the second content's mask from another movie: not merged
    };
    const Case cases[] = {
        {"opaque pictures", Qt::yellow, Qt::cyan, 1, false},
        {"see-through pictures at half opacity", QColor(255, 255, 0, 140), QColor(0, 255, 255, 90),
         0.5, false},
        {"each content with its own mask movie", QColor(255, 255, 0, 140), Qt::cyan, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositorRig rig(kSize, kSize);
        auto instruction = makeInstruction({9, 10});
        const auto background = fullBackground(*instruction, Qt::blue, kSize, kSize);
        const auto pair =
            redGreenPair(*instruction, QStringLiteral("2"), kSize, kSize, c.first, c.second, 9);
        pair.layer->opacity = c.opacity;
        if (c.ownMaskMovie) pair.second->maskEffectTrackID = 10;
        instruction->trackInfos = {background, pair.first, pair.second};
        const Sources masks{{9, frameOf(redToGreen(kSize, kSize))},
                            {10, frameOf(halves(kSize, kSize, Qt::green, Qt::red))}};

        const uint64_t before = CompositorFrame::mergedPairs();
        const QImage merged = rig.compose(instruction, 1, masks);
        EXPECT_EQ(CompositorFrame::mergedPairs() - before, c.ownMaskMovie ? 0u : 1u);
        CompositorFrame::setMergesRedGreenPairs(false);
        const QImage apart = rig.compose(instruction, 1, masks);
        CompositorFrame::setMergesRedGreenPairs(true);
        ASSERT_FALSE(apart.isNull());
        // Drawing apart rounds the output to 8 bits between the two passes.
        EXPECT_LE(largestDifference(merged, apart), 2);
        // The red part shows, twice over where the pictures are see-through.
        EXPECT_FALSE(near(merged.pixelColor(2, kSize - 2), Qt::blue, 30));
    }
}

// A red-green pair whose mask is mostly red or green alone is drawn in parts, reading one picture
// where only one shows: exactly the pixels of the one draw that reads all three everywhere.
TEST(CompositorPaths, APairDrawnInPartsByItsMaskDrawsTheSamePixels) {
    constexpr int kWidth = 96, kHeight = 128;
    // Red left of a slanted edge, green right of it, as the shipped split masks are.
    auto slanted = [](int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), Qt::green);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(width * 0.72, 0),
                                       QPointF(width * 0.47, height), QPointF(0, height)}));
        return image;
    };
    struct Case {
        const char* what;
        QImage first, second;  // the pictures
        double opacity;        // the layer's
        double rotateZ;
        QImage mask;
        bool split;
    };
    const Case cases[] = {
        {"opaque pictures over a slanted split",
         quadrants(40, Qt::red, Qt::yellow, Qt::white, Qt::magenta),
         quadrants(40, Qt::cyan, Qt::darkBlue, Qt::gray, Qt::black), 1, 0, slanted(160, 90), true},
        {"see-through pictures at half opacity, the red part laid under",
         quadrants(40, QColor(255, 255, 0, 140), Qt::white, Qt::red, QColor(0, 0, 0, 40)),
         quadrants(40, QColor(0, 255, 255, 90), Qt::darkRed, QColor(255, 0, 255, 200), Qt::gray),
         0.5, 0, slanted(160, 90), true},
        {"a soft mask, see-through along its top", flat(Qt::yellow), flat(Qt::blue), 1, 0,
         redToGreen(64, 64), true},
        {"a turned layer", flat(Qt::yellow), flat(Qt::blue), 1, 30, slanted(160, 90), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositorRig rig(kWidth, kHeight);
        auto instruction = makeInstruction({9});
        const auto background = fullBackground(*instruction, Qt::darkGreen, kWidth, kHeight);
        const auto pair = redGreenPair(*instruction, QStringLiteral("2"), kWidth, kHeight,
                                       Qt::black, Qt::black, 9);
        instruction->textureLoader->loadTexture(*pair.first->textureKey, c.first);
        instruction->textureLoader->loadTexture(*pair.second->textureKey, c.second);
        pair.layer->opacity = c.opacity;
        pair.layer->transInfo->scale = 0.7;
        pair.layer->transInfo->posY = 0.2;
        pair.layer->transInfo->rotateZ = c.rotateZ;
        instruction->trackInfos = {background, pair.first, pair.second};
        const Sources mask{{9, frameOf(c.mask)}};

        const uint64_t before = CompositorFrame::splitPairs();
        const QImage split = rig.compose(instruction, 1, mask);
        EXPECT_EQ(CompositorFrame::splitPairs() - before, c.split ? 1u : 0u);
        CompositorFrame::setSplitsRedGreenPairs(false);
        const QImage whole = rig.compose(instruction, 1, mask);
        CompositorFrame::setSplitsRedGreenPairs(true);
        ASSERT_FALSE(whole.isNull());
        EXPECT_EQ(largestDifference(split, whole), 0);
        // Both pictures show.
        EXPECT_FALSE(near(split.pixelColor(kWidth / 3, kHeight / 3), Qt::darkGreen, 30));
        EXPECT_FALSE(near(split.pixelColor(kWidth * 2 / 3, kHeight / 3), Qt::darkGreen, 30));
    }
}

TEST(CompositorPaths, AHiddenLayerClearsItsTarget) {
    CompositorRig rig(64, 64);
    auto instruction = makeInstruction();
    const TextInfoPtr text = TextInfo::initWithDictionary({{"mediaType", "text"},
                                                           {"atTime", "0"},
                                                           {"duration", "5"},
                                                           {"text", "HI"},
                                                           {"textFont", "Lato-Black.ttf"},
                                                           {"textColor", "#00ff00"},
                                                           {"textLineHeight", "0.5"}});
    const TrackInfoPtr made = textItem(*instruction, text, 64, 64);
    instruction->trackInfos = {made};
    ASSERT_GT(pixelsNear(rig.compose(instruction, 2), Qt::green), 50);
    // Without its picture the text composites whatever its target holds: after a hidden
    // frame, nothing.
    made->textureKey = QStringLiteral("no such texture");
    text->hidden = true;
    EXPECT_EQ(pixelsNear(rig.compose(instruction, 2), Qt::green), 0);
    text->hidden = false;
    EXPECT_EQ(pixelsNear(rig.compose(instruction, 2), Qt::green), 0);
}

TEST(CompositorPaths, AMissingSourceLeavesOutOnlyTheDrawThatNeedsIt) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction({9});
    const auto background = fullBackground(*instruction, Qt::blue, 32, 32);
    const auto videoLayer =
        mediaLayer(MediaType::overlay, ContentType::video, QSizeF(32, 32), 32, 32);
    auto video = item(videoLayer, videoLayer->contents.first(), QStringLiteral("2"));
    video->trackID = 9;
    const auto photoLayer =
        mediaLayer(MediaType::overlay, ContentType::photo, QSizeF(32, 32), 32, 32);
    photoLayer->transInfo->scale = 0.5;
    auto photo = item(photoLayer, photoLayer->contents.first(), QStringLiteral("3"));
    photo->textureKey = QStringLiteral("3_0");
    instruction->textureLoader->makeTarget(QStringLiteral("2"), 32, 32);
    instruction->textureLoader->makeTarget(QStringLiteral("3"), 32, 32);
    instruction->textureLoader->loadTexture(*photo->textureKey, flat(Qt::yellow));
    instruction->trackInfos = {background, video, photo};

    // Everything there: the video over the canvas, the photo in the middle.
    expectPixels(rig.compose(instruction, 1, {{9, frameOf(flat(Qt::red))}}),
                 {{2, 2, Qt::red}, {16, 16, Qt::yellow}});
    // No frame of the video: the video is left out, the rest drawn.
    expectPixels(rig.compose(instruction, 1), {{2, 2, Qt::blue}, {16, 16, Qt::yellow}});
    // No texture of the photo: its cleared target composites to nothing.
    photo->textureKey = QStringLiteral("no such texture");
    expectPixels(rig.compose(instruction, 1, {{9, frameOf(flat(Qt::red))}}),
                 {{2, 2, Qt::red}, {16, 16, Qt::red}});
}

// A layer that counts how often a frame asks it for its state.
class CountingLayer : public MediaInfo {
  public:
    Active activeFilters(double t) override {
        ++asked;
        return MediaInfo::activeFilters(t);
    }
    int asked = 0;
};

TEST(CompositorPaths, TwoContentsOfOneLayerAskItsStateAndDrawItsBackgroundsOnce) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction();
    auto layer = std::make_shared<CountingLayer>();
    layer->fromDictionary({{"mediaType", "overlay"}, {"atTime", "0"}, {"duration", "5"}});
    layer->contents.first()->contentType = ContentType::photo;
    layer->contents.first()->setMediaAspectSize(QSizeF(32, 32));
    layer->prepareTransform(32, 32);
    const ContentInfoPtr second = addContentLike(*layer);
    for (const ContentInfoPtr& content : layer->contents) {
        content->start = 0;
        content->duration = 5;
    }
    // A box behind the contents, over the whole layer.
    auto box =
        FilterInfo::initWithDictionary({{"filter", "BGColorShowRightFilter"}, {"duration", "0.1"}});
    box->setColorHex(QStringLiteral("bgColor"), QStringLiteral("#ff0000"));
    box->setFloat(QStringLiteral("left"), 0);
    box->setFloat(QStringLiteral("right"), 1);
    box->setFloat(QStringLiteral("top"), 1);
    box->setFloat(QStringLiteral("bottom"), 0);
    layer->bgFilters = {box};
    auto first = item(layer, layer->contents.first(), QStringLiteral("1"));
    auto other = item(layer, second, QStringLiteral("1"));
    first->textureKey = other->textureKey = QStringLiteral("none");  // the box alone shows
    instruction->textureLoader->makeTarget(QStringLiteral("1"), 32, 32);

    instruction->trackInfos = {first};
    const QImage once = rig.compose(instruction, 1);
    EXPECT_EQ(layer->asked, 1);
    instruction->trackInfos = {first, other};
    layer->asked = 0;
    const QImage both = rig.compose(instruction, 1);
    EXPECT_EQ(layer->asked, 1);
    EXPECT_TRUE(near(once.pixelColor(16, 16), Qt::red));
    EXPECT_EQ(both, once);
}

// A layer's background boxes grow, then draw the same every frame: from then on what they drew is
// kept, and every frame is the same as drawing all. Two boxes take turns between the layer's
// target and a scratch copy.
TEST(CompositorPaths, BackgroundBoxesThatStoppedGrowingAreKept) {
    auto box = [](const char* colour, double right) {
        auto made = FilterInfo::initWithDictionary(
            {{"filter", "BGColorShowRightFilter"}, {"duration", "0.1"}});
        made->setColorHex(QStringLiteral("bgColor"), QString::fromLatin1(colour));
        made->setFloat(QStringLiteral("left"), 0);
        made->setFloat(QStringLiteral("right"), right);
        made->setFloat(QStringLiteral("top"), 1);
        made->setFloat(QStringLiteral("bottom"), 0);
        return made;
    };
    struct Case {
        const char* what;
        QList<FilterInfoPtr> boxes;
        QColor left, right;  // at the end
    };
    const Case cases[] = {
        {"one box", {box("#ff0000", 1)}, Qt::red, Qt::red},
        {"a box over another", {box("#ff0000", 1), box("#00ff00", 0.5)}, Qt::green, Qt::red},
    };
    const double times[] = {0.02, 0.06, 1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompositorRig rig(32, 32);
        auto instruction = makeInstruction();
        auto layer = std::make_shared<CountingLayer>();  // a layer made from a dictionary
        layer->fromDictionary({{"mediaType", "overlay"}, {"atTime", "0"}, {"duration", "5"}});
        layer->contents.first()->contentType = ContentType::photo;
        layer->contents.first()->setMediaAspectSize(QSizeF(32, 32));
        layer->prepareTransform(32, 32);
        layer->bgFilters = c.boxes;
        auto only = item(layer, layer->contents.first(), QStringLiteral("1"));
        only->textureKey = QStringLiteral("none");  // the boxes alone show
        instruction->textureLoader->makeTarget(QStringLiteral("1"), 32, 32);
        instruction->trackInfos = {only};

        std::vector<QImage> kept;
        const uint64_t before = CompositorFrame::keptTargets();
        for (const double t : times) kept.push_back(rig.compose(instruction, t));
        // Drawn while growing and once grown, then kept on the last two frames.
        EXPECT_EQ(CompositorFrame::keptTargets() - before, 2 * uint64_t(c.boxes.size()));
        CompositorFrame::setKeepsTargets(false);
        for (size_t i = 0; i < std::size(times); ++i) {
            SCOPED_TRACE(times[i]);
            EXPECT_EQ(largestDifference(kept[i], rig.compose(instruction, times[i])), 0);
        }
        CompositorFrame::setKeepsTargets(true);
        EXPECT_TRUE(near(kept.back().pixelColor(4, 16), c.left));
        EXPECT_TRUE(near(kept.back().pixelColor(28, 16), c.right));
    }
}

// The green letters' bounding box.
QRect greenBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), Qt::green, 90)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(CompositorPaths, LettersThatAnAnimationEnlargesAreNotCutAtTheTextsBox) {
    struct Case {
        const char* name;
        const char* offsetScale;
        double grown;  // the letters' size at the start against their base size
    };
    const Case cases[] = {{"zooming in", "2.5", 2.5}, {"not scaling", "1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompositorRig rig(160, 160);
        auto instruction = makeInstruction();
        const TextInfoPtr text = TextInfo::initWithDictionary(
            {{"mediaType", "text"},
             {"atTime", "0"},
             {"duration", "5"},
             {"text", "HI"},
             {"segType", "line"},
             {"textFont", "Lato-Black.ttf"},
             {"textColor", "#00ff00"},
             {"textLineHeight", "0.15"},
             {"filterGroup", QVariantList{QVariantMap{{"filter", "TextNormalFilter"},
                                                      {"duration", "1"},
                                                      {"offsetScale", c.offsetScale}}}}});
        instruction->trackInfos = {textItem(*instruction, text, 160, 160)};
        const QRect base = greenBox(rig.compose(instruction, 3));
        const QRect start = greenBox(rig.compose(instruction, 0));
        ASSERT_GT(base.width(), 5);
        EXPECT_NEAR(double(start.width()) / base.width(), c.grown, 0.2 * c.grown);
        EXPECT_NEAR(double(start.height()) / base.height(), c.grown, 0.2 * c.grown);
        // Grown about the line's middle, not moved up or down.
        EXPECT_NEAR(start.center().y(), base.center().y(), 3);
    }
}

}  // namespace
}  // namespace compositortest
