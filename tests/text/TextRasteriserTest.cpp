// TextInfo::textSize and TextInfo::renderTexture: the raster's size, the layer's scale and the
// cutting into segments (all, line, word, char), with real fonts.

#include <gtest/gtest.h>

#include <QImage>
#include <future>

#include "TextFixture.h"
#include "lumvik/text/TextRasteriser.h"

namespace lumvik::testing {
namespace {

using TextRasteriserTest = TextFixture;

// Width of text alone at the raster's size, measured through a layer of its own.
double widthOf(const QString& text) {
    return TextFixture::layer(text)->textSize(textRenderFontSize).width() - textRasterMargin;
}

struct Window {
    double left, right, bottom, top;
};

Window windowOf(const ContentInfoPtr& content) {
    const FilterInfo& record = *content->filterInfo;
    return {record.uvLeft, record.uvRight, record.uvBottom, record.uvTop};
}

TEST_F(TextRasteriserTest, AnEmptyTextIsOneEmptyLine) {
    const struct {
        const char* segType;
        int contents;
    } cases[] = {{"line", 1}, {"char", 0}, {"word", 0}, {"all", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segType);
        const auto text = layer("", {{"segType", c.segType}});
        const QSizeF size = text->textSize(textRenderFontSize);
        EXPECT_EQ(size.width(), 787.5);
        // A line without characters keeps the font's height, so the raster stays usable.
        EXPECT_GT(size.height(), 0);
        const QImage image = render(*text);
        EXPECT_EQ(image.size(), QSize(788, int(std::ceil(size.height()))));
        EXPECT_TRUE(opaqueBounds(image, 1).isNull()) << "an empty text draws nothing";
        EXPECT_EQ(text->contents.size(), c.contents);
    }
}

TEST_F(TextRasteriserTest, ThreeLinesShareTheTallestRowAndSetTheScale) {
    const auto text = layer(
        "a\nbb\nccc",
        {{"segType", "line"},
         {"textLineHeight", "0.05"},
         {"filterGroup", QVariantList{record("TextSimpleFade"),
                                      record("BGColorShowRightFilter", {{"offsetTime", "1.0"}})}}});
    const QSizeF size = text->textSize(textRenderFontSize);
    EXPECT_DOUBLE_EQ(size.width(), 787.5 + widthOf("ccc"));
    EXPECT_DOUBLE_EQ(size.height(), 3 * layer("ccc")->textSize(textRenderFontSize).height());
    // Half the size measures half as wide and high, the margin excepted.
    const QSizeF half = text->textSize(textRenderFontSize / 2);
    EXPECT_NEAR(half.width() - 787.5, (size.width() - 787.5) / 2, 1);
    EXPECT_NEAR(half.height(), size.height() / 2, 1);

    const QString before = text->textureName;
    const QImage image = render(*text);
    EXPECT_EQ(image.size(), QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))));
    EXPECT_DOUBLE_EQ(text->transInfo->scale, 3 * double(0.05f));  // read as a 32-bit value
    EXPECT_EQ(text->transInfo->contentSize, size);
    EXPECT_DOUBLE_EQ(text->transInfo->aspectIn, size.width() / size.height());
    EXPECT_NE(text->textureName, before);

    ASSERT_EQ(text->contents.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ContentInfoPtr& content = text->contents[i];
        EXPECT_EQ(content->fileName, text->textureName);
        const Window w = windowOf(content);
        EXPECT_DOUBLE_EQ(w.left, 0);
        EXPECT_DOUBLE_EQ(w.right, 1);
        EXPECT_DOUBLE_EQ(w.bottom, i / 3.0);
        EXPECT_DOUBLE_EQ(w.top, i / 3.0 + 1 / 3.0);
        EXPECT_DOUBLE_EQ(content->subTransInfo->scale, 1 / 3.0);
        EXPECT_EQ(content->subTransInfo->contentSize, QSizeF(size.width(), size.height() / 3));
    }
    // One background per line, each a second later.
    ASSERT_EQ(text->bgFilters.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text->bgFilters[i]->start, i);

    // A second rasterisation replaces the segments rather than adding to them.
    render(*text);
    EXPECT_EQ(text->contents.size(), 3);
    EXPECT_EQ(text->bgFilters.size(), 3);
}

