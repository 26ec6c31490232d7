#include "platform/photos/MediaCompleteness.h"

#include <QFile>
#include <QSet>
#include <QVector>
#include <QtEndian>
#include <algorithm>
#include <iterator>

#include "platform/foundation/JpegHeader.h"
#include "platform/photos/ContentKind.h"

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

// A TIFF says where each of its directories, their values and the picture's strips or tiles
// lie: every one must lie within the file. A BigTIFF, or a directory too large for any picture
// (a damaged count), cannot tell.
bool tiffComplete(QFile& file) {
    constexpr int kMostDirectories = 1024;
    constexpr qint64 kMostOffsetBytes = 64ll * 1024 * 1024;
    const qint64 size = file.size();
    const QByteArray head = readAt(file, 0, 8);
    if (head.size() < 8) return false;
    const bool little = head.startsWith("II");
    if (!little && !head.startsWith("MM")) return false;
    const auto u16 = [little](const char* at) {
        return little ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
    };
    const auto u32 = [little](const char* at) {
        return little ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
    };
    if (u16(head.constData() + 2) != 42) return true;  // BigTIFF
    static const int kTypeSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    QSet<qint64> seen;
    qint64 at = u32(head.constData() + 4);
    for (int n = 0; at != 0 && n < kMostDirectories; ++n) {
        if (seen.contains(at)) return true;  // a loop: damaged, not short
        seen.insert(at);
        const QByteArray countBytes = readAt(file, at, 2);
        if (countBytes.size() < 2) return false;
        const int count = u16(countBytes.constData());
        const QByteArray entries = readAt(file, at + 2, qint64(count) * 12 + 4);
        if (entries.size() < qint64(count) * 12 + 4) return false;
        // Where the strips or tiles are, and how long each is.
        QVector<qint64> offsets, lengths;
        for (int e = 0; e < count; ++e) {
            const char* entry = entries.constData() + e * 12;
            const quint16 tag = u16(entry);
            const quint16 type = u16(entry + 2);
            const qint64 values = u32(entry + 4);
            const int typeSize = type < std::size(kTypeSizes) ? kTypeSizes[type] : 0;
            const qint64 bytes = values * typeSize;
            QByteArray data(entry + 8, 4);
            if (bytes > 4) {
                const qint64 where = u32(entry + 8);
                if (where + bytes > size) return false;
                const bool located = tag == 273 || tag == 279 || tag == 324 || tag == 325;
                if (!located || bytes > kMostOffsetBytes) continue;
                data = readAt(file, where, bytes);
                if (data.size() < bytes) return false;
            }
            if (tag != 273 && tag != 279 && tag != 324 && tag != 325) continue;
            if (type != 3 && type != 4) continue;
            QVector<qint64>& into = (tag == 273 || tag == 324) ? offsets : lengths;
            into.clear();
            for (qint64 v = 0; v < values && (v + 1) * typeSize <= data.size(); ++v)
                into.append(type == 3 ? u16(data.constData() + v * 2)
                                      : u32(data.constData() + v * 4));
        }
        for (qsizetype k = 0; k < std::min(offsets.size(), lengths.size()); ++k)
            if (offsets[k] + lengths[k] > size) return false;
        at = u32(entries.constData() + qint64(count) * 12);
    }
    return true;
}

// Matroska and WebM: the segment, which holds everything after the header, says its length
// (a writer that could not go back to write it leaves it unknown: then it cannot tell).
qint64 ebmlNumber(QFile& file, qint64& at, bool keepMarker, bool* unknown) {
    const QByteArray first = readAt(file, at, 1);
    if (first.isEmpty()) return -1;
    const quint8 lead = quint8(first[0]);
    int length = 1;
    while (length <= 8 && !(lead & (0x80 >> (length - 1)))) ++length;
    if (length > 8) return -1;
    const QByteArray bytes = readAt(file, at, length);
    if (bytes.size() < length) return -1;
    quint64 value = keepMarker ? lead : (lead & (0xFF >> length));
    bool allOnes = (lead & (0xFF >> length)) == (0xFF >> length);
    for (int k = 1; k < length; ++k) {
        value = (value << 8) | quint8(bytes[k]);
        allOnes = allOnes && quint8(bytes[k]) == 0xFF;
    }
    at += length;
    if (unknown) *unknown = allOnes;
    return qint64(value);
}

bool matroskaComplete(QFile& file) {
    const qint64 size = file.size();
    qint64 at = 0;
    bool unknown = false;
    if (ebmlNumber(file, at, true, nullptr) != 0x1A45DFA3) return false;
    const qint64 headerLength = ebmlNumber(file, at, false, &unknown);
    if (headerLength < 0 || unknown) return false;
    at += headerLength;
    if (ebmlNumber(file, at, true, nullptr) != 0x18538067) return false;  // the segment
    const qint64 segmentLength = ebmlNumber(file, at, false, &unknown);
    if (segmentLength < 0) return false;
    return unknown || segmentLength <= size - at;
}

}  // namespace

bool mediaDataComplete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (file.size() == 0) return false;  // its writer has only just made it
    // Judged by what the file holds, as the decoders judge it, whatever its name says.
    switch (contentKindOf(readAt(file, 0, 64))) {
        case ContentKind::jpeg:
            return jpegComplete(path, file);
        case ContentKind::png:
            return pngComplete(file);
        case ContentKind::gif:
            return gifComplete(file);
        case ContentKind::bmp:
            return bmpComplete(file);
        case ContentKind::tiff:
            return tiffComplete(file);
        case ContentKind::matroska:
            return matroskaComplete(file);
        case ContentKind::webp:
        case ContentKind::avi:
            return riffComplete(file);
        case ContentKind::heif:
        case ContentKind::avif:
        case ContentKind::isoMovie:
            return boxesComplete(file);
        case ContentKind::jxl:
        case ContentKind::unknown:
            return true;  // nothing here tells; a file no decoder reads is told as such
    }
    return true;
}

}  // namespace platform::photos
