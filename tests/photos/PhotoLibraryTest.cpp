/*
 * Checks the photo library's answers against small trees of real files: which folders become
 * albums and how they are titled, which dates, sizes and kinds the assets get, and how predicates
 * and sorting shape a fetch. Tests built on the fixture class read one tree shared by the whole
 * run, each through a PhotoLibrary of its own, so they must leave its files alone; tests that need
 * other files write them to a temporary folder. Results are flattened to lists of names or titles,
 * so one comparison covers both membership and order. The sort test at the end works on assets
 * made in memory.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "PhotoFixtures.h"
#include "platform/photos/ImageDecoding.h"
#include "platform/photos/MediaProbe.h"
#include "platform/photos/PhotoLibrary.h"

using namespace platform::photos;
using photofixtures::FixtureLibrary;

namespace {

// Keeps the order of the fetch, so comparing the list checks the sorting too.
QStringList names(const FetchResult<Asset>& result) {
    QStringList out;
    for (const AssetPtr& a : result.objects()) out << a->originalFilename();
    return out;
}

// A list of folders is put in square brackets, so that "[Years]" in an expected list cannot be met
// by an album titled Years.
QStringList titles(const FetchResult<AssetCollection>& result) {
    QStringList out;
    for (const AssetCollectionPtr& c : result.objects())
        out << (c->isCollectionList ? "[" + c->localizedTitle + "]" : c->localizedTitle);
    return out;
}

// The false asks for descending order. The fixture's eight creation dates all differ, so the
// expected order follows from them alone, with no ties to settle.
FetchOptions newestFirst() {
    FetchOptions options;
    options.sortDescriptors = {{"creationDate", false}};
    return options;
}

class PhotoLibraryTest : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so the tests use fixture and library
    // without checking them for null.
    void SetUp() override {
        fixture = photofixtures::sharedFixtureLibrary();
        ASSERT_TRUE(fixture) << "the fixture library could not be made";
        library = std::make_unique<PhotoLibrary>(fixture->roots());
    }
    // Not owned: the tree is made once and serves the other tests of the run as well.
    const FixtureLibrary* fixture = nullptr;
    std::unique_ptr<PhotoLibrary> library;
};

}  // namespace

TEST_F(PhotoLibraryTest, FoldersHoldingMediaAreAlbums) {
    // The empty folder and the folder of folders are no albums; roots holding media are. A
    // folder named like a smart album says where it is, so the album list tells them apart.
    const QString pictures = QFileInfo(fixture->pictures()).canonicalFilePath();
    // The folder's title clashes with the smart album "Screenshots", so the path of its parent
    // folder is added in brackets.
    const QString screenshots = "Screenshots (" + pictures + ")";
    const QString videos = "Videos (" + QFileInfo(pictures).path() + ")";
    // Albums come as one flat list in title order, however deep the folder lies: 2019 and 2020 sit
    // inside Years, which holds no media itself and so is missing here.
    EXPECT_EQ(titles(library->fetchAssetCollections(CollectionType::album, CollectionSubtype::any)),
              QStringList({"2019", "2020", "Holiday", "Phone", screenshots, videos}));
    // The top level keeps the folder structure instead: the Videos root, which holds clip.mp4
    // directly, then the folders of Pictures, then those of Videos. Years appears as a list, and
    // its two albums are not repeated beside it.
    EXPECT_EQ(titles(library->fetchTopLevelUserCollections()),
              QStringList({videos, "Holiday", screenshots, "[Years]", "Phone"}));
    EXPECT_EQ(
        library->fetchAssetCollections(CollectionType::album, CollectionSubtype::albumCloudShared)
            .count(),
        0);

    // Index 2 relies on the title order checked above: 2019, 2020, Holiday.
    const auto holiday =
        library->fetchAssetCollections(CollectionType::album, CollectionSubtype::any).objectAt(2);
    EXPECT_EQ(holiday->localIdentifier,
              QFileInfo(fixture->path("Pictures/Holiday")).canonicalFilePath());
    // By date: turned.jpg on 3 March 2021, beach.jpg on 2 March 2021, map.png on 1 June 2020.
    EXPECT_EQ(names(library->fetchAssets(*holiday, newestFirst())),
              QStringList({"turned.jpg", "beach.jpg", "map.png"}));
}

TEST(PhotoLibraryTitles, FoldersOfTheSameNameSayWhereTheyAre) {
    // This test adds files, so it needs a tree of its own rather than the shared one.
    FixtureLibrary own;
    const QByteArray jpeg = photofixtures::jpegWithExif(photofixtures::markedPicture({16, 12}), 1,
                                                        "2021:01:01 10:00:00");
    // Three folders share a name if case is ignored, at different depths and under both roots.
    // Trip has a name that only begins like Trips, so it must keep its plain title.
    for (const char* file : {"Pictures/Holiday/a.jpg", "Videos/holiday/b.jpg",
                             "Pictures/Trip/c.jpg", "Videos/Trips/2020/Holiday/d.jpg"})
        ASSERT_TRUE(photofixtures::writeFile(own.path(file), jpeg,
                                             QDateTime(QDate(2021, 1, 1), QTime(10, 0))))
            << file;
    PhotoLibrary library(own.roots());
    const QString pictures = QFileInfo(own.pictures()).canonicalFilePath();
    const QString videos = QFileInfo(own.videos()).canonicalFilePath();
    QStringList listed =
        titles(library.fetchAssetCollections(CollectionType::album, CollectionSubtype::any));
    // Sorting makes the check independent of the library's own order among equal names.
    // QStringList sorts by case, which puts "holiday" after "Trip".
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Holiday (" + pictures + ")",
                                   "Holiday (" + videos + "/Trips/2020)",
                                   "Trip", "holiday (" + videos + ")"}));
}

// Each smart album must be found exactly once, with its title and its assets by date. The user
// library gathers all eight files from both roots, while the screenshots album goes by the folder,
// since map.png is a PNG too and stays out.
TEST_F(PhotoLibraryTest, SmartAlbumsWithAMeaningHere) {
    struct Case {
        CollectionSubtype subtype;
        QString title;
        QStringList names;
    };
    const Case cases[] = {
        {CollectionSubtype::smartAlbumUserLibrary,
         "Camera Roll",
         {"clip.mp4", "turned.jpg", "phone.mov", "beach.jpg", "Screenshot 1.png", "new.jpg",
          "map.png", "old.jpg"}},
        {CollectionSubtype::smartAlbumVideos, "Videos", {"clip.mp4", "phone.mov"}},
        {CollectionSubtype::smartAlbumScreenshots, "Screenshots", {"Screenshot 1.png"}},
    };
    for (const Case& c : cases) {
        const auto found = library->fetchAssetCollections(CollectionType::smartAlbum, c.subtype);
        // Must stop the test on failure, because firstObject is dereferenced next.
        ASSERT_EQ(found.count(), 1) << c.title.toStdString();
        EXPECT_EQ(found.firstObject()->localizedTitle, c.title);
        EXPECT_EQ(names(library->fetchAssets(*found.firstObject(), newestFirst())), c.names);
    }
    // Subtypes with nothing to show here give an empty result, not an album without assets.
    for (CollectionSubtype absent :
         {CollectionSubtype::smartAlbumSelfPortraits, CollectionSubtype::smartAlbumPanoramas,
          CollectionSubtype::smartAlbumFavorites, CollectionSubtype::albumCloudShared})
        EXPECT_EQ(library->fetchAssetCollections(CollectionType::smartAlbum, absent).count(), 0);
}

// One case for each source of a date: EXIF for beach.jpg, the file's time for map.png, which has
// no date inside, and the movie's creation time for clip.mp4.
TEST_F(PhotoLibraryTest, CreationDatesComeFromExifMovieOrFile) {
    struct Case {
        QString file;
        QDateTime created;
    };
    const Case cases[] = {
        {"Pictures/Holiday/beach.jpg", QDateTime(QDate(2021, 3, 2), QTime(10, 0))},
        {"Pictures/Holiday/map.png", QDateTime(QDate(2020, 6, 1), QTime(9, 0))},
        {"Videos/clip.mp4", QDateTime(QDate(2022, 5, 1), QTime(8, 0), Qt::UTC)},
    };
    const auto all = library->fetchAssets();
    for (const Case& c : cases) {
        // Local identifiers are canonical paths, so the fixture's path is resolved first; a
        // temporary folder reached through a link would not match otherwise.
        const QStringList ids{QFileInfo(fixture->path(c.file)).canonicalFilePath()};
        const auto found = library->fetchAssetsWithLocalIdentifiers(ids);
        ASSERT_EQ(found.count(), 1) << c.file.toStdString();
        // Compared as moments, since the expected dates mix local time and UTC. The first two
        // cases hold because the test main sets the time zone to UTC.
        EXPECT_EQ(found.firstObject()->creationDate.toMSecsSinceEpoch(),
                  c.created.toMSecsSinceEpoch())
            << c.file.toStdString();
    }
}

TEST_F(PhotoLibraryTest, KindsSizesAndDurations) {
    const auto find = [&](const QString& file) {
        return library
            ->fetchAssetsWithLocalIdentifiers({QFileInfo(fixture->path(file)).canonicalFilePath()})
            .firstObject();
    };
    const AssetPtr turned = find("Pictures/Holiday/turned.jpg");
    EXPECT_EQ(turned->mediaType, MediaType::image);
    EXPECT_EQ(turned->pixelSize(), QSize(32, 64));  // stored 64x32, turned a quarter by EXIF
    const AssetPtr phone = find("Videos/Phone/phone.mov");
    EXPECT_EQ(phone->mediaType, MediaType::video);
    EXPECT_EQ(phone->pixelSize(), QSize(48, 64));  // recorded 64x48, rotated
    // Leaves room for a container length slightly off one second: 0.85 to 1.15 passes.
    EXPECT_NEAR(phone->duration, 1.0, 0.15);
    EXPECT_TRUE(
        find("Pictures/Screenshots/Screenshot 1.png")->hasSubtype(MediaSubtype::photoScreenshot));
    EXPECT_FALSE(find("Pictures/Holiday/map.png")->hasSubtype(MediaSubtype::photoScreenshot));
}

TEST_F(PhotoLibraryTest, PredicatesFilterAndOptionsAreCopies) {
    FetchOptions videosOnly = newestFirst();
    // The 2 is the raw value of the video type, as the two movies left over show.
    mergePredicate(videosOnly, Predicate::compare("mediaType", Predicate::Operator::equal, 2));
    EXPECT_EQ(names(library->fetchAssets(videosOnly)), QStringList({"clip.mp4", "phone.mov"}));

    FetchOptions noLive = newestFirst();
    mergePredicate(noLive,
                   Predicate::negate(Predicate::anyBits("mediaSubtype", MediaSubtype::photoLive)));
    EXPECT_EQ(library->fetchAssets(noLive).count(), 8);  // no live photos here: nothing left out

    // A copy that gets one more condition. Merging joins the old and new predicates with AND and
    // must leave noLive as it was, which the two format checks below confirm.
    FetchOptions noVideosShort = noLive;
    mergePredicate(noVideosShort,
                   Predicate::compare("mediaType", Predicate::Operator::notEqual, 2));
    EXPECT_EQ(noVideosShort.predicate->format(),
              "(NOT ((mediaSubtype & 8) != 0)) AND (mediaType != 2)");
    EXPECT_EQ(noLive.predicate->format(), "NOT ((mediaSubtype & 8) != 0)");  // the copy is apart
    // Eight assets less the two movies.
    EXPECT_EQ(library->fetchAssets(noVideosShort).count(), 6);

    FetchOptions shortOnes;
    // A picture's duration counts as 0, which is less than 0.5, so the six pictures pass and the
    // movies of about a second do not.
    mergePredicate(shortOnes, Predicate::compare("duration", Predicate::Operator::less, 0.5));
    EXPECT_EQ(library->fetchAssets(shortOnes).count(), 6);  // pictures have no duration
}

TEST_F(PhotoLibraryTest, AuthorisedWhenARootCanBeRead) {
    EXPECT_EQ(library->authorizationStatus(), AuthorizationStatus::authorized);
    LibraryRoots missing;
    // Neither root exists, so access is denied and a fetch comes back empty instead of failing.
    missing.pictures = {fixture->path("nowhere/Pictures")};
    missing.videos = {fixture->path("nowhere/Videos")};
    PhotoLibrary absent(missing);
    EXPECT_EQ(absent.authorizationStatus(), AuthorizationStatus::denied);
    EXPECT_EQ(absent.fetchAssets().count(), 0);
    // Optional, to tell "not answered yet" from an answer. The callback writes to it by reference,
    // so it has to live until the events have been processed.
    std::optional<AuthorizationStatus> answer;
    absent.requestAuthorization(AccessLevel::readWrite, [&](AuthorizationStatus s) { answer = s; });
    EXPECT_FALSE(answer);  // answered later, on the GUI thread
    // Runs the queued callback; without it the answer would still be unset below.
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, AuthorizationStatus::denied);
}

// A picture of 2 GB (sparse here) behind a JPEG's first segment: the decoders would scan it all,
// for seconds, and fail without a reason. Its header is walked in a few reads instead: the
// library's probe leaves it out and decoding says why.
TEST(PhotoLibraryDamaged, AJpegWhoseHeaderBreaksOffIsLeftOutAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Pictures/Album"));
    // A sound picture in the same folder shows that the probe refuses the other for its header and
    // not for where it lies.
    QImage good(8, 8, QImage::Format_RGB32);
    good.fill(Qt::red);
    ASSERT_TRUE(good.save(dir.filePath("Pictures/Album/good.png")));
    const QString huge = dir.filePath("Pictures/Album/huge.jpg");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000"));
    // Widened before the shift, as 2 << 30 does not fit a 32-bit int.
    ASSERT_TRUE(file.resize(qint64(2) << 30));
    // Closed first, so that the probe and the decoder find the written bytes on disk.
    file.close();

    const QString goodPath = dir.filePath("Pictures/Album/good.png");
    EXPECT_TRUE(probeMediaFile(goodPath, QFileInfo(goodPath)));
    EXPECT_FALSE(probeMediaFile(huge, QFileInfo(huge)));

    QString error;
    EXPECT_TRUE(decodeImageFile(huge, QSize(100, 100), ContentMode::aspectFit, &error).isNull());
    EXPECT_TRUE(error.contains("huge.jpg") && error.contains("header is damaged"))
        << error.toStdString();
}

TEST(FetchOptionsSort, ACopiedAssetSortsByItsOwnDates) {
    const auto asset = [](const char* name, qint64 createdMs, qint64 modifiedMs) {
        auto made = std::make_shared<Asset>();
        // The file name the order checks compare comes from the end of this path.
        made->localIdentifier = QStringLiteral("/pictures/") + name;
        made->creationDate = QDateTime::fromMSecsSinceEpoch(createdMs);
        made->modificationDate = QDateTime::fromMSecsSinceEpoch(modifiedMs);
        return made;
    };
    const auto order = [](const std::vector<AssetPtr>& assets, const char* key) {
        FetchOptions options;
        options.sortDescriptors = {{key, false}};
        return names(FetchResult<Asset>(applyFetchOptions(assets, options)));
    };
    const std::shared_ptr<Asset> early = asset("early.jpg", 1000, 4000),
                                 late = asset("late.jpg", 2000, 3000);
    // These two sorts are also part of the setup: they read early's dates under both keys before
    // it is copied.
    ASSERT_EQ(order({early, late}, "creationDate"), QStringList({"late.jpg", "early.jpg"}));
    ASSERT_EQ(order({early, late}, "modificationDate"), QStringList({"early.jpg", "late.jpg"}));
    // A copy made after the dates were read, then given other dates, is sorted by its own.
    auto latest = std::make_shared<Asset>(*early);
    // Created at 5000 and modified at 500, the copy must come first by one key and last by the
    // other. With early's 1000 and 4000 still in use it would tie with early and do neither.
    latest->localIdentifier = "/pictures/latest.jpg";
    latest->creationDate = QDateTime::fromMSecsSinceEpoch(5000);
    latest->modificationDate = QDateTime::fromMSecsSinceEpoch(500);
    EXPECT_EQ(order({early, late, latest}, "creationDate"),
              QStringList({"latest.jpg", "late.jpg", "early.jpg"}));
    EXPECT_EQ(order({early, late, latest}, "modificationDate"),
              QStringList({"early.jpg", "late.jpg", "latest.jpg"}));
}
