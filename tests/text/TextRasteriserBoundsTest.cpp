// The rasteriser's bounds and scripts: right-to-left windows over the shaped letters, a long
// text drawn within the largest texture, and colour emoji kept in colour, size and place.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "TextFixture.h"
#include "lumvik/text/TextMeasure.h"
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

// A text of many long lines is many canvases tall: made for a canvas, its raster holds no more
// than a few canvases of pixels, and the rows that cannot come into view are neither drawn, held
// nor cut, the segments of the others keeping their numbers.
TEST_F(TextRasteriserBounds, ATextFarTallerThanItsCanvasIsBoundedByTheCanvas) {
    constexpr int kLines = 72, kPerLine = 60;
    QStringList lines;
    for (int i = 0; i < kLines; ++i) lines << QString(kPerLine, QLatin1Char('W'));
    const auto text = layer(lines.join('\n'), {{"segType", "char"}});
    text->rasterCanvas = QSizeF(480, 360);
    const QImage image = render(*text);
    ASSERT_FALSE(image.isNull());
    // (with up to a few rows more, from where the shadows' grid starts)
    EXPECT_LE(double(image.width()) * image.height(), 4 * 480 * 360 * 1.02);
    const TextInfo::RasterRows rows = text->rasterRows;
    EXPECT_NEAR(textRasterScale(*text, text->transInfo->contentSize),
                double(image.height()) / (text->transInfo->contentSize.height() * rows.height),
                1.0 / image.height())
        << "the builder's target takes the raster's factor";

    // The box is 7.2 canvases tall around the canvas's centre: its middle rows only can show.
    const QList<int> numbers = indexes(*text);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_LT(numbers.size(), kLines * kPerLine / 2);
    EXPECT_EQ(numbers.first() % kPerLine, 0) << "a row is cut whole";
    EXPECT_GT(numbers.first(), 0);
    EXPECT_LT(numbers.last(), kLines * kPerLine - 1);
    for (int i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    // The raster holds the middle rows, whole, and they fill it.
    EXPECT_GT(rows.top, 0.1);
    EXPECT_LT(rows.top + rows.height, 0.9);
    EXPECT_NEAR(rows.top + rows.height / 2, 0.5, 0.5 / kLines);
    EXPECT_NEAR(rows.top * kLines, numbers.first() / kPerLine, 0.5);
    EXPECT_NEAR((rows.top + rows.height) * kLines, (numbers.last() + 1) / kPerLine, 0.05);
    const QRect ink = opaqueBounds(image, 64);
    EXPECT_LT(ink.top(), image.height() / 10);
    EXPECT_GT(ink.bottom(), image.height() * 9 / 10);

    // Without a canvas the same text is drawn and cut whole (here in fewer lines, to stay small).
    const auto whole = layer(lines.mid(0, 3).join('\n'), {{"segType", "char"}});
    render(*whole);
    EXPECT_EQ(whole->contents.size(), 3 * kPerLine);
}

// A long text's raster holds only the rows that can come into view, drawn at the factor the
// whole box's raster has, and those rows have exactly the pixels that raster has there, whatever
// fills them: the segments' windows, parts of the whole box, stay where they were.
TEST_F(TextRasteriserBounds, ALongTextsRasterHoldsTheRowsInViewWithTheWholeRastersPixels) {
    QStringList lines;
    for (int i = 0; i < 40; ++i) lines << QStringLiteral("Wavy %1 gyp").arg(i);
    const struct {
        const char* name;
        QVariantMap style;
    } cases[] = {
        {"plain", {}},
        {"gradient", {{"startColor", "#ff0000"}, {"middleColor", "#00ff00"}, {"endColor", "#0000ff"}}},
        {"shadow and stroke",
         {{"textShadowX", "6"}, {"textShadowY", "9"}, {"textStrokeWidth", "4"},
          {"textStrokeColor", "#ff00ff"}}},
        {"glow", {{"isNeon", "1"}, {"textColor", "#20ff80"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap style = c.style;
        style.insert("segType", "char");
        style.insert("textLineHeight", "0.3");
        const auto cropped = layer(lines.join('\n'), style);
        const auto whole = layer(lines.join('\n'), style);
        cropped->rasterCanvas = whole->rasterCanvas = QSizeF(480, 360);
        whole->cropsRaster = false;
        const QImage held = render(*cropped);
        const QImage all = render(*whole);
        ASSERT_FALSE(held.isNull());
        ASSERT_FALSE(all.isNull());
        EXPECT_EQ(whole->rasterRows, TextInfo::RasterRows{});
        const TextInfo::RasterRows rows = cropped->rasterRows;
        EXPECT_LT(rows.height, 0.6) << "the box is 12 canvases tall";
        EXPECT_EQ(held.width(), all.width());
        const int top = int(std::lround(rows.top * all.height()));
        EXPECT_EQ(int(std::lround(rows.height * all.height())), held.height());
        EXPECT_TRUE(held == all.copy(0, top, all.width(), held.height()))
            << "the rows held differ from the whole raster's";
        ASSERT_EQ(cropped->contents.size(), whole->contents.size());
        for (qsizetype i = 0; i < cropped->contents.size(); ++i) {
            const FilterInfo& a = *cropped->contents[i]->filterInfo;
            const FilterInfo& b = *whole->contents[i]->filterInfo;
            EXPECT_EQ(a.uvTop, b.uvTop);
            EXPECT_EQ(a.uvLeft, b.uvLeft);
        }
    }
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

// The runs of columns of image that hold an emoji face's yellow, left to right, and the rows
// that hold the letters' white outside them.
struct Ink {
    QList<QPair<int, int>> faces;  // first and last column
    QRect faceBox, letters;
};

Ink inkOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QList<bool> yellowColumn(image.width(), false);
    Ink ink;
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                if (qAlpha(p) < 128) continue;
                const bool yellow = qRed(p) > 180 && qGreen(p) > 120 && qBlue(p) < 90;
                const bool white = qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
                if (pass == 0 && yellow) {
                    ink.faceBox |= QRect(x, y, 1, 1);
                    yellowColumn[x] = true;
                } else if (pass == 1 && white && !ink.faceBox.contains(x, ink.faceBox.top())) {
                    ink.letters |= QRect(x, y, 1, 1);
                }
            }
        }
    for (int x = 0; x < image.width(); ++x) {
        if (!yellowColumn[x]) continue;
        if (x > 0 && yellowColumn[x - 1])
            ink.faces.last().second = x;
        else
            ink.faces.append({x, x});
    }
    return ink;
}

TEST_F(TextRasteriserBounds, EmojiTakeTheSizeAndPlaceOfTheirCharactersAsQtDrawsThem) {
    if (!hasLatoFont) GTEST_SKIP() << "the build's Lato-Black.ttf is missing";
    const QString words = QStringLiteral("88\U0001F600\U0001F6008");
    // The first text with emoji a process lays out (as each test here runs alone).
    const auto text = layer(words, {{"segType", "all"},
                                    {"textFont", "Lato-Black.ttf"},
                                    {"textColor", "#ffffff"}});
    const QImage raster = render(*text);
    const Ink drawn = inkOf(raster);
    if (drawn.faces.isEmpty())
        GTEST_SKIP() << "no colour emoji font is installed (fonts-noto-color-emoji)";

    // Qt's own drawing of the line at a tenth of the size, as a text view shows it.
    QImage small(400, 80, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter painter(&small);
        painter.setFont(*textraster::makeFont("Lato-Black.ttf", 45));
        painter.setPen(Qt::white);
        painter.drawText(QPointF(5, 60), words);
    }
    const Ink qt = inkOf(small);
    ASSERT_EQ(qt.faces.size(), 2);
    ASSERT_GT(qt.letters.height(), 10);

    ASSERT_EQ(drawn.faces.size(), 2) << "the faces overlap";
    const double k = double(drawn.letters.height()) / qt.letters.height();
    EXPECT_NEAR(k, 10, 1);
    EXPECT_NEAR(drawn.faceBox.height(), qt.faceBox.height() * k, qt.faceBox.height() * k * 0.08);
    EXPECT_NEAR(drawn.faces[1].first - drawn.faces[0].first,
                (qt.faces[1].first - qt.faces[0].first) * k,
                (qt.faces[1].first - qt.faces[0].first) * k * 0.08)
        << "one advance apart";
    EXPECT_LE(drawn.faceBox.bottom(), drawn.letters.bottom() + drawn.letters.height() * 0.25);
}

}  // namespace
}  // namespace lumvik::testing
