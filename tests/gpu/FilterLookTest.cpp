// A property of each family's look, drawn on tiny pictures and read back. Textures and results
// are premultiplied; a filter at rest draws its input unchanged, so half-transparent red over
// black comes out half red.

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "GpuTestSupport.h"
#include "LumvikLib/FilterRegistry.h"
#include "LumvikLib/StickerFilters.h"
#include "LumvikLib/TextFilters.h"

namespace lumvik::testing {
namespace {

const Rgba kClear{0, 0, 0, 0};
const Rgba kPicture{200, 150, 100, 255};
const Rgba kOther{10, 200, 90, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlack{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

using Settings = std::initializer_list<std::pair<const char*, float>>;

std::shared_ptr<BasicFilter> make(const char* name, Settings settings = {}) {
    auto filter = FilterRegistry::make(name);
    EXPECT_NE(filter, nullptr) << name;
    if (!filter) return nullptr;
    for (const auto& [uniform, value] : settings)
        EXPECT_TRUE(filter->uniformSettings().setFloat(uniform, value)) << name << " " << uniform;
    return filter;
}

// The filter drawn from inputs into a target that starts as `start`, read back.
PixelMatrix drawn(BasicFilter& filter, const std::vector<PixelMatrix>& inputs,
                  const PixelMatrix& start, bool replace = true) {
    TextureList textures;
    for (const PixelMatrix& input : inputs) textures.push_back(imageTexture(input));
    const auto output = targetTexture(start.width, start.height, &start);
    if (replace)
        filter.renderReplace(textures, output, kIdentityMatrix);
    else
        filter.renderOver(textures, output, kIdentityMatrix);
    return readBack(output);
}

PixelMatrix clearOf(const PixelMatrix& like) {
    return PixelMatrix::filled(like.width, like.height, kClear);
}

// The alpha of the picture at each probe.
std::vector<int> alphaAt(const PixelMatrix& m, std::initializer_list<std::pair<int, int>> probes) {
    std::vector<int> result;
    for (const auto& [x, y] : probes) result.push_back(m.at(x, y)[3]);
    return result;
}

class FilterLookTest : public GpuTest {};

TEST_F(FilterLookTest, MasksKeepThePictureWhereTheMaskHasTheirColour) {
    // Red, green, black, white and transparent mask pixels under one picture.
    const PixelMatrix mask(5, 1, {kRed, kGreen, kBlack, kWhite, kClear});
    const PixelMatrix picture = PixelMatrix::filled(5, 1, kPicture);
    const PixelMatrix other = PixelMatrix::filled(5, 1, kOther);
    const Rgba o = kClear, p = kPicture;
    struct Case {
        const char* className;
        std::vector<PixelMatrix> inputs;
        PixelMatrix expected;
    };
    const Case cases[] = {
        {"RedMaskFilter", {picture, mask}, PixelMatrix(5, 1, {p, o, o, o, o})},
        {"GreenMaskFilter", {picture, mask}, PixelMatrix(5, 1, {o, p, o, o, o})},
        {"BlackMaskFilter", {picture, mask}, PixelMatrix(5, 1, {o, o, p, o, o})},
        {"WhiteMaskFilter", {picture, mask}, PixelMatrix(5, 1, {o, o, o, p, o})},
        // A luminance matte: red keeps 0.299 of the picture, green 0.587.
        {"BWMaskFilter",
         {picture, mask},
         PixelMatrix(5, 1, {{60, 45, 30, 76}, {117, 88, 59, 150}, o, p, o})},
        {"RedGreenMaskFilter", {picture, other, mask}, PixelMatrix(5, 1, {p, kOther, o, o, o})},
        // Given one picture and the mask, it keeps the picture under both colours; with no
        // mask, the whole picture.
        {"RedGreenMaskFilter", {picture, mask}, PixelMatrix(5, 1, {p, p, o, o, o})},
        {"RedGreenMaskFilter", {picture}, picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.className << " with " << c.inputs.size());
        const auto filter = make(c.className);
        EXPECT_TRUE(pixelsNear(drawn(*filter, c.inputs, clearOf(picture)), c.expected, 1));
    }
}

TEST_F(FilterLookTest, WipesTravelTheWayTheirNamesSay) {
    // Halfway through, the side a show wipe leaves from is shown and the side it travels to is
    // not yet; a hide wipe has taken the side it leaves from and left the other.
    const PixelMatrix picture = PixelMatrix::filled(8, 8, kPicture);
    const std::pair<int, int> left{0, 4}, right{7, 4}, top{4, 0}, bottom{4, 7}, centre{4, 4},
        corner{0, 0};
    struct Case {
        const char* className;
        std::pair<int, int> shown;
        std::pair<int, int> hidden;
    };
    const Case cases[] = {
        {"SimpleShowRightFilter", left, right},     {"SimpleShowLeftFilter", right, left},
        {"SimpleShowDownFilter", top, bottom},      {"SimpleShowUpFilter", bottom, top},
        {"SimpleShowCenterFilter", centre, corner}, {"SimpleHideRightFilter", right, left},
        {"SimpleHideLeftFilter", left, right},      {"SimpleHideDownFilter", bottom, top},
        {"SimpleHideUpFilter", top, bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const bool show = std::string_view(c.className).starts_with("SimpleShow");
        const auto filter = make(c.className, {{"tween", 0.5f}});
        EXPECT_EQ(alphaAt(drawn(*filter, {picture}, clearOf(picture)), {c.shown, c.hidden}),
                  (std::vector<int>{255, 0}));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 0));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)),
                               show ? clearOf(picture) : picture, 0));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 1));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)),
                               show ? picture : clearOf(picture), 0));
    }
}

