/*
 * Changes files on disk beneath a PhotoLibrary and checks what its observers are told, as index
 * sets against the results they held. Most tests write, remove or rename a file, call rescanNow
 * and read the Recorder straight afterwards, so the notification has to come before rescanNow
 * returns. An observer replaces its result with the one after each change, and the next change is
 * counted from there. Other tests cover files still being written, the cache kept between starts,
 * and files added through performChanges; the last compares fetch results without a library.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "PhotoFixtures.h"
#include "platform/photos/PhotoLibrary.h"

using namespace platform::photos;
using photofixtures::FixtureLibrary;

namespace {

// A modification date so old that a file written with it is past the settle interval, and the next
// rescan lists it at once. Rewritten files get a day or two more, which is still long ago.
const QDateTime kPast(QDate(2020, 1, 1), QTime(12, 0));

// Keeps what each change says about the two results it watches. changeDetails gives nothing for a
// result the change leaves alone, so the size of details is the number of changes that watched has
// seen.
struct Recorder : PhotoLibraryChangeObserver {
    std::vector<ChangeDetails<Asset>> details;
    std::vector<ChangeDetails<AssetCollection>> albumDetails;
    FetchResult<Asset> watched;
    FetchResult<AssetCollection> albums;
    int calls = 0;
    void photoLibraryDidChange(const PhotoLibraryChange& change) override {
        ++calls;
        if (auto d = change.changeDetails(watched)) {
            details.push_back(*d);
            // The next change has to be compared with this newer result; with the old one kept,
            // its indexes would count from a list that is out of date.
            watched = d->fetchResultAfterChanges;
        }
        if (auto d = change.changeDetails(albums)) {
            albumDetails.push_back(*d);
            albums = d->fetchResultAfterChanges;
        }
    }
};

// Keeps the order of the result, so comparing two of these lists checks positions as well as
// contents.
QStringList names(const FetchResult<Asset>& result) {
    QStringList out;
    for (const AssetPtr& a : result.objects()) out << a->originalFilename();
    return out;
}

// Each test gets files of its own, because the tests here alter them. The recorder already holds
// an asset result and an album result when it is registered, so the first change has something to
// be compared with.
class LibraryChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
        library = std::make_unique<PhotoLibrary>(fixture.roots());
        const auto holiday = library->fetchAssetCollectionsWithLocalIdentifiers(
            {QFileInfo(fixture.path("Pictures/Holiday")).canonicalFilePath()});
        ASSERT_EQ(holiday.count(), 1);
        // false means descending, newest first. This fixes the positions the tests count on:
        // turned.jpg at 0, beach.jpg at 1, map.png at 2.
        FetchOptions options;
        options.sortDescriptors = {{"creationDate", false}};
        recorder.watched = library->fetchAssets(*holiday.firstObject(), options);
        recorder.albums =
            library->fetchAssetCollections(CollectionType::album, CollectionSubtype::any);
        library->registerChangeObserver(&recorder);
        // turned.jpg (2021-03-03), beach.jpg (2021-03-02), map.png (2020-06-01)
        ASSERT_EQ(names(recorder.watched), QStringList({"turned.jpg", "beach.jpg", "map.png"}));
    }
    // The recorder is declared after the library and so is destroyed before it; it has to be
    // unregistered while both still exist. The library is null when SetUp failed early or when a
    // test has reset it.
    void TearDown() override {
        if (library) library->unregisterChangeObserver(&recorder);
    }
    // The size of 32x24 is what later checks look for to see that a new file was really read.
    QByteArray picture(const QString& date) {
        return photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1, date);
    }
    FixtureLibrary fixture;
    std::unique_ptr<PhotoLibrary> library;
    Recorder recorder;
};

}  // namespace

TEST_F(LibraryChangeTest, AddDeleteAndRenameGiveIndexSets) {
    struct Step {
        const char* what;
        std::function<bool(const FixtureLibrary&)> act;
        // Removed indexes count in the list before the step, inserted ones in the list after it.
        std::vector<int> removed, inserted;
        QStringList after;
    };
    const auto holiday = [](const FixtureLibrary& f, const char* name) {
        return f.path(QStringLiteral("Pictures/Holiday/") + name);
    };
    const QByteArray added = picture("2021:03:02 23:00:00");
    // The steps build on each other. night.jpg, dated 23:00 on 2 March, sorts between turned.jpg
    // and beach.jpg, so it goes in at 1 and pushes beach.jpg to 2, where the next step removes it.
    // A rename gives the file another path and so another identifier: it is a removal and an
    // insertion, both at 2, and not a change.
    const std::vector<Step> steps = {
        {"add",
         [&](const FixtureLibrary& f) {
             return photofixtures::writeFile(holiday(f, "night.jpg"), added, kPast);
         },
         {},
         {1},
         {"turned.jpg", "night.jpg", "beach.jpg", "map.png"}},
        {"delete",
         [&](const FixtureLibrary& f) { return QFile::remove(holiday(f, "beach.jpg")); },
         {2},
         {},
         {"turned.jpg", "night.jpg", "map.png"}},
        {"rename",
         [&](const FixtureLibrary& f) {
             return QFile::rename(holiday(f, "map.png"), holiday(f, "plan.png"));
         },
         {2},
         {2},
         {"turned.jpg", "night.jpg", "plan.png"}},
    };
    for (const Step& step : steps) {
        // Drops the details of the step before, so that exactly one entry must come from this one.
        recorder.details.clear();
        ASSERT_TRUE(step.act(fixture)) << step.what;
        library->rescanNow();
        ASSERT_EQ(recorder.details.size(), 1u) << step.what;
        const auto& d = recorder.details.front();
        EXPECT_TRUE(d.hasIncrementalChanges) << step.what;
        EXPECT_EQ(d.removedIndexes, step.removed) << step.what;
        EXPECT_EQ(d.insertedIndexes, step.inserted) << step.what;
        EXPECT_TRUE(d.changedIndexes.empty()) << step.what;
        EXPECT_EQ(names(d.fetchResultAfterChanges), step.after) << step.what;
    }
}

TEST_F(LibraryChangeTest, EachFetchFollowsTheChangesItsAssetsSee) {
    // Fetches of other albums and of every asset, made before the changes, watched beside
    // Holiday's.
    const auto album = [&](const char* folder) {
        return library->fetchAssetCollectionsWithLocalIdentifiers(
            {QFileInfo(fixture.path(folder)).canonicalFilePath()});
    };
    struct Fetch {
        const char* name;
        FetchResult<Asset> result;
        int changes = 0;
    };
    std::vector<Fetch> fetches = {
        {"2019", library->fetchAssets(*album("Pictures/Years/2019").firstObject())},
        {"2020", library->fetchAssets(*album("Pictures/Years/2020").firstObject())},
        {"all", library->fetchAssets()},
    };
    // A local class cannot capture the vector, so it is given a pointer, which has to be set
    // before the observer is registered.
    struct Watch : PhotoLibraryChangeObserver {
        std::vector<Fetch>* fetches;
        void photoLibraryDidChange(const PhotoLibraryChange& change) override {
            for (Fetch& fetch : *fetches)
                if (auto d = change.changeDetails(fetch.result)) {
                    fetch.result = d->fetchResultAfterChanges;
                    ++fetch.changes;
                }
        }
    } watch;
    watch.fetches = &fetches;
    library->registerChangeObserver(&watch);
    struct Step {
        const char* what;
        std::function<bool()> act;
        // These are running totals, as nothing is cleared between the steps. The move counts once
        // for 2019, once for Holiday and once for all assets, and leaves 2020 at 0.
        int holiday, in2019, in2020, all;  // the changes each fetch has seen so far
    };
    const std::vector<Step> steps = {
        {"moved from 2019 into Holiday",
         [&] {
             return QFile::rename(fixture.path("Pictures/Years/2019/old.jpg"),
                                  fixture.path("Pictures/Holiday/old.jpg"));
         },
         1, 1, 0, 1},
        {"rewritten in 2020",
         [&] {
             return photofixtures::writeFile(fixture.path("Pictures/Years/2020/new.jpg"),
                                             picture("2020:05:05 10:00:00"), kPast.addDays(2));
         },
         1, 1, 1, 2},
        {"added to Holiday",
         [&] {
             return photofixtures::writeFile(fixture.path("Pictures/Holiday/night.jpg"),
                                             picture("2021:03:02 23:00:00"), kPast);
         },
         2, 1, 1, 3},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.act()) << step.what;
        library->rescanNow();
        EXPECT_EQ(int(recorder.details.size()), step.holiday) << step.what;
        EXPECT_EQ(fetches[0].changes, step.in2019) << step.what;
        EXPECT_EQ(fetches[1].changes, step.in2020) << step.what;
        EXPECT_EQ(fetches[2].changes, step.all) << step.what;
        // Each result is the one fetched afresh, changed or not.
        EXPECT_EQ(names(recorder.watched), names(recorder.watched.refetched(*library->snapshot())))
            << step.what;
        for (const Fetch& fetch : fetches)
            EXPECT_EQ(names(fetch.result), names(fetch.result.refetched(*library->snapshot())))
                << step.what << " " << fetch.name;
    }
    // old.jpg was the one picture in 2019, and it has moved away.
    EXPECT_TRUE(fetches[0].result.isEmpty());
    // The library starts with eight assets. The move and the rewrite keep that number, and
    // night.jpg makes it nine.
    EXPECT_EQ(fetches[2].result.count(), 9);
    // watch and the fetches it points to end with this function, and TearDown unregisters only the
    // recorder.
    library->unregisterChangeObserver(&watch);
}

TEST_F(LibraryChangeTest, RewrittenFileIsChangedAndNewFolderIsNewAlbum) {
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/beach.jpg"),
                                         picture("2021:03:02 10:00:00"), kPast.addDays(1)));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Party/cake.jpg"),
                                         picture("2022:01:01 00:00:00"), kPast));
    library->rescanNow();
    ASSERT_EQ(recorder.details.size(), 1u);
    // beach.jpg keeps its path and its place in the order, so new contents make it a change at 1
    // rather than a removal and an insertion.
    EXPECT_EQ(recorder.details[0].changedIndexes, std::vector<int>({1}));
    EXPECT_TRUE(recorder.details[0].insertedIndexes.empty());
    ASSERT_EQ(recorder.albumDetails.size(), 1u);
    // 2019, 2020, Holiday, Party, Phone, …: the new album lands at 3; Holiday keeps its count.
    EXPECT_EQ(recorder.albumDetails[0].insertedIndexes, std::vector<int>({3}));
    EXPECT_EQ(recorder.albumDetails[0].changedIndexes, std::vector<int>());
}

TEST_F(LibraryChangeTest, HalfCopiedFileIsHeldBackUntilItSettles) {
    library->setSettleInterval(2000);  // a file younger than that may be unfinished
    const QByteArray whole = picture("2021:03:02 23:00:00");
    const QString path = fixture.path("Pictures/Holiday/copying.jpg");
    // No date is passed here, unlike in the other tests, so the file counts as written just now.
    ASSERT_TRUE(photofixtures::writeFile(path, whole.left(whole.size() / 2)));
    library->rescanNow();
    EXPECT_TRUE(recorder.details.empty());  // half a file: not listed
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(whole.mid(whole.size() / 2));
    }
    library->rescanNow();
    EXPECT_TRUE(recorder.details.empty());  // grew since the last look: still held back
    library->rescanNow();
    // Unchanged twice in a row, but written a moment ago: its writer may only be pausing.
    EXPECT_TRUE(recorder.details.empty());
    // 1100 ms is short of the 2000 ms interval: a file that stays the same across rescans is
    // listed before the whole interval has passed.
    QTest::qWait(1100);  // left alone for half the settle time
    library->rescanNow();
    ASSERT_EQ(recorder.details.size(), 1u);
    EXPECT_EQ(recorder.details[0].insertedIndexes, std::vector<int>({1}));
    EXPECT_EQ(recorder.details[0].insertedObjects().front()->pixelSize(), QSize(32, 24));
}

TEST_F(LibraryChangeTest, WatcherNoticesAChangeAfterAQuietPause) {
    // Nothing calls rescanNow in this test. The library has to notice the file by itself while
    // qWaitFor runs the event loop, and 50 ms keeps the wait short.
    library->setDebounceInterval(50);
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/late.jpg"),
                                         picture("2021:03:02 23:00:00"), kPast));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !recorder.details.empty(); }, photofixtures::kWorkerWaitMs));
}

TEST_F(LibraryChangeTest, SecondStartReadsNoFileItReadBefore) {
    // The fetch in SetUp made the first scan, with no cache to draw on, so all eight files were
    // read.
    EXPECT_EQ(library->lastScanFigures().filesRead, 8);
    PhotoLibrary again(fixture.roots());
    EXPECT_EQ(again.fetchAssets().count(), 8);
    EXPECT_EQ(again.lastScanFigures().filesRead, 0);
    EXPECT_EQ(again.lastScanFigures().fromCache, 8);
    // A changed file is read again; the others still come from the cache.
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/beach.jpg"),
                                         picture("2021:03:02 10:00:00"), kPast.addDays(1)));
    PhotoLibrary third(fixture.roots());
    third.fetchAssets();
    // Of the eight files only beach.jpg has new contents and a new date.
    EXPECT_EQ(third.lastScanFigures().filesRead, 1);
    const auto beach = third.fetchAssetsWithLocalIdentifiers(
        {QFileInfo(fixture.path("Pictures/Holiday/beach.jpg")).canonicalFilePath()});
    EXPECT_EQ(beach.firstObject()->pixelSize(), QSize(32, 24));
}

TEST_F(LibraryChangeTest, PerformChangesAddsIntoTheCaptureFolder) {
    const QString source = fixture.path("outside/made.jpg");
    ASSERT_TRUE(photofixtures::writeFile(source, picture("2023:01:01 00:00:00")));
    // Stays empty until the callback has run, which tells "not yet" apart from a failure.
    std::optional<bool> success;
    QStringList identifiers;
    library->setSettleInterval(60 * 60 * 1000);  // what the library writes itself is complete
    // The same source is given twice to force a clash of names: the first keeps made.jpg, the
    // second is numbered.
    library->performChanges({{MediaType::image, source}, {MediaType::image, source}},
                            [&](bool ok, QString, QStringList ids) {
                                success = ok;
                                identifiers = ids;
                            });
    ASSERT_TRUE(QTest::qWaitFor([&] { return success.has_value(); }, photofixtures::kWorkerWaitMs));
    EXPECT_TRUE(*success);
    ASSERT_EQ(identifiers.size(), 2);
    EXPECT_EQ(QFileInfo(identifiers[0]).fileName(), "made.jpg");
    EXPECT_EQ(QFileInfo(identifiers[1]).fileName(), "made 2.jpg");
    EXPECT_EQ(library->fetchAssetsWithLocalIdentifiers(identifiers).count(), 2);
    // Hidden files are counted too, so a temporary file left behind would show.
    EXPECT_EQ(QDir(fixture.path("Pictures/Lumvik")).entryList(QDir::Files | QDir::Hidden).size(),
              2);

    // A batch with a bad request adds nothing at all.
    success.reset();
    QString error;
    // The source is a JPEG, so asking for it as a video is the bad request. The good one before it
    // must not leave a third file in the folder.
    library->performChanges({{MediaType::image, source}, {MediaType::video, source}},
                            [&](bool ok, QString why, QStringList) {
                                success = ok;
                                error = why;
                            });
    ASSERT_TRUE(QTest::qWaitFor([&] { return success.has_value(); }, photofixtures::kWorkerWaitMs));
    EXPECT_FALSE(*success);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(fixture.path("Pictures/Lumvik")).entryList(QDir::Files | QDir::Hidden).size(),
              2);
}

TEST_F(LibraryChangeTest, ADamagedCacheIsReadAgainFromTheFiles) {
    // The library has to be closed before its cache file is overwritten. The recorder is
    // unregistered by hand first, because TearDown does nothing once the library is null.
    library->unregisterChangeObserver(&recorder);
    library.reset();
    // An SQLite file begins with a fixed header text, which this run of one repeated byte does not
    // have, so it cannot be opened as a database.
    ASSERT_TRUE(
        photofixtures::writeFile(fixture.cache() + "/library.sqlite", QByteArray(8192, '\x5a')));
    PhotoLibrary again(fixture.roots());
    EXPECT_EQ(again.fetchAssets().count(), 8);
    EXPECT_EQ(again.lastScanFigures().filesRead, 8);
    PhotoLibrary third(fixture.roots());  // the cache was made afresh
    EXPECT_EQ(third.fetchAssets().count(), 8);
    EXPECT_EQ(third.lastScanFigures().filesRead, 0);
}

TEST(FetchResultDiff, MatchesKeptObjectsAndNewVersionsOfThem) {
    // Each call makes a new object, so b and bAgain are different pointers with the same
    // identifier and size. That is what a rescan giving equal values looks like.
    const auto made = [](const char* name, qint64 size) {
        auto asset = std::make_shared<Asset>();
        asset->localIdentifier = QStringLiteral("/p/") + name;
        asset->fileSize = size;
        return AssetPtr(asset);
    };
    const AssetPtr a = made("a", 1), b = made("b", 1), c = made("c", 1);
    const AssetPtr bResized = made("b", 2), bAgain = made("b", 1), d = made("d", 1);
    // The caller decides what counts as a change; for these cases it is the file size alone.
    const auto sameSize = [](const Asset& x, const Asset& y) { return x.fileSize == y.fileSize; };
    struct Case {
        const char* what;
        FetchResult<Asset>::Objects after;
        bool changed;
        std::vector<int> removed, inserted, changedAt;
        bool incremental;
    };
    // From {a, b, c} to {d, a, c}, b leaves index 1 and d arrives at 0, while a and c keep their
    // order, so index sets tell it all. When kept objects swap places, as in {a, c, b}, the sets
    // stay empty and hasIncrementalChanges is false. A changed index counts in the new list:
    // bResized was at 1 and is reported at 0.
    const std::vector<Case> cases = {
        {"the same objects", {a, b, c}, false, {}, {}, {}, true},
        {"a new version that reads the same", {a, bAgain, c}, false, {}, {}, {}, true},
        {"a new version that reads otherwise", {a, bResized, c}, true, {}, {}, {1}, true},
        {"removed and inserted", {d, a, c}, true, {1}, {0}, {}, true},
        {"a new version moved", {bResized, a, c}, true, {}, {}, {0}, false},
        {"moved", {a, c, b}, true, {}, {}, {}, false},
    };
    const FetchResult<Asset> before({a, b, c});
    for (const Case& test : cases) {
        const auto details = diffFetchResults(before, FetchResult<Asset>(test.after), sameSize);
        // No value at all means that nothing differs, neither the order nor, by sameSize, any
        // object.
        ASSERT_EQ(details.has_value(), test.changed) << test.what;
        if (!details) continue;
        EXPECT_EQ(details->removedIndexes, test.removed) << test.what;
        EXPECT_EQ(details->insertedIndexes, test.inserted) << test.what;
        EXPECT_EQ(details->changedIndexes, test.changedAt) << test.what;
        EXPECT_EQ(details->hasIncrementalChanges, test.incremental) << test.what;
    }
}
