#include "platform/photos/MediaCompleteness.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

#include "platform/foundation/JpegHeader.h"

namespace platform::photos {
namespace {

// More data after a picture's end than any file holds (a motion photo's movie is a few
// megabytes): a damaged file of gigabytes is not read through.
constexpr qint64 kMostTrailing = 256ll * 1024 * 1024;

// The last offset at or after `from` where `pattern` starts, searching back from the end in
// pieces, at most kMostTrailing bytes; -1 when it is not there.
qint64 lastIndexOf(QFile& file, const QByteArray& pattern, qint64 from) {
    constexpr qint64 kPiece = 256 * 1024;
    const qint64 size = file.size();
    from = std::max(from, size - kMostTrailing);
    qint64 end = size;
    while (end > from) {
        const qint64 start = std::max(from, end - kPiece);
        // Overlap by the pattern's length less one, so a pattern across two pieces is found.
        const qint64 length = std::min(size, end + pattern.size() - 1) - start;
        if (!file.seek(start)) return -1;
        const QByteArray piece = file.read(length);
        if (piece.size() != length) return -1;
        const qsizetype at = piece.lastIndexOf(pattern);
        if (at >= 0) return start + at;
        end = start;
    }
    return -1;
}

QByteArray readAt(QFile& file, qint64 at, qint64 length) {
    if (at < 0 || !file.seek(at)) return {};
    return file.read(length);
}

// A JPEG ends with its end-of-image marker after the frame. Coded data never holds that marker
// (a 0xFF byte there is always followed by 0 or a restart number), and an embedded thumbnail's
// marker lies before the frame; data after it (a motion photo's movie) is allowed.
bool jpegComplete(const QString& path, QFile& file) {
    const JpegHeader header = readJpegHeader(path);
    if (!header.problem.isEmpty() || header.frameOffset < 0) return false;
    if (readAt(file, file.size() - 2, 2) == QByteArray("\xFF\xD9", 2)) return true;
    return lastIndexOf(file, QByteArray("\xFF\xD9", 2), header.frameOffset) > 0;
}

// A PNG ends with its IEND chunk.
bool pngComplete(QFile& file) {
    static const QByteArray iend("IEND\xAE\x42\x60\x82", 8);
    if (readAt(file, file.size() - 8, 8) == iend) return true;
    return lastIndexOf(file, iend, 8) > 0;
}

// A RIFF file (WebP, AVI) says its length in its header.
bool riffComplete(QFile& file) {
    const QByteArray head = readAt(file, 0, 8);
    if (head.size() < 8 || !head.startsWith("RIFF")) return false;
    return 8 + qint64(qFromLittleEndian<quint32>(head.constData() + 4)) <= file.size();
}

// A BMP says its length in its header (0 in some old files: then it cannot tell).
bool bmpComplete(QFile& file) {
    const QByteArray head = readAt(file, 0, 6);
    if (head.size() < 6) return false;
    return qFromLittleEndian<quint32>(head.constData() + 2) <= file.size();
}

bool gifComplete(QFile& file) {
    return readAt(file, file.size() - 1, 1) == QByteArray(1, '\x3B');
}

// HEIF, AVIF and the QuickTime and MPEG-4 movies are boxes, each with its length: the last box
// must end within the file. A box of length 0 runs to the end of the file.
bool boxesComplete(QFile& file) {
    const qint64 size = file.size();
    qint64 at = 0;
    int boxes = 0;
    while (at < size) {
        const QByteArray head = readAt(file, at, 16);
        if (head.size() < 8) return false;
        qint64 length = qFromBigEndian<quint32>(head.constData());
        if (length == 0) return boxes > 0;
        if (length == 1) {
            if (head.size() < 16) return false;
            length = qint64(qFromBigEndian<quint64>(head.constData() + 8));
            if (length < 16) return false;
        } else if (length < 8) {
            return false;
        }
        if (length > size - at) return false;
        at += length;
        ++boxes;
    }
    return boxes > 0;
}

}  // namespace

bool mediaDataComplete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return jpegComplete(path, file);
    if (suffix == QLatin1String("png")) return pngComplete(file);
    if (suffix == QLatin1String("gif")) return gifComplete(file);
    if (suffix == QLatin1String("bmp")) return bmpComplete(file);
    if (suffix == QLatin1String("webp") || suffix == QLatin1String("avi"))
        return riffComplete(file);
    for (const char* boxed : {"heic", "heif", "avif", "mp4", "m4v", "mov", "3gp"})
        if (suffix == QLatin1String(boxed)) return boxesComplete(file);
    return true;
}

}  // namespace platform::photos