TEST_F(FilterLookTest, FadesAreInvisibleAtZeroAndWholeAtOne) {
    const PixelMatrix picture = PixelMatrix::filled(2, 2, kPicture);
    for (const char* name : {"SimpleFade", "TextSimpleFade"}) {
        SCOPED_TRACE(name);
        const auto filter = make(name, {{"opacity", 1}, {"tween", 0}});
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)), clearOf(picture), 0));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 0.5f));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)),
                               PixelMatrix::filled(2, 2, {100, 75, 50, 128}), 1));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 1));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)), picture, 0));
    }
}

TEST_F(FilterLookTest, AtRestHalfTransparentRedOverBlackIsHalfRed) {
    const PixelMatrix halfRed = PixelMatrix::filled(1, 1, {128, 0, 0, 128});
    const PixelMatrix black = PixelMatrix::filled(1, 1, kBlack);
    const PixelMatrix halfRedOnBlack = PixelMatrix::filled(1, 1, {128, 0, 0, 255});
    struct Case {
        const char* className;
        Settings settings;
        std::vector<PixelMatrix> extraInputs;
    };
    const Case cases[] = {
        {"NormalFilter", {}, {}},
        {"RedMaskFilter", {}, {PixelMatrix::filled(1, 1, kRed)}},
        {"BWMaskFilter", {}, {PixelMatrix::filled(1, 1, kWhite)}},
        {"GlitchFilter0", {}, {}},
        {"GlitchFilter1", {}, {}},
        {"SimpleFade", {{"tween", 1}}, {}},
        {"SimpleShowRightFilter", {{"tween", 1}}, {}},
        {"SimpleHideUpFilter", {{"tween", 0}}, {}},
        {"StickerNormalFilter", {{"opacity", 1}}, {}},
        {"StickerBlackFilter", {{"opacity", 1}}, {}},
        {"StickerWhiteFilter", {{"opacity", 1}}, {}},
        {"StickerAnimFilter", {{"tween", 1}, {"opacity", 1}}, {}},
        {"StickerAnimCenter1Filter", {{"tween", 1}, {"opacity", 1}}, {}},
        {"BGColorShowRightFilter", {{"tween", 1}}, {}},
        {"TextNormalFilter", {{"opacity", 1}}, {}},
        {"TextSimpleFade", {{"tween", 1}, {"opacity", 1}}, {}},
        {"TextWaveFilter", {{"tween", 1}, {"opacity", 1}}, {}},
        {"TextGlitch18", {{"tween", 1}, {"opacity", 1}}, {}},
        {"TextGlitchRGB", {{"tween", 1}, {"opacity", 1}}, {}},
        {"AfterTextFilter", {{"tween", 1}, {"opacity", 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto filter = make(c.className, c.settings);
        std::vector<PixelMatrix> inputs{halfRed};
        inputs.insert(inputs.end(), c.extraInputs.begin(), c.extraInputs.end());
        EXPECT_TRUE(pixelsNear(drawn(*filter, inputs, black, false), halfRedOnBlack, 1));
    }
}

TEST_F(FilterLookTest, StickersKeyTheirBackgroundAndTakeTheirColour) {
    // Sticker movies are opaque: a shape on black (or ink on white), an anti-aliased edge in
    // grey, codec noise near the background, and a transparent margin.
    const Rgba grey{128, 128, 128, 255}, noise{12, 12, 12, 255};
    const Rgba nearWhite{243, 243, 243, 255};
    const PixelMatrix onBlack(5, 1, {kBlack, kWhite, grey, noise, kClear});
    const PixelMatrix onWhite(5, 1, {kWhite, kBlack, {127, 127, 127, 255}, nearWhite, kClear});
    const PixelMatrix clear = clearOf(onBlack);
    // The edge keeps about 54% of the shape (grey is as far from white as from black).
    const auto edge = [](Rgba colour) {
        return Rgba{colour[0] * 137 / 255, colour[1] * 137 / 255, colour[2] * 137 / 255, 137};
    };
    const Rgba o = kClear, red = kRed, pink{255, 128, 128, 255};
    const Rgba blue{0, 0, 255, 255};

    struct Case {
        const char* what;
        Color colour;
        const PixelMatrix& input;
        PixelMatrix expected;
    };
    const Case blackCases[] = {
        {"red", Color::red, onBlack, PixelMatrix(5, 1, {o, red, edge(red), o, o})},
        {"half a red", Color{1, 0, 0, 0.5f}, onBlack,
         PixelMatrix(5, 1, {o, pink, edge(pink), o, o})},
        // Black, the layer's default, and a colour without alpha leave the shape as drawn.
        {"black", Color::black, onBlack, PixelMatrix(5, 1, {o, kWhite, edge(kWhite), o, o})},
        {"no alpha", Color{1, 0, 0, 0}, onBlack,
         PixelMatrix(5, 1, {o, kWhite, edge(kWhite), o, o})},
    };
    // The layer model sets the layer's opacity on these every frame.
    StickerBlackFilter black;
    ASSERT_TRUE(black.uniformSettings().setFloat("opacity", 1));
    for (const Case& c : blackCases) {
        SCOPED_TRACE(c.what);
        black.setBgColor(c.colour);
        EXPECT_TRUE(pixelsNear(drawn(black, {c.input}, clear), c.expected, 1));
    }

    StickerWhiteFilter white;
    ASSERT_TRUE(white.uniformSettings().setFloat("opacity", 1));
    white.setBgColor(Color::blue);
    EXPECT_TRUE(pixelsNear(drawn(white, {onWhite}, clear),
                           PixelMatrix(5, 1, {o, blue, edge(blue), o, o}), 1));
    white.setBgColor(Color::black);  // the ink as drawn
    EXPECT_TRUE(pixelsNear(drawn(white, {onWhite}, clear),
                           PixelMatrix(5, 1, {o, kBlack, edge(kBlack), o, o}), 1));

    // Saturated art on black stays whole as drawn; only the black around it goes.
    const PixelMatrix art(3, 1, {kBlack, kRed, {0, 0, 255, 255}});
    black.setBgColor(Color::black);
    EXPECT_TRUE(
        pixelsNear(drawn(black, {art}, clearOf(art)), PixelMatrix(3, 1, {o, red, blue}), 1));

    // As the layer model sets it: by name, from a hex text, with the layer's opacity.
    const auto named = make("StickerBlackFilter", {{"opacity", 0.5f}});
    ASSERT_TRUE(named->uniformSettings().setColor("bgColor", Color::fromHex("#ff8000", 1)));
    EXPECT_TRUE(pixelsNear(drawn(*named, {onBlack}, clear),
                           PixelMatrix(5, 1, {o, {128, 64, 0, 128}, {69, 34, 0, 69}, o, o}), 1));
}

TEST_F(FilterLookTest, GradientStickersRunFromStartAtTheTopToEndAtTheBottom) {
    // A bar down the middle of a 3 x 4 picture: its rows sit at 1/8, 3/8, 5/8 and 7/8 of the way.
    const auto withBar = [](Rgba around, std::array<Rgba, 4> bar) {
        PixelMatrix m = PixelMatrix::filled(3, 4, around);
        for (int y = 0; y < 4; ++y) m.pixels[size_t(y * 3 + 1)] = bar[size_t(y)];
        return m;
    };
    const Rgba w = kWhite;
    const PixelMatrix shape = withBar(kBlack, {w, w, w, w});
    const PixelMatrix clear = clearOf(shape);
    StickerGradientFilter gradient;
    ASSERT_TRUE(gradient.uniformSettings().setFloat("opacity", 1));
    gradient.setStartColor(Color::red);
    gradient.setEndColor(Color::blue);
    EXPECT_TRUE(pixelsNear(drawn(gradient, {shape}, clear),
                           withBar(kClear, {Rgba{223, 0, 32, 255}, Rgba{159, 0, 96, 255},
                                            Rgba{96, 0, 159, 255}, Rgba{32, 0, 223, 255}}),
                           1));
    // The layer's default, an all-black gradient, leaves the shape as drawn.
    gradient.setStartColor(Color::black);
    gradient.setEndColor(Color::black);
    EXPECT_TRUE(pixelsNear(drawn(gradient, {shape}, clear), withBar(kClear, {w, w, w, w}), 1));
}

TEST_F(FilterLookTest, StickerAnimationsStartHiddenAndEndWhole) {
    // A white sticker shape; its movie's black is keyed away at every stage.
    const PixelMatrix picture = PixelMatrix::filled(8, 8, kWhite);
    const PixelMatrix black = PixelMatrix::filled(8, 8, kBlack);
    for (const char* name :
         {"StickerAnimRightFilter", "StickerAnimLeftFilter", "StickerAnimTopFilter",
          "StickerAnimBottomFilter", "StickerAnimCenter1Filter", "StickerAnimCenter2Filter",
          "StickerAnimMoveRightFilter", "StickerAnimMoveLeftFilter", "StickerAnimMoveUpFilter",
          "StickerAnimMoveDownFilter", "StickerAnimFilter"}) {
        SCOPED_TRACE(name);
        const auto filter = make(name, {{"opacity", 1}, {"tween", 0}});
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)), clearOf(picture), 0));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 1));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {picture}, clearOf(picture)), picture, 1));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {black}, clearOf(black)), clearOf(black), 0));
    }
    // Halfway, a wipe from the right shows the right edge and not yet the left.
    const auto right = make("StickerAnimRightFilter", {{"opacity", 1}, {"tween", 0.25f}});
    EXPECT_EQ(alphaAt(drawn(*right, {picture}, clearOf(picture)), {{7, 4}, {0, 4}}),
              (std::vector<int>{255, 0}));
}

