// The filter classes as the registry makes them: every one builds and draws, the names that must
// make nothing do, and each class starts with the fields and uniforms of its family.

#include <QtGlobal>
#include <array>
#include <vector>

#include "GpuTestSupport.h"
#include "LumvikLib/FilterClasses.h"
#include "LumvikLib/FilterRegistry.h"
#include "LumvikLib/ShowHideFilters.h"
#include "LumvikLib/StickerAnimFilters.h"
#include "LumvikLib/StickerFilters.h"
#include "LumvikLib/TextFilters.h"

namespace lumvik::testing {
namespace {

// The drawing test below walks this array and not the registry, so a class left out of it is never
// drawn there. A new class needs a row here and a higher count in that test's size check.
const char* const kClassNames[] = {
    "RedMaskFilter",
    "GreenMaskFilter",
    "RedGreenMaskFilter",
    "BlackMaskFilter",
    "WhiteMaskFilter",
    "BWMaskFilter",
    "GlitchFilter0",
    "GlitchFilter1",
    "GlitchFilter2",
    "GlitchFilter2x",
    "GlitchFilter3",
    "GlitchFilter4",
    "RainFilter",
    "SimpleFade",
    "SimpleShowRightFilter",
    "SimpleShowLeftFilter",
    "SimpleShowDownFilter",
    "SimpleShowUpFilter",
    "SimpleShowCenterFilter",
    "SimpleHideRightFilter",
    "SimpleHideLeftFilter",
    "SimpleHideDownFilter",
    "SimpleHideUpFilter",
    "StickerNormalFilter",
    "StickerBlackFilter",
    "StickerWhiteFilter",
    "StickerGradientFilter",
    "StickerAnimFilter",
    "StickerAnimRightFilter",
    "StickerAnimLeftFilter",
    "StickerAnimTopFilter",
    "StickerAnimBottomFilter",
    "StickerAnimCenter1Filter",
    "StickerAnimCenter2Filter",
    "StickerAnimMoveRightFilter",
    "StickerAnimMoveLeftFilter",
    "StickerAnimMoveUpFilter",
    "StickerAnimMoveDownFilter",
    "BGColorShowRightFilter",
    "BGColorShowLeftFilter",
    "BGColorShowUpFilter",
    "BGColorShowDownFilter",
    "TextNormalFilter",
    "TextSimpleFade",
    "TextNeonFilter",
    "TextWaveFilter",
    "TextGlitch18",
    "TextGlitchRGB",
    "AfterTextFilter",
    "NormalFilter",
};

// The floats of a declared uniform as they are packed, four at most.
std::vector<float> packed(const BasicFilter& filter, const char* name) {
    // The layout gives a member's offset in floats and its type, and the type decides how many
    // floats to read. A four-float colour at offset 8 comes back as values 8 to 11. An undeclared
    // name yields an empty vector, which FieldsMirrorTheirUniforms uses to show that a uniform is
    // absent.
    const ShaderUniformSettings& settings = filter.uniformSettings();
    const auto member = settings.layout()->member(name);
    if (!member) return {};
    // Held in a local so that both iterators in the return come from the same vector.
    const std::vector<float> values = settings.uniformValues();
    const int count = std::min(4, uniformFloatCount(member->second));
    return {values.begin() + member->first, values.begin() + member->first + count};
}

// Null is reported with EXPECT because gtest's ASSERT macros only work in functions returning
// void. The null pointer is still returned, so a caller that wants to stop cleanly needs an ASSERT
// of its own.
std::shared_ptr<BasicFilter> make(const char* name) {
    auto filter = FilterRegistry::make(name);
    EXPECT_NE(filter, nullptr) << name;
    return filter;
}

class FilterClassesTest : public GpuTest {};

// All classes draw into one small target, and the pixels read back are dropped. This test is about
// building and running; how the result looks is not compared here.
TEST_F(FilterClassesTest, EveryClassBuildsAndDrawsWithoutAGlError) {
    ASSERT_EQ(std::size(kClassNames), 50u);
    const PixelMatrix picture = PixelMatrix::filled(4, 4, {200, 120, 40, 255});
    const TextureList inputs{imageTexture(picture), imageTexture(picture), imageTexture(picture)};
    const auto output = targetTexture(4, 4);
    for (const char* name : kClassNames) {
        SCOPED_TRACE(name);
        const auto filter = make(name);
        // Ends the whole test, not just this turn of the loop, because the lines below dereference
        // the filter. The classes after a failing one are then not tried.
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->className(), name);
        // The layer model sets these on every filter it drives.
        EXPECT_TRUE(filter->uniformSettings().setFloat("tween", 0.5f));
        EXPECT_TRUE(filter->uniformSettings().setFloat("opacity", 1));
        // Checked before the draws, so a pipeline that cannot be built is reported as such and
        // nothing is drawn with it.
        ASSERT_TRUE(filter->preparePipelines());
        // Three inputs for all: RedGreenMaskFilter takes three, the others ignore the rest.
        filter->renderOver(inputs, output, kIdentityMatrix);
        // Drawn a second time so that each class goes through both the blending and the replacing
        // path.
        filter->renderReplace(inputs, output, kIdentityMatrix);
        readBack(output);
    }
}

TEST_F(FilterClassesTest, OnlyConcreteClassNamesMakeFilters) {
    // Lookup is by exact name: "redmaskfilter" differs from a listed class only in its capitals
    // and still makes nothing.
    for (const char* name : {"BasicFilter", "BGColorShowFilter", "redmaskfilter", ""}) {
        SCOPED_TRACE(name);
        // Asks the registry directly, since the local make() would record the expected null as a
        // failure.
        EXPECT_EQ(FilterRegistry::make(name), nullptr);
    }
    const auto normal = make("NormalFilter");
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(dynamic_cast<NormalFilter*>(normal.get()), nullptr);
    EXPECT_EQ(normal->fragmentFunctionName(), "normalFragmentShader");
    // The second pixel is premultiplied green at about half alpha. With a tolerance of 0, any
    // extra multiplication or division by alpha in the normal filter would show.
    const PixelMatrix picture(2, 1, {{255, 0, 0, 255}, {0, 64, 0, 128}});
    const auto output = targetTexture(2, 1);
    normal->renderReplace({imageTexture(picture)}, output, kIdentityMatrix);
    EXPECT_TRUE(pixelsNear(readBack(output), picture, 0));

    // The named sticker animations share StickerAnimFilter's function, not its class.
    const auto right = make("StickerAnimRightFilter");
    // A null cast is the passing result here. Code that looks for StickerAnimFilter by type will
    // not find the named variants, although they run the same fragment function.
    EXPECT_EQ(dynamic_cast<StickerAnimFilter*>(right.get()), nullptr);
    EXPECT_EQ(right->fragmentFunctionName(), "StickerAnimFilter");
    EXPECT_EQ(make("AfterTextFilter")->fragmentFunctionName(), "AfterText");
    EXPECT_EQ(make("BGColorShowRightFilter")->fragmentFunctionName(), "BGColorShow");
}

class MissingShaderFilter : public BasicFilter {
  public:
    // Construction itself succeeds with a function name that does not exist; the failure only
    // surfaces when the registry makes the filter.
    MissingShaderFilter() : BasicFilter("NoSuchFragmentFunction", 1, UniformLookupTable{}) {}
};

// A global because Qt takes a plain function pointer as its message handler, which cannot carry
// captured state.
QStringList gWarnings;

// Messages of other types are dropped, not passed on to the previous handler, so they go unprinted
// while this one is installed.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) gWarnings << message;
}

