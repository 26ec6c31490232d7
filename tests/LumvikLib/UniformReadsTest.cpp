/*
 * Checks a scan of shader text for the uniform names its code really uses, and the values a filter
 * reports with the unused ones zeroed. The first test feeds the scan short sources directly; the
 * second goes through BasicFilter, choosing the source by function name.
 */
#include <gtest/gtest.h>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/UniformReads.h"

namespace lumvik {
namespace {

TEST(UniformReadsTest, OnlyCodeOutsideCommentsAndBlockDeclarationsReads) {
    const QSet<QString> names{"tween", "opacity"};
    // Put in front of each case, this block mentions both names, so a scan that counted
    // declarations would report both every time.
    const QByteArray block =
        "layout(std140) uniform Uniforms {\n  float tween;\n  float opacity;\n};\n";
    struct Case {
        const char* what;
        QByteArray main;
        QSet<QString> read;
    };
    const Case cases[] = {
        {"declared only", "void main() { fragColor = vec4(1.0); }", {}},
        {"both read", "void main() { fragColor = vec4(tween) * opacity; }", {"tween", "opacity"}},
        {"in a line comment",
         "// tween is ignored\nvoid main() { fragColor *= opacity; }",
         {"opacity"}},
        {"in a block comment",
         "/* the\n tween */ void main() { fragColor *= opacity; }",
         {"opacity"}},
        {"a longer name", "void main() { float tweened = 1.0; fragColor = vec4(tweened); }", {}},
        {"through a block's instance name",
         "void main() { fragColor = vec4(u.tween); }",
         {"tween"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(uniformNamesRead(block + c.main, names), c.read);
    }
}

TEST(UniformReadsTest, AFilterShowsAsZeroTheValuesItsFunctionNeverReads) {
    BasicFilter passThrough;  // reads opacity, not tween
    ASSERT_TRUE(passThrough.uniformSettings().setFloat("tween", 0.25f));
    ASSERT_TRUE(passThrough.uniformSettings().setFloat("opacity", 0.5f));
    // The unread tween becomes 0 but keeps its place, so opacity is still at position 1.
    EXPECT_EQ(passThrough.uniformValuesRead(), (std::vector<float>{0, 0.5f}));

    const UniformLookupTable table{{"tween", {0, UniformType::Float}},
                                   {"opacity", {1, UniformType::Float}}};
    BasicFilter fade("SimpleFade", 1, table);  // reads both
    ASSERT_TRUE(fade.uniformSettings().setFloat("tween", 0.25f));
    // Nothing here wrote opacity: a BasicFilter starts that member at 1, whereas a plain
    // ShaderUniformSettings starts it at 0.
    EXPECT_EQ(fade.uniformValuesRead(), (std::vector<float>{0.25f, 1}));

    BasicFilter missing("NoSuchFunction", 1, table);  // nothing known: every value counts
    ASSERT_TRUE(missing.uniformSettings().setFloat("tween", 0.25f));
    // The full array comes back, because zeroing a value that might be read would hide a real
    // difference.
    EXPECT_EQ(missing.uniformValuesRead(), (std::vector<float>{0.25f, 1}));
}

}  // namespace
}  // namespace lumvik