TEST_F(FilterLookTest, TextBoxesGrowFromTheirSide) {
    const PixelMatrix clear = PixelMatrix::filled(8, 8, kClear);
    const std::pair<int, int> left{0, 4}, right{7, 4}, top{4, 0}, bottom{4, 7};
    struct Case {
        const char* className;
        std::pair<int, int> shown;  // halfway
        std::pair<int, int> hidden;
    };
    const Case cases[] = {
        {"BGColorShowRightFilter", left, right},
        {"BGColorShowLeftFilter", right, left},
        {"BGColorShowUpFilter", bottom, top},
        {"BGColorShowDownFilter", top, bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The whole raster is the box; "bottom" is its upper edge (y runs downward).
        const auto filter = make(
            c.className, {{"left", 0}, {"right", 1}, {"bottom", 0}, {"top", 1}, {"tween", 0.5f}});
        ASSERT_TRUE(filter->uniformSettings().setColor("bgColor", Color::red));
        EXPECT_EQ(alphaAt(drawn(*filter, {clear}, clear), {c.shown, c.hidden}),
                  (std::vector<int>{255, 0}));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 0));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {clear}, clear), clear, 0));
        ASSERT_TRUE(filter->uniformSettings().setFloat("tween", 1));
        EXPECT_TRUE(pixelsNear(drawn(*filter, {clear}, clear), PixelMatrix::filled(8, 8, kRed), 0));
    }
    // A box inside the raster, over a picture that shows around it.
    const auto box =
        make("BGColorShowRightFilter",
             {{"left", 0.25f}, {"right", 0.75f}, {"bottom", 0.25f}, {"top", 0.75f}, {"tween", 1}});
    ASSERT_TRUE(box->uniformSettings().setColor("bgColor", Color::blue));
    const PixelMatrix result = drawn(*box, {PixelMatrix::filled(8, 8, kPicture)}, clear);
    EXPECT_EQ(result.at(0, 0), kPicture);
    EXPECT_EQ(result.at(4, 4), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(result.at(7, 3), kPicture);
}

TEST_F(FilterLookTest, NeonGlowsInTheTextColour) {
    PixelMatrix letters = PixelMatrix::filled(12, 12, kClear);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) letters.pixels[size_t(y * 12 + x)] = kWhite;
    TextNeonFilter neon;
    ASSERT_TRUE(neon.uniformSettings().setFloat("tween", 1));
    ASSERT_TRUE(neon.uniformSettings().setFloat("opacity", 1));
    for (const auto& [colour, channel] : {std::pair{Color::blue, 2}, std::pair{Color::red, 0}}) {
        neon.setBgColor(colour);
        const PixelMatrix result = drawn(neon, {letters}, clearOf(letters));
        EXPECT_EQ(result.at(5, 5), kWhite);
        const Rgba beside = result.at(3, 5);
        EXPECT_GT(beside[channel], 0) << "channel " << channel;
        EXPECT_EQ(beside[channel == 0 ? 2 : 0], 0);
        EXPECT_EQ(beside[1], 0);
        EXPECT_EQ(result.at(0, 0), kClear);
    }
}

}  // namespace
}  // namespace lumvik::testing