TEST_F(FilterClassesTest, AMissingFragmentFunctionMakesNoFilterAndOneLogLine) {
    // The registered name differs from the function name, so the last two checks can prove that
    // the log line carries both.
    registerFilterClass<MissingShaderFilter>("TestOnlyMissingShaderFilter");
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    const auto filter = FilterRegistry::make("TestOnlyMissingShaderFilter");
    // Restored before the first check, because a failing ASSERT returns at once and would leave
    // the collector installed for later tests.
    qInstallMessageHandler(previous);
    EXPECT_EQ(filter, nullptr);
    // Must be an ASSERT: the lines below index the first warning, which an empty list does not
    // have.
    ASSERT_EQ(gWarnings.size(), 1) << gWarnings.join('\n').toStdString();
    EXPECT_TRUE(gWarnings[0].contains("NoSuchFragmentFunction"));
    EXPECT_TRUE(gWarnings[0].contains("TestOnlyMissingShaderFilter"));
}

// Some rows pin uniforms that construction leaves at zero. BGColorShowLeftFilter reads 0 for
// "right" and "top", although its fields of those names start at 1.
TEST_F(FilterClassesTest, FloatUniformsSetAtConstruction) {
    struct Case {
        const char* className;
        const char* uniform;
        float value;
    };
    // The show and hide family numbers down 3 and up 4; the text boxes up 3 and down 4.
    const Case cases[] = {
        {"SimpleShowRightFilter", "direction", 1},  {"SimpleShowLeftFilter", "direction", 2},
        {"SimpleShowDownFilter", "direction", 3},   {"SimpleShowUpFilter", "direction", 4},
        {"SimpleShowCenterFilter", "direction", 5}, {"SimpleHideRightFilter", "direction", 1},
        {"SimpleHideLeftFilter", "direction", 2},   {"SimpleHideDownFilter", "direction", 3},
        {"SimpleHideUpFilter", "direction", 4},     {"BGColorShowRightFilter", "direction", 1},
        {"BGColorShowLeftFilter", "direction", 2},  {"BGColorShowUpFilter", "direction", 3},
        {"BGColorShowDownFilter", "direction", 4},  {"BGColorShowLeftFilter", "left", 0},
        {"BGColorShowLeftFilter", "right", 0},      {"BGColorShowLeftFilter", "top", 0},
        {"StickerAnimRightFilter", "type", 0},      {"StickerAnimLeftFilter", "type", 1},
        {"StickerAnimTopFilter", "type", 2},        {"StickerAnimBottomFilter", "type", 3},
        {"StickerAnimCenter1Filter", "type", 4},    {"StickerAnimCenter2Filter", "type", 5},
        {"StickerAnimMoveRightFilter", "type", 6},  {"StickerAnimMoveLeftFilter", "type", 7},
        {"StickerAnimMoveUpFilter", "type", 8},     {"StickerAnimMoveDownFilter", "type", 9},
        {"StickerAnimFilter", "type", 10},          {"GlitchFilter0", "time", 0},
        {"StickerGradientFilter", "time", 0},       {"TextNeonFilter", "tween", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.className << " " << c.uniform);
        // Each row makes a fresh filter, so the value read is the one construction left behind.
        EXPECT_EQ(make(c.className)->uniformSettings().floatValue(c.uniform), c.value);
    }
}

