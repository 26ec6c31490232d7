// A text raster is drawn on a thread of its own without Qt's global pool: the window's paint
// splits its scaled draws on that pool and waits for them, so rasters that filled it would hold
// the window for as long as they are drawn.

#include <gtest/gtest.h>

#include "../support/HeldQtPool.h"
#include "TextFixture.h"

namespace lumvik::testing {
namespace {

using TextRasterPoolTest = TextFixture;

TEST_F(TextRasterPoolTest, ALongTextIsDrawnWhileQtsPoolIsHeld) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(QColor("#00c000"));
    ASSERT_TRUE(pattern.save(resource("pattern3.png")));
    // Forty lines drawn letter by letter: a raster of millions of pixels, drawn shrunk.
    QStringList lines;
    for (int i = 0; i < 40; ++i) lines.append(QStringLiteral("Lumvik draws letter %1").arg(i));
    const struct {
        const char* name;
        QVariantMap keys;
    } cases[] = {
        {"colour", {}},
        {"pattern", {{"textPattern", "pattern3"}}},
        {"gradient",
         {{"startColor", "#2040ff"}, {"middleColor", "#ff4020"}, {"endColor", "#20ff40"}}},
        {"stroke and shadow",
         {{"textStrokeWidth", "3"}, {"textShadowX", "6"}, {"textShadowY", "6"}}},
        {"neon glow", {{"isNeon", "1"}, {"textStrokeWidth", "-2.0"}, {"textColor", "#00e5ff"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap keys = c.keys;
        keys.insert("segType", "char");
        const TextInfoPtr text = layer(lines.join('\n'), keys);
        std::optional<QImage> image;
        ASSERT_TRUE(test::finishesWhileQtPoolHeld([&] { image = text->renderTexture(); }))
            << "the raster waited for Qt's pool";
        ASSERT_TRUE(image.has_value());
        EXPECT_GT(qsizetype(image->width()) * image->height(), 4 * 65536);
        EXPECT_EQ(image->format(), QImage::Format_ARGB32);
    }
}

}  // namespace
}  // namespace lumvik::testing
