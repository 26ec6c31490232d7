// Large photos are decoded, turned and reduced on the thread that asks, never in parts on Qt's
// global pool: the library's workers putting big pictures there would hold the window's paint,
// which Qt splits on the same pool, behind them.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "../support/HeldQtPool.h"
#include "PhotoFixtures.h"
#include "platform/photos/ImageDecoding.h"
#include "platform/photos/ImageManager.h"

using namespace platform::photos;

namespace {

// A photo large enough that Qt would split its conversion and scaling, with soft shading.
QImage largePhoto(QSize size) {
    QImage image = photofixtures::markedPicture(size);
    for (int y = size.height() / 2; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 200 / size.width(), y * 120 / size.height(), 40));
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(UnpooledDecode, LargePhotosAreDecodedAndReducedWhileQtsPoolIsHeld) {
    QTemporaryDir dir;
    const QImage photo = largePhoto({1600, 1200});
    struct Case {
        const char* file;
        QByteArray bytes;
        QSize target;
        QSize size;  // upright
        int corner;
    };
    const Case cases[] = {
        {"turned.jpg", photofixtures::jpegWithExif(photo, 6, {}), {300, 300}, {225, 300}, 1},
        {"reduced.png", png(photo), {500, 500}, {500, 375}, 0},
        // turned by its container: decoded whole, then reduced
        {"turned.heic",
         photofixtures::heicWithExif(photo, 6, {}, {}, 6),
         {400, 400},
         {300, 400},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes.isEmpty() && QFileInfo(c.file).suffix() == "heic") {
            ADD_FAILURE() << "this libheif cannot write the fixture";
            continue;
        }
        const QString path = dir.filePath(c.file);
        ASSERT_TRUE(photofixtures::writeFile(path, c.bytes));
        QImage decoded;
        QString error;
        ASSERT_TRUE(lumvik::test::finishesWhileQtPoolHeld(
            [&] { decoded = decodeImageFile(path, c.target, ContentMode::aspectFit, &error); }));
        ASSERT_FALSE(decoded.isNull()) << error.toStdString();
        EXPECT_EQ(decoded.size(), c.size);
        EXPECT_EQ(photofixtures::markedCorner(decoded), c.corner);
    }
}

// A HEIC photo asked for small is reduced from the manager's cached base picture.
TEST(UnpooledDecode, TheManagerReducesAHeicBaseWhileQtsPoolIsHeld) {
    QTemporaryDir dir;
    const QByteArray bytes = photofixtures::heicWithExif(largePhoto({1600, 1200}), 0, {});
    ASSERT_FALSE(bytes.isEmpty()) << "libheif has no HEIC encoder";
    const QString path = dir.filePath("photo.heic");
    ASSERT_TRUE(photofixtures::writeFile(path, bytes));
    auto asset = std::make_shared<Asset>();
    asset->localIdentifier = QFileInfo(path).canonicalFilePath();
    asset->mediaType = MediaType::image;
    asset->pixelWidth = 1600;
    asset->pixelHeight = 1200;
    ImageManager manager(dir.filePath("thumbnails"));
    QImage delivered;
    bool done = false;
    {
        lumvik::test::HeldQtPool held;
        manager.requestImage(asset, {300, 300}, ContentMode::aspectFill, {},
                             [&](const QImage& image, const ImageResultInfo&) {
                                 delivered = image;
                                 done = true;
                             });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    EXPECT_EQ(delivered.size(), QSize(400, 300));
    EXPECT_EQ(photofixtures::markedCorner(delivered), 0);
}
