// The library following the folders by itself: the watcher's events lead to a scan of the
// changed folders only, made off the GUI thread, whose change reaches the observers.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include "PhotoFixtures.h"
#include "platform/photos/PhotoLibrary.h"

using namespace platform::photos;
using photofixtures::FixtureLibrary;

namespace {

const QDateTime kPast(QDate(2020, 1, 1), QTime(12, 0));

// Keeps the fetch result it last knew and asks each change for the difference from it. A change
// that gives no details for that result is not recorded, so the number of entries tells whether
// the Holiday album was touched.
struct Watched : PhotoLibraryChangeObserver {
    FetchResult<Asset> holiday;
    std::vector<ChangeDetails<Asset>> details;
    void photoLibraryDidChange(const PhotoLibraryChange& change) override {
        if (auto d = change.changeDetails(holiday)) {
            details.push_back(*d);
            // The next change must be compared with the new state; with the old result kept, the
            // indexes of a second change would include the first one again.
            holiday = d->fetchResultAfterChanges;
        }
    }
};

QStringList titles(const FetchResult<AssetCollection>& result) {
    QStringList out;
    for (const AssetCollectionPtr& c : result.objects()) out << c->localizedTitle;
    return out;
}

class LibraryWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
        library = std::make_unique<PhotoLibrary>(fixture.roots());
        // Milliseconds, kept short so that each step of a test is scanned soon after it is made.
        library->setDebounceInterval(50);
        library->setSettleInterval(0);  // every file is complete when the watcher tells of it
        const auto holiday = library->fetchAssetCollectionsWithLocalIdentifiers(
            {QFileInfo(fixture.path("Pictures/Holiday")).canonicalFilePath()});
        ASSERT_EQ(holiday.count(), 1);
        FetchOptions options;
        // Newest first. This fixes the indexes the tests expect: turned.jpg (3 March 2021) is 0,
        // beach.jpg (2 March) is 1 and map.png is 2.
        options.sortDescriptors = {{"creationDate", false}};
        watched.holiday = library->fetchAssets(*holiday.firstObject(), options);
        library->registerChangeObserver(&watched);
    }
    void TearDown() override {
        // The library is null when a test has already destroyed it. Otherwise the observer must be
        // taken off here, because watched is declared after library and so is destroyed before it.
        if (library) library->unregisterChangeObserver(&watched);
    }
    // The titles of the folder albums, the two named like smart albums left out.
    QStringList albumTitles() {
        QStringList out =
            titles(library->fetchAssetCollections(CollectionType::album, CollectionSubtype::any));
        // Keeps the titles without an opening bracket, which is how the two folder albums that
        // share a smart album's name are told apart.
        return out.filter(QRegularExpression("^[^(]*$"));
    }
    FixtureLibrary fixture;
    std::unique_ptr<PhotoLibrary> library;
    Watched watched;
};

}  // namespace

