/*
 * Checks how a table of names, indices and types becomes one flat array of floats, and how values
 * are written into it and read back by name. Expected arrays spell out the padding as zeros, so a
 * wrong position or a write past a member shows in the comparison. Each setter reports success as
 * a bool, and a refused write must leave the array as it was. The last test runs two writers and a
 * reader at once to check that one settings object can be shared between threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/ShaderUniformSettings.h"

namespace lumvik {
namespace {

using T = UniformType;

// One table with the layout expected of it. Entry i of offsets is where the member after i begins,
// so the last entry equals floatCount; positions holds where each named member itself begins.
struct LayoutCase {
    const char* title;
    UniformLookupTable table;
    std::vector<int> offsets;
    int floatCount;
    std::vector<std::pair<QString, int>> positions;
};

// The first case, traced: tween is at 0 and opacity at 1, then 2 and 3 are padding because the
// float3 starts at 4. It takes the room of four floats, so time lands at 8 and the array is 9
// long.
TEST(ShaderUniformSettingsTest, LaysMembersOutInIndexOrderWithPadding) {
    const LayoutCase cases[] = {
        {"float, float, float3, float",
         {{"tween", {0, T::Float}},
          {"opacity", {1, T::Float}},
          {"bgColor", {2, T::Float3}},
          {"time", {3, T::Float}}},
         {1, 4, 8, 9},
         9,
         {{"tween", 0}, {"opacity", 1}, {"bgColor", 4}, {"time", 8}}},
        // The padding is counted from the end of the float before: the float2 starts at 6.
        {"three floats, float2",
         {{"a", {0, T::Float}}, {"b", {1, T::Float}}, {"c", {2, T::Float}}, {"d", {3, T::Float2}}},
         {1, 2, 6, 8},
         8,
         {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 6}}},
        {"float4x4, float",
         {{"m", {0, T::Float4x4}}, {"f", {1, T::Float}}},
         {16, 17},
         17,
         {{"m", 0}, {"f", 16}}},
        {"float, float4x4",
         {{"f", {0, T::Float}}, {"m", {1, T::Float4x4}}},
         {4, 20},
         20,
         {{"f", 0}, {"m", 4}}},
        {"float, float3x3",
         {{"f", {0, T::Float}}, {"m", {1, T::Float3x3}}},
         {4, 16},
         16,
         {{"f", 0}, {"m", 4}}},
        {"float, float2",
         {{"f", {0, T::Float}}, {"v", {1, T::Float2}}},
         {2, 4},
         4,
         {{"f", 0}, {"v", 2}}},
        {"float2, float2, float4",
         {{"a", {0, T::Float2}}, {"b", {1, T::Float2}}, {"c", {2, T::Float4}}},
         {2, 4, 8},
         8,
         {{"a", 0}, {"b", 2}, {"c", 4}}},
        {"stand-in table",
         standInUniforms(),
         {1, 4, 8, 12, 16, 20, 21, 22, 23, 24},
         24,
         {{"tween", 0},
          {"opacity", 1},
          {"bgColor", 4},
          {"startColor", 8},
          {"endColor", 12},
          {"textColor", 16},
          {"left", 20},
          {"right", 21},
          {"top", 22},
          {"bottom", 23}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.title);
        ShaderUniformSettings settings(c.table);
        EXPECT_EQ(settings.uniformValueOffsets(), c.offsets);
        // A new settings object holds zeros throughout, padding included; the comparison after the
        // writes builds on that.
        ASSERT_EQ(settings.uniformValues(), std::vector<float>(c.floatCount, 0.0f));

        std::vector<float> expected(c.floatCount, 0.0f);
        // Each member gets its own marker, 1, 2, 3 and so on, so that swapped names or two names
        // sharing a position are noticed.
        float marker = 1;
        for (const auto& [name, position] : c.positions) {
            // setFloat fills just the first float of a wider member, which is enough to show where
            // it starts: in the first case bgColor's marker 3 goes to position 4, while 5 to 7
            // stay zero.
            EXPECT_TRUE(settings.setFloat(name, marker)) << name.toStdString();
            expected[position] = marker;
            EXPECT_EQ(settings.floatValue(name), marker) << name.toStdString();
            ++marker;
        }
        EXPECT_EQ(settings.uniformValues(), expected);
    }
}

TEST(ShaderUniformSettingsTest, ColorWritesAlphaOnlyWhenTheFlagIsSet) {
    // Laid out, before is at 0, color at 4 to 7, rgb at 8 to 11 and after at 12, which makes 13
    // floats.
    ShaderUniformSettings settings({{"before", {0, T::Float}},
                                    {"color", {1, T::Float4}},
                                    {"rgb", {2, T::Float3}},
                                    {"after", {3, T::Float}}});
    EXPECT_FALSE(settings.colorUniformsUseAlpha());
    const Color color{0.2f, 0.4f, 0.6f, 0.5f};

    ASSERT_TRUE(settings.setColor("color", color));
    EXPECT_EQ(settings.uniformValues(),
              (std::vector<float>{0, 0, 0, 0, 0.2f, 0.4f, 0.6f, 0, 0, 0, 0, 0, 0}));

    settings.setColorUniformsUseAlpha(true);
    ASSERT_TRUE(settings.setColor("color", color));
    // A float3 member has the room of four floats, so alpha fits there too.
    ASSERT_TRUE(settings.setColor("rgb", color));
    EXPECT_EQ(settings.uniformValues(),
              (std::vector<float>{0, 0, 0, 0, 0.2f, 0.4f, 0.6f, 0.5f, 0.2f, 0.4f, 0.6f, 0.5f, 0}));

    // Without the flag the fourth float keeps what the earlier write left.
    settings.setColorUniformsUseAlpha(false);
    ASSERT_TRUE(settings.setColor("color", Color::white));
    EXPECT_EQ(settings.uniformValues(),
              (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 0.5f, 0.2f, 0.4f, 0.6f, 0.5f, 0}));
}

TEST(ShaderUniformSettingsTest, SizeWritesWidthThenHeight) {
    // Position 1 is padding, as the float2 starts at 2.
    ShaderUniformSettings settings({{"f", {0, T::Float}}, {"size", {1, T::Float2}}});
    ASSERT_TRUE(settings.setSize("size", Size{640, 360}));
    EXPECT_EQ(settings.uniformValues(), (std::vector<float>{0, 0, 640, 360}));
}

// A value that needs more floats than its member has. writeSize selects setSize; otherwise the
// test calls setColor, and useAlpha decides how many floats the colour needs.
struct RefusalCase {
    const char* title;
    UniformType type;
    bool useAlpha;
    bool writeSize;
};

TEST(ShaderUniformSettingsTest, RefusesValuesLargerThanTheirMember) {
    // A colour needs three floats, or four with alpha, and a size needs two. A float member has
    // one and a float2 has two, so each of these values is too large.
    const RefusalCase cases[] = {
        {"colour into float", T::Float, false, false},
        {"colour into float2", T::Float2, false, false},
        {"colour with alpha into float2", T::Float2, true, false},
        {"size into float", T::Float, false, true},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.title);
        // The small member is last, so a write past it would also run past the array.
        ShaderUniformSettings settings({{"first", {0, T::Float}}, {"small", {1, c.type}}});
        settings.setColorUniformsUseAlpha(c.useAlpha);
        const std::vector<float> before = settings.uniformValues();
        const bool written = c.writeSize ? settings.setSize("small", Size{7, 8})
                                         : settings.setColor("small", Color{7, 8, 9, 10});
        EXPECT_FALSE(written);
        // Comparing the whole array also catches a partial write, such as red and green going into
        // a float2 before blue is refused.
        EXPECT_EQ(settings.uniformValues(), before);
    }
}

TEST(ShaderUniformSettingsTest, UndeclaredNamesChangeNothing) {
    ShaderUniformSettings settings({{"tween", {0, T::Float}}, {"bgColor", {1, T::Float4}}});
    const std::vector<float> before = settings.uniformValues();
    // Names are matched with their case, so this is not the declared tween.
    EXPECT_FALSE(settings.setFloat("Tween", 1));
    EXPECT_FALSE(settings.setColor("textColor", Color::red));
    EXPECT_FALSE(settings.setSize("", Size{1, 2}));
    EXPECT_EQ(settings.uniformValues(), before);
    // nullopt rather than 0 lets a caller tell an undeclared name from a member whose value is
    // zero.
    EXPECT_EQ(settings.floatValue("textColor"), std::nullopt);

    // A table without entries is allowed: both arrays are empty and each write is refused.
    ShaderUniformSettings empty(UniformLookupTable{});
    EXPECT_FALSE(empty.setFloat("tween", 1));
    EXPECT_FALSE(empty.setColor("bgColor", Color::red));
    EXPECT_TRUE(empty.uniformValues().empty());
    EXPECT_TRUE(empty.uniformValueOffsets().empty());
}

TEST(ShaderUniformSettingsTest, IgnoresEntriesWhoseIndexIsOutOfRange) {
    // With three entries the usable indices are 0 to 2, so 3 and -1 name no slot. Slots 1 and 2
    // are still laid out at one float each, after the float2 that ends at 2.
    ShaderUniformSettings settings(
        {{"good", {0, T::Float2}}, {"tooLarge", {3, T::Float4}}, {"negative", {-1, T::Float4}}});
    // Three members: the valid one, then two unnamed floats.
    EXPECT_EQ(settings.uniformValueOffsets(), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(settings.setSize("good", Size{1, 2}));
    // A name whose entry was dropped behaves like one that was never declared.
    EXPECT_FALSE(settings.setFloat("tooLarge", 1));
    EXPECT_FALSE(settings.setFloat("negative", 1));
    EXPECT_EQ(settings.uniformValues(), (std::vector<float>{1, 2, 0, 0}));
}

TEST(ShaderUniformSettingsTest, AspectRatioUniformAndSnapshots) {
    ShaderUniformSettings with({{"aspectRatio", {0, T::Float}}});
    EXPECT_TRUE(with.hasAspectRatioUniform());
    // The answer depends on the table declaring the name aspectRatio, which the table from
    // standInUniforms does not.
    EXPECT_FALSE(ShaderUniformSettings(standInUniforms()).hasAspectRatioUniform());

    // A draw binds a snapshot: later writes do not reach it.
    const std::vector<float> snapshot = with.uniformValues();
    with.setFloat("aspectRatio", 1.5f);
    EXPECT_EQ(snapshot, std::vector<float>{0});
    EXPECT_EQ(with.floatValue("aspectRatio"), 1.5f);
}

TEST(ShaderUniformSettingsTest, ConcurrentWritesAreWholeAndOrdered) {
    ShaderUniformSettings settings(standInUniforms());
    // Without alpha the fourth float of bgColor would stay 0, and the reader's check that
    // positions 4 to 7 are equal would fail.
    settings.setColorUniformsUseAlpha(true);
    constexpr int kWrites = 2000;
    std::atomic<bool> done = false;

    // One writer per member; each writes increasing values.
    std::thread colorWriter([&] {
        for (int i = 1; i <= kWrites; ++i) {
            const float v = static_cast<float>(i);
            // The same value in all four channels exposes a half-written colour, in which some
            // floats would come from write i and others from i - 1.
            settings.setColor("bgColor", Color{v, v, v, v});
        }
    });
    std::thread floatWriter([&] {
        for (int i = 1; i <= kWrites; ++i) {
            settings.setFloat("tween", static_cast<float>(i));
        }
    });
    // The reader sees whole colours and never goes back to an older write.
    std::thread reader([&] {
        float lastColor = 0;
        float lastTween = 0;
        while (!done) {
            // One snapshot serves all checks of a round; separate reads could fall on either side
            // of a write and mix two states.
            const std::vector<float> values = settings.uniformValues();
            // A failed ASSERT returns from this lambda alone, before the indexing below, and the
            // thread can still be joined.
            ASSERT_EQ(values.size(), 24u);
            EXPECT_TRUE(values[4] == values[5] && values[5] == values[6] && values[6] == values[7]);
            // Equal values are fine, as the reader may go round several times between two writes.
            EXPECT_GE(values[4], lastColor);
            EXPECT_GE(values[0], lastTween);
            lastColor = values[4];
            lastTween = values[0];
            EXPECT_TRUE(settings.colorUniformsUseAlpha());
        }
    });
    colorWriter.join();
    floatWriter.join();
    // Set only after both writers have finished, so the reader keeps checking until the last
    // write. If it were never set, the reader would loop for ever and its join would hang.
    done = true;
    reader.join();

    const std::vector<float> values = settings.uniformValues();
    // Whole numbers up to 2000 are exact in a float, so plain equality with the last write holds.
    EXPECT_EQ(values[0], kWrites);
    EXPECT_EQ(values[4], kWrites);
    EXPECT_EQ(values[7], kWrites);
}

}  // namespace
}  // namespace lumvik
