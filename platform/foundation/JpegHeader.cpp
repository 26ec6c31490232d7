/*
 * Walks a JPEG's segments from the front until the frame header gives the picture's size. After
 * the opening two bytes match, each turn of the loop reads one marker, which decides whether to go
 * on, give up or read the frame; other segments are passed over by seeking. Failures past that
 * point go through one lambda that adds the reason to what was already found.
 */
#include "platform/foundation/JpegHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "platform/foundation/RegularFile.h"

namespace platform {
namespace {

// More segments than any real header holds before its frame.
constexpr int kMaxSegments = 4096;
// Counted afresh for each marker; bounds the one-byte reads in a file padded with 0xFF.
constexpr int kMaxFill = 4096;

// 0xC4, 0xC8 and 0xCC lie inside the range but start no frame, so no size may be read from them.
bool isStartOfFrame(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers stand alone: the next two bytes are already the next marker, not a length.
bool hasNoLength(uchar marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

JpegHeader readJpegHeader(const QString& path) {
    JpegHeader header;
    QFile file;
    // A pipe or a device is no picture to wait for; a missing file is left to the decoders.
    if (QString problem; !openRegularFile(path, file, &problem)) {
        if (QFileInfo::exists(path)) header.problem = problem;
        return header;
    }
    // An empty or one-byte file fails this comparison too and is returned as no JPEG, without a
    // problem.
    if (file.read(2) != QByteArray("\xFF\xD8", 2)) return header;
    header.isJpeg = true;
    const auto fail = [&](const char* why) {
        header.problem = QCoreApplication::translate("JpegHeader", why);
        return header;
    };
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        QByteArray bytes = file.read(2);
        // Fill bytes may stand before a marker, a few of them.
        for (int fill = 0; bytes.size() == 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFF;
             ++fill) {
            if (fill == kMaxFill)
                return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is damaged"));
            // Slides on by one byte, since the second 0xFF may itself begin the marker: FF FF FF
            // C0 becomes FF FF, then FF C0.
            bytes = QByteArray(1, '\xFF') + file.read(1);
        }
        if (bytes.size() < 2)
            return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is cut short"));
        if (uchar(bytes[0]) != 0xFF)
            return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is damaged"));
        const uchar marker = uchar(bytes[1]);
        if (hasNoLength(marker)) continue;
        // Scan data or the end of the image comes next, so no frame header can be expected any
        // more.
        if (marker == 0xDA || marker == 0xD9)
            return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header has no frame size"));
        const QByteArray length = file.read(2);
        if (length.size() < 2)
            return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is cut short"));
        // High byte first, and the length counts its own two bytes: 00 10 is 16, with 14 bytes of
        // content after it.
        const qint64 size = (qint64(uchar(length[0])) << 8) | uchar(length[1]);
        if (size < 2) return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is damaged"));
        if (isStartOfFrame(marker)) {
            // Marker and length, two bytes each, are already read; going back 4 gives the marker's
            // 0xFF.
            header.frameOffset = file.pos() - 4;
            const QByteArray frame = file.read(5);
            if (frame.size() < 5)
                return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is cut short"));
            // Byte 0 is the sample precision, then height before width: 08 04 38 07 80 gives 1920
            // x 1080.
            const QSize size((uchar(frame[3]) << 8) | uchar(frame[4]),
                             (uchar(frame[1]) << 8) | uchar(frame[2]));
            if (size.isEmpty())
                return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header gives no frame size"));
            header.size = size;
            return header;
        }
        const qint64 next = file.pos() + size - 2;
        // QFile can seek beyond the end without failing, so the file's size is compared first.
        if (next > file.size() || !file.seek(next))
            return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is cut short"));
    }
    return fail(QT_TRANSLATE_NOOP("JpegHeader", "its header is damaged"));
}

}  // namespace platform
