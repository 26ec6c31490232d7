/*
 * Checks the registry that turns a filter name into a new filter: the built-in names with their
 * fragment functions, the refusal of unknown names and bad registrations, the replacement of a
 * factory, and use from several threads. The table of names drives the first two tests. The
 * registry is reached through static calls and so is shared by the tests; the names they manage to
 * add begin with TestOnly, which keeps them apart from the built-in ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "LumvikLib/FilterRegistry.h"

namespace lumvik {
namespace {

// Every name a template may use, with the fragment function its filter runs.
const std::pair<const char*, const char*> kConcreteFilters[] = {
    {"RedMaskFilter", "RedMaskFilter"},
    {"GreenMaskFilter", "GreenMaskFilter"},
    {"RedGreenMaskFilter", "RedGreenMaskFilter"},
    {"BlackMaskFilter", "BlackMaskFilter"},
    {"WhiteMaskFilter", "WhiteMaskFilter"},
    {"BWMaskFilter", "BWMaskFilter"},
    {"GlitchFilter0", "GlitchFilter0"},
    {"GlitchFilter1", "GlitchFilter1"},
    {"GlitchFilter2", "GlitchFilter2"},
    {"GlitchFilter2x", "GlitchFilter2x"},
    {"GlitchFilter3", "GlitchFilter3"},
    {"GlitchFilter4", "GlitchFilter4"},
    {"RainFilter", "RainFilter"},
    {"SimpleFade", "SimpleFade"},
    {"SimpleShowRightFilter", "SimpleShowFilter"},
    {"SimpleShowLeftFilter", "SimpleShowFilter"},
    {"SimpleShowDownFilter", "SimpleShowFilter"},
    {"SimpleShowUpFilter", "SimpleShowFilter"},
    {"SimpleShowCenterFilter", "SimpleShowFilter"},
    {"SimpleHideRightFilter", "SimpleHideFilter"},
    {"SimpleHideLeftFilter", "SimpleHideFilter"},
    {"SimpleHideDownFilter", "SimpleHideFilter"},
    {"SimpleHideUpFilter", "SimpleHideFilter"},
    {"StickerNormalFilter", "StickerNormalFilter"},
    {"StickerBlackFilter", "StickerBlackFilter"},
    {"StickerWhiteFilter", "StickerWhiteFilter"},
    {"StickerGradientFilter", "StickerGradientFilter"},
    {"StickerAnimFilter", "StickerAnimFilter"},
    {"StickerAnimRightFilter", "StickerAnimFilter"},
    {"StickerAnimLeftFilter", "StickerAnimFilter"},
    {"StickerAnimTopFilter", "StickerAnimFilter"},
    {"StickerAnimBottomFilter", "StickerAnimFilter"},
    {"StickerAnimCenter1Filter", "StickerAnimFilter"},
    {"StickerAnimCenter2Filter", "StickerAnimFilter"},
    {"StickerAnimMoveRightFilter", "StickerAnimFilter"},
    {"StickerAnimMoveLeftFilter", "StickerAnimFilter"},
    {"StickerAnimMoveUpFilter", "StickerAnimFilter"},
    {"StickerAnimMoveDownFilter", "StickerAnimFilter"},
    {"BGColorShowRightFilter", "BGColorShow"},
    {"BGColorShowLeftFilter", "BGColorShow"},
    {"BGColorShowUpFilter", "BGColorShow"},
    {"BGColorShowDownFilter", "BGColorShow"},
    {"TextNormalFilter", "TextNormalFilter"},
    {"TextSimpleFade", "TextSimpleFade"},
    {"TextNeonFilter", "TextNeonFilter"},
    {"TextWaveFilter", "TextWaveFilter"},
    {"TextGlitch18", "TextGlitch18"},
    {"TextGlitchRGB", "TextGlitchRGB"},
    {"AfterTextFilter", "AfterText"},
    {"NormalFilter", "normalFragmentShader"},
};

TEST(FilterRegistryTest, MakesEveryConcreteFilterByItsName) {
    // Fixes the size of the table itself, so that a row lost in an edit fails here instead of
    // quietly testing less. Adding a row means raising this number.
    ASSERT_EQ(std::size(kConcreteFilters), 50u);
    for (const auto& [name, fragment] : kConcreteFilters) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FilterRegistry::contains(name));
        const std::shared_ptr<BasicFilter> filter = FilterRegistry::make(name);
        ASSERT_NE(filter, nullptr);
        // Several names can share one fragment function, so the class name has to be the name
        // asked for: SimpleShowLeftFilter keeps its own name here while the next check expects
        // SimpleShowFilter.
        EXPECT_EQ(filter->className(), name);
        EXPECT_EQ(filter->fragmentFunctionName(), fragment);
        EXPECT_EQ(filter->vertexFunctionName(), "normalVertexShader");
    }
}

TEST(FilterRegistryTest, NamesAreSortedAndLeaveOutTheBases) {
    const QStringList names = FilterRegistry::names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Looks for each name rather than comparing whole lists, since names added by other tests may
    // be present, depending on the order the tests run in.
    for (const auto& [name, fragment] : kConcreteFilters) EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("BasicFilter"));
    EXPECT_FALSE(names.contains("BGColorShowFilter"));
}

// The lookup is exact: it neither folds case nor trims the leading blank, and a fragment
// function's name such as BGColorShow does not stand for the filters that run it.
TEST(FilterRegistryTest, UnknownOrMiscasedNamesMakeNothing) {
    for (const char* name : {"BasicFilter", "BGColorShowFilter", "redmaskfilter", "",
                             " RedMaskFilter", "BGColorShow"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FilterRegistry::make(name), nullptr);
        EXPECT_FALSE(FilterRegistry::contains(name));
    }
}

TEST(FilterRegistryTest, EachMakeIsANewFilterWithItsOwnUniforms) {
    const auto first = FilterRegistry::make("BGColorShowRightFilter");
    const auto second = FilterRegistry::make("BGColorShowRightFilter");
    ASSERT_TRUE(first && second);
    // Compares the pointers: two calls must give two objects, not one that is cached and shared.
    EXPECT_NE(first, second);

    // The text box's block: tween, opacity, direction, left, right, top, bottom, bgColor at 8.
    ShaderUniformSettings& settings = first->uniformSettings();
    EXPECT_TRUE(settings.setFloat("tween", 0.25f));
    EXPECT_TRUE(settings.setColor("bgColor", Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // Written after the colour, so a position for bottom that overlapped the colour's floats would
    // spoil the four values checked below.
    EXPECT_TRUE(settings.setFloat("bottom", 0.75f));
    EXPECT_EQ(settings.floatValue("tween"), 0.25f);
    EXPECT_EQ(settings.floatValue("bottom"), 0.75f);
    const std::vector<float> values = settings.uniformValues();
    // The fourth float is 0.4, so this filter writes alpha although the test never switched it on;
    // a plain ShaderUniformSettings starts with that flag off.
    EXPECT_EQ(std::vector<float>(values.begin() + 8, values.begin() + 12),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    // Zero is the value from before any write, so the 0.25 above reached the first filter alone.
    EXPECT_EQ(second->uniformSettings().floatValue("tween"), 0.0f);
}

// A subclass lets the next test see that the registered factory really ran, and its input count
// tells which of two factories did.
class WideFilter : public BasicFilter {
  public:
    explicit WideFilter(int inputs) : BasicFilter("WideFragment", inputs, UniformLookupTable{}) {}
};

TEST(FilterRegistryTest, AddRegistersAndReplacesFactories) {
    FilterRegistry::add("TestOnlyWideFilter", [] { return std::make_shared<WideFilter>(1); });
    auto filter = FilterRegistry::make("TestOnlyWideFilter");
    ASSERT_NE(filter, nullptr);
    EXPECT_NE(dynamic_cast<WideFilter*>(filter.get()), nullptr);
    // Neither the factory nor WideFilter mentions this name; the constructor passes only
    // "WideFragment". The class name therefore has to be set by the registry from the name it was
    // asked for.
    EXPECT_EQ(filter->className(), "TestOnlyWideFilter");
    EXPECT_EQ(filter->numberOfInputs(), 1);

    // Adding under a name already taken swaps the factory, so the next make gives 3 inputs instead
    // of 1.
    FilterRegistry::add("TestOnlyWideFilter", [] { return std::make_shared<WideFilter>(3); });
    filter = FilterRegistry::make("TestOnlyWideFilter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->numberOfInputs(), 3);
}

TEST(FilterRegistryTest, RefusesBadRegistrations) {
    // An empty factory cannot be called, so it has to be turned down at add, before make could
    // reach it.
    FilterRegistry::add("TestOnlyNoFactory", {});
    EXPECT_FALSE(FilterRegistry::contains("TestOnlyNoFactory"));
    FilterRegistry::add("", [] { return std::make_shared<BasicFilter>(); });
    EXPECT_FALSE(FilterRegistry::contains(""));

    // That a factory returns null shows only when it is called. make has to pass the null on
    // instead of trying to name a filter that is not there.
    FilterRegistry::add("TestOnlyNullFactory", [] { return std::shared_ptr<BasicFilter>(); });
    EXPECT_EQ(FilterRegistry::make("TestOnlyNullFactory"), nullptr);
}

TEST(FilterRegistryTest, ConcurrentAddAndMake) {
    std::vector<std::thread> threads;
    // Four threads add 50 names each, 200 in all. Thread and round are both part of the name, so
    // no two registrations replace each other.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                const QString name = QStringLiteral("TestOnlyThread%1Filter%2").arg(t).arg(i);
                FilterRegistry::add(name, [] { return std::make_shared<BasicFilter>(); });
                const auto made = FilterRegistry::make(name);
                // A thread must find its own name as soon as add returns, whatever the others are
                // adding at that moment.
                EXPECT_TRUE(made && made->className() == name);
                EXPECT_NE(FilterRegistry::make("SimpleFade"), nullptr);
                EXPECT_FALSE(FilterRegistry::names().isEmpty());
            }
        });
    }
    // The joins come before the last check because it looks for a name that the last thread adds
    // in its final round. Destroying a thread that is still joinable would also end the process.
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(FilterRegistry::contains("TestOnlyThread3Filter49"));
}

}  // namespace
}  // namespace lumvik
