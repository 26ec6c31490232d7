// SharedManager and the shipped catalogues: what each AppData key becomes, with its defaults, and
// what a missing or malformed AppData gives.

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "LogCapture.h"
#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik::testing {
namespace {

// Writes an AppData.plist into the test's resources, builds a SharedManager from it and compares
// the catalogues with what was written. The manager reads the file while it is constructed, so the
// file has to be in place first, and a LogCapture has to exist before the manager to catch its
// messages. fullAppData() is the valid starting point; the tests of bad input replace it or damage
// chosen keys, so that a loss can be traced to its cause. The last test uses the one shared
// instance instead of a manager of its own.
const Dictionary kOverlayLayer = {{"mediaType", "overlay"}, {"opacity", "0.5"}};
const Dictionary kTextLayer = {{"mediaType", "text"}, {"text", "Hello"}};

// Numbers are written as strings, such as "9" and "2.5". Sparse entries stand beside full ones on
// purpose: a ratio without a width, an empty sticker item, a font category without fonts and an
// empty text style bring out the defaults.
Dictionary fullAppData() {
    return {
        {"ratio", QVariantList{Dictionary{{"title", "9:16"}, {"width", "9"}, {"height", "16"}},
                               Dictionary{{"title", "tall"}, {"height", "2"}}}},
        {"templates",
         QVariantList{Dictionary{{"category", "Love"},
                                 {"color", "#ff0000"},
                                 {"symbol", "L"},
                                 {"templates", QVariantList{projectForm("t1"), projectForm("t2")}}},
                      Dictionary{{"category", "Plain"}, {"templates", QVariantList{}}}}},
        {"stickers",
         QVariantList{Dictionary{{"category", "Hearts"},
                                 {"items", QVariantList{kOverlayLayer, Dictionary{}}}}}},
        {"stickeranim",
         QVariantList{Dictionary{{"category", "Pop"}, {"templates", QVariantList{kOverlayLayer}}}}},
        {"colors", QVariantList{"#000000", "#ffffff", "#ff0000"}},
        {"gradient",
         QVariantList{Dictionary{{"start", "#000000"}, {"end", "#ffffff"}}, Dictionary{}}},
        {"music", QVariantList{Dictionary{
                      {"categoryName", "Calm"},
                      {"font", "calm.ttf"},
                      {"items", QVariantList{Dictionary{{"title", "Rain"}, {"file", "rain.m4a"}},
                                             Dictionary{}}}}}},
        {"background", QVariantList{Dictionary{
                           {"categoryTitle", "Fields"},
                           {"items", QVariantList{Dictionary{{"type", "video"}, {"file", "a.mp4"}},
                                                  Dictionary{{"type", "Video"}, {"file", "b.mp4"}},
                                                  Dictionary{{"file", "c.png"}}}}}}},
        {"fonts",
         QVariantList{Dictionary{{"category", "Arabic"}, {"fonts", QVariantList{"a.ttf", "b.ttf"}}},
                      Dictionary{{"category", "Latin"}}}},
        {"textstyle", QVariantList{Dictionary{}, Dictionary{{"textColor", "#ff0000"},
                                                            {"strokeColor", "#00ff00"},
                                                            {"strokeWidth", "2.5"},
                                                            {"shadowColor", "#0000ff"},
                                                            {"shadowOffsetX", "-1"},
                                                            {"shadowOffsetY", "3"}}}},
        {"textanim", QVariantList{Dictionary{{"category", "Fade"},
                                             {"templates", QVariantList{kTextLayer, kTextLayer}}}}},
    };
}

class CataloguesTest : public ModelFixture {
  protected:
    // Takes any QVariant as the root of the property list and replaces the file's earlier content.
    void writeAppData(const QVariant& value) {
        ASSERT_TRUE(writePropertyListAtomically(resource("AppData.plist"), value));
    }
};

TEST_F(CataloguesTest, EveryCatalogueWithItsDefaults) {
    writeAppData(fullAppData());
    LogCapture log;
    const SharedManager shared;
    // Missing optional keys are not errors, so the sparse entries in this catalogue must not
    // produce a single log line.
    EXPECT_TRUE(log.captured().isEmpty()) << log.captured().join('\n').toStdString();
    EXPECT_TRUE(shared.catalogueRead());

    ASSERT_EQ(shared.ratio.ratioArray.size(), 2);
    EXPECT_EQ(shared.ratio.ratioArray[0].title, "9:16");
    EXPECT_EQ(shared.ratio.ratioArray[0].width, 9);
    EXPECT_EQ(shared.ratio.ratioArray[0].height, 16);
    // The "tall" entry has no width. That reads as 0 and the entry stays in the list.
    EXPECT_EQ(shared.ratio.ratioArray[1].width, 0);

    ASSERT_EQ(shared.templates.categories.size(), 2);
    const Category& love = shared.templates.categories[0];
    EXPECT_EQ(love.category, "Love");
    EXPECT_EQ(love.color, QColor(255, 0, 0));
    EXPECT_EQ(love.symbol, "L");
    // The category keeps its templates as the dictionaries that were read; makeProjects() turns
    // them into projects later.
    EXPECT_EQ(love.dictArray, (QVariantList{projectForm("t1"), projectForm("t2")}));
    // The "Plain" category names neither colour nor symbol and gets white and an empty string.
    EXPECT_EQ(shared.templates.categories[1].color, QColor(Qt::white));
    EXPECT_EQ(shared.templates.categories[1].symbol, "");

    ASSERT_EQ(shared.sticker.categoryArray.size(), 1);
    EXPECT_EQ(shared.sticker.categoryArray[0].categoryTitle, "Hearts");
    EXPECT_EQ(shared.sticker.categoryArray[0].dictArray,
              (QVariantList{kOverlayLayer, Dictionary{}}));

    ASSERT_EQ(shared.stickerAnim.categories.size(), 1);
    EXPECT_EQ(shared.stickerAnim.categories[0].category, "Pop");
    ASSERT_EQ(shared.stickerAnim.categories[0].templates.size(), 1);
    // The entry in AppData was a bare overlay layer. Loading wraps it in a project with one
    // background, ratio index 1 and no history, and its mediaType puts it in overlayArray rather
    // than textArray.
    const Project& sticker = *shared.stickerAnim.categories[0].templates[0];
    EXPECT_EQ(sticker.ratioIndex, 1);
    EXPECT_TRUE(sticker.projectHistory.isEmpty());
    ASSERT_EQ(sticker.bgArray.size(), 1);
    ASSERT_EQ(sticker.overlayArray.size(), 1);
    EXPECT_FLOAT_EQ(sticker.overlayArray[0]->opacity, 0.5f);
    EXPECT_TRUE(sticker.textArray.isEmpty());

    EXPECT_EQ(shared.color.colorArray, QStringList({"#000000", "#ffffff", "#ff0000"}));
    ASSERT_EQ(shared.gradient.gradientArray.size(), 2);
    EXPECT_EQ(shared.gradient.gradientArray[0].end, "#ffffff");
    // An empty dictionary still counts as a gradient, with empty strings for its colours.
    EXPECT_EQ(shared.gradient.gradientArray[1].start, "");

    ASSERT_EQ(shared.music.categoryArray.size(), 1);
    const MusicCategory& calm = shared.music.categoryArray[0];
    // The same kind of title comes from different keys: "categoryName" for music, "categoryTitle"
    // for backgrounds and "category" for stickers.
    EXPECT_EQ(calm.categoryTitle, "Calm");
    EXPECT_EQ(calm.font, "calm.ttf");
    ASSERT_EQ(calm.musicArray.size(), 2);
    EXPECT_EQ(calm.musicArray[0].file, "rain.m4a");
    EXPECT_EQ(calm.musicArray[1].title, "");

    ASSERT_EQ(shared.bg.categoryArray.size(), 1);
    const QList<BGItem>& backgrounds = shared.bg.categoryArray[0].bgArray;
    ASSERT_EQ(backgrounds.size(), 3);
    // The type is matched with regard to case: "video" gives a video, while "Video" falls back to
    // photo just as a missing type does.
    EXPECT_EQ(backgrounds[0].type, ContentType::video);
    EXPECT_EQ(backgrounds[1].type, ContentType::photo);  // "Video"
    EXPECT_EQ(backgrounds[2].type, ContentType::photo);  // no type
    EXPECT_EQ(backgrounds[2].file, "c.png");

    // Two shipped categories and no "favorFonts": the empty favourites come third.
    ASSERT_EQ(shared.font.categoryArray.size(), 3);
    EXPECT_EQ(shared.font.categoryArray[0]->fontArray, QStringList({"a.ttf", "b.ttf"}));
    EXPECT_TRUE(shared.font.categoryArray[1]->fontArray.isEmpty());
    // These are pointers, so the list holds the favourites object itself and a change made through
    // favorCategory shows up in the list too.
    EXPECT_EQ(shared.font.categoryArray[2], shared.font.favorCategory);
    EXPECT_EQ(shared.font.favorCategory->category, "");
    EXPECT_TRUE(shared.font.favorCategory->fontArray.isEmpty());

    ASSERT_EQ(shared.textStyle.styles.size(), 2);
    const TextStyle& plain = shared.textStyle.styles[0];
    // An empty style gives white text with black stroke and shadow colours, and a stroke width of
    // 0 that leaves the stroke without thickness.
    EXPECT_EQ(plain.textColor, "#ffffff");
    EXPECT_EQ(plain.strokeColor, "#000000");
    EXPECT_EQ(plain.shadowColor, "#000000");
    EXPECT_EQ(plain.strokeWidth, 0);
    const TextStyle& red = shared.textStyle.styles[1];
    EXPECT_EQ(red.textColor, "#ff0000");
    EXPECT_EQ(red.strokeWidth, 2.5);
    EXPECT_EQ(red.shadowOffsetX, -1);
    EXPECT_EQ(red.shadowOffsetY, 3);

    ASSERT_EQ(shared.textAnim.categories.size(), 1);
    ASSERT_EQ(shared.textAnim.categories[0].templates.size(), 2);
    const Project& text = *shared.textAnim.categories[0].templates[0];
    EXPECT_EQ(text.ratioIndex, 1);
    ASSERT_EQ(text.textArray.size(), 1);
    EXPECT_EQ(text.textArray[0]->text, "Hello");
    EXPECT_EQ(text.bgArray.size(), 1);
    // Both templates come from the same kTextLayer, yet each must have a project of its own, or
    // editing one would change the other.
    EXPECT_NE(shared.textAnim.categories[0].templates[0],
              shared.textAnim.categories[0].templates[1]);

    // The sizes count top-level entries in a fixed order. Stickers give 1 for the category, not 2
    // for its items, and fonts give 2 because the added favourites category is left out, although
    // categoryArray holds 3.
    const QList<SharedManager::CatalogueSize> sizes = shared.catalogueSizes();
    QStringList lines;
    for (const auto& size : sizes)
        lines << QStringLiteral("%1: %2").arg(size.key).arg(size.entries);
    EXPECT_EQ(lines, QStringList({"ratio: 2", "templates: 2", "stickers: 1", "stickeranim: 1",
                                  "colors: 3", "gradient: 2", "music: 1", "background: 1",
                                  "fonts: 2", "textstyle: 2", "textanim: 1"}));
}

TEST_F(CataloguesTest, MakeProjectsGivesFreshProjectsEveryCall) {
    writeAppData(fullAppData());
    const SharedManager shared;
    const Category& love = shared.templates.categories[0];
    const QList<ProjectPtr> first = love.makeProjects();
    const QList<ProjectPtr> second = love.makeProjects();
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    // Each call builds from the stored dictionaries again: other objects, equal content, and one
    // history entry each, where the animation projects above have none.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(first[i]->toDictionary(), second[i]->toDictionary());
        EXPECT_EQ(first[i]->projectHistory.size(), 1);
    }
    EXPECT_EQ(first[1]->createTime, "t2");
}

