/*
 * Checks a layer of the project: its dictionary form, the contents and filters it holds, and what
 * it hands out for drawing at a given time. Reading a dictionary builds the contents, splits the
 * filter records into effects and backgrounds, and makes the current filter record. activeFilters
 * then turns the project time into the layer's own clock, writes progress, opacity and transforms
 * into the shared objects, and returns the contents and backgrounds to draw. Further tests cover
 * gestures, adding and removing contents, and prepareTransform, which sizes the layer's box from
 * its kind before its contents are fitted into it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <vector>

#include "FilterProbe.h"
#include "LumvikLib/BasicFilter.h"
#include "ModelFixture.h"
#include "lumvik/model/MediaInfo.h"

namespace lumvik {
namespace {

using namespace lumvik::testing;

class LayerTest : public testing::ModelFixture {};

TEST_F(LayerTest, LayerFromEmptyDictionaryHasTheDefaults) {
    // The default photo exists here at 64x48, so the size of 20x20 checked below shows that an
    // empty dictionary does not make the layer read its media.
    writeImage(resource("black.jpg"), 64, 48);
    const auto layer = MediaInfo::initWithDictionary({});
    EXPECT_EQ(layer->mediaType, MediaType::overlay);
    EXPECT_EQ(layer->atTime, 0);
    EXPECT_EQ(layer->duration, 5);
    EXPECT_EQ(layer->opacity, 1.0f);
    EXPECT_EQ(layer->layerIndex, 100);
    EXPECT_EQ(layer->maxContent, 1);
    EXPECT_EQ(layer->minContent, 1);
    for (const QString& color :
         {layer->bgColor, layer->startColor, layer->middleColor, layer->endColor})
        EXPECT_EQ(color, "#000000");
    EXPECT_EQ(layer->thumb, "blank.mp4");
    EXPECT_EQ(layer->maskAspectSize, QSizeF(20, 20));
    EXPECT_FALSE(layer->hidden);
    EXPECT_EQ(layer->selContentInfo, nullptr);
    EXPECT_TRUE(layer->bgFilters.isEmpty());
    EXPECT_EQ(layer->transInfo->scale, 1);
    EXPECT_EQ(layer->transInfo->aspectIn, 1);

    ASSERT_EQ(layer->contents.size(), 1);
    EXPECT_EQ(layer->contents[0]->contentType, ContentType::photo);
    EXPECT_EQ(layer->contents[0]->fileName, "black.jpg");
    EXPECT_EQ(layer->contents[0]->mediaAspectSize(), QSizeF(20, 20));  // placeholder: media unread

    ASSERT_EQ(layer->filterGroup.baseArray.size(), 1);
    EXPECT_TRUE(layer->filterGroup.baseBGArray.isEmpty());
    const auto& first = layer->filterGroup.baseArray[0];
    EXPECT_EQ(first->filterName, "NormalFilter");
    // The current record starts as a copy of the group's first one: equal in its saved form, but
    // with a record and a filter of its own. A change to one does not reach the other until
    // setFilter makes them share.
    EXPECT_NE(layer->filterInfo, first);
    EXPECT_NE(layer->filterInfo->filter, first->filter);
    EXPECT_EQ(layer->filterInfo->toDictionary(), first->toDictionary());
}

// There are two different fallbacks. A text that is no known name gives a text layer, while a
// value that is not a text is treated like a missing key and gives an overlay.
TEST_F(LayerTest, KindIsReadByExactCaseName) {
    const struct {
        QVariant value;
        MediaType expected;
    } cases[] = {
        {QStringLiteral("bg"), MediaType::bg},
        {QStringLiteral("overlay"), MediaType::overlay},
        {QStringLiteral("mask"), MediaType::mask},
        {QStringLiteral("margin"), MediaType::margin},
        {QStringLiteral("text"), MediaType::text},
        {QStringLiteral("sticker"), MediaType::sticker},
        {QStringLiteral("music"), MediaType::music},
        {QStringLiteral("Sticker"), MediaType::text},
        {QStringLiteral(""), MediaType::text},
        {QVariant(3), MediaType::overlay},  // not a text: as if missing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const auto layer = MediaInfo::initWithDictionary({{"mediaType", c.value}});
        EXPECT_EQ(layer->mediaType, c.expected);
        // Texts such as "Sticker" and "" read as the text kind and would be written under another
        // name, so the way back is compared only for names that give one of the other kinds.
        if (c.value.typeId() == QMetaType::QString && c.expected != MediaType::text) {
            EXPECT_EQ(layer->toDictionary()["mediaType"], c.value);
        }
    }
}

// Gives each key a value other than its default, so that a key which is not read or not written
// shows up as a difference.
TEST_F(LayerTest, DictionaryFormWritesAllKeysAndReadsThemBack) {
    writeImage(document("photo.png"), 40, 30);
    const Dictionary map = {
        {"mediaType", QStringLiteral("sticker")},
        {"atTime", QStringLiteral("1.5")},
        {"duration", QStringLiteral("2.25")},
        {"maxContent", QStringLiteral("3")},
        {"minContent", QStringLiteral("2")},
        {"bgColor", QStringLiteral("#112233")},
        {"startColor", QStringLiteral("#445566")},
        {"middleColor", QStringLiteral("#778899")},
        {"endColor", QStringLiteral("#aabbcc")},
        {"opacity", QStringLiteral("0.5")},
        {"layerIndex", QStringLiteral("7")},
        {"thumb", QStringLiteral("sticker1.mp4")},
        {"transInfo", QVariantMap{{"posX", QStringLiteral("0.25")}}},
        {"filterGroup",
         QVariantList{record("StickerAnimFilter", {{"start", QStringLiteral("0.5")}}),
                      record("BGColorShowLeftFilter")}},
        {"contents", QVariantList{QVariantMap{{"contentType", QStringLiteral("photo")},
                                              {"fileName", QStringLiteral("photo.png")}}}},
    };
    const auto layer = MediaInfo::initWithDictionary(map);
    EXPECT_EQ(layer->mediaType, MediaType::sticker);
    EXPECT_EQ(layer->atTime, 1.5);
    EXPECT_EQ(layer->duration, 2.25);
    EXPECT_EQ(layer->maxContent, 3);
    EXPECT_EQ(layer->minContent, 2);
    EXPECT_EQ(layer->bgColor, "#112233");
    EXPECT_EQ(layer->startColor, "#445566");
    EXPECT_EQ(layer->middleColor, "#778899");
    EXPECT_EQ(layer->endColor, "#aabbcc");
    EXPECT_EQ(layer->opacity, 0.5f);
    EXPECT_EQ(layer->layerIndex, 7);
    EXPECT_EQ(layer->thumb, "sticker1.mp4");
    EXPECT_EQ(layer->transInfo->posX, 0.25);
    ASSERT_EQ(layer->filterGroup.baseArray.size(), 1);
    ASSERT_EQ(layer->filterGroup.baseBGArray.size(), 1);
    // The current record is taken from the first effect, together with its start of 0.5. The
    // background record goes to the other list and does not compete for this place.
    EXPECT_EQ(layer->filterInfo->filterName, "StickerAnimFilter");
    EXPECT_EQ(layer->filterInfo->start, 0.5);
    ASSERT_EQ(layer->contents.size(), 1);
    // The contents key was given, so the photo's real size has been read from disk and replaces
    // the placeholder.
    EXPECT_EQ(layer->contents[0]->mediaAspectSize(), QSizeF(40, 30));

    const Dictionary written = layer->toDictionary();
    EXPECT_EQ(written.keys(),
              QStringList({"atTime", "bgColor", "contents", "duration", "endColor", "filterGroup",
                           "layerIndex", "maxContent", "mediaType", "middleColor", "minContent",
                           "opacity", "startColor", "thumb", "transInfo"}));
    // The nested values are left out here because the map above names just some of their keys. The
    // comparison of the whole form below covers them.
    for (const char* key :
         {"mediaType", "atTime", "duration", "maxContent", "minContent", "bgColor", "startColor",
          "middleColor", "endColor", "opacity", "layerIndex", "thumb"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(written[key], map[key]);
    }
    // The first written form serves as the reference: reading it and writing it again must change
    // nothing, nested maps included.
    EXPECT_EQ(MediaInfo::initWithDictionary(written)->toDictionary(), written);
}

TEST_F(LayerTest, ContentsKeyGivesTheContentsToRead) {
    writeImage(document("photo.png"), 40, 30);
    const QVariantMap photo{{"contentType", QStringLiteral("photo")},
                            {"fileName", QStringLiteral("photo.png")},
                            {"assetStart", QStringLiteral("2")},
                            {"assetDuration", QStringLiteral("3")}};
    // A missing key or a malformed list gives one default content, but an empty list is respected
    // and gives none. A single entry that is not a map spoils the whole list, so the valid photo
    // next to it is dropped as well.
    const struct {
        const char* title;
        QString kind;
        QVariant contents;  // invalid: key missing
        QStringList names;
        QSizeF firstSize;
    } cases[] = {
        {"missing", "overlay", QVariant(), {"black.jpg"}, {20, 20}},
        {"empty list", "overlay", QVariantList{}, {}, {}},
        {"not a list", "overlay", QStringLiteral("photo.png"), {"black.jpg"}, {20, 20}},
        {"list with a non-map",
         "overlay",
         QVariantList{photo, QStringLiteral("x")},
         {"black.jpg"},
         {20, 20}},
        {"two maps",
         "bg",
         QVariantList{photo, QVariantMap{}},
         {"photo.png", "black.jpg"},
         {40, 30}},
        // A text's segments show its raster, which is drawn later: nothing to read yet.
        {"text", "text", QVariantList{photo}, {"photo.png"}, {20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Dictionary map{{"mediaType", c.kind}};
        // An invalid variant stands for a missing key, so nothing is inserted for it. Storing it
        // would test a present key with an odd value instead.
        if (c.contents.isValid()) map.insert("contents", c.contents);
        const auto layer = MediaInfo::initWithDictionary(map);
        QStringList names;
        for (const auto& content : layer->contents) names << content->fileName;
        EXPECT_EQ(names, c.names);
        // A layer may have no contents at all, so the first one must not be touched in that case.
        if (c.names.isEmpty()) continue;
        EXPECT_EQ(layer->contents[0]->mediaAspectSize(), c.firstSize);
    }
    // A photo's whole file is its stretch, whatever the map said.
    const auto layer = MediaInfo::initWithDictionary({{"contents", QVariantList{photo}}});
    EXPECT_EQ(layer->contents[0]->assetStart, 0);
    EXPECT_EQ(layer->contents[0]->assetDuration, 1);
}

// A layer reads its media right after the dictionary, and the media also sets trim and rotation.
// Values that the dictionary names must win over those of the media, or reopening a project would
// undo the user's trim.
TEST_F(LayerTest, VideoContentKeepsItsStoredTrimAndRotation) {
    const QVariantMap trimmed{{"contentType", QStringLiteral("video")},
                              {"fileName", QStringLiteral("clip.mp4")},
                              {"assetStart", QStringLiteral("2.5")},
                              {"assetDuration", QStringLiteral("3")},
                              {"subTransInfo", QVariantMap{{"rotateZ", QStringLiteral("0.5")},
                                                           {"posX", QStringLiteral("0.25")}}}};
    const QVariantMap bare{{"contentType", QStringLiteral("video")},
                           {"fileName", QStringLiteral("clip.mp4")}};
    const auto layer = MediaInfo::initWithDictionary({{"contents", QVariantList{trimmed, bare}}});
    ASSERT_EQ(layer->contents.size(), 2);
    const auto& kept = layer->contents[0];
    EXPECT_EQ(kept->assetStart, 2.5);
    EXPECT_EQ(kept->assetDuration, 3);
    EXPECT_EQ(kept->subTransInfo->rotateZ, 0.5);
    EXPECT_EQ(kept->subTransInfo->posX, 0.25);

    // Missing keys take what the media says.
    auto reference = ContentInfo::initWithDictionary(bare);
    reference->loadAssetInfo();
    const auto& fromMedia = layer->contents[1];
    EXPECT_EQ(fromMedia->assetStart, reference->assetStart);
    EXPECT_EQ(fromMedia->assetDuration, reference->assetDuration);
    EXPECT_EQ(fromMedia->subTransInfo->rotateZ, reference->subTransInfo->rotateZ);

    // Saving and reloading (or an undo snapshot) keeps the user's trim.
    const auto reloaded = MediaInfo::initWithDictionary(layer->toDictionary());
    EXPECT_EQ(reloaded->contents[0]->assetStart, 2.5);
    EXPECT_EQ(reloaded->contents[0]->assetDuration, 3);
    EXPECT_EQ(reloaded->contents[0]->subTransInfo->rotateZ, 0.5);
}

// Other code relies on a first effect record being present. When the list holds none, a
// NormalFilter is put in, even if there are background records. A list with effects is left as it
// is, in its order.
TEST_F(LayerTest, FilterGroupAlwaysYieldsAFirstRecord) {
    const struct {
        const char* title;
        QVariant group;  // invalid: key missing
        QStringList base;
        int backgrounds;
    } cases[] = {
        {"missing", QVariant(), {"NormalFilter"}, 0},
        {"empty list", QVariantList{}, {"NormalFilter"}, 0},
        {"not a list", QStringLiteral("SimpleFade"), {"NormalFilter"}, 0},
        {"backgrounds only", QVariantList{record("BGColorShowLeftFilter")}, {"NormalFilter"}, 1},
        {"effect and background",
         QVariantList{record("BGColorShowUpFilter"), record("SimpleFade"), record("RainFilter")},
         {"SimpleFade", "RainFilter"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Dictionary map;
        if (c.group.isValid()) map.insert("filterGroup", c.group);
        const auto layer = MediaInfo::initWithDictionary(map);
        QStringList base;
        for (const auto& info : layer->filterGroup.baseArray) base << info->filterName;
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(layer->filterGroup.baseBGArray.size(), c.backgrounds);
        EXPECT_EQ(layer->filterInfo->filterName, c.base.first());
        // After reading, the current record is separate from the group's first one, although both
        // carry the same name.
        EXPECT_NE(layer->filterInfo, layer->filterGroup.baseArray.first());
        EXPECT_NE(layer->filterInfo->filter, nullptr);
    }
}

// Follows the layer's colours into the uniforms of the current filter, once after reading and once
// after a change. The middle colour is the exception: it is kept in the layer and saved, but not
// handed to the filter.
TEST_F(LayerTest, ColoursReachTheCurrentFilterButNotTheMiddleOne) {
    // A filter whose fragment function declares the three colours.
    const auto layer = MediaInfo::initWithDictionary(
        {{"bgColor", QStringLiteral("#ff0000")},
         {"startColor", QStringLiteral("#00ff00")},
         {"middleColor", QStringLiteral("#0000ff")},
         {"endColor", QStringLiteral("#ffffff")},
         {"filterGroup", QVariantList{record("StickerGradientFilter")}}});
    EXPECT_EQ(uniformRgb(layer->filterInfo, "bgColor"), hexRgb("#ff0000"));
    EXPECT_EQ(uniformRgb(layer->filterInfo, "startColor"), hexRgb("#00ff00"));
    EXPECT_EQ(uniformRgb(layer->filterInfo, "endColor"), hexRgb("#ffffff"));
    // The group's own record is a separate object and gets nothing.
    EXPECT_EQ(uniformRgb(layer->filterGroup.baseArray[0], "bgColor"), hexRgb("#000000"));

    // setFilter makes a new record, so the colours are applied again afterwards and checked on the
    // new filter.
    layer->setFilter("StickerGradientFilter");
    layer->applyBgColor("#102030");
    layer->applyGradientColors("#405060", "#708090", "#a0b0c0");
    EXPECT_EQ(layer->bgColor, "#102030");
    EXPECT_EQ(layer->startColor, "#405060");
    EXPECT_EQ(layer->middleColor, "#708090");
    EXPECT_EQ(layer->endColor, "#a0b0c0");
    EXPECT_EQ(uniformRgb(layer->filterInfo, "bgColor"), hexRgb("#102030"));
    EXPECT_EQ(uniformRgb(layer->filterInfo, "startColor"), hexRgb("#405060"));
    EXPECT_EQ(uniformRgb(layer->filterInfo, "endColor"), hexRgb("#a0b0c0"));
    // Goes through the filter's colour uniforms to make sure that the middle colour was not passed
    // on under another name.
    for (const char* name : {"bgColor", "startColor", "endColor", "textColor"})
        EXPECT_NE(uniformRgb(layer->filterInfo, name), hexRgb("#708090")) << name;
    // The middle colour lives on in the dictionary form only.
    EXPECT_EQ(layer->toDictionary()["middleColor"], QStringLiteral("#708090"));
    EXPECT_EQ(MediaInfo::initWithDictionary(layer->toDictionary())->middleColor, "#708090");

    // A record whose name makes no filter takes the colours without drawing anything.
    layer->setFilter("NoSuchFilter");
    // Confirms that the calls below really run with a null filter. They must still store the
    // colours in the layer, and activeFilters must get through without a filter to write to.
    ASSERT_EQ(layer->filterInfo->filter, nullptr);
    layer->applyBgColor("#010203");
    layer->applyGradientColors("#040506", "#070809", "#0a0b0c");
    EXPECT_EQ(layer->bgColor, "#010203");
    EXPECT_EQ(layer->endColor, "#0a0b0c");
    layer->activeFilters(1);
}

// setFilter drops all effects and puts one new record in their place, while the backgrounds stay.
// Unlike after reading, the current record and the group's first one are now the same object.
TEST_F(LayerTest, SetFilterSharesTheRecordWithTheGroup) {
    const auto layer = MediaInfo::initWithDictionary(
        {{"filterGroup", QVariantList{record("SimpleFade"), record("RainFilter"),
                                      record("BGColorShowLeftFilter")}}});
    layer->setFilter("GlitchFilter1");
    ASSERT_EQ(layer->filterGroup.baseArray.size(), 1);
    EXPECT_EQ(layer->filterGroup.baseBGArray.size(), 1);
    EXPECT_EQ(layer->filterInfo, layer->filterGroup.baseArray[0]);
    EXPECT_EQ(layer->filterInfo->filterName, "GlitchFilter1");
    EXPECT_EQ(layer->filterInfo->filter->className(), "GlitchFilter1");
    // A write through the group has to be visible through the current record, which would fail if
    // either held a copy.
    layer->filterGroup.baseArray[0]->start = 2;
    EXPECT_EQ(layer->filterInfo->start, 2);
}

// The layer runs from 2 to 2 + 3 = 5, with the start included and the end not. Stickers and texts
// vanish at 5, while the other kinds listed stay for as long as a content is open. No kind shows
// before the start.
TEST_F(LayerTest, VisibilityEndsOnlyForStickersAndTexts) {
    const struct {
        const char* kind;
        double t;
        bool visible;
    } cases[] = {
        {"sticker", 1.99, false}, {"sticker", 2, true},     {"sticker", 4.99, true},
        {"sticker", 5, false},    {"sticker", 50, false},   {"text", 4.99, true},
        {"text", 5, false},       {"overlay", 1.99, false}, {"overlay", 2, true},
        {"overlay", 5, true},     {"overlay", 50, true},    {"bg", 50, true},
        {"mask", 50, true},       {"margin", 1.99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " at " << c.t);
        const auto layer = MediaInfo::initWithDictionary({{"mediaType", c.kind},
                                                          {"atTime", QStringLiteral("2")},
                                                          {"duration", QStringLiteral("3")}});
        // The content has a window of its own, which would otherwise hide it. 1000 outlasts the
        // latest time tested, 50, so the result depends on the layer alone.
        layer->contents[0]->duration = 1000;
        EXPECT_EQ(!layer->activeFilters(c.t).contents.isEmpty(), c.visible);
        // A hidden layer gives nothing, even at times when it was visible a moment ago.
        layer->hidden = true;
        EXPECT_TRUE(layer->activeFilters(c.t).contents.isEmpty());
    }
}

// Transform and filter share the layer's clock but have their own lengths. At time 1.25 the clock
// is at 0.25, so the transform, lasting 0.5, is halfway, and the filter, lasting 2, is at 0.125.
// At time 9 both are held at 1.
TEST_F(LayerTest, LayerTransformAndFilterFollowTheLayerClock) {
    const auto layer = MediaInfo::initWithDictionary(
        {{"atTime", QStringLiteral("1")},
         {"opacity", QStringLiteral("0.5")},
         {"transInfo", QVariantMap{{"duration", QStringLiteral("0.5")},
                                   {"offsetScale", QStringLiteral("2")},
                                   {"offsetPosX", QStringLiteral("0.4")}}},
         {"filterGroup", QVariantList{record("SimpleFade", {{"duration", QStringLiteral("2")}})}}});
    const TransInfo& t = *layer->transInfo;
    const struct {
        double time;
        double progress;
        float tween;
    } cases[] = {
        {1, 0, 0},
        {1.25, 0.5, 0.125},
        {1.5, 1, 0.25},
        {9, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        layer->activeFilters(c.time);
        EXPECT_EQ(t.resultTrans, t.transformAt(c.progress));
        EXPECT_FLOAT_EQ(uniform(layer->filterInfo, "tween"), c.tween);
        EXPECT_EQ(uniform(layer->filterInfo, "opacity"), 0.5f);
    }
    // Guards the test itself: if the transform were the same at each progress, the comparisons in
    // the loop would prove nothing.
    EXPECT_NE(t.transformAt(0.5), t.transformAt(1));

    // Before the layer starts nothing is written.
    const auto before = t.resultTrans;
    layer->opacity = 0.25;
    layer->activeFilters(0.5);
    EXPECT_EQ(t.resultTrans, before);
    EXPECT_EQ(uniform(layer->filterInfo, "opacity"), 0.5f);
}

// Three clocks are nested here: project time, layer time, which is 1 less, and the time since the
// content's start. At time 2 the first content is at 1 of its 2, so its progress is 0.5. It ends
// at time 3, as the end is not part of the window.
TEST_F(LayerTest, ContentsDrawInsideTheirOwnWindows) {
    const auto layer = MediaInfo::initWithDictionary({{"atTime", QStringLiteral("1")}});
    auto first = layer->contents[0];
    first->start = 0;
    first->duration = 2;
    first->filterInfo = FilterInfo::initWithName("SimpleFade");
    first->filterInfo->duration = 2;
    // Without an offset the content's transform would not change with the progress, and the
    // comparison in the loop would be weaker.
    first->subTransInfo->offsetPosX = 0.6;
    auto second = layer->addContent(ContentType::photo, "b.png");
    second->start = 2;
    second->duration = 3;
    second->filterInfo = FilterInfo::initWithName("SimpleFade");
    // The content's window opens at time 3, but its filter starts 0.5 later. Until then the
    // content is not drawn at all, so times 3 and 3.4 fall into a gap and 3.5 is the first time
    // that shows it.
    second->filterInfo->start = 0.5;
    second->filterInfo->duration = 0;  // a window of no length is complete at once

    const struct {
        double time;
        ContentInfoPtr drawn;
        float tween;
    } cases[] = {
        {1, first, 0},     {2, first, 0.5},   {2.5, first, 0.75},
        {3, nullptr, 0},   {3.4, nullptr, 0}, {3.5, second, 1},
        {5.99, second, 1}, {6, nullptr, 0},   {0.5, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const auto active = layer->activeFilters(c.time);
        if (!c.drawn) {
            EXPECT_TRUE(active.contents.isEmpty());
            continue;
        }
        ASSERT_EQ(active.contents, QList<ContentInfoPtr>{c.drawn});
        EXPECT_FLOAT_EQ(uniform(c.drawn->filterInfo, "tween"), c.tween);
        // The content's transform follows the same progress as its filter, so the tween serves
        // here as the expected progress.
        EXPECT_EQ(c.drawn->subTransInfo->resultTrans, c.drawn->subTransInfo->transformAt(c.tween));
        EXPECT_TRUE(active.backgrounds.isEmpty());
    }
}

// Backgrounds have a start but no end: once begun they are drawn from then on. With start 1 and
// length 2, the slow one is at (2 - 1) / 2 = 0.5 when x is 2, and it stays at 1 from x = 3 on.
TEST_F(LayerTest, BackgroundRecordsDrawFromTheirStartOn) {
    const auto layer = MediaInfo::initWithDictionary({{"atTime", QStringLiteral("1")}});
    auto slow = FilterInfo::initWithName("BGColorShowLeftFilter");
    slow->start = 1;
    slow->duration = 2;
    auto instant = FilterInfo::initWithName("BGColorShowUpFilter");
    instant->start = 3;
    instant->duration = 0;
    // This record has no filter and the default start of 0. It is still timed and returned, so
    // whoever draws the backgrounds has to expect a record with a null filter.
    auto unmade = FilterInfo::initWithName("NoSuchFilter");
    layer->bgFilters = {slow, instant, unmade};

    const struct {
        double x;
        QList<FilterInfoPtr> drawn;
        // -1 means that the record has not started yet and its tween is not checked.
        float slowTween;
    } cases[] = {
        {0.5, {unmade}, -1},
        {2, {slow, unmade}, 0.5},
        {3, {slow, instant, unmade}, 1},
        {40, {slow, instant, unmade}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // The layer starts at 1, so x is the time on the layer's own clock.
        const auto active = layer->activeFilters(1 + c.x);
        EXPECT_EQ(active.backgrounds, c.drawn);
        if (c.slowTween >= 0) {
            EXPECT_FLOAT_EQ(uniform(slow, "tween"), c.slowTween);
        }
    }
    EXPECT_EQ(uniform(instant, "tween"), 1.0f);
}

// Names the transform that a gesture is expected to change, if there is one.
enum class Target { layer, content, none };

// Background and sticker layers move as a whole, whatever the flag says. For overlay, mask and
// margin layers the flag picks the layer, and without it the selected content moves. If nothing is
// selected then, the gesture has no effect.
TEST_F(LayerTest, GesturesMoveTheLayerOrTheSelectedContentByKind) {
    const struct {
        const char* kind;
        bool whole;
        bool selected;
        Target target;
    } cases[] = {
        {"bg", false, true, Target::layer},        {"bg", true, true, Target::layer},
        {"sticker", false, true, Target::layer},   {"sticker", false, false, Target::layer},
        {"overlay", false, true, Target::content}, {"overlay", true, true, Target::layer},
        {"overlay", false, false, Target::none},   {"mask", false, true, Target::content},
        {"mask", true, true, Target::layer},       {"margin", false, true, Target::content},
        {"margin", true, false, Target::layer},    {"margin", false, false, Target::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << (c.whole ? " whole" : " part")
                                          << (c.selected ? " selected" : ""));
        const auto layer = MediaInfo::initWithDictionary({{"mediaType", c.kind}});
        if (c.selected) layer->selContentInfo = layer->contents[0];
        layer->scaleBy(c.whole, 2);
        layer->rotateTo(c.whole, 0.5);
        // Two moves in a row show that they add up: x goes from 0 to 0.1 and then 0.2, while the
        // second call leaves y at -0.2.
        layer->moveBy(c.whole, 0.1, -0.2);
        layer->moveBy(c.whole, 0.1, 0);

        const TransInfo& moved =
            c.target == Target::content ? *layer->contents[0]->subTransInfo : *layer->transInfo;
        const TransInfo& still =
            c.target == Target::content ? *layer->transInfo : *layer->contents[0]->subTransInfo;
        if (c.target != Target::none) {
            EXPECT_EQ(moved.scale, 2);
            EXPECT_EQ(moved.rotateZ, 0.5);
            EXPECT_DOUBLE_EQ(moved.posX, 0.2);
            EXPECT_EQ(moved.posY, -0.2);
        }
        // When no transform should move, both the layer's and the content's are checked for their
        // defaults. Otherwise just the one that was not the target is.
        for (const TransInfo* t : c.target == Target::none
                                      ? std::vector<const TransInfo*>{&moved, &still}
                                      : std::vector<const TransInfo*>{&still}) {
            EXPECT_EQ(t->scale, 1);
            EXPECT_EQ(t->rotateZ, 0);
            EXPECT_EQ(t->posX, 0);
            EXPECT_EQ(t->posY, 0);
        }
    }
}

// addContent appends and setContent replaces the whole list. Neither opens the file: the size
// stays at 20x20 although a.png has 40x30, so a caller who needs the real size must load it
// afterwards.
TEST_F(LayerTest, AddAndSetContentDoNotReadTheMedia) {
    writeImage(document("a.png"), 40, 30);
    const auto layer = MediaInfo::initWithDictionary({});
    const auto original = layer->contents[0];
    const auto added = layer->addContent(ContentType::photo, "a.png");
    EXPECT_EQ(layer->contents, (QList<ContentInfoPtr>{original, added}));
    EXPECT_EQ(added->contentType, ContentType::photo);
    EXPECT_EQ(added->fileName, "a.png");
    EXPECT_EQ(added->mediaAspectSize(), QSizeF(20, 20));
    EXPECT_EQ(added->assetDuration, 1);

    const auto set = layer->setContent(ContentType::video, "clip.mp4");
    EXPECT_EQ(layer->contents, QList<ContentInfoPtr>{set});
    EXPECT_EQ(set->contentType, ContentType::video);
    EXPECT_EQ(set->fileName, "clip.mp4");
}

// Removing the last content empties that same object and keeps it in the list, so the layer still
// has a first content to show. No removal deletes a file.
TEST_F(LayerTest, RemoveContentKeepsTheLastOneAsAnEmptyPhotoAndEveryFile) {
    writeImage(document("a.png"), 40, 30);
    writeImage(document("b.png"), 40, 30);
    const auto layer = MediaInfo::initWithDictionary({});
    const auto a = layer->setContent(ContentType::video, "a.png");
    const auto b = layer->addContent(ContentType::photo, "b.png");

    // A content that the layer does not hold is ignored, and the list stays as it was.
    layer->removeContent(ContentInfo::init());  // not in the layer
    EXPECT_EQ(layer->contents, (QList<ContentInfoPtr>{a, b}));

    layer->removeContent(a);
    EXPECT_EQ(layer->contents, QList<ContentInfoPtr>{b});
    // The removed record itself is not cleared, so whoever still holds it can find its file name.
    EXPECT_EQ(a->fileName, "a.png");

    // The thumbnail is set first so that its clearing along with the file name can be seen.
    b->thumb = QImage(2, 2, QImage::Format_RGB32);
    layer->removeContent(b);
    EXPECT_EQ(layer->contents, QList<ContentInfoPtr>{b});
    EXPECT_EQ(b->contentType, ContentType::photo);
    EXPECT_EQ(b->fileName, "");
    EXPECT_TRUE(b->thumb.isNull());

    // Undo may bring either back; the history clean-up deletes what nothing names.
    EXPECT_TRUE(QFile::exists(document("a.png")));
    EXPECT_TRUE(QFile::exists(document("b.png")));
}

// The size is taken from the first record that names a mask image, even if other effects stand
// before it. If that image is missing, cannot be read or lies outside the resources, the default
// of 20x20 remains.
TEST_F(LayerTest, MaskAspectSizeComesFromTheFirstMaskImage) {
    writeImage(resource("wide.png"), 300, 150);
    writeImage(resource("square.png"), 64, 64);
    writeFile(resource("broken.png"), "no picture here");
    // A readable picture of 50x10 does exist here, so 20x20 in the last case shows that the name
    // was refused.
    writeImage(root.filePath("outside.png"), 50, 10);
    const struct {
        const char* title;
        QVariantList group;
        QSizeF size;
    } cases[] = {
        {"no mask", {record("SimpleFade")}, {20, 20}},
        {"first mask wins",
         {record("SimpleFade"),
          record("RedMaskFilter", {{"maskFrame", QStringLiteral("wide.png")}}),
          record("RedMaskFilter", {{"maskFrame", QStringLiteral("square.png")}})},
         {300, 150}},
        {"missing image",
         {record("RedMaskFilter", {{"maskFrame", QStringLiteral("gone.png")}})},
         {20, 20}},
        {"unreadable image",
         {record("RedMaskFilter", {{"maskFrame", QStringLiteral("broken.png")}})},
         {20, 20}},
        {"outside the resources",
         {record("RedMaskFilter", {{"maskFrame", QStringLiteral("../outside.png")}})},
         {20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto layer = MediaInfo::initWithDictionary(
            {{"mediaType", QStringLiteral("mask")}, {"filterGroup", c.group}});
        EXPECT_EQ(layer->maskAspectSize, c.size);
    }
}

// The box depends on the kind: backgrounds and stickers take the size of their content, masks that
// of the mask image, and overlays without a readable mask movie 100x100. Other kinds take the
// canvas, and so do backgrounds and stickers without contents.
TEST_F(LayerTest, PrepareTransformSizesTheBoxByKind) {
    writeImage(document("photo.png"), 400, 100);
    writeImage(resource("mask.png"), 300, 150);
    // The file is there but holds no movie, so the overlay has to fall back to 100x100 just as if
    // no movie were named.
    writeFile(resource("mask.mov"), "not a movie");
    const QVariantList photo{QVariantMap{{"contentType", QStringLiteral("photo")},
                                         {"fileName", QStringLiteral("photo.png")}}};
    const struct {
        const char* title;
        Dictionary map;
        QSizeF box;
    } cases[] = {
        {"background", {{"mediaType", QStringLiteral("bg")}, {"contents", photo}}, {400, 100}},
        {"sticker", {{"mediaType", QStringLiteral("sticker")}, {"contents", photo}}, {400, 100}},
        {"background without contents",
         {{"mediaType", QStringLiteral("bg")}, {"contents", QVariantList{}}},
         {1000, 500}},
        {"sticker without contents",
         {{"mediaType", QStringLiteral("sticker")}, {"contents", QVariantList{}}},
         {1000, 500}},
        {"overlay without mask movie", {{"contents", photo}}, {100, 100}},
        {"overlay with unreadable mask movie",
         {{"contents", photo},
          {"filterGroup",
           QVariantList{record("BlackMaskFilter", {{"maskEffect", QStringLiteral("mask.mov")}})}}},
         {100, 100}},
        {"mask",
         {{"mediaType", QStringLiteral("mask")},
          {"contents", photo},
          {"filterGroup",
           QVariantList{record("RedMaskFilter", {{"maskFrame", QStringLiteral("mask.png")}})}}},
         {300, 150}},
        {"mask without image", {{"mediaType", QStringLiteral("mask")}}, {20, 20}},
        {"other kinds take the canvas", {{"mediaType", QStringLiteral("music")}}, {1000, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto layer = MediaInfo::initWithDictionary(c.map);
        layer->prepareTransform(1000, 500);
        const TransInfo& t = *layer->transInfo;
        EXPECT_EQ(t.contentSize, c.box);
        EXPECT_DOUBLE_EQ(t.aspectIn, c.box.width() / c.box.height());
        // The layer is placed on the 1000x500 canvas, so its outer aspect is 2 for each kind,
        // while the inner aspect comes from the box.
        EXPECT_EQ(t.aspectOut, 2);
        EXPECT_EQ(t.destSize, QSizeF(1000, 500));
        for (const auto& content : layer->contents) {
            // Contents are fitted into the layer's box and not into the canvas, so the box has to
            // be known before they are. For the mask this means 300x150.
            EXPECT_EQ(content->subTransInfo->destSize, c.box);
            EXPECT_EQ(content->subTransInfo->contentSize, content->mediaAspectSize());
        }
    }
}

// A margin layer gets its box from its margins. The expected numbers agree with margins counted in
// halves of the canvas: 1000 x (1 - 0.75 / 2) = 625 wide and 500 x (1 - 0.5 / 2) = 375 high.
TEST_F(LayerTest, PrepareTransformPlacesAMarginLayerFromItsMargins) {
    const QVariantMap margins{{"leftMargin", QStringLiteral("0.5")},
                              {"rightMargin", QStringLiteral("0.25")},
                              {"topMargin", QStringLiteral("0")},
                              {"bottomMargin", QStringLiteral("0.5")}};
    const auto layer = MediaInfo::initWithDictionary(
        {{"mediaType", QStringLiteral("margin")}, {"transInfo", margins}});
    layer->prepareTransform(1000, 500);

    // A separate transform goes through the same placement by hand, which gives the scale and
    // position to compare with.
    TransInfo expected;
    expected.fromDictionary(margins);
    expected.placeFromMargins(1000, 500);
    const TransInfo& t = *layer->transInfo;
    EXPECT_EQ(t.contentSize, expected.contentSize);
    // Fixed numbers are checked too, because a mistake in placeFromMargins would change both
    // transforms alike and go unnoticed in the comparisons.
    EXPECT_EQ(t.contentSize, QSizeF(625, 375));
    EXPECT_EQ(t.aspectIn, expected.aspectIn);
    EXPECT_EQ(t.scale, expected.scale);
    EXPECT_EQ(t.posX, expected.posX);
    EXPECT_EQ(t.posY, expected.posY);
    EXPECT_EQ(t.aspectOut, 2);
    EXPECT_EQ(t.destSize, QSizeF(1000, 500));
    // The content is fitted into the box left by the margins, not into the whole canvas.
    EXPECT_EQ(layer->contents[0]->subTransInfo->destSize, QSizeF(625, 375));
}

}  // namespace
}  // namespace lumvik
