/*
 * Requests pictures from an ImageManager for the files of a shared fixture library and checks the
 * image and info its callback receives. An ordinary request is delivered after the call has
 * returned, so those tests run the event loop with qWaitFor; a synchronous one has delivered by
 * the time the call returns. The tests also cover cancelling, the files kept in the thumbnail
 * folder, and a file that cannot be decoded.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "PhotoFixtures.h"
#include "platform/photos/ImageManager.h"
#include "platform/photos/PhotoLibrary.h"

using namespace platform::photos;
using photofixtures::FixtureLibrary;

namespace {

// The fixture files are borrowed through a const pointer and shared, so tests here must leave them
// as they are. The PhotoLibrary on top of them is made anew for each test.
class ImageManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture = photofixtures::sharedFixtureLibrary();
        ASSERT_TRUE(fixture) << "the fixture library could not be made";
        library = std::make_unique<PhotoLibrary>(fixture->roots());
    }
    // Assets are looked up by canonical path, so the fixture's path is resolved first.
    // canonicalFilePath is empty for a file that does not exist, so a mistyped name finds no
    // asset.
    AssetPtr asset(const QString& file) {
        return library
            ->fetchAssetsWithLocalIdentifiers({QFileInfo(fixture->path(file)).canonicalFilePath()})
            .firstObject();
    }
    // Counts at every depth, so the result does not depend on how the folder is laid out inside.
    // The iterator's paths are not needed; next() only moves it on.
    static int filesUnder(const QString& folder) {
        int n = 0;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
             it.next())
            ++n;
        return n;
    }
    const FixtureLibrary* fixture = nullptr;
    std::unique_ptr<PhotoLibrary> library;
};

struct Delivery {
    int calls = 0;
    QImage image;
    ImageResultInfo info;
};

}  // namespace

TEST_F(ImageManagerTest, PicturesAreUprightAndScaledToTheRequest) {
    struct Case {
        QString file;
        QSize target;
        ContentMode mode;
        QSize size;
        int corner;
    };
    // Fit keeps the whole picture inside the target, fill covers the target. The upright 32x64
    // asked for at 16x16 is scaled by 16/64 to 8x16 for fit, and by 16/32 to 16x32 for fill.
    const Case cases[] = {
        // stored 64x32 with the block top-left; EXIF 6 turns it clockwise: block top-right
        {"Pictures/Holiday/turned.jpg", {}, ContentMode::aspectFit, {32, 64}, 1},
        {"Pictures/Holiday/turned.jpg", {16, 16}, ContentMode::aspectFit, {8, 16}, 1},
        {"Pictures/Holiday/turned.jpg", {16, 16}, ContentMode::aspectFill, {16, 32}, 1},
        {"Pictures/Holiday/beach.jpg", {32, 32}, ContentMode::aspectFit, {32, 24}, 0},
        {"Pictures/Holiday/beach.jpg",
         {640, 640},
         ContentMode::aspectFit,
         {64, 48},
         0},  // never enlarged
        // a movie's first frame, turned by its rotation (a quarter anticlockwise)
        {"Videos/Phone/phone.mov", {}, ContentMode::aspectFit, {48, 64}, 3},
    };
    ImageManager manager;
    for (const Case& c : cases) {
        // The callback holds this by reference, so the pass must wait for its delivery before it
        // ends.
        Delivery d;
        ImageRequestOptions options;
        const ImageRequestID id =
            manager.requestImage(asset(c.file), c.target, c.mode, options,
                                 [&](const QImage& image, const ImageResultInfo& info) {
                                     ++d.calls;
                                     d.image = image;
                                     d.info = info;
                                 });
        EXPECT_GT(id, 0);
        EXPECT_EQ(d.calls, 0);  // never before the call returns
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.calls > 0; }, photofixtures::kWorkerWaitMs))
            << c.file.toStdString();
        // Runs the event loop a little longer, so that a second delivery would show in the count.
        QTest::qWait(20);
        EXPECT_EQ(d.calls, 1);
        EXPECT_EQ(d.info.requestID, id);
        EXPECT_FALSE(d.info.degraded);
        EXPECT_EQ(d.image.size(), c.size) << c.file.toStdString();
        EXPECT_EQ(photofixtures::markedCorner(d.image), c.corner) << c.file.toStdString();
    }
}

TEST_F(ImageManagerTest, CancelledRequestsAreNeverDelivered) {
    ImageManager manager;
    std::vector<int> delivered;
    std::vector<ImageRequestID> ids;
    // The requests are all alike, so this also shows that cancelling one does not take its equals
    // with it.
    for (int i = 0; i < 20; ++i)
        ids.push_back(manager.requestImage(
            asset("Pictures/Holiday/beach.jpg"), {16, 16}, ContentMode::aspectFill, {},
            [&, i](const QImage&, const ImageResultInfo&) { delivered.push_back(i); }));
    // Cancels the even ones before the event loop has run again, which leaves the ten odd ones, 1
    // to 19.
    for (int i = 0; i < 20; i += 2) manager.cancelImageRequest(ids[i]);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return delivered.size() >= 10; }, photofixtures::kWorkerWaitMs));
    // Ten deliveries end the wait above; this gives a cancelled request time to turn up as an
    // eleventh.
    QTest::qWait(50);
    ASSERT_EQ(delivered.size(), 10u);
    for (int i : delivered) EXPECT_EQ(i % 2, 1);
    EXPECT_EQ(std::set<ImageRequestID>(ids.begin(), ids.end()).size(), 20u);  // distinct, all > 0
    EXPECT_GT(*std::min_element(ids.begin(), ids.end()), 0);
}

TEST_F(ImageManagerTest, ThumbnailsAreCachedAndSynchronousRequestsDeliverAtOnce) {
    QTemporaryDir thumbnails;
    ImageManager manager(thumbnails.path());
    Delivery first;
    ImageRequestOptions synchronous;
    synchronous.synchronous = true;
    manager.requestImage(asset("Pictures/Holiday/beach.jpg"), {20, 20}, ContentMode::aspectFill,
                         synchronous, [&](const QImage& image, const ImageResultInfo&) {
                             ++first.calls;
                             first.image = image;
                         });
    EXPECT_EQ(first.calls, 1);  // delivered before the call returned
    // beach.jpg is 64x48. Filling 20x20 scales it by 20/48, and the width of 26.67 is cut to 26.
    EXPECT_EQ(first.image.size(), QSize(26, 20));
    EXPECT_EQ(filesUnder(thumbnails.path()), 1);

    // Caching ahead fills the cache without any delivery.
    manager.startCachingImages({asset("Pictures/Holiday/map.png"), asset("Videos/clip.mp4")},
                               {20, 20}, ContentMode::aspectFill);
    // One file is there from the request above, and each of the two assets adds one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return filesUnder(thumbnails.path()) == 3; },
                                photofixtures::kWorkerWaitMs));

    // Full-size data is the file itself.
    QByteArray data;
    manager.requestImageData(
        asset("Pictures/Holiday/map.png"), synchronous,
        [&](const QByteArray& bytes, const ImageResultInfo&) { data = bytes; });
    EXPECT_EQ(data.size(), QFileInfo(fixture->path("Pictures/Holiday/map.png")).size());
}

TEST_F(ImageManagerTest, AFileThatCannotBeDecodedIsTriedOncePerVersion) {
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.tiff");
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        photofixtures::markedPicture({64, 48}).save(&buffer, "TIFF");
    }
    // Half of the TIFF is on disk, and the asset below gives that half as its file size.
    ASSERT_TRUE(photofixtures::writeFile(path, whole.left(whole.size() / 2)));
    auto version = std::make_shared<Asset>();
    version->localIdentifier = path;
    version->mediaType = MediaType::image;
    version->pixelWidth = 64;
    version->pixelHeight = 48;
    version->fileSize = whole.size() / 2;
    version->modificationDate = QDateTime(QDate(2021, 1, 1), QTime(9, 0));
    ImageManager manager;
    ImageRequestOptions synchronous;
    synchronous.synchronous = true;
    // The request is synchronous, so d is filled before it is returned.
    const auto request = [&](const AssetPtr& asset) {
        Delivery d;
        manager.requestImage(asset, {20, 20}, ContentMode::aspectFill, synchronous,
                             [&](const QImage& image, const ImageResultInfo& info) {
                                 d.image = image;
                                 d.info = info;
                             });
        return d;
    };
    const Delivery failed = request(version);
    EXPECT_TRUE(failed.image.isNull());
    EXPECT_FALSE(failed.info.error.isEmpty());
    // The same version is not read again, even once the file on disk could be decoded: a cell
    // that shows it, and each size asked, costs no decode.
    ASSERT_TRUE(photofixtures::writeFile(path, whole));
    const Delivery again = request(version);
    EXPECT_TRUE(again.image.isNull());
    EXPECT_EQ(again.info.error, failed.info.error);
    // A new version of the file is.
    auto written = std::make_shared<Asset>(*version);
    // Only the size differs from the asset that failed; the path and the modification date are the
    // same. That alone has to make it another version, since the file on disk has been whole since
    // before the second request.
    written->fileSize = whole.size();
    EXPECT_FALSE(request(written).image.isNull());
}