TEST_F(FilterClassesTest, ColoursKeepTheirAlphaWhereTheClassSaysSo) {
    struct Case {
        const char* className;
        const char* uniform;
        std::vector<float> expected;
    };
    // These fractions are exact in binary, so the packed floats can be compared with plain
    // equality.
    const Color colour{0.25f, 0.5f, 0.75f, 0.5f};
    const std::vector<float> withAlpha{0.25f, 0.5f, 0.75f, 0.5f};
    // Where alpha is not kept, the fourth float reads 0, not 1. Whether it is kept depends on the
    // class: StickerAnimFilter keeps it and StickerAnimMoveUpFilter does not.
    const std::vector<float> withoutAlpha{0.25f, 0.5f, 0.75f, 0};
    const Case cases[] = {
        {"StickerBlackFilter", "bgColor", withAlpha},
        {"StickerWhiteFilter", "bgColor", withAlpha},
        {"StickerGradientFilter", "endColor", withAlpha},
        {"StickerAnimFilter", "bgColor", withAlpha},
        {"StickerAnimMoveUpFilter", "bgColor", withoutAlpha},
        {"BGColorShowDownFilter", "bgColor", withAlpha},
        {"TextNeonFilter", "textColor", withAlpha},
        {"TextWaveFilter", "textColor", withAlpha},
        {"TextNormalFilter", "textColor", withoutAlpha},
        {"AfterTextFilter", "textColor", withoutAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.className << " " << c.uniform);
        const auto filter = make(c.className);
        // Setting the colour reports success even for the classes that drop its alpha, so the
        // return value only tells that the colour was accepted.
        EXPECT_TRUE(filter->uniformSettings().setColor(c.uniform, colour));
        EXPECT_EQ(packed(*filter, c.uniform), c.expected);
    }
    // A colour the function does not declare is skipped.
    EXPECT_FALSE(make("SimpleFade")->uniformSettings().setColor("bgColor", colour));
}

