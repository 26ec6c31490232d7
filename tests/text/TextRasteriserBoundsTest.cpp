// The rasteriser's bounds and scripts: right-to-left windows over the shaped letters, a long
// text drawn within the largest texture, and colour emoji kept in colour.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>

#include "TextFixture.h"
#include "lumvik/text/TextRasteriser.h"

namespace lumvik::testing {
namespace {

using TextRasteriserBounds = TextFixture;

struct Window {
    double left, right;
};

Window windowOf(const ContentInfoPtr& content) {
    return {content->filterInfo->uvLeft, content->filterInfo->uvRight};
}

// The columns of image (fractions of its width) that hold a drawn pixel.
QPair<double, double> inkColumns(const QImage& image) {
    const QRect bounds = TextFixture::opaqueBounds(image, 64);
    return {double(bounds.left()) / image.width(), double(bounds.right() + 1) / image.width()};
}

TEST_F(TextRasteriserBounds, ArabicCharacterWindowsRunRightToLeftOverTheirLetters) {
    if (!hasArabicFont) GTEST_SKIP() << "the build's NotoSansArabic-Bold.ttf is missing";
    const QString word = QStringLiteral("\u0627\u0643\u062A\u0628");  // four joined letters
    const auto text = layer(word, {{"segType", "char"}, {"textFont", "NotoSansArabic-Bold.ttf"}});
    const QImage image = render(*text);
    ASSERT_EQ(indexes(*text), QList<int>({0, 1, 2, 3})) << "numbered in reading order";
    for (int i = 1; i < 4; ++i) {
        const Window before = windowOf(text->contents[i - 1]);
        const Window now = windowOf(text->contents[i]);
        EXPECT_LT(now.left, before.left) << "the next letter in reading order lies to the left";
        EXPECT_NEAR(now.right, before.left, 1e-9) << "letters touch";
    }
    // Together the windows cover the drawn word, and stay on it.
    const auto [inkLeft, inkRight] = inkColumns(image);
    const double left = windowOf(text->contents[3]).left;
    const double right = windowOf(text->contents[0]).right;
    EXPECT_LE(left, inkLeft + 0.01);
    EXPECT_GE(right, inkRight - 0.01);
    EXPECT_LT(right - left, (inkRight - inkLeft) * 1.3);
}

TEST_F(TextRasteriserBounds, ArabicWordWindowsTakeTheirSpaceAndGoRightToLeft) {
    if (!hasArabicFont) GTEST_SKIP() << "the build's NotoSansArabic-Bold.ttf is missing";
    const QString words = QStringLiteral("\u0627\u0643\u062A\u0628 \u0647\u0646\u0627");
    const auto text = layer(words, {{"segType", "word"}, {"textFont", "NotoSansArabic-Bold.ttf"}});
    const QImage image = render(*text);
    ASSERT_EQ(text->contents.size(), 2);
    const Window first = windowOf(text->contents[0]);
    const Window second = windowOf(text->contents[1]);
    EXPECT_GT(first.left, second.left) << "the first word is on the right";
    EXPECT_NEAR(second.right, first.left, 1e-9) << "the first word's window takes its space";
    const auto [inkLeft, inkRight] = inkColumns(image);
    EXPECT_LE(second.left, inkLeft + 0.01);
    EXPECT_GE(first.right, inkRight - 0.01);
}

TEST_F(TextRasteriserBounds, ALongTextIsDrawnWithinTheLargestTexture) {
    const QString line(1600, QLatin1Char('W'));
    const auto text = layer(
        line,
        {{"segType", "all"}, {"textStrokeWidth", "3"}, {"textShadowX", "5"}, {"textShadowY", "5"}});
    const QImage image = render(*text);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), 16384);
    EXPECT_LE(image.height(), 16384);
    const QSizeF size = text->transInfo->contentSize;
    EXPECT_GT(size.width(), image.width()) << "the layer keeps its full size in points";
    EXPECT_NEAR(double(image.width()) / size.width(), double(image.height()) / size.height(),
                1.0 / image.height())
        << "shrunk by one factor";
    const auto [inkLeft, inkRight] = inkColumns(image);
    EXPECT_GT(inkRight - inkLeft, 0.5) << "the whole line is drawn, shrunk";
}

TEST_F(TextRasteriserBounds, ColourEmojiKeepTheirColours) {
    // The test's DejaVu Sans has plain outlines of some emoji: the Arabic font has none.
    if (!hasArabicFont) GTEST_SKIP() << "the build's NotoSansArabic-Bold.ttf is missing";
    const auto text = layer(QStringLiteral("A\U0001F600"), {{"segType", "all"},
                                                            {"textFont", "NotoSansArabic-Bold.ttf"},
                                                            {"textColor", "#ffffff"},
                                                            {"textStrokeWidth", "4"},
                                                            {"textStrokeColor", "#0000ff"}});
    const QImage image = render(*text).convertToFormat(QImage::Format_ARGB32);
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // The grinning face's yellow: neither the white fill nor the blue outline.
            if (qAlpha(p) > 200 && qRed(p) > 180 && qGreen(p) > 120 && qBlue(p) < 90) ++coloured;
        }
    }
    if (coloured == 0 && QFontDatabase::families().filter("Emoji").isEmpty())
        GTEST_SKIP() << "no colour emoji font is installed (fonts-noto-color-emoji)";
    EXPECT_GT(coloured, 100);
}

}  // namespace
}  // namespace lumvik::testing
