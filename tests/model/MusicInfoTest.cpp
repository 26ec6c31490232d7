/*
 * Checks how a music layer is read from a dictionary, written back to one, resolved to a sound
 * file on disk and moved by gestures. The layers are built through initWithDictionary, so the
 * reader's defaults are the starting point of the tests. Two of the tests put real files into the
 * fixture's resource and document folders, because assetPath and setSource depend on what is on
 * disk. The written form is compared with the map that was read, key by key and then as a whole.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "ModelFixture.h"
#include "lumvik/model/MusicInfo.h"

namespace lumvik {
namespace {

class MusicInfoTest : public testing::ModelFixture {};

TEST_F(MusicInfoTest, MapWithoutMusicKeysGivesTheMusicDefaults) {
    // The reader decides the kind itself: a missing key, two other kinds and a name with a capital
    // letter must all come out as music.
    for (const QVariant& kind :
         {QVariant(), QVariant(QStringLiteral("overlay")), QVariant(QStringLiteral("text")),
          QVariant(QStringLiteral("Music"))}) {
        SCOPED_TRACE(kind.toString().toStdString());
        Dictionary map{{"atTime", QStringLiteral("2")}};
        // An invalid QVariant stands for "no such key", so it is left out of the map rather than
        // stored as an empty value.
        if (kind.isValid()) map.insert("mediaType", kind);
        const auto layer = MusicInfo::initWithDictionary(map);
        EXPECT_EQ(layer->mediaType, MediaType::music);
        EXPECT_EQ(layer->volume, 1.0f);
        EXPECT_EQ(layer->title, "");
        EXPECT_EQ(layer->contentFile, "");
        EXPECT_EQ(layer->assetDuration, 10);
        EXPECT_EQ(layer->trimStart, 0);
        EXPECT_EQ(layer->atTime, 2);  // the layer keys are read as for any layer
        EXPECT_EQ(layer->duration, 5);
        EXPECT_EQ(layer->toDictionary()["mediaType"], QStringLiteral("music"));
    }
}

TEST_F(MusicInfoTest, DictionaryFormWritesEveryMusicKeyAndReadsItBack) {
    const Dictionary musicKeys = {
        {"volume", QStringLiteral("0.75")},
        {"title", QStringLiteral("Summer Song")},
        {"contentFile", QStringLiteral("2024-05-06-07-08-09.123.m4a")},
        {"assetDuration", QStringLiteral("42.5")},
        {"trimStart", QStringLiteral("3.25")},
    };
    Dictionary map = musicKeys;
    map.insert("duration", QStringLiteral("12.5"));
    const auto layer = MusicInfo::initWithDictionary(map);
    EXPECT_EQ(layer->volume, 0.75f);
    EXPECT_EQ(layer->title, "Summer Song");
    EXPECT_EQ(layer->contentFile, "2024-05-06-07-08-09.123.m4a");
    EXPECT_EQ(layer->assetDuration, 42.5);
    EXPECT_EQ(layer->trimStart, 3.25);
    EXPECT_EQ(layer->duration, 12.5);

    const Dictionary written = layer->toDictionary();
    for (auto it = musicKeys.cbegin(); it != musicKeys.cend(); ++it)
        EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
    // The layer part writes 15 keys and music adds its five, so 20 in all; the count catches an
    // extra key that the loop above would miss.
    EXPECT_EQ(written.size(), 15 + musicKeys.size());
    EXPECT_EQ(written["duration"], QStringLiteral("12.5"));
    EXPECT_EQ(MusicInfo::initWithDictionary(written)->toDictionary(), written);
}

TEST_F(MusicInfoTest, AssetPathPrefersShippedMusic) {
    writeFile(resource("both.m4a"));
    writeFile(document("both.m4a"));
    writeFile(resource("shipped.m4a"));
    writeFile(document("imported.m4a"));
    writeFile(root.filePath("outside.m4a"));
    // Resources win over documents, and a name found in neither still resolves to a documents
    // path. Names that climb out with "../" give an empty path although both of their files were
    // written above.
    const struct {
        QString name;
        QString path;
    } cases[] = {
        {"both.m4a", resource("both.m4a")},
        {"shipped.m4a", resource("shipped.m4a")},
        {"imported.m4a", document("imported.m4a")},
        {"missing.m4a", document("missing.m4a")},  // names a file that is not there: no sound
        {"", ""},
        {"../outside.m4a", ""},
        {"../resources/shipped.m4a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto layer = MusicInfo::initWithDictionary({{"contentFile", c.name}});
        EXPECT_EQ(QDir::cleanPath(layer->assetPath()), QDir::cleanPath(c.path));
    }
}

TEST_F(MusicInfoTest, SetSourceNamesTheFileAndAnUnreadableOneHasNoLength) {
    writeFile(document("2024-05-06-07-08-09.123.m4a"));
    // The length starts at 12.5 so that the zero below can come only from setSource and not from a
    // default.
    auto layer = MusicInfo::initWithDictionary({{"assetDuration", QStringLiteral("12.5")}});
    layer->setSource("2024-05-06-07-08-09.123.m4a");
    EXPECT_EQ(layer->contentFile, "2024-05-06-07-08-09.123.m4a");
    EXPECT_EQ(layer->title, "2024-05-06-07-08-09.123.m4a");
    EXPECT_EQ(layer->assetDuration, 0);  // the file holds no sound
    EXPECT_EQ(layer->assetPath(), document("2024-05-06-07-08-09.123.m4a"));
}

TEST_F(MusicInfoTest, PartGesturesLeaveMusicAlone) {
    auto layer = MusicInfo::initWithDictionary({});
    // A part is selected on purpose, so the calls with false have a target they could wrongly
    // change.
    layer->selContentInfo = layer->contents[0];
    layer->scaleBy(false, 2);
    layer->rotateTo(false, 0.5);
    layer->moveBy(false, 0.25, 0.25);
    for (const TransInfo* t : {layer->transInfo.get(), layer->contents[0]->subTransInfo.get()}) {
        EXPECT_EQ(t->scale, 1);
        EXPECT_EQ(t->rotateZ, 0);
        EXPECT_EQ(t->posX, 0);
        EXPECT_EQ(t->posY, 0);
    }
    // With true the same gestures act on the whole layer, and its part must stay as it was.
    layer->scaleBy(true, 2);
    layer->rotateTo(true, 0.5);
    layer->moveBy(true, 0.25, -0.25);
    EXPECT_EQ(layer->transInfo->scale, 2);
    EXPECT_EQ(layer->transInfo->rotateZ, 0.5);
    EXPECT_EQ(layer->transInfo->posX, 0.25);
    EXPECT_EQ(layer->transInfo->posY, -0.25);
    EXPECT_EQ(layer->contents[0]->subTransInfo->scale, 1);
}

}  // namespace
}  // namespace lumvik
