// The filters that advance "time" themselves: each over draw first restarts a time above 65000,
// then adds its step in 32-bit arithmetic, and draws with the sum; replace draws leave it alone.

#include <functional>
#include <memory>

#include "GpuTestSupport.h"
#include "LumvikLib/GlitchFilters.h"
#include "LumvikLib/StickerFilters.h"

namespace lumvik::testing {
namespace {

// Runs the self-advancing filters through over and replace draws and compares their time field,
// and the uniform of the same name, with sums worked out in 32-bit floats. A table pairs each
// class with a maker and its expected step, so one test body can cover them all through the
// TimeSteppedFilter base. The fixture supplies the textures and draw shortcuts; the pixels drawn
// are not checked. Filters are made anew per case or test, because their time carries over from
// draw to draw.
struct SteppedClass {
    const char* name;
    std::function<std::unique_ptr<TimeSteppedFilter>()> make;
    float step;
};

// Turns a filter type into a table row. The lambda captures nothing and builds a new F at each
// call, handed back as a pointer to the base class.
template <class F>
SteppedClass stepped(const char* name, float step) {
    return {name, [] { return std::make_unique<F>(); }, step};
}

const SteppedClass kSteppedClasses[] = {
    stepped<GlitchFilter0>("GlitchFilter0", 0.01f),
    stepped<GlitchFilter1>("GlitchFilter1", 0.01f),
    stepped<GlitchFilter2>("GlitchFilter2", 0.01f),
    stepped<GlitchFilter2x>("GlitchFilter2x", 0.01f),
    stepped<GlitchFilter3>("GlitchFilter3", 0.01f),
    stepped<GlitchFilter4>("GlitchFilter4", 0.01f),
    stepped<RainFilter>("RainFilter", 0.01f),
    stepped<StickerBlackFilter>("StickerBlackFilter", 0.1f),
    stepped<StickerGradientFilter>("StickerGradientFilter", 0.1f),
};

class TimeSteppedFilterTest : public GpuTest {
  protected:
    // Both helpers use the fixture's one input and one output, so repeated draws in a test differ
    // in nothing but the filter's own state.
    void over(TimeSteppedFilter& filter) { filter.renderOver({input_}, output_, kIdentityMatrix); }
    void replace(TimeSteppedFilter& filter) {
        filter.renderReplace({input_}, output_, kIdentityMatrix);
    }
    static float uniformTime(const TimeSteppedFilter& filter) {
        // A filter without the uniform yields -1, which none of the expected times equals, so a
        // missing uniform fails the comparison instead of passing as 0.
        return filter.uniformSettings().floatValue("time").value_or(-1);
    }

    // These are made while the fixture is constructed, before SetUp runs, so the GPU has to be
    // usable by the time the base class's constructor is done.
    TexturePtr input_ = imageTexture(PixelMatrix::filled(2, 2, {90, 60, 30, 255}));
    TexturePtr output_ = targetTexture(2, 2);
};

TEST_F(TimeSteppedFilterTest, EachOverDrawAddsTheStepAndReplaceDrawsDoNot) {
    for (const SteppedClass& c : kSteppedClasses) {
        SCOPED_TRACE(c.name);
        const auto filter = c.make();
        ASSERT_TRUE(filter->preparePipelines());
        EXPECT_EQ(filter->time(), 0.0f);
        EXPECT_EQ(uniformTime(*filter), 0.0f);
        EXPECT_EQ(filter->timeStep(), c.step);

        over(*filter);
        // The comparisons are exact. The first sum is 0 + step, which loses nothing, and the later
        // step + step is the same 32-bit addition the filter performs.
        EXPECT_EQ(filter->time(), c.step);
        EXPECT_EQ(uniformTime(*filter), c.step);
        over(*filter);
        EXPECT_EQ(filter->time(), c.step + c.step);

        replace(*filter);
        replace(*filter);
        EXPECT_EQ(filter->time(), c.step + c.step);
        EXPECT_EQ(uniformTime(*filter), c.step + c.step);
    }
}

TEST_F(TimeSteppedFilterTest, TimeAccumulatesIn32BitFloats) {
    GlitchFilter3 glitch;
    for (int draw = 1; draw <= 100; ++draw) {
        over(glitch);
        // After ten additions the rounding error is still within the 4 units in the last place
        // that EXPECT_FLOAT_EQ allows.
        if (draw == 10) EXPECT_FLOAT_EQ(glitch.time(), 0.1f);
    }
    // A hundred 32-bit additions of 0.01 fall short of 1 by about 11 units in the last place.
    EXPECT_FLOAT_EQ(glitch.time(), 0.99999934f);
    // Adding the same step in double precision would give about 0.99999998, which rounds to 1 as a
    // float, so this tells the two ways of summing apart.
    EXPECT_NE(glitch.time(), 1.0f);
    EXPECT_EQ(uniformTime(glitch), glitch.time());

    StickerBlackFilter sticker;
    for (int draw = 0; draw < 10; ++draw) over(sticker);
    EXPECT_FLOAT_EQ(sticker.time(), 1.0f);
}

TEST_F(TimeSteppedFilterTest, TimeRestartsOnlyOncePast65000) {
    struct Case {
        const char* what;
        float start;
        float step;
        float expected;
    };
    // The limit itself does not restart: 65000 is not above 65000. The next case is 2/256 higher,
    // so the time goes back to 0 and the step is added at once, leaving 0.01 and not 0. For the
    // larger step, 0.1 is 25.6/256, rounded to 26/256 = 0.1015625.
    const Case cases[] = {
        // Floats near 65000 are 1/256 apart: 65000 + 0.01 rounds to 65000 + 3/256.
        {"exactly 65000 steps on", 65000.0f, 0.01f, 65000.01171875f},
        {"just above restarts", 65000.0078125f, 0.01f, 0.01f},
        {"well above restarts", 65000.5f, 0.01f, 0.0099999998f},
        {"the sticker's step at 65000", 65000.0f, 0.1f, 65000.1015625f},
        {"the sticker's step above", 65001.0f, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TimeSteppedFilter> filter;
        // Comparing floats for equality works here because the cases store the very same literal.
        if (c.step == 0.01f)
            filter = std::make_unique<GlitchFilter1>();
        else
            filter = std::make_unique<StickerGradientFilter>();
        filter->setTime(c.start);
        over(*filter);
        EXPECT_EQ(filter->time(), c.expected);
        EXPECT_EQ(uniformTime(*filter), c.expected);
    }
}

TEST_F(TimeSteppedFilterTest, TheFieldDrivesTheStepNotTheUniform) {
    GlitchFilter2x glitch;
    // setTime writes the field and the uniform together, so the two agree before anything is
    // drawn.
    glitch.setTime(5);
    EXPECT_EQ(uniformTime(glitch), 5.0f);
    over(glitch);
    EXPECT_EQ(glitch.time(), 5.01f);
    EXPECT_EQ(uniformTime(glitch), 5.01f);

    // A value written into the uniform by name is not the field: the next draw overwrites it.
    RainFilter rain;
    ASSERT_TRUE(rain.uniformSettings().setFloat("time", 7));
    EXPECT_EQ(rain.time(), 0.0f);
    over(rain);
    // The result is the field's 0 plus the step; had the uniform's 7 been the starting point, this
    // would read 7.01.
    EXPECT_EQ(uniformTime(rain), 0.01f);
}

}  // namespace
}  // namespace lumvik::testing