TEST_F(LibraryWatchTest, FileChangesReachObserversFromAScanOfTheirFolderOnly) {
    struct Step {
        const char* what;
        std::function<bool()> act;
        // Removed indexes count in the list before the change, inserted and changed ones in the
        // list after it.
        std::vector<int> removed, inserted, changed;
    };
    const QString beach = fixture.path("Pictures/Holiday/beach.jpg");
    const QByteArray bigger = photofixtures::jpegWithExif(photofixtures::markedPicture({40, 30}), 1,
                                                          "2021:03:02 10:00:00");
    // The steps build on one another. Rewriting beach.jpg keeps its EXIF date and so its index 1;
    // night.jpg, taken later the same day, goes in at 1 and pushes beach.jpg to 2, which is where
    // the last step removes it.
    const std::vector<Step> steps = {
        // Written in place under its own name: no entry of the folder is made or removed.
        {"rewritten",
         [&] {
             QFile file(beach);
             return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bigger) == bigger.size();
         },
         {},
         {},
         {1}},
        {"added",
         [&] {
             return photofixtures::writeFile(
                 fixture.path("Pictures/Holiday/night.jpg"),
                 photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1,
                                             "2021:03:02 23:00:00"),
                 kPast);
         },
         {},
         {1},
         {}},
        {"removed", [&] { return QFile::remove(beach); }, {2}, {}, {}},
    };
    for (const Step& step : steps) {
        // Cleared before the step, not after it, so that the wait below ends only on a change that
        // came after this point.
        watched.details.clear();
        ASSERT_TRUE(step.act()) << step.what;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !watched.details.empty(); }, photofixtures::kWorkerWaitMs))
            << step.what;
        const auto& d = watched.details.back();
        EXPECT_EQ(d.removedIndexes, step.removed) << step.what;
        EXPECT_EQ(d.insertedIndexes, step.inserted) << step.what;
        EXPECT_EQ(d.changedIndexes, step.changed) << step.what;
        // One folder listed means that the scan kept to Holiday and did not walk the whole library
        // again.
        EXPECT_EQ(library->lastScanFigures().foldersListed, 1) << step.what;
    }
    EXPECT_EQ(watched.holiday.firstObject()->originalFilename(), "turned.jpg");
    EXPECT_EQ(watched.holiday.objectAt(1)->originalFilename(), "night.jpg");
    // The metadata cache learnt what these scans read (written after each change was told).
    const int count = library->fetchAssets().count();
    library->unregisterChangeObserver(&watched);
    // The library must be gone before the next one is made, so that the new one has nothing but
    // the cache on disk to start from.
    library.reset();
    PhotoLibrary again(fixture.roots());
    EXPECT_EQ(again.fetchAssets().count(), count);
    EXPECT_EQ(again.lastScanFigures().filesRead, 0);
}

TEST_F(LibraryWatchTest, FoldersMadeRenamedAndRemovedChangeTheAlbums) {
    ASSERT_EQ(albumTitles(), QStringList({"2019", "2020", "Holiday", "Phone"}));
    struct Step {
        const char* what;
        std::function<bool()> act;
        // The complete list of titles once the step is done. The steps add up, so Party, made in
        // the first, stays in all the later lists.
        QStringList albums;
    };
    const QByteArray cake = photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1,
                                                        "2022:01:01 00:00:00");
    const std::vector<Step> steps = {
        {"made",
         [&] { return photofixtures::writeFile(fixture.path("Pictures/Party/cake.jpg"), cake); },
         {"2019", "2020", "Holiday", "Party", "Phone"}},
        {"renamed",
         [&] {
             return QDir().rename(fixture.path("Pictures/Holiday"), fixture.path("Pictures/Trip"));
         },
         {"2019", "2020", "Party", "Phone", "Trip"}},
        {"removed",
         [&] { return QDir(fixture.path("Pictures/Years/2019")).removeRecursively(); },
         {"2020", "Party", "Phone", "Trip"}},
        // A link to a folder elsewhere is made and removed as a file, not as a folder.
        {"linked",
         [&] {
             return photofixtures::writeFile(fixture.path("Elsewhere/Trip2/sea.jpg"), cake) &&
                    QFile::link(fixture.path("Elsewhere/Trip2"), fixture.path("Pictures/Linked2"));
         },
         {"2020", "Linked2", "Party", "Phone", "Trip"}},
        {"unlinked",
         [&] { return QFile::remove(fixture.path("Pictures/Linked2")); },
         {"2020", "Party", "Phone", "Trip"}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.act()) << step.what;
        // Asks again until the list fits, so states in between, such as a folder gone from its old
        // name and not yet found under the new one, do not fail the step.
        EXPECT_TRUE(QTest::qWaitFor([&] { return albumTitles() == step.albums; },
                                    photofixtures::kWorkerWaitMs))
            << step.what << ": " << albumTitles().join(", ").toStdString();
    }
    // What was under the renamed folder is listed under its new path.
    const auto trip = library->fetchAssetCollectionsWithLocalIdentifiers(
        {QFileInfo(fixture.path("Pictures/Trip")).canonicalFilePath()});
    ASSERT_EQ(trip.count(), 1);
    EXPECT_EQ(library->fetchAssets(*trip.firstObject()).count(), 3);
    // Eight again: cake.jpg came and old.jpg went with the folder 2019. The file sea.jpg still
    // exists, but no link leads to it any more.
    EXPECT_EQ(library->fetchAssets().count(), 8);
}

