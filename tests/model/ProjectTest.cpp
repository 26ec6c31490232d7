/*
 * Checks the project as a whole: reading and writing its dictionary form, laying out times,
 * stacking and hit-testing layers, and adding, replacing or removing layers and their files. Most
 * tests describe a project as nested dictionaries, built with the small helpers below, and let
 * initWithDictionary sort the layers into backgrounds, overlays, texts and music. Overlays and
 * texts also share layerList, which holds the stacking order from bottom to top and must agree
 * with each layer's layerIndex. Tests that delete files write real ones into the fixture's folders
 * and look at what is left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ModelFixture.h"
#include "lumvik/model/Project.h"

using namespace lumvik;
using lumvik::testing::ModelFixture;

namespace {

class ProjectTest : public ModelFixture {};

// Builds the stored form of one layer. The extras are inserted after the kind, so an extra entry
// named "mediaType" would replace it.
Dictionary layerForm(const QString& kind,
                     std::initializer_list<std::pair<QString, QVariant>> extra = {}) {
    Dictionary form{{"mediaType", kind}};
    for (const auto& [key, value] : extra) form.insert(key, value);
    return form;
}

// Builds a "contents" list with one entry for each name. The entries are all typed as photos,
// whatever the file extension, and the files need not exist.
DictionaryList contents(std::initializer_list<QString> names) {
    DictionaryList list;
    for (const QString& name : names)
        list.append(QVariantMap{{"contentType", "photo"}, {"fileName", name}});
    return list;
}

// Collects one time per content in list order: the starts when the flag is true, the durations
// when it is false.
QList<double> times(const BaseInfo& layer, bool starts) {
    QList<double> out;
    for (const auto& c : layer.contents) out << (starts ? c->start : c->duration);
    return out;
}

}  // namespace

TEST_F(ProjectTest, EmptyDictionaryGivesDefaults) {
    auto project = Project::initWithDictionary({});
    EXPECT_TRUE(project->bgArray.isEmpty());
    EXPECT_TRUE(project->overlayArray.isEmpty());
    EXPECT_TRUE(project->textArray.isEmpty());
    EXPECT_TRUE(project->musicArray.isEmpty());
    EXPECT_EQ(project->ratioIndex, 0);
    // A dictionary without the key reads as "blank.mp4", whereas a project made by init() below
    // has an empty name. The two ways of making a project differ here.
    EXPECT_EQ(project->thumbVideo, "blank.mp4");
    EXPECT_EQ(project->thumbImage, "");
    EXPECT_EQ(project->createTime, "");
    // Reading already records the state, so the first edit has something to undo to.
    EXPECT_EQ(project->projectHistory.size(), 1);
    EXPECT_EQ(project->historyIndex, 0);

    auto fresh = Project::init();
    EXPECT_EQ(fresh->projectHistory, QList<Dictionary>{fresh->toDictionary()});
    EXPECT_EQ(fresh->thumbVideo, "");
}

TEST_F(ProjectTest, ReaderSortsLayersIntoTheirLists) {
    const Dictionary form = {
        {"bgArray", DictionaryList{layerForm("bg"), layerForm("sticker")}},
        {"mediaArray", DictionaryList{layerForm("overlay"), layerForm("bg"), layerForm("mask")}},
        {"textArray", DictionaryList{layerForm("sticker", {{"text", "hi"}})}},
        {"musicArray", DictionaryList{layerForm("overlay", {{"contentFile", "song.m4a"}})}},
        {"ratioIndex", "2"},
        {"thumbVideo", 5},  // not text: the default
        {"unknown", "ignored"},
    };
    auto project = Project::initWithDictionary(form);
    // Two layers come from "bgArray" and the "bg" found in "mediaArray" is moved over behind them.
    ASSERT_EQ(project->bgArray.size(), 3);
    EXPECT_EQ(project->bgArray[1]->mediaType, MediaType::sticker);  // "bgArray" takes any kind
    EXPECT_EQ(project->bgArray[2]->mediaType, MediaType::bg);       // from "mediaArray", after
    // What stays of "mediaArray" is the overlay and the mask, in their stored order.
    ASSERT_EQ(project->overlayArray.size(), 2);
    EXPECT_EQ(project->overlayArray[1]->mediaType, MediaType::mask);
    ASSERT_EQ(project->textArray.size(), 1);
    // The text and music lists force their own kind: a stored sticker becomes a text here, and the
    // overlay below becomes music.
    EXPECT_EQ(project->textArray[0]->mediaType, MediaType::text);
    ASSERT_EQ(project->musicArray.size(), 1);
    EXPECT_EQ(project->musicArray[0]->mediaType, MediaType::music);
    EXPECT_EQ(project->musicArray[0]->contentFile, "song.m4a");
    EXPECT_EQ(project->ratioIndex, 2);
    EXPECT_EQ(project->thumbVideo, "blank.mp4");
    // Two overlays and one text; backgrounds and music do not take part in the stacking.
    EXPECT_EQ(project->layerList.size(), 3);

    // Lists of the wrong shape count as missing.
    auto odd = Project::initWithDictionary(
        {{"bgArray", DictionaryList{layerForm("bg"), "x"}}, {"textArray", "x"}});
    // One entry that is not a dictionary discards the whole list, including the valid "bg" beside
    // it.
    EXPECT_TRUE(odd->bgArray.isEmpty());
    EXPECT_TRUE(odd->textArray.isEmpty());
}

TEST_F(ProjectTest, CopyThroughDictionarySharesNothing) {
    const Dictionary form = {
        {"bgArray", DictionaryList{layerForm(
                        "bg", {{"duration", "12.34"}, {"contents", contents({"a.jpg"})}})}},
        {"mediaArray", DictionaryList{layerForm("sticker", {{"opacity", "0.1"}})}},
        {"textArray", DictionaryList{layerForm("text", {{"text", "Hello\nworld"}})}},
        {"musicArray", DictionaryList{layerForm("music", {{"volume", "0.5"}})}},
        {"ratioIndex", "1"},
        {"createTime", "2026-12-14"},
    };
    auto source = Project::initWithDictionary(form);
    auto copy = Project::initWithDictionary(source->toDictionary());
    // Equal forms show that nothing was lost; the pointer checks below show that nothing is
    // shared, so an edit to the copy cannot reach the source.
    EXPECT_EQ(copy->toDictionary(), source->toDictionary());
    // Stored numbers pass through 32-bit precision: this is 12.34 as a float, widened to double.
    EXPECT_EQ(copy->bgArray[0]->duration, 12.340000152587890625);
    EXPECT_NE(copy->bgArray[0], source->bgArray[0]);
    EXPECT_NE(copy->bgArray[0]->contents[0], source->bgArray[0]->contents[0]);
    EXPECT_NE(copy->bgArray[0]->transInfo, source->bgArray[0]->transInfo);
    EXPECT_NE(copy->overlayArray[0]->filterInfo->filter,
              source->overlayArray[0]->filterInfo->filter);
    EXPECT_EQ(copy->projectHistory.size(), 1);
}

TEST_F(ProjectTest, LayoutTimes) {
    auto project = Project::initWithDictionary({
        {"bgArray",
         DictionaryList{
             layerForm("bg", {{"duration", "6"}, {"contents", contents({"a", "b", "c"})}}),
             layerForm("bg", {{"duration", "3"},
                              {"contents", contents({"a", "b", "c"})},
                              {"filterGroup",
                               DictionaryList{QVariantMap{{"filter", "RedGreenMaskFilter"}}}}}),
             layerForm("bg", {{"duration", "4"}, {"contents", DictionaryList{}}}),
         }},
        {"mediaArray",
         DictionaryList{layerForm(
             "overlay", {{"atTime", "7"}, {"duration", "2"}, {"contents", contents({"a", "b"})}})}},
    });
    project->layoutTimes();
    const auto& bg = project->bgArray;
    // Backgrounds play one after another: 0, then 0 + 6 = 6, then 6 + 3 = 9.
    EXPECT_EQ((QList<double>{bg[0]->atTime, bg[1]->atTime, bg[2]->atTime}),
              (QList<double>{0, 6, 9}));
    // The six seconds are split evenly among three contents, which gives 2 seconds each, starting
    // at 0, 2 and 4.
    EXPECT_EQ(times(*bg[0], true), (QList<double>{0, 2, 4}));
    EXPECT_EQ(times(*bg[0], false), (QList<double>{2, 2, 2}));
    // With the mask filter the contents are needed together, so they all start at 0 and last the
    // full 3 seconds instead of 1 second each.
    EXPECT_EQ(times(*bg[1], true), (QList<double>{0, 0, 0}));
    EXPECT_EQ(times(*bg[1], false), (QList<double>{3, 3, 3}));
    // An explicitly empty list stays empty and must not lead to a division by its size; the layer
    // keeps its duration.
    EXPECT_TRUE(bg[2]->contents.isEmpty());
    EXPECT_EQ(bg[2]->duration, 4);
    const auto& overlay = project->overlayArray[0];
    // Overlays are placed freely, so their stored start is kept.
    EXPECT_EQ(overlay->atTime, 7);
    // Content starts count from the start of the layer, not of the project: 0 and 1, not 7 and 8.
    EXPECT_EQ(times(*overlay, true), (QList<double>{0, 1}));
}

TEST_F(ProjectTest, StoredNonNumbersReadAsZeroSoLaterTimesStayFinite) {
    // These words can be parsed as floating-point values, so a reader that checks only whether
    // parsing succeeded would let them in.
    for (const char* word : {"nan", "inf", "-inf"}) {
        auto project = Project::initWithDictionary(
            {{"bgArray", DictionaryList{layerForm("bg", {{"duration", word}}),
                                        layerForm("bg", {{"duration", "3"}})}}});
        project->layoutTimes();
        EXPECT_EQ(project->bgArray[0]->duration, 0) << word;
        // The second background starts where the first ends. With an infinite or undefined
        // duration this sum would spoil the start of the layers after it; with zero it is 0.
        EXPECT_EQ(project->bgArray[1]->atTime, 0) << word;
        const Dictionary written = project->toDictionary();
        EXPECT_EQ(written["bgArray"].toList()[0].toMap()["duration"], "0.0") << word;
    }
}

TEST_F(ProjectTest, StackingOrder) {
    // The "thumb" values serve as labels, so that the order can be read off as letters. Overlays
    // are visited before texts, which is why A comes before T although both have index 100.
    auto project = Project::initWithDictionary({
        {"mediaArray", DictionaryList{layerForm("overlay", {{"layerIndex", "100"}, {"thumb", "A"}}),
                                      layerForm("overlay", {{"layerIndex", "5"}, {"thumb", "B"}}),
                                      layerForm("sticker", {{"layerIndex", "5"}, {"thumb", "C"}}),
                                      layerForm("sticker", {{"layerIndex", "2"}, {"thumb", "D"}})}},
        {"textArray", DictionaryList{layerForm("text", {{"layerIndex", "100"}, {"thumb", "T"}})}},
    });
    QStringList order;
    for (const auto& layer : project->layerList) order << layer->thumb;
    // Below 91: sorted, equal indices in visit order; 91 and up: appended in visit order.
    EXPECT_EQ(order, QStringList({"D", "B", "C", "A", "T"}));
    // Building the list renumbers the layers to their positions, so the stored 2, 5, 5, 100 and
    // 100 become 0 to 4.
    for (qsizetype i = 0; i < project->layerList.size(); ++i)
        EXPECT_EQ(project->layerList[i]->layerIndex, i);

    // Takes the top layer T to the bottom; the others move up by one and keep their order.
    project->moveLayer(4, 0);
    order.clear();
    for (const auto& layer : project->layerList) order << layer->thumb;
    EXPECT_EQ(order, QStringList({"T", "D", "B", "C", "A"}));
    // The move has to renumber the layers as well as reorder the list, or the next rebuild would
    // undo it.
    EXPECT_EQ(project->textArray[0]->layerIndex, 0);
    project->moveLayer(9, 0);  // out of range: nothing moves
    EXPECT_EQ(project->layerList[0], project->textArray[0]);
}

TEST_F(ProjectTest, HitTest) {
    // The quarter turn is stored with six digits as 1.5708, slightly more than the exact angle.
    // The points tested lie far enough from the box edges for this not to matter.
    auto project = Project::initWithDictionary({
        {"bgArray",
         DictionaryList{
             layerForm("bg", {{"duration", "10"}, {"transInfo", QVariantMap{{"aspectIn", "1"}}}})}},
        {"mediaArray",
         DictionaryList{layerForm(
             "overlay", {{"atTime", "0"},
                         {"duration", "4"},
                         {"transInfo", QVariantMap{{"scale", "0.25"},
                                                   {"aspectIn", "2"},
                                                   {"rotateZ", QString::number(M_PI / 2)}}}})}},
        {"textArray",
         DictionaryList{
             layerForm("text", {{"atTime", "1"},
                                {"duration", "2"},
                                {"transInfo", QVariantMap{{"scale", "0.1"}, {"aspectIn", "1"}}}})}},
    });
    const auto bg = project->bgArray[0];
    const auto overlay = project->overlayArray[0];
    const auto text = project->textArray[0];
    struct Case {
        double x, y, t;
        BaseInfoPtr expected;
    };
    // Canvas 1000 x 1000: the overlay box is 500 wide and 250 tall, turned a quarter: it covers
    // x 375..625 and y 250..750 on screen.
    const Case cases[] = {
        {500, 500, 2, text},                                 // text on top of the overlay
        {500, 500, 3, text},                                 // end of the text's span still hits
        {500, 500, 3.5, overlay}, {500, 300, 3.5, overlay},  // inside the turned box, outside the
                                                             // upright one
        {300, 500, 3.5, bg},                                 // inside the upright box only
        {500, 500, 10, bg},       {500, 500, 10.5, nullptr}, {-5, 500, 1, nullptr},
    };
    // The last background row shows that the end of its span at 10 still counts while 10.5 does
    // not, and that a point left of the canvas finds nothing even though a background is showing.
    for (const Case& c : cases)
        EXPECT_EQ(project->hitTest(1000, 1000, c.x, c.y, c.t), c.expected)
            << c.x << "," << c.y << " at " << c.t;
}

TEST_F(ProjectTest, ReplaceMediaCopiesBackgroundsAndMasksUnderneath) {
    auto templ = Project::initWithDictionary({
        {"bgArray", DictionaryList{layerForm("bg")}},
        {"mediaArray", DictionaryList{layerForm("mask"), layerForm("overlay"), layerForm("bg")}},
    });
    auto project = Project::initWithDictionary({
        {"bgArray", DictionaryList{layerForm("bg"), layerForm("bg")}},
        {"textArray", DictionaryList{layerForm("text")}},
        {"ratioIndex", "3"},
    });
    // The project's media are replaced, not added to: its own two backgrounds go and the
    // template's layers come in as copies.
    project->replaceMedia(*templ);
    // Two backgrounds and one mask of the template; the project's own two would have made five.
    ASSERT_EQ(project->bgArray.size(), 3);
    // The template read its "bg" overlay into its backgrounds; its mask comes after them.
    EXPECT_EQ(project->bgArray[2]->mediaType, MediaType::mask);
    EXPECT_EQ(project->overlayArray.size(), 1);
    EXPECT_NE(project->bgArray[0], templ->bgArray[0]);
    // Texts and the ratio belong to the project and are left as they were.
    EXPECT_EQ(project->textArray.size(), 1);
    EXPECT_EQ(project->ratioIndex, 3);
    // The list was rebuilt from the one copied overlay and the one text that stayed; the mask left
    // the stacking when it joined the backgrounds.
    EXPECT_EQ(project->layerList.size(), 2);
}

TEST_F(ProjectTest, AppendBackgroundStartsWhereTheLastEnds) {
    // A real picture is needed because the aspect size checked below is read from it.
    writeImage(document("photo.png"), 40, 30);
    auto project = Project::initWithDictionary(
        {{"bgArray", DictionaryList{layerForm("bg", {{"duration", "5"}}),
                                    layerForm("bg", {{"duration", "3"}})}}});
    project->appendBackground(ContentType::photo, "photo.png");
    // A reference into the list: the next append may move the elements, so it must not be used
    // after that. The last check therefore calls last() again.
    const auto& added = project->bgArray.last();
    EXPECT_EQ(added->mediaType, MediaType::bg);
    // The sum of the durations before it, 5 + 3.
    EXPECT_EQ(added->atTime, 8);
    // A photo has no length of its own and gets 10 seconds.
    EXPECT_EQ(added->duration, 10);
    ASSERT_EQ(added->contents.size(), 1);
    EXPECT_EQ(added->contents[0]->fileName, "photo.png");
    EXPECT_EQ(added->contents[0]->mediaAspectSize(), QSizeF(40, 30));

    // A video that cannot be read is shorter than a second: it keeps 10 seconds.
    project->appendBackground(ContentType::video, "missing.mp4");
    EXPECT_EQ(project->bgArray.last()->duration, 10);
}

TEST_F(ProjectTest, DuplicateTextAndAddMusic) {
    auto project =
        Project::initWithDictionary({{"mediaArray", DictionaryList{layerForm("overlay")}}});
    // The source is not part of the project; the copy alone is added to it.
    auto source = TextInfo::initWithDictionary({{"text", "abc"}});
    auto copy = project->duplicateText(*source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->text, "abc");
    // The copy lands on top of the stack, above the overlay read from the dictionary.
    EXPECT_EQ(project->layerList.last(), copy);

    // No such file was written, which shows that a track is added even when its sound cannot be
    // found. The title falls back to the file name.
    auto music = project->addMusic("2026-12-14-01-02-03.000.m4a");
    EXPECT_EQ(music->mediaType, MediaType::music);
    EXPECT_EQ(music->contentFile, "2026-12-14-01-02-03.000.m4a");
    EXPECT_EQ(music->title, music->contentFile);
    EXPECT_EQ(project->musicArray.last(), music);
}

TEST_F(ProjectTest, RemoveLayerFindsItInAnyList) {
    auto project = Project::initWithDictionary({
        {"mediaArray",
         DictionaryList{layerForm("mask"),
                        layerForm("overlay", {{"contents", contents({"keep.png"})}})}},
        {"textArray", DictionaryList{layerForm("text")}},
        {"musicArray", DictionaryList{layerForm("music")}},
    });
    writeFile(document("keep.png"));
    // The trailing underscore is needed because template is a C++ keyword.
    auto template_ =
        Project::initWithDictionary({{"mediaArray", DictionaryList{layerForm("mask")}}});
    project->replaceMedia(*template_);  // the mask now sits among the backgrounds
    // Holding the layer in a shared pointer of its own keeps it alive after the project lets go of
    // it. The music pointer below relies on the same thing when it is removed a second time.
    const BaseInfoPtr mask = project->bgArray[0];
    project->removeLayer(mask);
    EXPECT_TRUE(project->bgArray.isEmpty());

    const BaseInfoPtr text = project->textArray[0];
    project->removeLayer(text);
    EXPECT_TRUE(project->textArray.isEmpty());
    // Removing the text empties the stack, because replaceMedia has already dropped the overlay
    // that was read at the start.
    EXPECT_TRUE(project->layerList.isEmpty());
    const BaseInfoPtr music = project->musicArray[0];
    project->removeLayer(music);
    EXPECT_TRUE(project->musicArray.isEmpty());
    project->removeLayer(music);  // already gone: nothing happens
    // A layer that was never in the project is ignored in the same way.
    project->removeLayer(MediaInfo::initWithDictionary({}));
}

TEST_F(ProjectTest, DeleteFilesTouchesOnlyDocuments) {
    for (const char* name : {"a.png", "b.mov", "song.m4a", "thumb.png"}) writeFile(document(name));
    writeFile(resource("shipped.png"));
    // A folder stands where a media file is named, to show that only files are deleted.
    QDir(documents()).mkdir("folder");
    auto project = Project::initWithDictionary({
        {"bgArray",
         DictionaryList{layerForm("bg", {{"contents", contents({"a.png", "shipped.png",
                                                                "../resources/shipped.png"})}})}},
        {"mediaArray",
         DictionaryList{layerForm("overlay", {{"contents", contents({"b.mov", "folder"})}})}},
        {"musicArray", DictionaryList{layerForm("music", {{"contentFile", "song.m4a"}})}},
        {"thumbImage", "thumb.png"},
    });
    // The names cover three cases: files in the documents, a name found only in the resources, and
    // one that climbs into the resources with "../".
    project->deleteFiles();
    EXPECT_FALSE(QFile::exists(document("a.png")));
    EXPECT_FALSE(QFile::exists(document("b.mov")));
    EXPECT_FALSE(QFile::exists(document("song.m4a")));
    // The thumbnail is named by the project but is not media of a layer, so it stays.
    EXPECT_TRUE(QFile::exists(document("thumb.png")));
    EXPECT_TRUE(QFile::exists(resource("shipped.png")));
    EXPECT_TRUE(QDir(document("folder")).exists());
    // The contents are dropped along with their files, so the project does not go on naming files
    // that are gone.
    EXPECT_TRUE(project->bgArray[0]->contents.isEmpty());
}

TEST_F(ProjectTest, DeleteFilesLeavesTheStoresOwnLists) {
    // A garbled or hand-edited list may name the store's files as media; they must survive.
    const QStringList stored = {"projects", "favorFonts",
                                "projects.unreadable-2024-01-01-01-01-01.000",
                                "favorFonts.skipped-2024-01-01-01-01-01.000"};
    for (const QString& name : stored) writeFile(document(name));
    writeFile(document("projects-photo.png"));  // only the exact names and their kept copies
    // The protected names are spread over backgrounds, overlays and music, so each of the three
    // ways to a deletion is covered.
    auto project = Project::initWithDictionary({
        {"bgArray",
         DictionaryList{layerForm("bg", {{"contents", contents({stored[0], stored[2]})}})}},
        {"mediaArray",
         DictionaryList{
             layerForm("overlay", {{"contents", contents({stored[1], "projects-photo.png"})}})}},
        {"musicArray", DictionaryList{layerForm("music", {{"contentFile", stored[3]}})}},
    });
    project->deleteFiles();
    for (const QString& name : stored)
        EXPECT_TRUE(QFile::exists(document(name))) << name.toStdString();
    // Starting with a store name is not enough to be spared, or ordinary media would be left
    // behind.
    EXPECT_FALSE(QFile::exists(document("projects-photo.png")));

    // The clean-up of the history on leaving the editor spares them too.
    auto edited = Project::initWithDictionary({
        {"mediaArray",
         DictionaryList{layerForm("overlay", {{"contents", contents({"favorFonts"})}})}},
    });
    // The present state no longer names the file but the first snapshot does, which makes it a
    // candidate for the clean-up.
    edited->overlayArray.clear();
    edited->commitSnapshot();
    edited->cleanHistoryFiles();
    EXPECT_TRUE(QFile::exists(document("favorFonts")));
}

TEST_F(ProjectTest, RatioIndexIsClampedIntoTheCatalogue) {
    auto project = Project::init();
    struct Case {
        int64_t index, count, expected;
    };
    // In range the index is kept. Past the end 7 becomes 4, the last of five, and -1 becomes 0.
    // With no entries the result is 0 and not count - 1, so a caller must still check for an empty
    // catalogue before using it.
    const Case cases[] = {{2, 5, 2}, {7, 5, 4}, {-1, 5, 0}, {3, 0, 0}};
    for (const Case& c : cases) {
        project->ratioIndex = c.index;
        EXPECT_EQ(project->clampedRatioIndex(c.count), c.expected);
    }
}

TEST_F(ProjectTest, PresetsHaveNoHistory) {
    // Wraps a single layer in a project of its own, with one background to show it on.
    auto text = Project::initWithTextLayerDictionary({{"text", "A"}});
    ASSERT_EQ(text->textArray.size(), 1);
    ASSERT_EQ(text->bgArray.size(), 1);
    // The text is in textArray but not in layerList, so code that handles presets cannot rely on
    // the stacking list.
    EXPECT_TRUE(text->layerList.isEmpty());
    // Unlike a project read from its dictionary, a preset does not even record its first state.
    EXPECT_TRUE(text->projectHistory.isEmpty());
    auto sticker = Project::initWithMediaLayerDictionary(layerForm("sticker"));
    ASSERT_EQ(sticker->overlayArray.size(), 1);
    EXPECT_EQ(sticker->overlayArray[0]->mediaType, MediaType::sticker);
    EXPECT_EQ(sticker->bgArray.size(), 1);
    // The same holds for a preset built from a sticker, whose layer goes into overlayArray.
    EXPECT_TRUE(sticker->projectHistory.isEmpty());
}
