/*
 * Checks the record of one piece of media: its text dictionary form, its fit into a box, the
 * lookup of its file and what replacing the file resets. A record read from a dictionary has a
 * placeholder size of 20x20 until loadAssetInfo, replaceFile or setMediaAspectSize supplies
 * another, and fitTo then works from that size. File names are looked up in the documents folder
 * first and then in the resources, with placeholder pictures as the last resort. The tests write
 * their own files into these folders, often with different sizes, so that a size tells which file
 * was used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "LumvikLib/BasicFilter.h"
#include "ModelFixture.h"
#include "lumvik/model/ContentInfo.h"

namespace lumvik {
namespace {

class ContentInfoTest : public testing::ModelFixture {};

// The two ways to make a content disagree on purpose in this test: init gives a video without a
// name, while an empty dictionary gives the photo black.jpg. The remaining defaults, checked in
// the loop, are the same for both.
TEST_F(ContentInfoTest, NewContentAndContentFromEmptyDictionaryDiffer) {
    const auto fresh = ContentInfo::init();
    EXPECT_EQ(fresh->contentType, ContentType::video);
    EXPECT_EQ(fresh->fileName, "");

    const auto read = ContentInfo::initWithDictionary({});
    EXPECT_EQ(read->contentType, ContentType::photo);
    EXPECT_EQ(read->fileName, "black.jpg");

    for (const auto& content : {fresh, read}) {
        EXPECT_EQ(content->start, 0);
        EXPECT_EQ(content->duration, 0);
        EXPECT_EQ(content->assetStart, 0);
        EXPECT_EQ(content->assetDuration, 1);
        EXPECT_FALSE(content->mute);
        EXPECT_EQ(content->mediaAspectSize(), QSizeF(20, 20));
        EXPECT_TRUE(content->thumb.isNull());
        EXPECT_EQ(content->filterInfo->filterName, "NormalFilter");
        EXPECT_NE(content->filterInfo->filter, nullptr);
    }
    // Reading does not touch the media, even when the named file exists.
    writeImage(resource("black.jpg"), 64, 48);
    EXPECT_EQ(ContentInfo::initWithDictionary({})->mediaAspectSize(), QSizeF(20, 20));
}

// Reading compares the text exactly. Another case, a leading space, an empty text or a number all
// fall back to photo and are not reported as errors.
TEST_F(ContentInfoTest, OnlyTheExactNameVideoGivesVideo) {
    const struct {
        QVariant value;
        ContentType expected;
    } cases[] = {
        {QStringLiteral("video"), ContentType::video},
        {QStringLiteral("photo"), ContentType::photo},
        {QStringLiteral("Video"), ContentType::photo},
        {QStringLiteral("VIDEO"), ContentType::photo},
        {QStringLiteral(" video"), ContentType::photo},
        {QStringLiteral(""), ContentType::photo},
        {QVariant(1), ContentType::photo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(ContentInfo::initWithDictionary({{"contentType", c.value}})->contentType,
                  c.expected);
    }
    EXPECT_EQ(toString(ContentType::video), "video");
    EXPECT_EQ(toString(ContentType::photo), "photo");
}

// Sets fields that are saved as well as fields that are not, then goes through the dictionary form
// and back. start and duration get 3 and 4, so the zeros found after reading show that they were
// dropped and not just left at their defaults.
TEST_F(ContentInfoTest, DictionaryFormKeepsTheSavedFieldsOnly) {
    auto content = ContentInfo::init();
    content->fileName = "clip.mp4";
    content->start = 3;
    content->duration = 4;
    // This and the other fractions here, such as 2.25 and -0.25, are exact in binary, so plain
    // equality can hold after the trip through text.
    content->assetStart = 1.5;
    content->assetDuration = 2.25;
    content->mute = true;
    content->subTransInfo->posX = 0.5;
    content->subTransInfo->rotateZ = -0.25;
    content->filterInfo = FilterInfo::initWithName("SimpleFade");
    content->filterInfo->start = 0.75;
    content->setMediaAspectSize(QSizeF(640, 360));

    const Dictionary map = content->toDictionary();
    EXPECT_EQ(map.keys(), QStringList({"assetDuration", "assetStart", "contentType", "fileName",
                                       "filterInfo", "mute", "subTransInfo"}));
    EXPECT_EQ(map["contentType"], QStringLiteral("video"));
    // Flags and numbers are stored as text, so the map holds "true" and "1.5" and not a bool or a
    // double.
    EXPECT_EQ(map["mute"], QStringLiteral("true"));
    EXPECT_EQ(map["assetStart"], QStringLiteral("1.5"));

    const auto back = ContentInfo::initWithDictionary(map);
    EXPECT_EQ(back->contentType, ContentType::video);
    EXPECT_EQ(back->fileName, "clip.mp4");
    EXPECT_EQ(back->assetStart, 1.5);
    EXPECT_EQ(back->assetDuration, 2.25);
    EXPECT_TRUE(back->mute);
    EXPECT_EQ(back->subTransInfo->posX, 0.5);
    EXPECT_EQ(back->subTransInfo->rotateZ, -0.25);
    EXPECT_EQ(back->filterInfo->filterName, "SimpleFade");
    EXPECT_EQ(back->filterInfo->start, 0.75);
    // Reading makes a filter object of its own. A shared one would let uniforms set for one
    // content show up in the other.
    EXPECT_NE(back->filterInfo->filter, content->filterInfo->filter);
    // Timing comes from the project and sizes from the media: neither is stored.
    EXPECT_EQ(back->start, 0);
    EXPECT_EQ(back->duration, 0);
    EXPECT_EQ(back->mediaAspectSize(), QSizeF(20, 20));
    // Writing what was just read gives the same map, so repeated saves do not drift.
    EXPECT_EQ(back->toDictionary(), map);
}

// Reads maps into a content that already exists. A malformed nested value leaves the nested object
// as it was, while a well-formed one is read into that same object, so pointers held elsewhere
// stay valid.
TEST_F(ContentInfoTest, MissingOrMalformedNestedMapsKeepTheObjectsInPlace) {
    auto content = ContentInfo::init();
    content->subTransInfo->posX = 0.5;
    content->filterInfo = FilterInfo::initWithName("SimpleFade");
    content->filterInfo->duration = 3;
    // These keep the object identities from before the reads. Comparing against them shows whether
    // fromDictionary filled the objects in place or swapped them for new ones.
    const auto trans = content->subTransInfo;
    const auto record = content->filterInfo;

    // A transform map must hold texts only; a record map anything.
    content->fromDictionary({{"subTransInfo", QVariantMap{{"posX", 0.25}}},
                             {"filterInfo", QStringLiteral("SimpleFade")}});
    EXPECT_EQ(content->subTransInfo, trans);
    EXPECT_EQ(content->subTransInfo->posX, 0.5);
    EXPECT_EQ(content->filterInfo, record);
    EXPECT_EQ(content->filterInfo->duration, 3);

    content->fromDictionary(
        {{"subTransInfo", QVariantMap{{"posY", QStringLiteral("0.25")}}},
         {"filterInfo", QVariantMap{{"filter", QStringLiteral("RainFilter")}}}});
    EXPECT_EQ(content->subTransInfo, trans);
    EXPECT_EQ(content->subTransInfo->posY, 0.25);
    EXPECT_EQ(content->subTransInfo->posX, 0);  // a key missing from a present map: its default
    EXPECT_EQ(content->filterInfo, record);
    // The record stays the same object, but its filter is replaced by one that fits the new name.
    EXPECT_EQ(content->filterInfo->filterName, "RainFilter");
    EXPECT_EQ(content->filterInfo->filter->className(), "RainFilter");
}

// The expected scale is the box's aspect divided by the media's, but at least 1. A square in a
// 2000x1000 box gives 2 / 1 = 2, so the width is filled and the height is cut. 1920x1080 media in
// a square box gives 1 / 1.78, which is below 1, so the scale stays 1.
TEST_F(ContentInfoTest, FitToFillsTheBoxCutOnOneAxis) {
    const struct {
        QSizeF media;
        double width, height;
        double scale;
    } cases[] = {
        {{1920, 1080}, 1000, 1000, 1.0},       // wider than the box: height fits
        {{1080, 1920}, 1000, 1000, 16.0 / 9},  // taller than the box: width fits
        {{1000, 1000}, 2000, 1000, 2.0},
        {{500, 1000}, 1000, 2000, 1.0},  // same proportions: fits exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.media.width() << "x" << c.media.height() << " into "
                                          << c.width << "x" << c.height);
        auto content = ContentInfo::init();
        content->setMediaAspectSize(c.media);
        // The first fit has to clear this position. The offset set below is not part of the fit
        // and must survive it.
        content->subTransInfo->posX = 0.3;
        content->subTransInfo->posY = -0.2;
        content->subTransInfo->offsetPosX = 0.7;
        content->fitTo(c.width, c.height);
        const TransInfo& t = *content->subTransInfo;
        EXPECT_DOUBLE_EQ(t.scale, c.scale);
        EXPECT_EQ(t.posX, 0);
        EXPECT_EQ(t.posY, 0);
        EXPECT_EQ(t.offsetPosX, 0.7);
        EXPECT_EQ(t.contentSize, c.media);
        EXPECT_DOUBLE_EQ(t.aspectIn, c.media.width() / c.media.height());
        EXPECT_DOUBLE_EQ(t.aspectOut, c.width / c.height);
        EXPECT_EQ(t.destSize, QSizeF(c.width, c.height));
    }
}

// Once fitted, a content keeps the user's position and scale for as long as the proportions of
// both the media and the box hold. A change in either of them starts the fit afresh.
TEST_F(ContentInfoTest, FitToKeepsTheUserPlacementWhileProportionsHold) {
    auto content = ContentInfo::init();
    content->setMediaAspectSize(QSizeF(1080, 1920));
    content->fitTo(1000, 1000);
    // The reference points into the content's own transform, so the checks below see what each
    // later fitTo writes there.
    TransInfo& t = *content->subTransInfo;
    t.posX = 0.4;
    t.posY = -0.1;
    t.scale = 2.5;

    content->fitTo(1000, 1000);
    EXPECT_EQ(t.posX, 0.4);
    EXPECT_EQ(t.posY, -0.1);
    EXPECT_EQ(t.scale, 2.5);
    // The aspect goes from 1 to 1.004, which does not count as a change, yet the new destination
    // size is still taken over.
    content->fitTo(1004, 1000);  // within the tolerance of the same canvas
    EXPECT_EQ(t.scale, 2.5);
    EXPECT_EQ(t.destSize, QSizeF(1004, 1000));

    // The box now has the aspect 16:9 and the media 9:16, so the scale becomes 256 / 81, about
    // 3.16, and the user's position is dropped.
    content->fitTo(1920, 1080);
    EXPECT_EQ(t.posX, 0);
    EXPECT_EQ(t.posY, 0);
    EXPECT_DOUBLE_EQ(t.scale, (1920.0 / 1080) / (1080.0 / 1920));

    // New media of other proportions in the same box is fitted again as well.
    t.posX = 0.4;
    content->setMediaAspectSize(QSizeF(1920, 1080));
    content->fitTo(1920, 1080);
    EXPECT_EQ(t.posX, 0);
    EXPECT_DOUBLE_EQ(t.scale, 1);
}

// Covers both lookups side by side. They differ for an empty name, which gives blank.mp4 as the
// asset but add.png as the image, and for a name that is not found, which gives an empty asset
// path but still the placeholder image.
TEST_F(ContentInfoTest, LookupPrefersDocumentsAndNeverLeavesTheFolders) {
    writeImage(document("both.png"), 10, 10);
    writeImage(resource("both.png"), 11, 11);
    writeImage(resource("shipped.png"), 12, 12);
    writeImage(resource("add.png"), 13, 13);
    writeFile(resource("blank.mp4"), "not really a movie");
    // This file does exist, so the empty asset paths expected for it below show that the name was
    // refused and not just missing.
    writeImage(root.filePath("outside.png"), 14, 14);
    // A folder in the documents carries the name of a picture in the resources. The lookup must
    // pass over it and go on to the resources, not stop at the first entry that exists.
    ASSERT_TRUE(QDir(documents()).mkdir("folder.png"));
    writeImage(resource("folder.png"), 15, 15);

    const struct {
        QString name;
        QString asset;
        QString image;
    } cases[] = {
        {"", resource("blank.mp4"), resource("add.png")},
        {"both.png", document("both.png"), document("both.png")},
        {"shipped.png", resource("shipped.png"), resource("shipped.png")},
        {"nowhere.png", "", resource("add.png")},
        {"folder.png", resource("folder.png"), resource("folder.png")},  // a folder is not a file
        {"../outside.png", "", resource("add.png")},
        {"../resources/shipped.png", "", resource("add.png")},
        {root.filePath("outside.png"), "", resource("add.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto content = ContentInfo::init();
        content->fileName = c.name;
        EXPECT_EQ(QDir::cleanPath(content->assetPath()), QDir::cleanPath(c.asset));
        EXPECT_EQ(QDir::cleanPath(content->imagePath()), QDir::cleanPath(c.image));
    }
}

// With no placeholder on disk the lookups give empty paths and a null image, so callers have to
// cope with both.
TEST_F(ContentInfoTest, LookupWithoutThePlaceholdersGivesEmptyPaths) {
    auto content = ContentInfo::init();
    EXPECT_EQ(content->assetPath(), "");
    EXPECT_EQ(content->imagePath(), "");
    EXPECT_TRUE(content->image().isNull());
    content->fileName = "nowhere.png";
    EXPECT_EQ(content->assetPath(), "");
    EXPECT_EQ(content->imagePath(), "");
}

// Two placeholders have different roles: add.png stands in when no file is found, and the logo
// when a file is found but cannot be read. The sizes 13x13 and 17x9 tell them apart.
TEST_F(ContentInfoTest, ImageFallsBackToThePlaceholders) {
    writeImage(document("photo.png"), 30, 20);
    writeFile(document("broken.png"), "no picture here");
    writeImage(resource("add.png"), 13, 13);
    writeImage(resource("homefeedlogo_launch.png"), 17, 9);

    const struct {
        QString name;
        QSize size;
    } cases[] = {
        {"photo.png", {30, 20}},
        {"", {13, 13}},
        {"nowhere.png", {13, 13}},
        {"broken.png", {17, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto content = ContentInfo::init();
        content->fileName = c.name;
        EXPECT_EQ(content->image().size(), c.size);
    }
    // Without add.png an empty name ends at the logo too, so the logo is the last step of the
    // chain.
    ASSERT_TRUE(QFile::remove(resource("add.png")));
    auto content = ContentInfo::init();
    EXPECT_EQ(content->image().size(), QSize(17, 9));
}

TEST_F(ContentInfoTest, ReplaceFileReadsThePhotoAndDeletesNothing) {
    writeImage(document("old.png"), 40, 30);
    writeImage(document("new.png"), 30, 60);
    auto content = ContentInfo::initWithDictionary({{"fileName", QStringLiteral("old.png")}});
    content->loadAssetInfo();
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(40, 30));
    // The thumbnail and the trim belong to the old file. They are set to values other than the
    // defaults so that the reset in replaceFile can be seen.
    content->thumb = QImage(4, 4, QImage::Format_RGB32);
    content->assetStart = 2;
    content->assetDuration = 5;

    content->replaceFile(ContentType::photo, "new.png");
    EXPECT_EQ(content->contentType, ContentType::photo);
    EXPECT_EQ(content->fileName, "new.png");
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(30, 60));
    EXPECT_EQ(content->assetStart, 0);
    EXPECT_EQ(content->assetDuration, 1);
    EXPECT_TRUE(content->thumb.isNull());
    // Undo may point the content back at the old file; the history clean-up deletes it later.
    EXPECT_TRUE(QFile::exists(document("old.png")));

    // Replacing a file by itself is the risky case: any deletion of the old file would take the
    // new one with it.
    content->replaceFile(ContentType::photo, "new.png");
    EXPECT_TRUE(QFile::exists(document("new.png")));

    content->replaceFile(ContentType::video, "clip.mp4");
    EXPECT_EQ(content->contentType, ContentType::video);
    EXPECT_EQ(content->fileName, "clip.mp4");
    EXPECT_EQ(content->assetStart, 0);
    EXPECT_TRUE(QFile::exists(document("new.png")));
}

// When a photo cannot be shown, its size must be that of the placeholder drawn in its place,
// otherwise the placeholder would be fitted with the wrong proportions.
TEST_F(ContentInfoTest, UnreadablePhotoTakesTheSizeOfThePictureShownInstead) {
    writeImage(resource("add.png"), 13, 11);
    writeImage(resource("homefeedlogo_launch.png"), 17, 9);
    writeFile(document("broken.png"), "no picture here");
    writeImage(document("good.png"), 40, 30);

    auto content = ContentInfo::init();
    // A readable 40x30 photo comes first, so that a size left over from it would be noticed after
    // the failed replacement.
    content->replaceFile(ContentType::photo, "good.png");
    content->replaceFile(ContentType::photo, "nowhere.png");
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(13, 11));
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(content->image().size()));

    content->replaceFile(ContentType::photo, "good.png");
    content->replaceFile(ContentType::photo, "broken.png");
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(17, 9));
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(content->image().size()));
}

}  // namespace
}  // namespace lumvik
