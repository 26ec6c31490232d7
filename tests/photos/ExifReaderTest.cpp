/*
 * Builds small JPEGs in memory with a chosen EXIF orientation and date and checks what
 * readJpegExif returns for them: the orientation as written, the date, and the size as stored. It
 * also checks parseExifDate with a time offset, and feeds in damaged bytes, where the result is
 * ignored and the reader only has to return.
 */
#include <gtest/gtest.h>

#include "PhotoFixtures.h"
#include "platform/photos/ExifReader.h"

using namespace platform::photos;
using photofixtures::jpegWithExif;
using photofixtures::markedPicture;

TEST(ExifReader, ReadsDateOrientationAndSize) {
    struct Case {
        int orientation;
        QString date;
        QDateTime expected;
    };
    // An empty or unreadable date costs only the date: the facts still come back, with a null
    // QDateTime in them.
    const Case cases[] = {
        {6, "2021:03:03 12:00:00", QDateTime(QDate(2021, 3, 3), QTime(12, 0))},
        {1, "", QDateTime()},
        {0, "2019:07:04 18:30:00", QDateTime(QDate(2019, 7, 4), QTime(18, 30))},
        {8, "not a date at all!!", QDateTime()},
    };
    for (const Case& c : cases) {
        const auto facts =
            readJpegExif(jpegWithExif(markedPicture({64, 32}), c.orientation, c.date));
        ASSERT_TRUE(facts) << c.orientation;
        EXPECT_EQ(facts->orientation, c.orientation);
        EXPECT_EQ(facts->dateTimeOriginal, c.expected) << c.date.toStdString();
        EXPECT_EQ(facts->storedSize, QSize(64, 32));
    }
}

TEST(ExifReader, OffsetTimeMakesAnAbsoluteDate) {
    const QDateTime date = parseExifDate("2021:03:03 12:00:00", "+02:00");
    EXPECT_EQ(date.toUTC(), QDateTime(QDate(2021, 3, 3), QTime(10, 0), Qt::UTC));
}

TEST(ExifReader, DamagedDataGivesNoFactsAndNoCrash) {
    const QByteArray good = jpegWithExif(markedPicture({64, 32}), 6, "2021:03:03 12:00:00");
    EXPECT_FALSE(readJpegExif(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_FALSE(readJpegExif({}));
    // Every cut of the head, and every byte of the EXIF block flipped, must be read safely.
    for (int length = 0; length < 200; ++length) readJpegExif(good.left(length));
    for (int at = 4; at < 120; ++at) {
        QByteArray damaged = good;
        damaged[at] = char(~damaged[at]);
        readJpegExif(damaged);
        // 0xFF opens a JPEG marker and is the largest value a length byte can hold.
        damaged[at] = char(0xFF);
        readJpegExif(damaged);
    }
}
