// The pixels of a text raster: fill by colour, pattern or gradient, the stroke, the drop shadow
// and the neon glow. Most cases draw the full block (U+2588), a plain rectangle whose inside and
// edges are easy to find.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "TextFixture.h"
#include "lumvik/text/TextRasteriser.h"

namespace lumvik::testing {
namespace {

using TextRasterPixelsTest = TextFixture;

const QString kBlock = QStringLiteral("\u2588");

// Channels within tolerance of each other (alpha included).
::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// Bounds of the opaque pixels of that colour.
QRect colourBounds(const QImage& image, const QColor& colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgba()) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

TEST_F(TextRasterPixelsTest, TheFillIsTheColourThePatternOrTheGradient) {
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(QColor("#00c000"));
    ASSERT_TRUE(pattern.save(resource("pattern3.png")));
    const struct {
        const char* name;
        QVariantMap keys;
        QColor inside;
    } cases[] = {
        {"colour", {}, QColor("#e03010")},
        // The pattern panel names its images without the extension.
        {"pattern by name", {{"textPattern", "pattern3"}}, QColor("#00c000")},
        {"pattern by file", {{"textPattern", "pattern3.png"}}, QColor("#00c000")},
        {"missing pattern", {{"textPattern", "pattern9"}}, QColor("#e03010")},
        // Gradient colours other than black win over the pattern.
        {"gradient",
         {{"textPattern", "pattern3"},
          {"startColor", "#2040ff"},
          {"middleColor", "#2040ff"},
          {"endColor", "#2040ff"}},
         QColor("#2040ff")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap keys = c.keys;
        keys.insert("textColor", "#e03010");
        const QImage image = render(*layer(kBlock, keys));
        const QRect block = opaqueBounds(image);
        ASSERT_FALSE(block.isNull());
        EXPECT_TRUE(near(image.pixelColor(block.center()), c.inside));
    }
}

TEST_F(TextRasterPixelsTest, AnImportedBoldFaceIsDrawnBold) {
    // Its family is installed in the regular face as well: a lookup by family draws that one.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
                            document("2024-01-02-03-04-05.678.ttf")));
    const auto ink = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 128;
        return count;
    };
    const QString words = QStringLiteral("Imported lines");
    const int regular = ink(render(*layer(words)));
    const int bold = ink(render(*layer(words, {{"textFont", "2024-01-02-03-04-05.678.ttf"}})));
    EXPECT_GT(bold, regular * 1.2) << "regular " << regular << ", bold " << bold;
}

TEST_F(TextRasterPixelsTest, TheGradientStartsAtTheTopOfEachRowTenPointsTaller) {
    const QColor top("#ff0000"), middle("#00ff00"), bottom("#0000ff");
    const auto text = layer(
        kBlock + "\n" + kBlock,
        {{"startColor", top.name()}, {"middleColor", middle.name()}, {"endColor", bottom.name()}});
    const QImage image = render(*text);
    const double row = text->transInfo->contentSize.height() / 2;
    // The tile is row + 10 high; its image has whole rows, each the gradient at its centre.
    const double tile = row + 10;
    const int tileRows = int(std::ceil(tile));
    const QRect block = opaqueBounds(image.copy(0, 0, image.width(), int(row)));
    ASSERT_FALSE(block.isNull());
    auto expected = [&](int y) {
        const double t = (y % tileRows + 0.5) / tile;
        return t < 0.5 ? mix(top, middle, t * 2) : mix(middle, bottom, t * 2 - 1);
    };
    const int x = block.center().x();
    for (int y : {block.top() + 1, block.center().y(), block.bottom() - 1,
                  int(row) + block.top() + 2, int(row) + block.bottom() - 2}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(near(image.pixelColor(x, y), expected(y), 4));
    }
    // The top of the first row is red; the second row starts 10 points further into the tile.
    EXPECT_GT(image.pixelColor(x, block.top() + 1).red(), 200);
}

