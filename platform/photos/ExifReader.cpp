/*
 * Finds the orientation, date and frame size in the first bytes of a JPEG, without decoding the
 * picture. The segments are walked for the Exif payload and the frame header; the payload is then
 * read as TIFF, whose first directory may point to a second one with further dates. A bare TIFF
 * block can enter at that second step. Damaged or cut-off data ends a walk early and what was
 * found until then is kept, so missing facts stay at their defaults.
 */
#include "platform/photos/ExifReader.h"

#include <QFile>
#include <QTimeZone>
#include <cstdint>

namespace platform::photos {
namespace {

constexpr uint16_t kTagOrientation = 0x0112;
constexpr uint16_t kTagDateTime = 0x0132;
constexpr uint16_t kTagExifIfd = 0x8769;
constexpr uint16_t kTagDateTimeOriginal = 0x9003;
constexpr uint16_t kTagDateTimeDigitized = 0x9004;
constexpr uint16_t kTagOffsetTimeOriginal = 0x9011;
constexpr int kMaxEntries = 512;  // more than any real IFD holds

// The TIFF structure inside the APP1 block, read with bounds checks in its own byte order.
class Tiff {
  public:
    explicit Tiff(QByteArrayView data) : data_(data) {}

    // Must succeed before any other read, since it sets the byte order the other methods use. The
    // directory offset it gives counts from the start of the TIFF data.
    bool readHeader(uint32_t* firstIfd) {
        if (data_.size() < 8) return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            little_ = false;
        else
            return false;
        uint16_t magic = 0;
        return u16(2, &magic) && magic == 42 && u32(4, firstIfd);
    }

    bool u16(qsizetype at, uint16_t* out) const {
        if (at < 0 || at + 2 > data_.size()) return false;
        // Going through uint8_t keeps bytes from 0x80 up from being sign-extended. The bytes 01 12
        // read as 0x0112 in MM order and 0x1201 in II order.
        const auto b = [&](qsizetype i) { return uint16_t(uint8_t(data_[at + i])); };
        *out = little_ ? uint16_t(b(0) | (b(1) << 8)) : uint16_t((b(0) << 8) | b(1));
        return true;
    }

    bool u32(qsizetype at, uint32_t* out) const {
        if (at < 0 || at + 4 > data_.size()) return false;
        const auto b = [&](qsizetype i) { return uint32_t(uint8_t(data_[at + i])); };
        *out = little_ ? (b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24))
                       : ((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
        return true;
    }

    // An ASCII value of an entry at entryAt: inline when it fits in four bytes.
    QByteArray ascii(qsizetype entryAt) const {
        uint32_t count = 0, offset = 0;
        // A value longer than 64 bytes counts as absent; a date needs 20 with its closing NUL.
        if (!u32(entryAt + 4, &count) || count == 0 || count > 64) return {};
        qsizetype at = entryAt + 8;
        if (count > 4) {
            if (!u32(entryAt + 8, &offset)) return {};
            at = offset;
        }
        if (at < 0 || at + qsizetype(count) > data_.size()) return {};
        QByteArray text = data_.sliced(at, count).toByteArray();
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0) text.truncate(nul);
        return text.trimmed();
    }

    // Calls visit(tag, entryAt) for each entry of the IFD at offset.
    template <typename Visit>
    bool forEachEntry(uint32_t offset, Visit visit) const {
        uint16_t count = 0;
        if (!u16(offset, &count) || count > kMaxEntries) return false;
        for (int i = 0; i < count; ++i) {
            // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 1
            // starts at 22.
            const qsizetype entryAt = qsizetype(offset) + 2 + 12 * i;
            uint16_t tag = 0;
            // A false return may come after some entries were visited; what visit took from them
            // stands.
            if (!u16(entryAt, &tag) || entryAt + 12 > data_.size()) return false;
            visit(tag, entryAt);
        }
        return true;
    }