TEST_F(CataloguesTest, WithoutAppDataEveryCatalogueIsEmptyAndFavouritesStayUntouched) {
    // Kept as bytes so that the file can be compared exactly at the end of each case.
    const QByteArray favourites =
        propertyListToXml(Dictionary{{"category", "Mine"}, {"fonts", QVariantList{"x.ttf"}}});
    // No value means that no file is written. The other two fail at different points: one does not
    // parse as a property list, the other parses but has a list where a dictionary is needed.
    const struct {
        const char* name;
        std::optional<QByteArray> appData;
    } cases[] = {
        {"missing", std::nullopt},
        {"not a property list", "AppData"},
        {"root is a list", propertyListToXml(QVariantList{fullAppData()})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one resource folder, so the file of the case before has to go first, or
        // "missing" would not hold wherever it stood in the list.
        QFile::remove(resource("AppData.plist"));
        if (c.appData) writeFile(resource("AppData.plist"), *c.appData);
        writeFile(document("favorFonts"), favourites);
        writeFile(document("projects"), propertyListToXml(QVariantList{projectForm("kept")}));

        LogCapture log;
        SharedManager shared;
        // A file that cannot be used is reported once as a whole, not once for each catalogue left
        // empty.
        ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
        EXPECT_TRUE(log.captured()[0].startsWith("SharedManager: "));
        EXPECT_FALSE(shared.catalogueRead());
        ASSERT_EQ(shared.project.projects.size(), 1);  // saved projects do not need AppData
        for (const auto& size : shared.catalogueSizes())
            EXPECT_EQ(size.entries, 0) << size.key.toStdString();
        EXPECT_TRUE(shared.font.categoryArray.isEmpty());

        // The change in memory gives saveFavorites() something to write. Both calls must still
        // refuse, because after a failed read a save could replace the user's "Mine" list with an
        // incomplete one.
        shared.font.favorCategory->fontArray.append("y.ttf");
        EXPECT_FALSE(shared.font.saveFavorites());
        EXPECT_FALSE(shared.font.removeFavorite("x.ttf"));
        EXPECT_EQ(readBytes(document("favorFonts")), favourites);
    }
}

TEST_F(CataloguesTest, BadCataloguesAreShortenedWithOneLineEach) {
    // Eight of the eleven keys are damaged. "gradient", "fonts" and "textstyle" stay whole, to
    // show that one bad catalogue does not spoil another.
    Dictionary appData = fullAppData();
    appData.remove("ratio");
    appData["templates"] = "not a list";
    // Only the middle category survives: the first has no items list and the third holds an item
    // that is not a dictionary. An empty items list is valid.
    appData["stickers"] = QVariantList{Dictionary{{"category", "no items"}},
                                       Dictionary{{"category", "ok"}, {"items", QVariantList{}}},
                                       Dictionary{{"items", QVariantList{"not a layer"}}}};
    // Both categories are dropped, the first for a title that is a number and the second for
    // having no title.
    appData["stickeranim"] =
        QVariantList{Dictionary{{"category", qint64(3)}, {"templates", QVariantList{}}},
                     Dictionary{{"templates", QVariantList{kOverlayLayer}}}};
    // Single colours are dropped here, so the string stays while the number and the dictionary go.
    appData["colors"] = QVariantList{"#123456", qint64(7), Dictionary{}};
    appData["music"] = QVariantList{Dictionary{{"items", "none"}}};
    // The bare string is dropped, but a category with no title is kept as long as its items are a
    // list, which leaves one.
    appData["background"] = QVariantList{"Fields", Dictionary{{"items", QVariantList{}}}};
    // One template that is not a dictionary costs the whole category, including the good layer
    // beside it.
    appData["textanim"] = QVariantList{
        Dictionary{{"category", "Fade"}, {"templates", QVariantList{kTextLayer, "x"}}}};
    writeAppData(appData);

    LogCapture log;
    SharedManager shared;
    EXPECT_TRUE(shared.catalogueRead());
    const QStringList lines = log.captured();
    for (const char* key : {"ratio", "templates", "stickers", "stickeranim", "colors", "music",
                            "background", "textanim"}) {
        SCOPED_TRACE(key);
        // The quotes belong to the search, so a key is matched as a whole name. With the total of
        // eight below, this means one line for each damaged key and no others, even where a key
        // lost several entries.
        EXPECT_EQ(lines.filter(QStringLiteral("\"%1\"").arg(key)).size(), 1)
            << lines.join('\n').toStdString();
    }
    EXPECT_EQ(lines.size(), 8) << lines.join('\n').toStdString();

    EXPECT_TRUE(shared.ratio.ratioArray.isEmpty());
    EXPECT_TRUE(shared.templates.categories.isEmpty());
    ASSERT_EQ(shared.sticker.categoryArray.size(), 1);
    EXPECT_EQ(shared.sticker.categoryArray[0].categoryTitle, "ok");
    EXPECT_TRUE(shared.stickerAnim.categories.isEmpty());
    EXPECT_EQ(shared.color.colorArray, QStringList({"#123456"}));
    EXPECT_TRUE(shared.music.categoryArray.isEmpty());
    EXPECT_EQ(shared.bg.categoryArray.size(), 1);
    EXPECT_TRUE(shared.textAnim.categories.isEmpty());
    // The other catalogues are whole, and the favourites are read as usual.
    EXPECT_EQ(shared.gradient.gradientArray.size(), 2);
    EXPECT_EQ(shared.textStyle.styles.size(), 2);
    EXPECT_EQ(shared.font.categoryArray.size(), 3);
    EXPECT_TRUE(shared.font.saveFavorites());
    // Only the missing key and the one that is not a list are named. "stickeranim", "music" and
    // "textanim" also end up empty, but through dropped entries, and do not count as lost.
    EXPECT_EQ(shared.lostCatalogues(), QStringList({"ratio", "templates"}));
}

// A ratio's side of another type would read as 0, and every template of that ratio would fail to
// export. Projects name their ratio by index, so such an entry keeps its place as a ratio no one
// can use, and is named: the ratios after it keep their indices.
TEST_F(CataloguesTest, RatiosOfAnotherShapeKeepTheirPlacesUnusable) {
    Dictionary appData = fullAppData();
    // Three ways to be unusable: a width stored as a number instead of a string, a height that is
    // a list, and an entry that is no dictionary at all. The last entry is sound and must still be
    // found at index 3.
    appData["ratio"] =
        QVariantList{Dictionary{{"title", "16:9"}, {"width", qint64(16)}, {"height", "9"}},
                     Dictionary{{"title", "1:1"}, {"width", "1"}, {"height", QVariantList{}}},
                     QString("not a ratio"),
                     Dictionary{{"title", "4:5"}, {"width", "4"}, {"height", "5"}}};
    writeAppData(appData);
    LogCapture log;
    SharedManager shared;
    const QList<RatioInfo>& ratios = shared.ratio.ratioArray;
    ASSERT_EQ(ratios.size(), 4);
    for (int i : {0, 1, 2}) EXPECT_FALSE(ratios[i].usable()) << i;
    // An unusable ratio keeps the title that could be read.
    EXPECT_EQ(ratios[0].title, "16:9");
    EXPECT_EQ(ratios[3].title, "4:5");
    EXPECT_EQ(ratios[3].width, 4);
    EXPECT_TRUE(ratios[3].usable());
    ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
    // The three bad entries share one line, which gives their number out of the total.
    EXPECT_TRUE(log.captured()[0].contains("\"ratio\": 3 of 4 entries"))
        << log.captured()[0].toStdString();
    // Entries that cannot be used do not make the catalogue itself lost, since the list is there
    // and has its full length.
    EXPECT_TRUE(shared.lostCatalogues().isEmpty());
}

TEST_F(CataloguesTest, SharedInstanceIsMadeOnce) {
    writeAppData(fullAppData());
    // Each thread writes a slot of its own, and both may make the very first call to shared() at
    // the same moment.
    std::atomic<SharedManager*> seen[2] = {nullptr, nullptr};
    QThread* threads[2];
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop moves on while the thread runs. The
        // array can be captured by reference, since both threads are waited for before it goes out
        // of scope.
        threads[i] = QThread::create([&seen, i] { seen[i] = &SharedManager::shared(); });
        threads[i]->start();
    }
    for (QThread* thread : threads) {
        // A QThread must have finished before it is deleted.
        thread->wait();
        delete thread;
    }
    // Checked first because two null slots would also pass the comparison that follows.
    EXPECT_NE(seen[0].load(), nullptr);
    EXPECT_EQ(seen[0].load(), seen[1].load());
    EXPECT_EQ(&SharedManager::shared(), seen[0].load());
}

}  // namespace
}  // namespace lumvik::testing
