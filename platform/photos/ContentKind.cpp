#include "platform/photos/ContentKind.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace platform::photos {
namespace {

// How many bytes are read to tell a kind: the box file's type box with a few compatible brands.
constexpr qint64 kHeadBytes = 64;

bool isHeifBrand(const QByteArray& brand) {
    for (const char* heif : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"})
        if (brand == heif) return true;
    return false;
}

bool isAvifBrand(const QByteArray& brand) {
    return brand == "avif" || brand == "avis";
}

// An ISO box file opened by its type box: the major brand, then the compatible ones, say what it
// holds. A plain HEIF container ("mif1") holding AV1 pictures names "avif" among its compatible
// brands.
ContentKind boxFileKind(const QByteArray& head) {
    const QByteArray major = head.mid(8, 4);
    if (isAvifBrand(major)) return ContentKind::avif;
    if (!isHeifBrand(major)) return ContentKind::isoMovie;
    if (major == "mif1" || major == "msf1") {
        const qint64 end = std::min<qint64>(head.size(), qFromBigEndian<quint32>(head.constData()));
        for (qint64 at = 16; at + 4 <= end; at += 4)
            if (isAvifBrand(head.mid(at, 4))) return ContentKind::avif;
    }
    return ContentKind::heif;
}

}  // namespace

ContentKind contentKindOf(const QByteArray& head) {
    if (head.startsWith("\xFF\xD8\xFF")) return ContentKind::jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n")) return ContentKind::png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return ContentKind::gif;
    if (head.startsWith("BM") && head.size() >= 14) return ContentKind::bmp;
    if (head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4)) ||
        head.startsWith("II+\0") || head.startsWith(QByteArray("MM\0+", 4)))
        return ContentKind::tiff;
    if (head.startsWith("RIFF") && head.size() >= 12) {
        const QByteArray form = head.mid(8, 4);
        if (form == "WEBP") return ContentKind::webp;
        if (form == "AVI ") return ContentKind::avi;
        return ContentKind::unknown;
    }
    if (head.startsWith("\x1A\x45\xDF\xA3")) return ContentKind::matroska;
    if (head.startsWith("\xFF\x0A") ||
        head.startsWith(QByteArray("\0\0\0\x0CJXL \r\n\x87\n", 12)))
        return ContentKind::jxl;
    if (head.size() >= 8) {
        const QByteArray type = head.mid(4, 4);
        if (type == "ftyp" && head.size() >= 12) return boxFileKind(head);
        // A QuickTime movie of old may start with any of its top-level boxes.
        for (const char* box : {"moov", "mdat", "wide", "free", "skip", "pnot"})
            if (type == box) return ContentKind::isoMovie;
    }
    return ContentKind::unknown;
}

ContentKind contentKindOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ContentKind::unknown;
    return contentKindOf(file.read(kHeadBytes));
}

QByteArray qtImageFormat(ContentKind kind) {
    switch (kind) {
        case ContentKind::jpeg:
            return "jpeg";
        case ContentKind::png:
            return "png";
        case ContentKind::gif:
            return "gif";
        case ContentKind::bmp:
            return "bmp";
        case ContentKind::webp:
            return "webp";
        case ContentKind::tiff:
            return "tiff";
        default:
            return {};
    }
}

}  // namespace platform::photos
