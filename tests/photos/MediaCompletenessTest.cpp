// A file whose data ends early (a writer not done yet) is told from a whole one by its own
// format, and is not decoded into a picture half grey.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "PhotoFixtures.h"
#include "platform/photos/ImageDecoding.h"
#include "platform/photos/MediaCompleteness.h"
#include "platform/photos/OpenWriters.h"

using namespace platform::photos;

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(MediaCompleteness, EachKindIsWholeOnlyWithAllItsData) {
    QTemporaryDir dir;
    const QImage picture = photofixtures::markedPicture({320, 240});
    const QImage larger = photofixtures::markedPicture({640, 480});
    struct Kind {
        const char* file;
        QByteArray bytes;
    };
    std::vector<Kind> kinds = {
        {"photo.jpg", photofixtures::jpegWithExif(picture, 6, "2021:03:05 10:00:00")},
        {"plain.jpeg", encoded(larger, "JPEG")},
        {"photo.png", encoded(picture, "PNG")},
        {"photo.bmp", encoded(picture, "BMP")},
        {"photo.tiff", encoded(larger, "TIFF")},
        {"photo.heic", photofixtures::heicWithExif(picture, 1, "2021:03:05 10:00:00")},
    };
    for (const char* movie : {"clip.mov", "clip.mkv", "clip.webm", "clip.mp4"}) {
        ASSERT_TRUE(photofixtures::makeMovie(dir.filePath(movie), {})) << movie;
        kinds.push_back({movie, fileBytes(dir.filePath(movie))});
    }
    // A motion photo: a movie after the picture's end.
    kinds.push_back({"motion.jpg", kinds[0].bytes + kinds.back().bytes});
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.file);
        ASSERT_FALSE(kind.bytes.isEmpty()) << "the fixture could not be made";
        const QString path = dir.filePath(kind.file);
        ASSERT_TRUE(photofixtures::writeFile(path, kind.bytes));
        EXPECT_TRUE(mediaDataComplete(path));
        // Cut after its header, in the middle, and short of its last bytes.
        for (const double part : {0.1, 0.5, 0.75}) {
            const qsizetype keep = std::max<qsizetype>(40, qsizetype(kind.bytes.size() * part));
            if (QByteArray(kind.file) == "motion.jpg" && keep > kinds[0].bytes.size()) continue;
            ASSERT_TRUE(photofixtures::writeFile(path, kind.bytes.left(keep)));
            EXPECT_FALSE(mediaDataComplete(path)) << keep << " of " << kind.bytes.size();
        }
        // The movie after a motion photo's picture is no part of the picture, which is whole.
        ASSERT_TRUE(photofixtures::writeFile(path, kind.bytes.left(kind.bytes.size() - 1)));
        EXPECT_EQ(mediaDataComplete(path), QByteArray(kind.file) == "motion.jpg")
            << "one byte short";
    }
}

TEST(MediaCompleteness, APictureCutShortIsNotDecodedButSaysWhy) {
    QTemporaryDir dir;
    const QByteArray whole =
        photofixtures::jpegWithExif(photofixtures::markedPicture({320, 240}), 1, {});
    const QString path = dir.filePath("half.jpg");
    ASSERT_TRUE(photofixtures::writeFile(path, whole.left(whole.size() / 2)));
    QString error;
    EXPECT_TRUE(decodeImageFile(path, {}, ContentMode::aspectFit, &error).isNull());
    EXPECT_TRUE(error.contains("ends early")) << error.toStdString();
    ASSERT_TRUE(photofixtures::writeFile(path, whole));
    EXPECT_EQ(decodeImageFile(path, {}, ContentMode::aspectFit, &error).size(), QSize(320, 240));
}

TEST(OpenWriters, AFileHeldOpenForWritingIsToldUntilItIsClosed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("growing.jpg");
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_TRUE(OpenWriters().holds(path));
    writer.close();
    EXPECT_FALSE(OpenWriters().holds(path));  // a reader alone does not count
    EXPECT_FALSE(OpenWriters(dir.filePath("no-such-table")).holds(path));
}
