// A HEIC photo asked for at a smaller size is decoded from the thumbnail the file holds when that
// is large enough for the request, and from the primary picture otherwise; upright either way.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "PhotoFixtures.h"
#include "platform/photos/HevcReduced.h"
#include "platform/photos/ImageDecoding.h"

using namespace platform::photos;

namespace {

// Stored 256x128 with a red field; the thumbnails are blue, so a decode shows where it came from.
const QSize kStored(256, 128);

QByteArray heic(int orientation, const QImage& thumbnail, int containerOrientation = 0) {
    return photofixtures::heicWithExif(photofixtures::markedPicture(kStored), orientation, {},
                                       thumbnail, containerOrientation);
}

// A thumbnail of size: drawn at twice that, which the fixture halves.
QImage blueThumbnail(QSize size) {
    return photofixtures::markedPicture(size * 2, Qt::blue);
}

// "red", "blue" or "other": the field's colour, away from the marked corner.
const char* fieldOf(const QImage& image) {
    const QColor c = image.pixelColor(image.width() * 5 / 8, image.height() * 5 / 8);
    if (c.red() > 180 && c.green() < 80 && c.blue() < 80) return "red";
    if (c.blue() > 180 && c.red() < 80 && c.green() < 80) return "blue";
    return "other";
}

struct Case {
    const char* file;
    QSize target;
    ContentMode mode;
    QSize size;         // upright
    const char* field;  // "blue": the thumbnail's pixels
    int corner;         // where the white block shows: 0 top-left, 1 top-right
};

void expectDecodes(const QTemporaryDir& dir, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const QString label = QStringLiteral("%1 at %2x%3 %4")
                                  .arg(c.file)
                                  .arg(c.target.width())
                                  .arg(c.target.height())
                                  .arg(c.mode == ContentMode::aspectFit ? "fit" : "fill");
        SCOPED_TRACE(label.toStdString());
        QString error;
        const QImage image = decodeImageFile(dir.filePath(c.file), c.target, c.mode, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), c.size);
        EXPECT_STREQ(fieldOf(image), c.field);
        EXPECT_EQ(photofixtures::markedCorner(image), c.corner);
    }
}

}  // namespace

TEST(HeifThumbnail, ASmallerRequestTakesTheThumbnailOnlyWhenItIsLargeEnough) {
    QTemporaryDir dir;
    const QByteArray none = heic(0, {});
    ASSERT_FALSE(none.isEmpty()) << "libheif has no HEIC encoder";
    const QByteArray plain = heic(0, blueThumbnail({64, 32}));
    if (plain.isEmpty()) GTEST_SKIP() << "this libheif cannot write a thumbnail item";
    ASSERT_TRUE(photofixtures::writeFile(dir.filePath("plain.heic"), plain));
    ASSERT_TRUE(photofixtures::writeFile(dir.filePath("none.heic"), none));
    // A square thumbnail is some other picture (a crop), not this one made smaller.
    const QByteArray square = heic(0, blueThumbnail({32, 32}));
    ASSERT_TRUE(photofixtures::writeFile(dir.filePath("square.heic"), square));
    // Turned a quarter clockwise by EXIF, the thumbnail with it: upright 128x256 and 32x64.
    const QByteArray turned = heic(6, blueThumbnail({64, 32}));
    ASSERT_TRUE(photofixtures::writeFile(dir.filePath("turned.heic"), turned));

    const auto fit = ContentMode::aspectFit;
    const auto fill = ContentMode::aspectFill;
    const std::vector<Case> cases = {
        // A grid cell filled: the thumbnail's short side covers it.
        {"plain.heic", {32, 32}, fill, {64, 32}, "blue", 0},
        {"plain.heic", {40, 40}, fit, {40, 20}, "blue", 0},
        // The same cell filled needs a short side of 40, more than the thumbnail's 32.
        {"plain.heic", {40, 40}, fill, {80, 40}, "red", 0},
        {"plain.heic", {100, 100}, fit, {100, 50}, "red", 0},
        // The import's full-size decodes.
        {"plain.heic", {1080, 1080}, fit, {256, 128}, "red", 0},
        {"plain.heic", {}, fit, {256, 128}, "red", 0},
        {"none.heic", {32, 32}, fill, {64, 32}, "red", 0},
        {"square.heic", {16, 16}, fill, {32, 16}, "red", 0},
        // The thumbnail covers 30x60 upright, but not 40x80.
        {"turned.heic", {60, 60}, fit, {30, 60}, "blue", 1},
        {"turned.heic", {40, 40}, fill, {40, 80}, "red", 1},
    };
    expectDecodes(dir, cases);
}

TEST(HeifThumbnail, AContainerTurnTurnsTheThumbnailAsThePicture) {
    QTemporaryDir dir;
    // As a phone writes it: turned a quarter by the container's boxes, which win over the EXIF
    // orientation that says the same.
    const QByteArray turned = heic(6, blueThumbnail({64, 32}), 6);
    if (turned.isEmpty())
        GTEST_SKIP() << "this libheif cannot write a thumbnail item or the rotation boxes";
    ASSERT_TRUE(photofixtures::writeFile(dir.filePath("container.heic"), turned));
    const auto fit = ContentMode::aspectFit;
    const std::vector<Case> cases = {
        {"container.heic", {60, 60}, fit, {30, 60}, "blue", 1},
        {"container.heic", {100, 100}, fit, {50, 100}, "red", 1},
        {"container.heic", {}, fit, {128, 256}, "red", 1},
    };
    expectDecodes(dir, cases);
}

// Without a thumbnail, a plain picture is reduced straight from its coded planes: the same
// picture as libheif's whole decode made smaller; one turned by its container is libheif's.
TEST(HeifThumbnail, APlainPictureIsReducedFromItsPlanesAsLibheifDecodesIt) {
    QTemporaryDir dir;
    QImage picture(512, 384, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x / 2, y * 2 / 3, 255 - (x + y) / 4));
    const QByteArray plain = photofixtures::heicWithExif(picture, 0, {});
    ASSERT_FALSE(plain.isEmpty()) << "libheif has no HEIC encoder";
    const QString path = dir.filePath("plain.heic");
    ASSERT_TRUE(photofixtures::writeFile(path, plain));
    QString error;
    const auto reduced = decodeHevcReduced(path, QSize(128, 96), &error);
    ASSERT_TRUE(reduced.has_value());
    ASSERT_EQ(reduced->size(), QSize(128, 96)) << error.toStdString();
    const QImage whole = decodeImageFile(path, {}, ContentMode::aspectFit, &error);
    ASSERT_EQ(whole.size(), QSize(512, 384)) << error.toStdString();
    const QImage expected = whole.scaled(128, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
            const QColor a = reduced->pixelColor(x, y), b = expected.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                          std::abs(a.blue() - b.blue());
        }
    EXPECT_LT(difference / (128 * 96 * 3), 4.0);

    const QByteArray turned = photofixtures::heicWithExif(picture, 6, {}, {}, 6);
    ASSERT_FALSE(turned.isEmpty()) << "the fixture could not be made";
    ASSERT_TRUE(photofixtures::writeFile(dir.filePath("turned.heic"), turned));
    EXPECT_FALSE(decodeHevcReduced(dir.filePath("turned.heic"), QSize(96, 128)).has_value());
    EXPECT_FALSE(decodeHevcReduced(dir.filePath("missing.heic"), QSize(96, 128)).has_value());
}
