// The JPEG header walk that runs before any image decoder sees a file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/foundation/JpegHeader.h"

using platform::readJpegHeader;

namespace {

// Builds one JPEG marker segment. The length field is big-endian and counts its own two bytes but
// not the marker, so a payload of 60000 bytes gives 60002, written as EA 62. The field has 16
// bits, so a payload may hold at most 65533 bytes.
QByteArray segment(uchar marker, const QByteArray& payload) {
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF") + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

TEST(JpegHeader, WalksToTheFrameOrSaysWhyNot) {
    QTemporaryDir dir;
    const QByteArray soi("\xFF\xD8", 2);
    // What an encoder writes up to its image data: 40 x 30, one component.
    const QByteArray jpeg = soi + segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
                            segment(0xC0, QByteArray("\x08\x00\x1e\x00\x28\x01\x01\x11\x00", 9)) +
                            segment(0xDA, QByteArray("\x01\x01\x00\x00\x3f\x00", 6)) + "data";
    // Big application segments (ICC profiles, previews) before the frame, past the first 64 KiB.
    const QByteArray padded = soi + segment(0xE2, QByteArray(60000, 'a')) +
                              segment(0xE2, QByteArray(60000, 'b')) + jpeg.mid(2);
    // Twenty bytes: the start marker and one complete 16-byte application segment with its marker.
    // In the sparse case the zeros begin exactly where the next marker should stand.
    const QByteArray app0 = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");

    // A default QSize is invalid (-1 x -1), not 0 x 0, so the damaged cases expect no size at all.
    // In the cut case the second large segment starts at byte 60006, and the cut at 70000 falls
    // inside it.
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 sparseSize;  // the file grown to this size with zeros; 0 to leave it
        bool isJpeg;
        QSize size;
        const char* problem;
    } cases[] = {
        {"plain", jpeg, 0, true, {40, 30}, ""},
        {"frame after 120 KB of segments", padded, 0, true, {40, 30}, ""},
        {"not a JPEG", "GIF89a", 0, false, {}, ""},
        {"2 GB of zeros after the first segment",
         app0,
         qint64(2) << 30,
         true,
         {},
         "its header is damaged"},
        {"cut within a segment", padded.left(70000), 0, true, {}, "its header is cut short"},
        {"image data before any frame",
         soi + segment(0xDA, "xx"),
         0,
         true,
         {},
         "its header has no frame size"},
        {"a frame of no size",
         soi + segment(0xC0, QByteArray("\x08\x00\x00\x00\x00\x01", 6)),
         0,
         true,
         {},
         "its header gives no frame size"},
        {"endless fill", soi + QByteArray(100000, '\xFF'), 0, true, {}, "its header is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath("case.jpg"));
        // The cases share one file name, so truncating keeps the 2 GB tail of one case out of the
        // next.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        if (c.sparseSize) {
            ASSERT_TRUE(file.resize(c.sparseSize));
        }
        // Closing flushes the buffered bytes before the reader opens the file by name.
        file.close();
        const platform::JpegHeader header = readJpegHeader(file.fileName());
        EXPECT_EQ(header.isJpeg, c.isJpeg);
        EXPECT_EQ(header.size, c.size);
        EXPECT_EQ(header.problem, c.problem);
    }
}

}  // namespace
