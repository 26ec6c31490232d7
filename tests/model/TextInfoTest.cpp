/*
 * Checks text layers: their stored form, line height and gestures, the copying of a style, and the
 * cutting of a text into animated segments. A text keeps its animation records in filterGroup,
 * where baseArray holds those for the letters and baseBGArray those for the backgrounds. For each
 * segment makeSegmentContents turns the first kind into contents, and makeSegmentBackgrounds turns
 * the second into bgFilters. Both copy the records, so segments can have their own start times
 * while the group stays as stored. activeFilters then picks what is drawn at a given time and sets
 * its progress.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "FilterProbe.h"
#include "LumvikLib/BasicFilter.h"
#include "lumvik/model/TextInfo.h"

namespace lumvik {
namespace {

using namespace lumvik::testing;

TEST(TextInfoTest, MapWithoutTextKeysGivesTheTextDefaults) {
    const auto layer = TextInfo::initWithDictionary(
        {{"filterGroup", QVariantList{record("TextSimpleFade"), record("TextWaveFilter")}}});
    EXPECT_EQ(layer->mediaType, MediaType::text);
    EXPECT_EQ(layer->segUnit, SegType::char_);
    EXPECT_EQ(layer->alignment, AlignmentType::left);
    EXPECT_EQ(layer->text, "");
    EXPECT_EQ(layer->textFont, "Arial");
    EXPECT_EQ(layer->textColor, "#ffffff");
    EXPECT_EQ(layer->textStrokeColor, "#ffffff");
    EXPECT_EQ(layer->textShadowColor, "#ffffff");
    EXPECT_EQ(layer->textBGColor, "#f0f0f0");
    EXPECT_EQ(layer->textStrokeWidth, 0);
    EXPECT_EQ(layer->textShadowX, 0);
    EXPECT_EQ(layer->textShadowY, 0);
    EXPECT_EQ(layer->textPattern, "");
    EXPECT_EQ(layer->textLR, 1);
    EXPECT_EQ(layer->isNeon, 0);
    // The default 0.1 at 32-bit precision, widened to double; comparing with a plain 0.1 would
    // fail.
    EXPECT_EQ(layer->textLineHeight, 0.10000000149011612);
    EXPECT_EQ(layer->textureName, "");
    for (double padding :
         {layer->topPadding, layer->bottomPadding, layer->leftPadding, layer->rightPadding})
        EXPECT_EQ(padding, 0);
    // The segments carry the animation records; the assembled text is drawn plainly.
    EXPECT_EQ(layer->filterInfo->filterName, "NormalFilter");
    EXPECT_NE(layer->filterInfo->filter, nullptr);
    // The two records are kept in the group, ready for the segments, although the layer itself is
    // drawn with the plain filter.
    EXPECT_EQ(layer->filterGroup.baseArray.size(), 2);
}

TEST(TextInfoTest, KindIsAlwaysText) {
    for (const QVariant& kind :
         {QVariant(), QVariant(QStringLiteral("sticker")), QVariant(QStringLiteral("overlay")),
          QVariant(QStringLiteral("music"))}) {
        SCOPED_TRACE(kind.toString().toStdString());
        Dictionary map;
        // An invalid QVariant means that the key is left out, which is a different case from an
        // empty value.
        if (kind.isValid()) map.insert("mediaType", kind);
        const auto layer = TextInfo::initWithDictionary(map);
        EXPECT_EQ(layer->mediaType, MediaType::text);
        EXPECT_EQ(layer->toDictionary()["mediaType"], QStringLiteral("text"));
    }
}

TEST(TextInfoTest, SegmentAndAlignmentNamesAreExact) {
    // Each name is tried as a segment unit and as an alignment at once. A name that belongs to one
    // falls back to the default of the other, so "word" gives word and left; a capital letter or
    // an empty name gives both defaults.
    const struct {
        const char* name;
        SegType seg;
        AlignmentType alignment;
    } cases[] = {
        {"line", SegType::line, AlignmentType::left},
        {"word", SegType::word, AlignmentType::left},
        {"all", SegType::all, AlignmentType::left},
        {"char", SegType::char_, AlignmentType::left},
        {"center", SegType::char_, AlignmentType::center},
        {"right", SegType::char_, AlignmentType::right},
        {"left", SegType::char_, AlignmentType::left},
        {"Line", SegType::char_, AlignmentType::left},
        {"Center", SegType::char_, AlignmentType::left},
        {"", SegType::char_, AlignmentType::left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layer = TextInfo::initWithDictionary(
            {{"segType", QString(c.name)}, {"alignment", QString(c.name)}});
        EXPECT_EQ(layer->segUnit, c.seg);
        EXPECT_EQ(layer->alignment, c.alignment);
        // Writing a value and reading it back must give the same value, or saved projects would
        // change their layout.
        EXPECT_EQ(segTypeFromString(toString(c.seg)), c.seg);
        EXPECT_EQ(alignmentTypeFromString(toString(c.alignment)), c.alignment);
    }
    // The enumerator needs its underscore because char is a keyword; the stored name must not have
    // it.
    EXPECT_EQ(toString(SegType::char_), "char");
}

TEST(TextInfoTest, DictionaryFormWritesEveryTextKeyAndReadsItBack) {
    // Values in the writer's own spelling, so that written texts compare equal.
    const Dictionary textKeys = {
        {"segType", QStringLiteral("word")},
        {"alignment", QStringLiteral("center")},
        {"text", QStringLiteral("Hello\nWorld")},
        {"textFont", QStringLiteral("DejaVuSans.ttf")},
        {"textColor", QStringLiteral("#ff0000")},
        {"textBGColor", QStringLiteral("#00ff00")},
        {"textStrokeColor", QStringLiteral("#0000ff")},
        {"textLR", QStringLiteral("0")},
        {"isNeon", QStringLiteral("1")},
        {"textStrokeWidth", QStringLiteral("2.5")},
        {"textShadowColor", QStringLiteral("#123456")},
        {"textShadowX", QStringLiteral("1.5")},
        {"textShadowY", QStringLiteral("-2.0")},
        {"textPattern", QStringLiteral("pattern1.png")},
        {"textLineHeight", QStringLiteral("0.25")},
        {"topPadding", QStringLiteral("10.0")},
        {"leftPadding", QStringLiteral("4.5")},
        {"rightPadding", QStringLiteral("3.0")},
    };
    Dictionary map = textKeys;
    // Given here although the reader ignores it: the value read below is 0, not 7.
    map.insert("bottomPadding", QStringLiteral("7.0"));
    map.insert("atTime", QStringLiteral("1.5"));
    map.insert("contents", QVariantList{});
    const auto layer = TextInfo::initWithDictionary(map);
    EXPECT_EQ(layer->segUnit, SegType::word);
    EXPECT_EQ(layer->alignment, AlignmentType::center);
    EXPECT_EQ(layer->text, "Hello\nWorld");
    EXPECT_EQ(layer->textFont, "DejaVuSans.ttf");
    EXPECT_EQ(layer->textColor, "#ff0000");
    EXPECT_EQ(layer->textBGColor, "#00ff00");
    EXPECT_EQ(layer->textStrokeColor, "#0000ff");
    EXPECT_EQ(layer->textLR, 0);
    EXPECT_EQ(layer->isNeon, 1);
    EXPECT_EQ(layer->textStrokeWidth, 2.5);
    EXPECT_EQ(layer->textShadowColor, "#123456");
    EXPECT_EQ(layer->textShadowX, 1.5);
    EXPECT_EQ(layer->textShadowY, -2);
    EXPECT_EQ(layer->textPattern, "pattern1.png");
    EXPECT_EQ(layer->textLineHeight, 0.25);
    EXPECT_EQ(layer->topPadding, 10);
    EXPECT_EQ(layer->leftPadding, 4.5);
    EXPECT_EQ(layer->rightPadding, 3);
    EXPECT_EQ(layer->bottomPadding, 0);  // not part of the stored form
    EXPECT_EQ(layer->atTime, 1.5);

    const Dictionary written = layer->toDictionary();
    // Compares texts, not numbers, so a change in how numbers are spelled shows up here as well.
    for (auto it = textKeys.cbegin(); it != textKeys.cend(); ++it)
        EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(written.contains("bottomPadding"));
    // 15 keys of the layer and 18 of the text, 33 in all; an additional key would pass the loop
    // above but not this count.
    EXPECT_EQ(written.size(), 15 + textKeys.size());
    EXPECT_EQ(written["atTime"], QStringLiteral("1.5"));
    // Reading the written form and writing it again must change nothing.
    EXPECT_EQ(TextInfo::initWithDictionary(written)->toDictionary(), written);
}

TEST(TextInfoTest, LineHeightScalesTheLayerByItsLines) {
    // The scale is the height times the number of lines, and lines are counted as newlines plus
    // one. Three lines at 0.05 give 0.15, an empty text counts as one line, and a trailing newline
    // opens a second one: 2 x 0.25 = 0.5.
    const struct {
        const char* text;
        double height;
        double scale;
    } cases[] = {
        {"a\nb\nc", 0.05, 0.15},   {"", 0.05, 0.05},   {"one line", 0.05, 0.05},
        {"trailing\n", 0.25, 0.5}, {"\n\n", 0.5, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto layer = TextInfo::initWithDictionary({{"text", QString(c.text)}});
        layer->setLineHeight(c.height);
        EXPECT_EQ(layer->textLineHeight, c.height);
        // The product may differ from the decimal value in its last bits (3 x 0.05 is not exactly
        // 0.15), so a few units of rounding are allowed.
        EXPECT_DOUBLE_EQ(layer->transInfo->scale, c.scale);
    }
}

// A negative or huge line height (hand-edited, or pinched on and on) would turn the layer inside
// out or over the whole canvas: stored, set and pinched values are held within the limits.
TEST(TextInfoTest, LineHeightIsHeldWithinItsLimits) {
    // Below, above and within the limits; a value in range must come through unchanged.
    const struct {
        const char* stored;
        double height;
    } cases[] = {
        {"-5", TextInfo::minLineHeight}, {"0", TextInfo::minLineHeight},
        {"1e30", TextInfo::maxLineHeight}, {"0.5", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto layer = TextInfo::initWithDictionary(
            {{"text", QStringLiteral("a\nb")}, {"textLineHeight", QString(c.stored)}});
        EXPECT_EQ(layer->textLineHeight, c.height);
        // The reader limits the stored height; the scale is checked after setting that height
        // again, and the two lines make it twice the height.
        layer->setLineHeight(c.height);
        EXPECT_DOUBLE_EQ(layer->transInfo->scale, 2 * c.height);
    }
    const auto layer = TextInfo::initWithDictionary({{"text", QStringLiteral("a")}});
    layer->setLineHeight(-5);
    EXPECT_EQ(layer->textLineHeight, TextInfo::minLineHeight);
    // A pinch multiplies the line height, so it has to pass through the same limits as a height
    // that is set.
    layer->scaleBy(true, 1e9);
    EXPECT_EQ(layer->textLineHeight, TextInfo::maxLineHeight);
    // The text has one line, so scale and line height are equal.
    EXPECT_EQ(layer->transInfo->scale, TextInfo::maxLineHeight);
}

// A stored text holds no more than the editor takes, and is never cut inside a character.
TEST(TextInfoTest, StoredTextsAreCutToWhatTheEditorTakes) {
    // The length counts UTF-16 units, and the emoji takes two of them. In the last case the text
    // is one unit too long, and a cut exactly at the limit would leave half of a pair, so the
    // whole emoji is dropped and the result is one unit short of the limit.
    const qsizetype most = TextInfo::maxTextLength;
    const QString emoji = QString::fromUtf8("😀");
    const struct {
        QString stored;
        QString read;
    } cases[] = {
        {QString(most, 'a'), QString(most, 'a')},
        {QString(most + 1000, 'a'), QString(most, 'a')},
        {QString(most - 1, 'a') + emoji, QString(most - 1, 'a')},
    };
    for (const auto& c : cases) {
        // The trace shows the length because the text itself would flood the output.
        SCOPED_TRACE(c.stored.size());
        EXPECT_EQ(TextInfo::initWithDictionary({{"text", c.stored}})->text, c.read);
    }
}

TEST(TextInfoTest, GesturesActOnTheWholeText) {
    const auto layer = TextInfo::initWithDictionary({{"text", QStringLiteral("a\nb")}});
    // A selected part must make no difference: false normally aims a gesture at the part, but a
    // text has to move as one.
    layer->selContentInfo = layer->contents[0];
    // Two lines of 0.125 give a scale of 0.25. The pinch by 2 doubles the line height to 0.25, and
    // the scale follows to 0.5.
    layer->setLineHeight(0.125);
    layer->scaleBy(false, 2);
    EXPECT_EQ(layer->textLineHeight, 0.25);
    EXPECT_EQ(layer->transInfo->scale, 0.5);
    layer->rotateTo(false, 0.5);
    layer->moveBy(false, 0.25, -0.5);
    EXPECT_EQ(layer->transInfo->rotateZ, 0.5);
    EXPECT_EQ(layer->transInfo->posX, 0.25);
    EXPECT_EQ(layer->transInfo->posY, -0.5);
    // The part that was selected keeps its neutral values, so the gestures were not applied twice.
    const TransInfo& content = *layer->contents[0]->subTransInfo;
    EXPECT_EQ(content.scale, 1);
    EXPECT_EQ(content.rotateZ, 0);
    EXPECT_EQ(content.posX, 0);
}

TEST(TextInfoTest, CopyStyleTakesAnimationButNotTheText) {
    const auto source = TextInfo::initWithDictionary(
        {{"segType", QStringLiteral("word")},
         {"isNeon", QStringLiteral("1")},
         {"textColor", QStringLiteral("#ff0000")},
         {"filterGroup",
          QVariantList{record("TextNeonFilter", {{"offsetTime", QStringLiteral("0.25")}}),
                       record("BGColorShowUpFilter")}}});
    // Replaces the plain filter and shifts its start, so that the copy can be told apart from a
    // freshly made default.
    source->filterInfo = FilterInfo::initWithName("TextWaveFilter");
    source->filterInfo->start = 0.75;

    const auto target = TextInfo::initWithDictionary(
        {{"text", QStringLiteral("keep me")},
         {"segType", QStringLiteral("line")},
         {"filterGroup", QVariantList{record("TextSimpleFade"), record("TextGlitch18")}}});
    // Stands for backgrounds built from the target's old records; copyStyle has to drop them.
    target->bgFilters = {FilterInfo::initWithName("BGColorShowLeftFilter")};
    target->copyStyle(*source);

    EXPECT_EQ(target->segUnit, SegType::word);
    EXPECT_EQ(target->isNeon, 1);
    EXPECT_EQ(target->text, "keep me");
    // The source is red: the colour is not part of what is copied.
    EXPECT_EQ(target->textColor, "#ffffff");
    EXPECT_EQ(target->filterInfo->toDictionary(), source->filterInfo->toDictionary());
    // Equal in content but a different object, so changing the animation of one text leaves the
    // other alone.
    EXPECT_NE(target->filterInfo, source->filterInfo);
    EXPECT_EQ(target->filterInfo->filter->className(), "TextWaveFilter");
    EXPECT_EQ(target->filterGroup.toDictionaries(), source->filterGroup.toDictionaries());
    // The target's own two records are replaced, not extended. The neon record goes into baseArray
    // and the background record into baseBGArray.
    ASSERT_EQ(target->filterGroup.baseArray.size(), 1);
    ASSERT_EQ(target->filterGroup.baseBGArray.size(), 1);
    EXPECT_NE(target->filterGroup.baseArray[0], source->filterGroup.baseArray[0]);
    EXPECT_TRUE(target->bgFilters.isEmpty());
}

// A text with one fading and one neon record, ready to be cut into segments.
std::shared_ptr<TextInfo> segmentedText() {
    auto layer = TextInfo::initWithDictionary(
        {{"textColor", QStringLiteral("#ff8000")},
         {"opacity", QStringLiteral("0.5")},
         {"contents", QVariantList{}},
         {"filterGroup",
          QVariantList{record("TextSimpleFade", {{"start", QStringLiteral("0.25")},
                                                 {"offsetTime", QStringLiteral("0.125")},
                                                 {"offsetX", QStringLiteral("0.375")},
                                                 {"offsetY", QStringLiteral("-0.5")},
                                                 {"offsetScale", QStringLiteral("2")},
                                                 {"offsetAngleX", QStringLiteral("0.125")},
                                                 {"offsetAngleY", QStringLiteral("0.25")},
                                                 {"offsetAngleZ", QStringLiteral("0.5")}}),
                       record("TextNeonFilter", {{"offsetTime", QStringLiteral("0.25")}}),
                       record("BGColorShowLeftFilter")}}});
    // The segments take this name as their file name, so it must be set before they are made.
    layer->textureName = "2024-05-06-07-08-09.123";
    return layer;
}

TEST(TextInfoTest, SegmentContentsShowTheirWindowOfTheRaster) {
    const auto layer = segmentedText();
    // Fixes the stagger, which otherwise varies from call to call, so that the neon start below
    // can be computed.
    layer->neonStagger = [] { return 3; };
    // Segment 2 with the window x 0.25, y 0, width 0.5 and height 0.5, drawn at scale 0.375. The
    // last four numbers are the content size 200 x 100 and the destination size 800 x 400.
    layer->makeSegmentContents(2, 0.25, 0, 0.5, 0.5, 0.375, 200, 100, 800, 400);

    // One content for the fading record and one for the neon record; the background record yields
    // none here.
    ASSERT_EQ(layer->contents.size(), 2);
    const auto& group = layer->filterGroup.baseArray;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& content = layer->contents[i];
        const auto& info = content->filterInfo;
        EXPECT_EQ(content->contentType, ContentType::photo);
        EXPECT_EQ(content->fileName, layer->textureName);
        EXPECT_EQ(info->filterName, group[i]->filterName);
        // Both the record and its filter are copied, since each segment sets its own window, start
        // and uniforms on them.
        EXPECT_NE(info, group[i]);
        EXPECT_NE(info->filter, group[i]->filter);
        // The window in texture coordinates: x from 0.25 to 0.25 + 0.5 = 0.75, and y from 0 to
        // 0.5, with the larger y as the top.
        EXPECT_EQ(info->uvLeft, 0.25);
        EXPECT_EQ(info->uvRight, 0.75);
        EXPECT_EQ(info->uvTop, 0.5);
        EXPECT_EQ(info->uvBottom, 0);
        EXPECT_EQ(uniformRgb(info, "textColor"), hexRgb("#ff8000"));
        EXPECT_EQ(uniform(info, "opacity"), 0.5f);

        const TransInfo& t = *content->subTransInfo;
        // The position is that of the window's centre. The centre x of 0.5 is the middle, 0, and
        // the centre y of 0.25 is halfway up, 0.5.
        EXPECT_EQ(t.posX, 0);
        EXPECT_EQ(t.posY, 0.5);
        EXPECT_EQ(t.offsetPosX, info->offsetX);
        EXPECT_EQ(t.offsetPosY, info->offsetY);
        EXPECT_EQ(t.scale, 0.375);
        EXPECT_EQ(t.offsetScale, info->offsetScale);
        EXPECT_EQ(t.rotateX, 0);
        EXPECT_EQ(t.rotateY, 0);
        EXPECT_EQ(t.rotateZ, 0);
        EXPECT_EQ(t.offsetRotateX, info->offsetAngleX);
        EXPECT_EQ(t.offsetRotateY, info->offsetAngleY);
        EXPECT_EQ(t.offsetRotateZ, info->offsetAngleZ);
        // Both sizes are twice as wide as they are high, which gives the aspect of 2 checked for
        // each.
        EXPECT_EQ(t.contentSize, QSizeF(200, 100));
        EXPECT_EQ(t.aspectIn, 2);
        EXPECT_EQ(t.destSize, QSizeF(800, 400));
        EXPECT_EQ(t.aspectOut, 2);
    }
    // Repeats some offsets as plain numbers, because the checks in the loop would also pass if
    // both sides were still at their defaults.
    const TransInfo& fading = *layer->contents[0]->subTransInfo;
    EXPECT_EQ(fading.offsetPosX, 0.375);
    EXPECT_EQ(fading.offsetPosY, -0.5);
    EXPECT_EQ(fading.offsetScale, 2);
    EXPECT_EQ(fading.offsetRotateZ, 0.5);
    // The fading record waits by the segment index, the neon one by the stagger.
    EXPECT_EQ(layer->contents[0]->filterInfo->start, 0.25 + 2 * 0.125);
    // The neon record starts at 0 and has an offset of 0.25, so three steps make 0.75; the segment
    // index 2 plays no part.
    EXPECT_EQ(layer->contents[1]->filterInfo->start, 3 * 0.25);
    // The delays go to the copies. Adding them to the group's records would make the delay grow
    // with each segment.
    EXPECT_EQ(group[0]->start, 0.25);
    EXPECT_EQ(group[1]->start, 0);
}

TEST(TextInfoTest, SegmentWindowsMapToPositions) {
    // Windows run from 0 to 1 with y downwards, positions from -1 to 1 with y upwards. So posX =
    // 2(x + w/2) - 1 and posY = 1 - 2(y + h/2): the last window has its centre at 0.875 both ways,
    // which gives 0.75 and -0.75.
    const struct {
        double x, y, w, h;
        double posX, posY;
    } cases[] = {
        {0.25, 0, 0.5, 0.5, 0, 0.5},
        {0, 0, 1, 1, 0, 0},
        {0, 0.5, 0.5, 0.5, -0.5, -0.5},
        {0.75, 0.75, 0.25, 0.25, 0.75, -0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        const auto layer = segmentedText();
        layer->makeSegmentContents(0, c.x, c.y, c.w, c.h, 1, 10, 10, 10, 10);
        const TransInfo& t = *layer->contents[0]->subTransInfo;
        EXPECT_DOUBLE_EQ(t.posX, c.posX);
        EXPECT_DOUBLE_EQ(t.posY, c.posY);
        const auto& info = layer->contents[0]->filterInfo;
        EXPECT_EQ(info->uvLeft, c.x);
        EXPECT_EQ(info->uvRight, c.x + c.w);
        // The vertical window is not turned over like the position: its top is simply y + h.
        EXPECT_EQ(info->uvTop, c.y + c.h);
        EXPECT_EQ(info->uvBottom, c.y);
    }
}

TEST(TextInfoTest, NeonStaggerIsAWholeNumberFromZeroToFour) {
    QSet<int> seen;
    // The real stagger is used here, so many rounds are needed to see it vary.
    for (int round = 0; round < 40; ++round) {
        const auto layer = segmentedText();
        layer->makeSegmentContents(1, 0, 0, 1, 1, 1, 10, 10, 10, 10);
        // The fading record is not staggered: segment 1 waits one offset of 0.125 after its start
        // of 0.25 in all rounds.
        EXPECT_EQ(layer->contents[0]->filterInfo->start, 0.25 + 0.125);
        // Dividing by the record's offset of 0.25 gives the number of steps, and exactly so, since
        // 0.25 is a power of two.
        const double steps = layer->contents[1]->filterInfo->start / 0.25;
        EXPECT_EQ(steps, int(steps));
        EXPECT_GE(steps, 0);
        EXPECT_LE(steps, 4);
        seen.insert(int(steps));
    }
    // A stagger that never changed would pass the range checks above, so at least two different
    // values must turn up.
    EXPECT_GT(seen.size(), 1);
}

TEST(TextInfoTest, SegmentBackgroundsAreDelayedPerLine) {
    auto layer = TextInfo::initWithDictionary(
        {{"textBGColor", QStringLiteral("#336699")},
         {"filterGroup",
          QVariantList{record("TextSimpleFade"),
                       record("BGColorShowLeftFilter", {{"offsetTime", QStringLiteral("0.25")}}),
                       record("BGColorShowUpFilter", {{"start", QStringLiteral("1")},
                                                      {"offsetTime", QStringLiteral("0.5")}})}}});
    // Three lines below one another, each 0.25 high, from x 0.125 with a width of 0.75.
    for (int line = 0; line < 3; ++line)
        layer->makeSegmentBackgrounds(line, 0.125, line * 0.25, 0.75, 0.25);

    const auto& group = layer->filterGroup.baseBGArray;
    // Two background records for each of three lines. The calls add to bgFilters, and the fading
    // record contributes nothing.
    ASSERT_EQ(layer->bgFilters.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const int line = i / 2;
        SCOPED_TRACE(::testing::Message() << "line " << line << " record " << i % 2);
        const auto& info = layer->bgFilters[i];
        const auto& source = group[i % 2];
        EXPECT_EQ(info->filterName, source->filterName);
        EXPECT_NE(info, source);
        EXPECT_NE(info->filter, source->filter);
        // The delay counts lines: the record's own start plus one offset for each line above.
        EXPECT_EQ(info->start, source->start + line * source->offsetTime);
        EXPECT_EQ(uniform(info, "left"), 0.125f);
        // Left plus width, 0.125 + 0.75.
        EXPECT_EQ(uniform(info, "right"), 0.875f);
        EXPECT_EQ(uniform(info, "top"), float(line * 0.25 + 0.25));
        EXPECT_EQ(uniform(info, "bottom"), float(line * 0.25));
        EXPECT_EQ(uniformRgb(info, "bgColor"), hexRgb("#336699"));
    }
    EXPECT_EQ(layer->bgFilters[5]->start, 2);

    const auto plain =
        TextInfo::initWithDictionary({{"filterGroup", QVariantList{record("TextSimpleFade")}}});
    // Without background records the call adds nothing.
    plain->makeSegmentBackgrounds(0, 0, 0, 1, 1);
    EXPECT_TRUE(plain->bgFilters.isEmpty());
}

TEST(TextInfoTest, SegmentsDrawFromTheirRecordStartToTheLayerEnd) {
    auto layer = TextInfo::initWithDictionary(
        {{"atTime", QStringLiteral("1")},
         {"duration", QStringLiteral("4")},
         {"contents", QVariantList{}},
         {"filterGroup",
          QVariantList{record("TextSimpleFade", {{"start", QStringLiteral("0.5")},
                                                 {"offsetTime", QStringLiteral("0.5")},
                                                 {"offsetY", QStringLiteral("-0.5")}}),
                       record("BGColorShowLeftFilter", {{"duration", QStringLiteral("2")}})}}});
    // Two segments side by side. Their record starts at 0.5 with an offset of 0.5, so the first
    // begins at 0.5 and the second at 1.
    layer->makeSegmentContents(0, 0, 0, 0.5, 1, 1, 10, 10, 20, 10);
    layer->makeSegmentContents(1, 0.5, 0, 0.5, 1, 1, 10, 10, 20, 10);
    layer->makeSegmentBackgrounds(0, 0, 0, 1, 1);
    ASSERT_EQ(layer->contents.size(), 2);
    const auto first = layer->contents[0], second = layer->contents[1];
    const auto background = layer->bgFilters[0];

    // Times count from the start of the layer. A segment is not drawn before its start, runs
    // through its animation in one second and then stays at progress 1. At 1.5 the first is done,
    // and the second is at 1.5 - 1 = 0.5.
    const struct {
        double x;
        QList<ContentInfoPtr> drawn;
        QList<double> progress;
        bool backgroundDrawn;
    } cases[] = {
        {0.25, {}, {}, true},
        {0.75, {first}, {0.25}, true},
        {1.5, {first, second}, {1, 0.5}, true},
        {3.99, {first, second}, {1, 1}, true},
        {4, {}, {}, false},  // the layer has ended
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // The layer starts at 1, and activeFilters takes the time of the project.
        const auto active = layer->activeFilters(1 + c.x);
        ASSERT_EQ(active.contents, c.drawn);
        for (int i = 0; i < c.drawn.size(); ++i) {
            const TransInfo& t = *c.drawn[i]->subTransInfo;
            // Choosing the segments also updates them: the transform and the tween uniform must
            // both be at the progress expected for this time.
            EXPECT_EQ(t.resultTrans, t.transformAt(c.progress[i]));
            EXPECT_FLOAT_EQ(uniform(c.drawn[i]->filterInfo, "tween"), float(c.progress[i]));
        }
        EXPECT_EQ(active.backgrounds,
                  c.backgroundDrawn ? QList<FilterInfoPtr>{background} : QList<FilterInfoPtr>{});
    }
    // The background's animation lasts two seconds and was over long before the last time at which
    // it was drawn, so its progress is held at 1 and does not grow further.
    EXPECT_FLOAT_EQ(uniform(background, "tween"), 1);
}

}  // namespace
}  // namespace lumvik