TEST_F(TextRasteriserTest, WordWindowsTakeTheSpaceThatEndsThemAndCountAcrossLines) {
    const auto text = layer("ab cd\nef", {{"segType", "word"}});
    render(*text);
    const double W = text->transInfo->contentSize.width();
    ASSERT_EQ(indexes(*text), QList<int>({0, 1, 2}));
    const Window first = windowOf(text->contents[0]);
    const Window second = windowOf(text->contents[1]);
    const Window third = windowOf(text->contents[2]);
    EXPECT_DOUBLE_EQ(first.left, 0);
    EXPECT_NEAR((first.right - first.left) * W, widthOf("a") + widthOf("b") + widthOf(" "), 1e-6);
    EXPECT_DOUBLE_EQ(second.left, first.right);
    EXPECT_NEAR((second.right - second.left) * W, widthOf("c") + widthOf("d"), 1e-6);
    EXPECT_DOUBLE_EQ(first.bottom, 0);
    EXPECT_DOUBLE_EQ(first.top, 0.5);
    EXPECT_DOUBLE_EQ(third.left, 0);
    EXPECT_DOUBLE_EQ(third.bottom, 0.5);
    EXPECT_DOUBLE_EQ(third.top, 1);
}

TEST_F(TextRasteriserTest, CharacterIndicesFollowTextLR) {
    const struct {
        const char* textLR;
        QList<int> indexes;
    } cases[] = {
        {"1", {0, 1, 2, 3, 4, 5}},
        // Last to first: a line's last character gets the count so far + 1, its first + c.
        {"0", {4, 3, 2, 1, 6, 5}},
        {"7", {4, 3, 2, 1, 6, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textLR);
        const auto text = layer("abcd\nef", {{"segType", "char"}, {"textLR", c.textLR}});
        render(*text);
        EXPECT_EQ(indexes(*text), c.indexes);
        // Each character's window starts where the one before it ends.
        const double W = text->transInfo->contentSize.width();
        EXPECT_DOUBLE_EQ(windowOf(text->contents[1]).left, windowOf(text->contents[0]).right);
        EXPECT_NEAR((windowOf(text->contents[2]).right - windowOf(text->contents[2]).left) * W,
                    widthOf("c"), 1e-6);
    }
}

TEST_F(TextRasteriserTest, CharactersOfSeveralUnitsStayWhole) {
    // Thumbs up with a skin tone (four UTF-16 units) and e with a combining acute (two).
    const auto text =
        layer(QStringLiteral("a\U0001F44D\U0001F3FDe\u0301\nb"), {{"segType", "char"}});
    render(*text);
    EXPECT_EQ(indexes(*text), QList<int>({0, 1, 2, 3}));
    const double W = text->transInfo->contentSize.width();
    EXPECT_NEAR((windowOf(text->contents[1]).right - windowOf(text->contents[1]).left) * W,
                widthOf(QStringLiteral("\U0001F44D\U0001F3FD")), 1e-6);
}

TEST_F(TextRasteriserTest, AnArabicWordIsCutByLetterWithItsMarks) {
    if (!hasArabicFont) GTEST_SKIP() << "the build's NotoSansArabic-Bold.ttf is missing";
    // Muhammad with its vowel marks: eight UTF-16 units, four letters.
    const QString word = QStringLiteral("\u0645\u064F\u062D\u064E\u0645\u064E\u0651\u062F");
    const auto text = layer(word, {{"segType", "char"}, {"textFont", "NotoSansArabic-Bold.ttf"}});
    const QImage image = render(*text);
    EXPECT_EQ(indexes(*text), QList<int>({0, 1, 2, 3}));
    // Right to left: each letter's window ends where the one before it in reading order starts.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(windowOf(text->contents[i]).right, windowOf(text->contents[i - 1]).left, 1e-9);
    EXPECT_FALSE(opaqueBounds(image).isNull()) << "the word is drawn";
}

TEST_F(TextRasteriserTest, AlignmentPlacesTheLineBetweenThePaddings) {
    // One line: the raster is 787.5 wider than the line, whatever the line's width.
    const struct {
        const char* alignment;
        double left;
    } cases[] = {{"left", 30}, {"center", 30 + (787.5 - 130) / 2}, {"right", 787.5 - 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        const auto text = layer("ab", {{"segType", "line"},
                                       {"alignment", c.alignment},
                                       {"leftPadding", "30"},
                                       {"rightPadding", "100"}});
        const QImage image = render(*text);
        const double W = text->transInfo->contentSize.width();
        ASSERT_EQ(text->contents.size(), 1);
        EXPECT_NEAR(windowOf(text->contents[0]).left * W, c.left, 1e-9);
        // The glyphs lie within the line's advance, give or take their side bearings.
        const QRect drawn = opaqueBounds(image, 128);
        EXPECT_GE(drawn.left(), c.left - 2);
        EXPECT_LE(drawn.right(), c.left + widthOf("ab") + 2);
    }
}

TEST_F(TextRasteriserTest, AllIsOneWindowOffsetByThePaddings) {
    const auto text = layer(
        "ab\ncd",
        {{"segType", "all"},
         {"leftPadding", "40"},
         {"topPadding", "20"},
         {"filterGroup", QVariantList{record("TextSimpleFade"), record("BGColorShowUpFilter")}}});
    render(*text);
    const QSizeF size = text->transInfo->contentSize;
    ASSERT_EQ(text->contents.size(), 1);
    const Window w = windowOf(text->contents[0]);
    EXPECT_DOUBLE_EQ(w.left, 40 / size.width());
    EXPECT_DOUBLE_EQ(w.bottom, 20 / size.height());
    EXPECT_DOUBLE_EQ(w.right - w.left, 1);
    EXPECT_DOUBLE_EQ(text->contents[0]->subTransInfo->scale, 1);
    EXPECT_EQ(text->bgFilters.size(), 1);
}

TEST_F(TextRasteriserTest, AWorkerThreadDrawsTheSameRaster) {
    const QVariantMap style{{"textStrokeWidth", "3.0"},     {"textStrokeColor", "#102030"},
                            {"textShadowX", "4.0"},         {"textShadowY", "6.0"},
                            {"textShadowColor", "#000000"}, {"startColor", "#ff512f"},
                            {"middleColor", "#f09819"},     {"endColor", "#ffe259"}};
    const QImage here = render(*layer("Short\nvideos\nfast", style));
    auto elsewhere = std::async(
        std::launch::async, [&] { return layer("Short\nvideos\nfast", style)->renderTexture(); });
    const std::optional<QImage> there = elsewhere.get();
    ASSERT_TRUE(there.has_value());
    EXPECT_TRUE(*there == here);
}

}  // namespace
}  // namespace lumvik::testing

