/*
 * Checks the names, input count and uniform layout a BasicFilter reports when built with no
 * arguments, and how its constructor fills in a missing vertex function name.
 */
#include <gtest/gtest.h>

#include "LumvikLib/BasicFilter.h"

namespace lumvik {
namespace {

TEST(BasicFilterTest, DefaultIsThePassThroughWithTweenAndOpacity) {
    BasicFilter filter;
    EXPECT_EQ(filter.fragmentFunctionName(), "normalFragmentShader");
    EXPECT_EQ(filter.vertexFunctionName(), "normalVertexShader");
    EXPECT_EQ(filter.className(), "BasicFilter");
    EXPECT_EQ(filter.numberOfInputs(), 1);
    EXPECT_EQ(filter.uniformSettings().uniformValues().size(), 2u);
    EXPECT_TRUE(filter.uniformSettings().setFloat("tween", 0.25f));
    EXPECT_TRUE(filter.uniformSettings().setFloat("opacity", 0.5f));
    // as_const makes the read go through a const filter, which must see the value written just
    // above.
    EXPECT_EQ(std::as_const(filter).uniformSettings().floatValue("opacity"), 0.5f);
}

TEST(BasicFilterTest, EmptyVertexNameMeansTheNormalVertexFunction) {
    const UniformLookupTable table{{"tween", {0, UniformType::Float}}};
    const BasicFilter defaulted("SimpleFade", 2, table);
    EXPECT_EQ(defaulted.fragmentFunctionName(), "SimpleFade");
    EXPECT_EQ(defaulted.vertexFunctionName(), "normalVertexShader");
    EXPECT_EQ(defaulted.numberOfInputs(), 2);
    // One float fills position 0, so the next member would start at 1; the list holds these ends,
    // not the starts.
    EXPECT_EQ(defaulted.uniformSettings().uniformValueOffsets(), std::vector<int>{1});

    const BasicFilter named("RainFilter", 1, UniformLookupTable{}, "rainVertexShader");
    EXPECT_EQ(named.vertexFunctionName(), "rainVertexShader");
    EXPECT_TRUE(named.uniformSettings().uniformValues().empty());
}

}  // namespace
}  // namespace lumvik