TEST_F(TextRasterPixelsTest, AStrokeIsDrawnOnlyWithAWidth) {
    const QColor fill("#ff0000"), stroke("#00ff00");
    const struct {
        const char* width;
        double outside;  // how far the drawing reaches beyond the filled glyph
    } cases[] = {{"0.0", 0}, {"3.0", 6.75}, {"-3.0", 6.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QImage image = render(*layer(kBlock, {{"alignment", "center"},
                                                    {"textColor", fill.name()},
                                                    {"textStrokeColor", stroke.name()},
                                                    {"textStrokeWidth", c.width}}));
        // A width of 3 is 13.5 points at the raster's 450, half of it outside the outline and
        // half under the fill; a negative width strokes without filling, the same here. The
        // block fills its row from top to bottom, so the stroke shows at its sides.
        const QRect filled = colourBounds(image, fill);
        const QRect drawn = opaqueBounds(image, 128);
        ASSERT_FALSE(filled.isNull());
        EXPECT_NEAR(filled.left() - drawn.left(), c.outside, 1.5);
        EXPECT_NEAR(drawn.right() - filled.right(), c.outside, 1.5);
        if (c.outside > 0)
            EXPECT_TRUE(near(image.pixelColor(drawn.left() + 2, filled.center().y()), stroke));
        else
            EXPECT_TRUE(colourBounds(image, stroke).isNull());
    }
}

TEST_F(TextRasterPixelsTest, TheShadowFallsTheWayItsOffsetPoints) {
    const struct {
        const char* x;
        const char* y;
        int sign;
    } cases[] = {{"40.0", "60.0", 1}, {"-40.0", "-60.0", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        const QImage image = render(*layer(kBlock, {{"alignment", "center"},
                                                    {"textColor", "#ffffff"},
                                                    {"textShadowColor", "#000000"},
                                                    {"textShadowX", c.x},
                                                    {"textShadowY", c.y}}));
        const QRect block = colourBounds(image, Qt::white);
        // Inside the moved block, 20 and 30 points beyond the glyph's side and centre.
        const QPoint centre = block.center();
        const int side = c.sign > 0 ? block.right() + 20 : block.left() - 20;
        const QColor shadow = image.pixelColor(side, centre.y() + c.sign * 30);
        EXPECT_GT(shadow.alpha(), 200);
        EXPECT_LT(shadow.red(), 20);
        const int away = c.sign > 0 ? block.left() - 20 : block.right() + 20;
        EXPECT_EQ(image.pixelColor(away, centre.y() - c.sign * 30).alpha(), 0);
    }
}

TEST_F(TextRasterPixelsTest, TheNeonGlowLastsOnlyUntilTheFirstFill) {
    const QVariantMap plain{{"textColor", "#00e5ff"}, {"alignment", "center"}};
    QVariantMap neon = plain;
    neon.insert("isNeon", "1");
    // Without a shadow or a stroke the glow is replaced before anything is drawn.
    EXPECT_TRUE(render(*layer(kBlock, plain)) == render(*layer(kBlock, neon)));

    // The first line's stroke is drawn under it: glow well beyond the outline.
    QVariantMap stroked = plain;
    stroked.insert("textStrokeWidth", "-2.0");
    const QImage without = render(*layer(kBlock, stroked));
    stroked.insert("isNeon", "1");
    const QImage with = render(*layer(kBlock, stroked));
    const QRect block = opaqueBounds(without, 1);
    const QPoint beyond(block.right() + 25, block.center().y());
    EXPECT_EQ(without.pixelColor(beyond).alpha(), 0);
    EXPECT_GT(with.pixelColor(beyond).alpha(), 0);
    EXPECT_GT(with.pixelColor(beyond).blue(), with.pixelColor(beyond).red());
}

TEST_F(TextRasterPixelsTest, TheRasterIsWhatAPngRoundTripGives) {
    const QImage image =
        render(*layer(QStringLiteral("Ab\u2588"), {{"textStrokeWidth", "2.0"},
                                                   {"textStrokeColor", "#204060"},
                                                   {"textShadowY", "8.0"},
                                                   {"textShadowColor", "#000000"}}));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    EXPECT_TRUE(QImage::fromData(png, "PNG") == image);
}

TEST_F(TextRasterPixelsTest, GradientImagesRunTopToBottomAndTile) {
    const QColor top("#ff0000"), middle("#00ff00"), bottom("#0000ff");
    const QBrush brush = makeGradientImage(top, middle, bottom, 10, 101);
    ASSERT_EQ(brush.style(), Qt::TexturePattern);
    const QImage image = brush.textureImage();
    EXPECT_EQ(image.size(), QSize(10, 101));
    EXPECT_TRUE(near(image.pixelColor(5, 0), top, 4));
    EXPECT_TRUE(near(image.pixelColor(5, 50), middle, 4));
    EXPECT_TRUE(near(image.pixelColor(5, 100), bottom, 4));
    EXPECT_EQ(image.pixelColor(0, 20), image.pixelColor(9, 20)) << "the same across";
    // No image can be made: the middle colour stands in.
    for (const QSizeF size : {QSizeF(0, 10), QSizeF(10, -1), QSizeF(qInf(), 10)}) {
        const QBrush none = makeGradientImage(top, middle, bottom, size.width(), size.height());
        EXPECT_EQ(none.style(), Qt::SolidPattern);
        EXPECT_EQ(none.color(), middle);
    }
}

}  // namespace
}  // namespace lumvik::testing