  private:
    QByteArrayView data_;
    bool little_ = true;
};

// Walks the segments before the image data: the APP1 "Exif" payload and the frame's size.
struct JpegSegments {
    // A view into the bytes given to walkJpeg, which must outlive it.
    QByteArrayView exif;
    QSize size;
};

// C4, C8 and CC lie within the range but announce tables or are reserved, so reading a size from
// them would give nonsense.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<JpegSegments> walkJpeg(QByteArrayView jpeg) {
    if (jpeg.size() < 4 || uint8_t(jpeg[0]) != 0xFF || uint8_t(jpeg[1]) != 0xD8)
        return std::nullopt;
    JpegSegments found;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (uint8_t(jpeg[at]) != 0xFF) break;
        const uint8_t marker = uint8_t(jpeg[at + 1]);
        if (marker == 0xFF) {  // fill byte
            // Moves one byte only, as the next 0xFF may be the one that introduces the marker.
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) break;  // image data follows: nothing more to find
        // The length counts its own two bytes but not the marker: 00 10 means 16, and the next
        // segment starts at + 18.
        const qsizetype length = (qsizetype(uint8_t(jpeg[at + 2])) << 8) | uint8_t(jpeg[at + 3]);
        if (length < 2 || at + 2 + length > jpeg.size()) break;
        // The 8 bytes are the length field and the six-byte Exif signature; the payload after them
        // is the TIFF data. Only the first non-empty one is taken.
        if (marker == 0xE1 && found.exif.isEmpty() && length >= 8 &&
            jpeg.sliced(at + 4, 6) == QByteArrayView("Exif\0\0", 6))
            found.exif = jpeg.sliced(at + 10, length - 8);
        if (isStartOfFrame(marker) && length >= 7) {
            // After the length comes one byte of sample precision, then height before width. A
            // length of at least 7 keeps b(8) within the data.
            const auto b = [&](qsizetype i) { return int(uint8_t(jpeg[at + i])); };
            found.size = QSize((b(7) << 8) | b(8), (b(5) << 8) | b(6));
            break;  // the EXIF block comes before the frame
        }
        at += 2 + length;
    }
    return found;
}

}  // namespace

// Gives an invalid date when the text does not parse. With a usable offset the result carries that
// fixed zone: "-05:30" becomes -19800 seconds. Otherwise it is in local time.
QDateTime parseExifDate(const QByteArray& text, const QByteArray& offset) {
    const QDateTime local = QDateTime::fromString(QString::fromLatin1(text.left(19)),
                                                  QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!local.isValid()) return {};
    if (offset.size() == 6 && (offset[0] == '+' || offset[0] == '-') && offset[3] == ':') {
        bool okHours = false, okMinutes = false;
        const int hours = offset.mid(1, 2).toInt(&okHours);
        const int minutes = offset.mid(4, 2).toInt(&okMinutes);
        if (okHours && okMinutes) {
            const int seconds = (offset[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
            return QDateTime(local.date(), local.time(), QTimeZone(seconds));
        }
    }
    return local;
}

// Gives nothing only when the data does not start as a JPEG; without an Exif block the frame size
// is still reported. That size is as stored, with the orientation not applied.
std::optional<ExifFacts> readJpegExif(const QByteArray& head) {
    const std::optional<JpegSegments> segments = walkJpeg(head);
    if (!segments) return std::nullopt;
    ExifFacts facts = readTiffExif(segments->exif);
    facts.storedSize = segments->size;
    return facts;
}

ExifFacts readTiffExif(QByteArrayView data) {
    ExifFacts facts;
    Tiff tiff(data);
    uint32_t ifd0 = 0;
    if (data.isEmpty() || !tiff.readHeader(&ifd0)) return facts;

    QByteArray dateTime, original, digitized, offset;
    uint32_t exifIfd = 0;
    tiff.forEachEntry(ifd0, [&](uint16_t tag, qsizetype at) {
        uint16_t value = 0;
        // A 16-bit value sits in the first two bytes of the value field in either byte order,
        // hence u16 rather than u32.
        if (tag == kTagOrientation && tiff.u16(at + 8, &value) && value >= 1 && value <= 8)
            facts.orientation = value;
        else if (tag == kTagDateTime)
            dateTime = tiff.ascii(at);
        else if (tag == kTagExifIfd)
            tiff.u32(at + 8, &exifIfd);
    });
    // A pointer back to the first directory is not followed, as it would only read the same
    // entries again.
    if (exifIfd != 0 && exifIfd != ifd0) {
        tiff.forEachEntry(exifIfd, [&](uint16_t tag, qsizetype at) {
            if (tag == kTagDateTimeOriginal)
                original = tiff.ascii(at);
            else if (tag == kTagDateTimeDigitized)
                digitized = tiff.ascii(at);
            else if (tag == kTagOffsetTimeOriginal)
                offset = tiff.ascii(at);
        });
    }
    for (const QByteArray* text : {&original, &digitized, &dateTime}) {
        // The offset tag belongs to the original date alone, so the two fallback dates are read as
        // local time.
        facts.dateTimeOriginal = parseExifDate(*text, text == &original ? offset : QByteArray());
        if (facts.dateTimeOriginal.isValid()) break;
    }
    return facts;
}

// A segment spans at most 65537 bytes with its marker, so an Exif block right after the two
// opening bytes fits whole in this read. Gives empty data when the file cannot be opened, which
// readJpegExif turns into no result.
QByteArray readJpegHead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(64 * 1024 + 16);
}

}  // namespace platform::photos