TEST_F(LibraryWatchTest, APhotoWrittenInChunksIsListedOnlyWhole) {
    const QByteArray whole = photofixtures::jpegWithExif(photofixtures::markedPicture({400, 300}),
                                                         1, "2021:03:05 10:00:00");
    // The folder's canonical path, to which the file's name is added below: the file does not
    // exist yet, and Qt gives an empty canonical path for a missing file.
    const QString id = QFileInfo(fixture.path("Pictures/Holiday")).canonicalFilePath();
    struct Writer {
        const char* name;
        qint64 settleMs;  // the library's settle time
        int pauseMs;      // between chunks
        bool closes;      // the file is closed after each chunk
    };
    const Writer writers[] = {
        // The settle time as the program has it; the writer pauses between chunks, the file open.
        {"an open writer pausing shortly", 2000, 600, false},
        // A stalled download: unchanged for longer than the settle time, still open.
        {"an open writer that stalls", 300, 900, false},
        // A copy made chunk by chunk, each written and closed.
        {"a writer closing between chunks", 2000, 600, true},
        {"a writer closing between chunks and stalling", 300, 900, true},
    };
    int n = 0;
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // Replaces the 0 from SetUp, with which a file counts as settled at once.
        library->setSettleInterval(writer.settleMs);
        // A new name for each writer, so that a file listed in an earlier round cannot answer for
        // this one.
        const QString name = QString("slow%1.jpg").arg(++n);
        const QString path = fixture.path("Pictures/Holiday/" + name);
        const auto listed = [&]() -> AssetPtr {
            const auto found = library->fetchAssetsWithLocalIdentifiers({id + "/" + name});
            return found.count() ? found.firstObject() : nullptr;
        };
        QFile file(path);
        constexpr int kChunks = 4;
        // The 1 makes up for the division's remainder: 1002 bytes give chunks of 251, 251, 251 and
        // 249, where 250 each would lose the last two bytes.
        const qsizetype chunk = whole.size() / kChunks + 1;
        for (int k = 0; k < kChunks; ++k) {
            // Only the first opening may use WriteOnly, which empties the file; a writer that
            // closes between chunks comes back with Append and goes on at the end.
            if (!file.isOpen())
                ASSERT_TRUE(file.open(k == 0 ? QIODevice::WriteOnly : QIODevice::Append));
            ASSERT_EQ(file.write(whole.mid(k * chunk, chunk)),
                      std::min(chunk, whole.size() - k * chunk));
            // Hands the chunk from QFile's own buffer to the system, so that the file really grows
            // on disk although it stays open.
            ASSERT_TRUE(file.flush());
            // No pause after the last chunk: the data is whole from here on, and the library is
            // free to list it.
            if (k == kChunks - 1) break;
            if (writer.closes) file.close();
            QElapsedTimer pause;
            pause.start();
            // The check is made about every 20 ms and not just once at the end, so a file listed
            // for a moment and then taken away again is caught too.
            while (pause.elapsed() < writer.pauseMs) {
                QTest::qWait(20);
                ASSERT_FALSE(listed()) << "listed after chunk " << k + 1 << " of " << kChunks;
            }
        }
        file.close();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return listed() != nullptr; }, photofixtures::kWorkerWaitMs));
        EXPECT_EQ(listed()->fileSize, whole.size());
        EXPECT_EQ(listed()->pixelSize(), QSize(400, 300));
    }
}
