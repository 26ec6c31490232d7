/*
 * Runs the picker's photo library against real files: listing albums, loading images, exporting
 * movies and copying assets to the temporary folder. Results come back through a delegate or a
 * callback after the call has returned, so the tests start the work and then wait for a value to
 * appear in a local or in the listener. Those targets are captured by reference or held by pointer
 * and must outlive the wait. The fixture files are shared between tests, so output goes into
 * temporary folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "PhotoFixtures.h"
#include "WaitCeiling.h"
#include "lumvik/picker/VXPhotoLibrary.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/AssetImageGenerator.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// Records each delegate call by value, so a test can tell a callback that never came from one that
// brought an empty list.
struct Listener : VXPhotoLibraryDelegate {
    std::vector<VXAssetsCollection> cameraRolls;
    std::vector<std::vector<VXAssetsCollection>> lists;
    void cameraRollLoaded(const VXAssetsCollection& c) override { cameraRolls.push_back(c); }
    void allCollectionsLoaded(const std::vector<VXAssetsCollection>& l) override {
        lists.push_back(l);
    }
};

// Gives one "title:count" string per album, so order, names and sizes are compared in a single
// check. A collection with no fetch result shows -1, which keeps it apart from an empty one
// showing 0.
QStringList titles(const std::vector<VXAssetsCollection>& list) {
    QStringList out;
    for (const auto& c : list)
        out << QStringLiteral("%1:%2").arg(c.title).arg(c.fetchResult ? c.fetchResult->count()
                                                                      : -1);
    return out;
}

class PickerLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture = photofixtures::sharedFixtureLibrary();
        ASSERT_TRUE(fixture);
        photos = std::make_unique<PhotoLibrary>(fixture->roots());
        library = std::make_unique<VXPhotoLibrary>(photos.get());
        library->delegate = &listener;
    }
    void TearDown() override {
        // A failed assertion in SetUp can stop it before the library is built, and TearDown still
        // runs then. The listener is destroyed before the library, so the pointer is cleared here.
        if (library) library->delegate = nullptr;
    }
    // Clears the listener first, since otherwise a list left from an earlier fetch would end the
    // wait at once. ASSERT macros need a function returning void, so a timeout is reported with
    // EXPECT and an empty list is returned.
    std::vector<VXAssetsCollection> fetch(const VXPhotosPickerConfigure& configuration) {
        listener = Listener();
        library->fetchCollection(configuration);
        EXPECT_TRUE(lumvik::test::waitFor([&] { return !listener.lists.empty(); }, 10000));
        return listener.lists.empty() ? std::vector<VXAssetsCollection>() : listener.lists.back();
    }
    // Assets are looked up by the canonical path of their file, so a path through a symbolic link
    // has to be resolved before it can match.
    AssetPtr asset(const QString& file) {
        return photos
            ->fetchAssetsWithLocalIdentifiers({QFileInfo(fixture->path(file)).canonicalFilePath()})
            .firstObject();
    }
    // Not owned and shared with other tests, so nothing may write to the folders behind it.
    const photofixtures::FixtureLibrary* fixture = nullptr;
    std::unique_ptr<PhotoLibrary> photos;
    std::unique_ptr<VXPhotoLibrary> library;
    Listener listener;
};

}  // namespace

TEST_F(PickerLibraryTest, AlbumsComeInTheFixedOrder) {
    VXPhotosPickerConfigure configuration;
    const auto list = fetch(configuration);
    // User library, smart albums, folders, the videos album; the top-level folders add nothing new.
    // The folders named like smart albums say where they are.
    const QString pictures = QFileInfo(fixture->pictures()).canonicalFilePath();
    const QString screenshotsFolder = "Screenshots (" + pictures + "):1";
    const QString videosFolder = "Videos (" + QFileInfo(pictures).path() + "):1";
    EXPECT_EQ(titles(list),
              QStringList({"Camera Roll:8", "Screenshots:1", "2019:1", "2020:1", "Holiday:3",
                           "Phone:1", screenshotsFolder, videosFolder, "Videos:2"}));
    ASSERT_EQ(listener.cameraRolls.size(), 1u);
    EXPECT_TRUE(listener.cameraRolls[0].useCameraButton);
    EXPECT_TRUE(list[0].useCameraButton);
    EXPECT_FALSE(list[1].useCameraButton);
    EXPECT_EQ(list[0].fetchResult->firstObject()->originalFilename(), "clip.mp4");  // newest first
    EXPECT_EQ(library->assetCollections.size(), 8u);  // one per collection fetch, in order
    ASSERT_TRUE(library->albums);
    EXPECT_EQ(library->albums->count(), 5);

    // The editor's settings with videos left out, and renamed titles.
    configuration.usedCameraButton = false;
    configuration.allowedLivePhotos = false;
    configuration.allowedVideo = false;
    configuration.customLocalizedTitle = {{"Camera Roll", "All"}, {"Holiday", "Trip"}};
    // Without its two videos the roll falls from 8 to 6. Phone, the Videos folder and the Videos
    // album would be left with no assets, so they are not listed at all. The custom titles are
    // keyed by the title that would otherwise be shown.
    EXPECT_EQ(titles(fetch(configuration)), QStringList({"All:6", "Screenshots:1", "2019:1",
                                                         "2020:1", "Trip:3", screenshotsFolder}));

    // A configured list of albums.
    configuration.fetchCollectionTypes = {
        {{CollectionType::smartAlbum, CollectionSubtype::smartAlbumVideos},
         {CollectionType::moment, CollectionSubtype::albumRegular}}};
    configuration.allowedVideo = true;
    const auto configured = fetch(configuration);
    // The configured types do not include the user library, so no camera roll is announced. The
    // list follows the configured order, which puts Videos ahead of the moments, the reverse of
    // the default; only the first three entries are compared.
    EXPECT_TRUE(listener.cameraRolls.empty());
    EXPECT_EQ(titles(configured).mid(0, 3), QStringList({"Videos:2", "2019:1", "2020:1"}));
}

// With the camera cell on, an empty roll is still worth listing, because it gives the cell a place
// to appear. With it off, the roll is neither listed nor announced, yet the list callback still
// comes, with an empty list, so a caller waiting for it is not left hanging.
TEST_F(PickerLibraryTest, EmptyLibraryListsTheCameraRollOnlyWithTheCameraCell) {
    QTemporaryDir empty;
    QDir(empty.path()).mkpath("Pictures");
    LibraryRoots roots;
    // The Pictures folder exists but is empty, while the Videos folder was never made; both kinds
    // of root have to count as holding nothing.
    roots.pictures = {empty.path() + "/Pictures"};
    roots.videos = {empty.path() + "/Videos"};
    PhotoLibrary none(roots);
    VXPhotoLibrary emptyLibrary(&none);
    Listener heard;
    emptyLibrary.delegate = &heard;
    VXPhotosPickerConfigure configuration;
    emptyLibrary.fetchCollection(configuration);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !heard.lists.empty(); }, 5000));
    EXPECT_EQ(titles(heard.lists[0]), QStringList({"Camera Roll:0"}));
    EXPECT_EQ(heard.cameraRolls.size(), 1u);

    // Assigned in place, so the delegate pointer set above stays valid for the second fetch.
    heard = Listener();
    configuration.usedCameraButton = false;
    emptyLibrary.fetchCollection(configuration);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !heard.lists.empty(); }, 5000));
    EXPECT_TRUE(heard.lists[0].empty());
    EXPECT_TRUE(heard.cameraRolls.empty());
    // The listener was declared after the library and is destroyed first, so it is detached here.
    emptyLibrary.delegate = nullptr;
}

TEST_F(PickerLibraryTest, ANewFetchReplacesOneThatRuns) {
    VXPhotosPickerConfigure first;
    VXPhotosPickerConfigure second;
    second.allowedVideo = false;
    library->fetchCollection(first);
    // Starts before the event loop has run, so nothing from the first fetch can have been
    // delivered yet.
    library->fetchCollection(second);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !listener.lists.empty(); }, 10000));
    // Gives a late result of the first fetch time to arrive; without this pause the size check
    // could pass too early.
    QTest::qWait(100);
    ASSERT_EQ(listener.lists.size(), 1u);  // the first fetch's results were dropped
    // Tells which fetch answered: 6 is the roll without videos, where the first configuration
    // would give 8.
    EXPECT_EQ(listener.lists[0].front().fetchResult->count(), 6);
    EXPECT_LE(listener.cameraRolls.size(), 1u);
}

TEST_F(PickerLibraryTest, ThumbnailsAndTheChosenPhotoArriveOnTheGuiThreadAfterTheCall) {
    std::optional<QImage> thumbnail;
    bool complete = false;
    const ImageRequestID id =
        library->imageAsset(asset("Pictures/Holiday/beach.jpg"), QSizeF(16, 16), std::nullopt,
                            [&](const QImage& image, bool final) {
                                thumbnail = image;
                                complete = final;
                            });
    EXPECT_GT(id, 0);
    // Nothing may be delivered inside the call itself, so a caller can store the request id before
    // its callback runs.
    EXPECT_FALSE(thumbnail);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return thumbnail.has_value(); }, 5000));
    EXPECT_TRUE(complete);
    EXPECT_EQ(thumbnail->height(), 16);

    // A large photo is decoded on a worker straight to 1080 on its long side, upright.
    QTemporaryDir big;
    const QString path = big.path() + "/big.jpg";
    ASSERT_TRUE(photofixtures::writeFile(
        path, photofixtures::jpegWithExif(photofixtures::markedPicture({2400, 1200}), 6,
                                          "2021:01:01 00:00:00")));
    // Built by hand and unknown to any library: the full image is read from the path in the
    // identifier.
    auto bigAsset = std::make_shared<Asset>();
    bigAsset->localIdentifier = path;
    bigAsset->mediaType = MediaType::image;
    std::optional<QImage> full;
    VXPhotoLibrary::fullResolutionImage(bigAsset, 1080, [&](const QImage& image) { full = image; });
    EXPECT_FALSE(full);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return full.has_value(); }, 10000));
    // Orientation 6 turns the stored 2400 x 1200 picture upright as 1200 x 2400. Fitting the long
    // side to 1080 scales it by 0.45, which gives 540 x 1080.
    EXPECT_EQ(full->size(), QSize(540, 1080));
    EXPECT_EQ(photofixtures::markedCorner(*full), 1);
}

TEST_F(PickerLibraryTest, ExportWritesAnUprightMovieOrFailsWithoutAFile) {
    QTemporaryDir out;
    const VXPHAsset phone(asset("Videos/Phone/phone.mov"));
    std::optional<VideoExportResult> result;
    const QString target = out.path() + "/2026-12-14-10-00-00.000.mov";
    // Progress comes on the GUI thread, growing, and ends at 1 before the completion.
    std::vector<double> progress;
    bool onGuiThread = true;
    // Noted inside the completion and compared with the final count below, so a progress call that
    // slips in after the completion is caught.
    size_t progressAtCompletion = 0;
    phone.exportVideoFile(
        target, platform::media::FileType::quickTimeMovie,
        [&](double fraction) {
            progress.push_back(fraction);
            // Once one call arrives on another thread the flag stays false, whatever the later
            // calls do.
            onGuiThread &= QThread::currentThread() == qApp->thread();
        },
        [&](const VideoExportResult& r) {
            result = r;
            progressAtCompletion = progress.size();
        });
    ASSERT_TRUE(lumvik::test::waitFor([&] { return result.has_value(); }, 20000));
    ASSERT_EQ(result->status, VideoExportResult::Status::completed) << result->error.toStdString();
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(progressAtCompletion, progress.size());
    EXPECT_EQ(result->url, target);
    EXPECT_EQ(result->mimeType, "video/quicktime");
    // Hidden files are listed too, because the movie is first written under a hidden name that
    // must be gone by now.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"2026-12-14-10-00-00.000.mov"}));
    const auto movie = platform::media::Asset::make(target);
    ASSERT_TRUE(movie->hasVideo() && movie->hasAudio());
    const auto track = movie->tracksWithMediaType(platform::media::MediaType::video).front();
    EXPECT_TRUE(track->preferredTransform.isIdentity());  // turned while re-encoding
    // The portrait shape is in the stored pixels themselves, so a player that ignores the track's
    // transform shows it upright too.
    EXPECT_EQ(track->naturalSize, QSizeF(48, 64));
    platform::media::AssetImageGenerator frames(movie);
    EXPECT_EQ(photofixtures::markedCorner(frames.imageAt(platform::media::Time::zero())), 3);

    struct Failure {
        const char* what;
        VXPHAsset asset;
        QString url;
    };
    // The first row relies on the export above having left its movie at the target. The third
    // passes a valid file type but an unknown file extension, so the name alone is enough to
    // refuse it.
    const Failure failures[] = {
        {"existing file", phone, target},
        {"not a movie", VXPHAsset(asset("Pictures/Holiday/beach.jpg")), out.path() + "/a.mov"},
        {"unknown type", phone, out.path() + "/a.zzqq"},
        {"no asset", VXPHAsset(), out.path() + "/b.mov"},
    };
    // Compared again after the loop, to show that the refused export left the existing movie
    // alone.
    const qint64 existingSize = QFileInfo(target).size();
    for (const Failure& f : failures) {
        result.reset();
        // Progress is optional: with no progress callback the completion must still come.
        f.asset.exportVideoFile(f.url, platform::media::FileType::quickTimeMovie, nullptr,
                                [&](const VideoExportResult& r) { result = r; });
        EXPECT_FALSE(result) << f.what;  // never before the call returns
        ASSERT_TRUE(lumvik::test::waitFor([&] { return result.has_value(); }, 20000)) << f.what;
        EXPECT_EQ(result->status, VideoExportResult::Status::failed) << f.what;
        EXPECT_FALSE(result->url) << f.what;
        EXPECT_FALSE(result->error.isEmpty()) << f.what;
    }
    EXPECT_EQ(QFileInfo(target).size(), existingSize);
    // Only the first export's movie remains, so none of the four failures created a file.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A movie that cannot be read fails inside the export and leaves nothing behind.
    const QString broken = out.path() + "/broken.mov";
    // The name and the media type both say movie, but the content is filler, so the failure can
    // only show once the file is opened.
    ASSERT_TRUE(photofixtures::writeFile(broken, QByteArray(4096, 'x')));
    auto brokenAsset = std::make_shared<Asset>();
    brokenAsset->localIdentifier = broken;
    brokenAsset->mediaType = MediaType::video;
    // The loop left a value here, which would satisfy the wait below before this export had
    // finished.
    result.reset();
    VXPHAsset(brokenAsset)
        .exportVideoFile(out.path() + "/c.mov", platform::media::FileType::quickTimeMovie, nullptr,
                         [&](const VideoExportResult& r) { result = r; });
    ASSERT_TRUE(lumvik::test::waitFor([&] { return result.has_value(); }, 20000));
    EXPECT_EQ(result->status, VideoExportResult::Status::failed);
    // The alert names the movie by its own name, never by the hidden one it was written under.
    EXPECT_TRUE(result->error.contains("c.mov")) << result->error.toStdString();
    EXPECT_FALSE(result->error.contains(".part")) << result->error.toStdString();
    // Names come back sorted, so the digits precede "broken.mov", the source file that the test
    // itself put there.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"2026-12-14-10-00-00.000.mov", "broken.mov"}));
}

// Each row is copied twice into a private temporary folder. A call that has nothing to copy
// returns no id, while a copy that starts and then fails returns an id and reports the failure
// through its completion.
TEST_F(PickerLibraryTest, CopiesToTheTemporaryFolderUnderTheFilesOwnName) {
    QTemporaryDir temporary;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // Qt takes the temporary folder from this variable on Unix, so the copies land in a folder
    // that starts out empty and is removed with the test.
    qputenv("TMPDIR", temporary.path().toUtf8());
    const auto live = [&](const QString& file) {
        // The flag is set on a copy, so the library's own asset keeps its subtypes. The new
        // variable hides the fixture method of the same name even in its own initializer, hence
        // the explicit this.
        auto asset = std::make_shared<Asset>(*this->asset(file));
        asset->mediaSubtypes |= MediaSubtype::photoLive;
        return VXPHAsset(asset);
    };
    auto missing = std::make_shared<Asset>();
    // Neither the folder nor the file exists, so the copy has a usable name and type but nothing
    // to read.
    missing->localIdentifier = temporary.path() + "/gone/lost.png";
    missing->mediaType = MediaType::image;
    struct Copy {
        const char* what;
        VXPHAsset asset;
        bool toJpeg;
        QString name;  // empty: nothing is copied
        QString mime;
        // Empty braces make an invalid QSize of -1 x -1, which is how the checks below tell a
        // movie from a picture.
        QSize size;  // the picture copied, upright; empty for a movie or a failure
    };
    // The same picture appears twice as a live photo: kept live it yields no copy, and as JPEG it
    // is written upright at 32 x 64.
    const Copy copies[] = {
        {"photo",
         VXPHAsset(asset("Pictures/Holiday/map.png")),
         false,
         "map.png",
         "image/png",
         {40, 30}},
        {"live photo kept live", live("Pictures/Holiday/turned.jpg"), false, {}, {}, {}},
        {"live photo as JPEG",
         live("Pictures/Holiday/turned.jpg"),
         true,
         "turned.jpg",
         "image/jpeg",
         {32, 64}},
        {"movie", VXPHAsset(asset("Videos/clip.mp4")), false, "clip.mp4", "video/mp4", {}},
        {"unreadable photo", VXPHAsset(missing), false, "lost.png", "image/png", {}},
        {"no asset", VXPHAsset(), false, {}, {}, {}},
    };
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 2; ++round) {  // a second copy replaces the first
            std::optional<VideoExportResult> result;
            std::vector<double> progress;
            const auto id = c.asset.copyToTemporaryFile(
                platform::media::ExportPreset::preset1920x1080, c.toJpeg,
                [&](double p) { progress.push_back(p); },
                [&](const VideoExportResult& r) { result = r; });
            if (c.name.isEmpty()) {
                // No id means no request was started, so there is no completion to wait for.
                EXPECT_FALSE(id);
                continue;
            }
            ASSERT_TRUE(id);
            EXPECT_GT(*id, 0);
            ASSERT_TRUE(lumvik::test::waitFor([&] { return result.has_value(); }, 20000));
            // Checked ahead of the failure branch, because a failed copy reports its type as well:
            // lost.png still gives image/png.
            EXPECT_EQ(result->mimeType, c.mime);
            const QString path = temporary.filePath(c.name);
            // The row is recognised by its label, so changing the text in the table means changing
            // it here too.
            if (QString(c.what) == "unreadable photo") {
                EXPECT_EQ(result->status, VideoExportResult::Status::failed);
                EXPECT_FALSE(result->error.isEmpty());
                EXPECT_FALSE(QFile::exists(path));
                continue;
            }
            ASSERT_EQ(result->status, VideoExportResult::Status::completed)
                << result->error.toStdString();
            // Holds in the second round as well: the earlier file is replaced under the same name,
            // not joined by a renamed one.
            EXPECT_EQ(result->url, path);
            ASSERT_FALSE(progress.empty());
            // Pictures have to end at 1 just as movies do, so a progress bar fills for either
            // kind.
            EXPECT_EQ(progress.back(), 1.0);
            if (c.size.isValid()) EXPECT_EQ(QImage(path).size(), c.size);
            if (!c.size.isValid()) EXPECT_TRUE(platform::media::Asset::make(path)->hasVideo());
        }
    }
    // An unset variable reads back as empty, so it is removed again instead of being left behind
    // as an empty string.
    if (savedTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
}