// The filters are built directly because the typed getters and setters are needed. Setters write
// through to the uniform, but a uniform set by name does not write back to the field.
TEST_F(FilterClassesTest, FieldsMirrorTheirUniforms) {
    StickerGradientFilter gradient;
    EXPECT_EQ(gradient.startColor(), Color::red);
    EXPECT_EQ(gradient.endColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(packed(gradient, "startColor"), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(packed(gradient, "endColor"), (std::vector<float>{1, 1, 0, 1}));
    // The field starts black, but the uniform is not set until the field or the layer is.
    EXPECT_EQ(gradient.bgColor(), Color::black);
    EXPECT_EQ(packed(gradient, "bgColor"), (std::vector<float>{0, 0, 0, 0}));

    BGColorShowLeftFilter box;
    EXPECT_EQ(box.left(), 0);
    EXPECT_EQ(box.right(), 1);
    EXPECT_EQ(box.top(), 1);
    EXPECT_EQ(box.bottom(), 0);
    EXPECT_EQ(box.bgColor(), (Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(packed(box, "bgColor"), (std::vector<float>{0, 0, 0, 0}));
    // Differs from the starting 0, so the uniform can only match if the setter wrote it.
    box.setBottom(0.25f);
    EXPECT_EQ(box.uniformSettings().floatValue("bottom"), 0.25f);

    TextNeonFilter neon;
    // The same dark blue as the box's starting colour, but here construction has already put it in
    // the uniform, while the box's uniform still holds zeros.
    EXPECT_EQ(packed(neon, "textColor"), (std::vector<float>{0, 0, 0.5f, 1}));
    // In this class the bgColor property feeds the "textColor" uniform, and no "bgColor" uniform
    // is declared.
    neon.setBgColor(Color{1, 0, 0, 0.5f});
    EXPECT_EQ(packed(neon, "textColor"), (std::vector<float>{1, 0, 0, 0.5f}));
    EXPECT_TRUE(packed(neon, "bgColor").empty());

    SimpleHideRightFilter hide;
    hide.setDirection(2);
    EXPECT_EQ(hide.uniformSettings().floatValue("direction"), 2.0f);
    // A value set into the uniform by name leaves the field alone.
    ASSERT_TRUE(hide.uniformSettings().setFloat("direction", 4));
    // The uniform now holds 4 while the getter still answers 2, so the field cannot be relied on
    // for what will be drawn after a set by name.
    EXPECT_EQ(hide.direction(), 2.0f);

    StickerAnimFilter anim;
    anim.setType(3);
    EXPECT_EQ(anim.uniformSettings().floatValue("type"), 3.0f);
    EXPECT_TRUE(anim.uniformSettings().colorUniformsUseAlpha());
}

}  // namespace
}  // namespace lumvik::testing