namespace lumvik::testing {
namespace {

TEST_F(TextRasteriserTest, AnUnchangedLayerKeepsItsRasterAndAnyChangeDrawsAgain) {
    const auto text = layer("Keep\nme", {{"segType", "char"}});
    const std::optional<QImage> first = text->currentTexture();
    ASSERT_TRUE(first);
    const QString name = text->textureName;
    const auto contents = text->contents;

    const std::optional<QImage> again = text->currentTexture();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cacheKey(), first->cacheKey()) << "not drawn again";
    EXPECT_EQ(text->textureName, name);
    EXPECT_EQ(text->contents, contents) << "the segments stay the same objects";

    // A change of what is drawn, and a change of an output the build relies on.
    const std::function<void()> changes[] = {
        [&] { text->textColor = QStringLiteral("#ff0000"); },
        [&] { text->contents.clear(); },
    };
    for (const auto& change : changes) {
        const qint64 before = text->currentTexture()->cacheKey();
        change();
        const std::optional<QImage> redrawn = text->currentTexture();
        ASSERT_TRUE(redrawn);
        EXPECT_NE(redrawn->cacheKey(), before);
        EXPECT_FALSE(text->contents.isEmpty());
    }
    EXPECT_EQ(text->currentTexture()->pixel(0, 0), render(*text).pixel(0, 0));
}

}  // namespace
}  // namespace lumvik::testing

namespace lumvik::testing {
namespace {

// A neon text flickers on in an order drawn at random once: drawing it again, and reading it
// back from its stored form as a reopened project does, keeps that order and the raster's name,
// so an unedited project's stored form does not change; a longer text draws only the new ones.
TEST_F(TextRasteriserTest, ANeonTextKeepsItsStaggersAndNameThroughRedrawsAndItsStoredForm) {
    const auto text =
        layer("Neon", {{"filterGroup", QVariantList{record("TextNeonFilter", {{"offsetTime", "1.0"}})}}});
    int drawn = 0;
    text->neonStagger = [&drawn] { return drawn++ % 5; };
    render(*text);
    const QString name = text->textureName;
    const QList<int> order = indexes(*text);
    ASSERT_EQ(order, (QList<int>{0, 1, 2, 3}));

    text->neonStagger = [] { return 4; };
    text->textColor = QStringLiteral("#00ff00");
    render(*text);
    EXPECT_EQ(indexes(*text), order) << "drawn again";
    EXPECT_EQ(text->textureName, name);

    const auto reopened = TextInfo::initWithDictionary(text->toDictionary());
    reopened->neonStagger = [] { return 4; };
    render(*reopened);
    EXPECT_EQ(indexes(*reopened), order) << "read back from its stored form";
    EXPECT_EQ(reopened->textureName, name);
    EXPECT_EQ(reopened->toDictionary(), text->toDictionary());

    text->text = QStringLiteral("Neon!");
    render(*text);
    EXPECT_EQ(indexes(*text), (QList<int>{0, 1, 2, 3, 4})) << "the new segment's is drawn";
}

}  // namespace
}  // namespace lumvik::testing
