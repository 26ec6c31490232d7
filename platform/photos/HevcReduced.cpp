/*
 * Reads a HEIC container by hand, feeds the HEVC stream of its primary picture to libde265 and
 * averages the decoded planes down to the requested size. readPrimary walks the meta box and fills
 * a Primary. decodeHevcReduced then joins the extents, sends the parameter sets and after them the
 * picture data through pushUnits, and hands the first decoded picture to reduced. Parsing works on
 * views into one buffer. An empty optional leaves the file to another decoder, while a null image
 * inside the optional means that the file was accepted and then failed.
 */
#include "platform/photos/HevcReduced.h"

#include <libde265/de265.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform::photos {
namespace {

// A box of the file: its type and what follows its header.
struct Box {
    QByteArrayView type;
    QByteArrayView body;
};

// Does no bounds check, so four bytes must lie at `at`.
quint32 u32(QByteArrayView data, qsizetype at) {
    return qFromBigEndian<quint32>(data.data() + at);
}
quint16 u16(QByteArrayView data, qsizetype at) {
    return qFromBigEndian<quint16>(data.data() + at);
}
// A big-endian number of `bytes` (0, 4 or 8) bytes.
bool sizedNumber(QByteArrayView data, qsizetype& at, int bytes, quint64& value) {
    // On failure `at` stays where it was. Zero bytes succeed and give 0, which is how the fields
    // of width 0 in iloc are read.
    if (at + bytes > data.size()) return false;
    value = 0;
    // The cast keeps bytes from 0x80 up from turning negative and filling the upper bits. Bytes 01
    // 02 give 1 << 8 | 2 = 258.
    for (int i = 0; i < bytes; ++i) value = value << 8 | uchar(data[at + i]);
    at += bytes;
    return true;
}

// The boxes one after another in data.
std::vector<Box> boxesIn(QByteArrayView data) {
    // The views point into data, which must outlive the result. A damaged or cut-off box ends the
    // walk, and the boxes before it are still returned.
    std::vector<Box> boxes;
    for (qsizetype at = 0; at + 8 <= data.size();) {
        quint64 size = u32(data, at);
        qsizetype header = 8;
        // Size 1 says that the real size follows the type as 64 bits; size 0 says that the box
        // runs to the end of the data.
        if (size == 1) {
            if (at + 16 > data.size()) break;
            size = qFromBigEndian<quint64>(data.data() + at + 8);
            header = 16;
        } else if (size == 0) {
            size = quint64(data.size() - at);
        }
        // The size counts the header too, so a smaller one would give a body of negative length.
        // The check also makes `at` advance by at least 8 in every round.
        if (size < quint64(header) || size > quint64(data.size() - at)) break;
        boxes.push_back(
            {data.sliced(at + 4, 4), data.sliced(at + header, qsizetype(size) - header)});
        at += qsizetype(size);
    }
    return boxes;
}

// Gives the first box of that type. The pointer reaches into the vector, which must stay alive and
// unchanged while it is used; type needs four characters.
const Box* find(const std::vector<Box>& boxes, const char* type) {
    for (const Box& box : boxes)
        if (box.type == QByteArrayView(type, 4)) return &box;
    return nullptr;
}

struct Extent {
    quint64 offset = 0, length = 0;
};

// What the decode needs of the primary item, when it is a plain HEVC picture.
struct Primary {
    QByteArray headers;  // the parameter sets, each with a 4-byte length
    int lengthSize = 4;  // of the picture data's length fields
    // In the order iloc lists them, which is also the order their bytes are joined in.
    std::vector<Extent> extents;
    QSize size;
};

// The first 4 MB are searched for the meta box, which phones and converters put first.
constexpr qint64 kHeadBytes = 4 * 1024 * 1024;

// Gives up with nothing at the first thing that the short route cannot handle. The Box pointers
// and views below lead back into head, so whatever outlives the call is copied into Primary.
std::optional<Primary> readPrimary(QFile& file) {
    // A meta box that runs past these bytes counts as cut off in boxesIn and is not found.
    const QByteArray head = file.read(std::min(file.size(), kHeadBytes));
    const auto top = boxesIn(head);
    const Box* meta = find(top, "meta");
    if (!meta || meta->body.size() < 4) return std::nullopt;
    const auto boxes = boxesIn(meta->body.sliced(4));  // after its version and flags
    const Box *pitm = find(boxes, "pitm"), *iinf = find(boxes, "iinf"), *iloc = find(boxes, "iloc"),
              *iprp = find(boxes, "iprp");
    if (!pitm || !iinf || !iloc || !iprp || pitm->body.size() < 6) return std::nullopt;
    const quint32 id = pitm->body[0] == 0 ? u16(pitm->body, 4) : u32(pitm->body, 4);

    // The item's kind: one HEVC picture (a grid of tiles is left to libheif).
    {
        const QByteArrayView b = iinf->body;
        if (b.size() < 6) return std::nullopt;
        // Four bytes of version and flags come first, then the entry count, 16 bits in version 0
        // and 32 later, so the entries start at 6 or 8.
        const qsizetype first = b[0] == 0 ? 6 : 8;
        bool found = false;
        for (const Box& infe : boxesIn(b.sliced(std::min(first, b.size())))) {
            const QByteArrayView e = infe.body;
            // Entries before version 2 carry no four-character item type, so they cannot match.
            if (infe.type != "infe" || e.size() < 12 || e[0] < 2) continue;
            const bool wide = e[0] >= 3;
            const quint32 itemID = wide ? u32(e, 4) : u16(e, 4);
            if (itemID != id) continue;
            // The type follows version and flags (4), the item number (2 or 4) and a protection
            // index (2): 4 + 2 + 2 = 8, or 10 with wide numbers.
            const qsizetype typeAt = wide ? 10 : 8;
            if (e.size() < typeAt + 4 || e.sliced(typeAt, 4) != "hvc1") return std::nullopt;
            found = true;
        }
        if (!found) return std::nullopt;
    }
    // Another item that belongs to it (an alpha or depth plane) is left to libheif.
    if (const Box* iref = find(boxes, "iref"); iref && iref->body.size() >= 4) {
        const bool wide = iref->body[0] != 0;
        for (const Box& ref : boxesIn(iref->body.sliced(4))) {
            // The reference runs from the auxiliary picture to its master, so the primary item is
            // sought among the targets; `from` is read just to move past it.
            if (ref.type != "auxl") continue;
            qsizetype at = 0;
            quint64 from = 0, count = 0;
            if (!sizedNumber(ref.body, at, wide ? 4 : 2, from) ||
                !sizedNumber(ref.body, at, 2, count))
                return std::nullopt;
            for (quint64 k = 0; k < count; ++k) {
                quint64 to = 0;
                if (!sizedNumber(ref.body, at, wide ? 4 : 2, to)) return std::nullopt;
                if (to == id) return std::nullopt;
            }
        }
    }

    Primary primary;
    // Where its data lies: extents of the file itself.
    {
        const QByteArrayView b = iloc->body;
        if (b.size() < 8) return std::nullopt;
        const int version = b[0];
        // Two field widths in bytes share one byte, four bits apiece: 0x44 means 4-byte offsets
        // and 4-byte lengths.
        const int offsetSize = uchar(b[4]) >> 4, lengthSize = uchar(b[4]) & 15;
        const int baseSize = uchar(b[5]) >> 4, indexSize = version >= 1 ? uchar(b[5]) & 15 : 0;
        qsizetype at = 6;
        quint64 count = 0;
        if (!sizedNumber(b, at, version < 2 ? 2 : 4, count)) return std::nullopt;
        bool found = false;
        for (quint64 k = 0; k < count && !found; ++k) {
            quint64 itemID = 0, method = 0, reference = 0, base = 0, extents = 0;
            if (!sizedNumber(b, at, version < 2 ? 2 : 4, itemID)) return std::nullopt;
            if (version >= 1 && !sizedNumber(b, at, 2, method)) return std::nullopt;
            if (!sizedNumber(b, at, 2, reference) || !sizedNumber(b, at, baseSize, base) ||
                !sizedNumber(b, at, 2, extents))
                return std::nullopt;
            // Entries vary in length, so those of other items have to be read through as well to
            // reach the next one.
            for (quint64 x = 0; x < extents; ++x) {
                quint64 index = 0;
                Extent extent;
                if (!sizedNumber(b, at, indexSize, index) ||
                    !sizedNumber(b, at, offsetSize, extent.offset) ||
                    !sizedNumber(b, at, lengthSize, extent.length))
                    return std::nullopt;
                // A base of 1000 and an offset of 24 place the extent at byte 1024 of the file.
                extent.offset += base;
                if (itemID == id) primary.extents.push_back(extent);
            }
            if (itemID == id) {
                // In the file (not in an item or another file), each extent's length given.
                if ((method & 15) != 0 || reference != 0) return std::nullopt;
                for (const Extent& extent : primary.extents)
                    if (extent.length == 0) return std::nullopt;
                found = true;
            }
        }
        if (!found || primary.extents.empty()) return std::nullopt;
    }

    // Its properties: the decoder's configuration and size; a turn, mirror or crop is left to
    // libheif.
    {
        // ipco holds the properties as a plain list; ipma says, by position in that list, which of
        // them apply to which item.
        const auto parts = boxesIn(iprp->body);
        const Box *ipco = find(parts, "ipco"), *ipma = find(parts, "ipma");
        if (!ipco || !ipma || ipma->body.size() < 8) return std::nullopt;
        const auto properties = boxesIn(ipco->body);
        const QByteArrayView b = ipma->body;
        const int version = b[0];
        const bool wideIndex = (uchar(b[3]) & 1) != 0;
        qsizetype at = 4;
        quint64 count = 0;
        if (!sizedNumber(b, at, 4, count)) return std::nullopt;
        const Box* hvcC = nullptr;
        for (quint64 k = 0; k < count; ++k) {
            quint64 itemID = 0, associations = 0;
            if (!sizedNumber(b, at, version < 1 ? 2 : 4, itemID) ||
                !sizedNumber(b, at, 1, associations))
                return std::nullopt;
            for (quint64 a = 0; a < associations; ++a) {
                quint64 value = 0;
                if (!sizedNumber(b, at, wideIndex ? 2 : 1, value)) return std::nullopt;
                // The top bit marks a property as essential and is masked off. The rest counts
                // from 1, with 0 for no property: 0x83 in the one-byte form is number 3,
                // properties[2].
                const quint64 index = value & (wideIndex ? 0x7FFF : 0x7F);
                if (itemID != id || index == 0 || index > properties.size()) continue;
                const Box& property = properties[index - 1];
                // The presence of such a property is enough; its value is not looked at, so a turn
                // by 0 degrees is refused too.
                if (property.type == "irot" || property.type == "imir" || property.type == "clap")
                    return std::nullopt;
                if (property.type == "hvcC") hvcC = &property;
                if (property.type == "ispe" && property.body.size() >= 12)
                    primary.size = QSize(int(u32(property.body, 4)), int(u32(property.body, 8)));
            }
        }
        if (!hvcC || hvcC->body.size() < 23 || primary.size.isEmpty()) return std::nullopt;
        const QByteArrayView c = hvcC->body;
        // Stored as the size minus one: low bits of 3 mean 4-byte lengths.
        primary.lengthSize = (uchar(c[21]) & 3) + 1;
        qsizetype p = 23;
        for (int array = 0; array < uchar(c[22]); ++array) {
            if (p + 3 > c.size()) return std::nullopt;
            const int nalus = u16(c, p + 1);
            p += 3;
            for (int n = 0; n < nalus; ++n) {
                if (p + 2 > c.size()) return std::nullopt;
                const int length = u16(c, p);
                if (p + 2 + length > c.size()) return std::nullopt;
                // The 16-bit length is widened to 4 bytes so that pushUnits can read the headers
                // like picture data. A unit of 24 bytes gets the prefix 00 00 00 18 and moves p by
                // 26.
                char prefix[4];
                qToBigEndian<quint32>(quint32(length), prefix);
                primary.headers.append(prefix, 4).append(c.sliced(p + 2, length).toByteArray());
                p += 2 + length;
            }
        }
    }
    return primary;
}

// Pushes the NAL units of data, each after a big-endian length of lengthSize bytes.
bool pushUnits(de265_decoder_context* decoder, QByteArrayView data, int lengthSize) {
    // A length that is cut off or runs past the end fails the whole push, though the units before
    // it are already with the decoder.
    for (qsizetype at = 0; at < data.size();) {
        qsizetype p = at;
        quint64 length = 0;
        if (!sizedNumber(data, p, lengthSize, length) || length > quint64(data.size() - p))
            return false;
        // An HEVC unit starts with a two-byte header, so shorter ones are stepped over rather than
        // pushed.
        if (length >= 2 &&
            de265_push_NAL(decoder, data.data() + p, int(length), 0, nullptr) != DE265_OK)
            return false;
        at = p + qsizetype(length);
    }
    return true;
}

// The decoded planes reduced to size by averaging each output pixel's area, then turned into
// RGB by the picture's own matrix and range (BT.601 unless it says otherwise).
QImage reduced(const de265_image* picture, QSize size) {
    // Samples are read as single bytes and the loops divide by size, so the caller must have
    // refused deeper pictures and empty sizes.
    const int width = de265_get_image_width(picture, 0),
              height = de265_get_image_height(picture, 0);
    const de265_chroma chroma = de265_get_chroma_format(picture);
    const int sx = chroma == de265_chroma_420 || chroma == de265_chroma_422 ? 2 : 1;
    const int sy = chroma == de265_chroma_420 ? 2 : 1;
    int strides[3] = {0, 0, 0};
    const uint8_t* planes[3] = {de265_get_image_plane(picture, 0, &strides[0]), nullptr, nullptr};
    // Without chroma planes the pointers stay null, and cb and cr keep the neutral 128 below.
    if (chroma != de265_chroma_mono) {
        planes[1] = de265_get_image_plane(picture, 1, &strides[1]);
        planes[2] = de265_get_image_plane(picture, 2, &strides[2]);
    }
    const bool full = de265_get_image_full_range_flag(picture) != 0;
    double kr = 0.299, kb = 0.114;  // BT.601
    switch (de265_get_image_matrix_coefficients(picture)) {
        case 1:
            kr = 0.2126, kb = 0.0722;  // BT.709
            break;
        case 9:
        case 10:
            kr = 0.2627, kb = 0.0593;  // BT.2020
            break;
        default:
            break;
    }
    const double kg = 1 - kr - kb;
    QImage image(size, QImage::Format_RGB32);
    // Averages a plane over [x0, x1) x [y0, y1) of its own samples.
    const auto mean = [&](int plane, int x0, int x1, int y0, int y1) {
        quint64 sum = 0;
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = planes[plane] + qsizetype(y) * strides[plane];
            for (int x = x0; x < x1; ++x) sum += row[x];
        }
        return double(sum) / double(std::max(1, (x1 - x0) * (y1 - y0)));
    };
    for (int oy = 0; oy < size.height(); ++oy) {
        // An area ends by the same formula by which the next one starts, so they meet without gap
        // or overlap: 10 rows into 3 give 0 to 3, 3 to 6 and 6 to 10, ends excluded. The max keeps
        // one row when the output is larger than the picture.
        const int y0 = int(qint64(oy) * height / size.height());
        const int y1 = std::max(y0 + 1, int(qint64(oy + 1) * height / size.height()));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(oy));
        for (int ox = 0; ox < size.width(); ++ox) {
            const int x0 = int(qint64(ox) * width / size.width());
            const int x1 = std::max(x0 + 1, int(qint64(ox + 1) * width / size.width()));
            double y = mean(0, x0, x1, y0, y1), cb = 128, cr = 128;
            if (planes[1]) {
                // With halved chroma, luma columns 13 to 26 become chroma columns 6 to 13. Where
                // halving leaves nothing, as for 4 to 5, the max still takes one sample, 2 to 3.
                const int cx1 = std::max(x0 / sx + 1, x1 / sx),
                          cy1 = std::max(y0 / sy + 1, y1 / sy);
                cb = mean(1, x0 / sx, cx1, y0 / sy, cy1);
                cr = mean(2, x0 / sx, cx1, y0 / sy, cy1);
            }
            if (!full) {
                // Limited range holds luma in 16 to 235 and chroma in 16 to 240, hence the spans
                // 219 and 224: a luma of 235 becomes 219 * 255 / 219 = 255.
                y = (y - 16) * 255.0 / 219.0;
                cb = (cb - 128) * 255.0 / 224.0 + 128;
                cr = (cr - 128) * 255.0 / 224.0 + 128;
            }
            // Inverts Cr = (R - Y) / (2 (1 - kr)) and its twin for blue; with BT.601 the red
            // factor is 1.402. Green is what then remains of Y = kr R + kg G + kb B, so it is
            // taken from r and b before they are clamped.
            const double r = y + 2 * (1 - kr) * (cr - 128);
            const double b = y + 2 * (1 - kb) * (cb - 128);
            const double g = (y - kr * r - kb * b) / kg;
            const auto clamp = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            line[ox] = qRgb(clamp(r), clamp(g), clamp(b));
        }
    }
    return image;
}

}  // namespace

qint64 hevcReducedDecodeBytes(QSize stored) {
    // One byte per pixel for luma and a quarter for each of two chroma planes, as in 8-bit 4:2:0:
    // 8000 x 6000 gives 72,000,000. Widened first, so that the product does not overflow an int.
    return qint64(stored.width()) * stored.height() * 3 / 2;
}

std::optional<QImage> decodeHevcReduced(const QString& path, QSize size, QString* error) {
    QFile file(path);
    if (size.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const std::optional<Primary> primary = readPrimary(file);
    if (!primary) return std::nullopt;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Cannot decode %1: %2").arg(QFileInfo(path).fileName(), why);
        // An optional that holds a null image, not an empty one, so the caller can tell a failed
        // decode from a file that was not taken on.
        return std::optional<QImage>(QImage());
    };
    // The extents are joined before being cut into units, so a unit may run across the border
    // between two of them.
    QByteArray data;
    for (const Extent& extent : primary->extents) {
        if (extent.offset + extent.length > quint64(file.size()) ||
            !file.seek(qint64(extent.offset)))
            return fail(QStringLiteral("its picture data ends early"));
        data += file.read(qint64(extent.length));
    }
    // The decoder is freed on every return below. Decoded pictures belong to it, so reduced has to
    // work out its own image while the decoder is still alive.
    const std::unique_ptr<de265_decoder_context, void (*)(de265_decoder_context*)> decoder(
        de265_new_decoder(), [](de265_decoder_context* d) { de265_free_decoder(d); });
    if (!decoder) return fail(QStringLiteral("no decoder"));
    // The in-loop filters only matter at sizes where their pixels can still be seen.
    if (qint64(size.width()) * 8 <= primary->size.width() &&
        qint64(size.height()) * 8 <= primary->size.height()) {
        de265_set_parameter_bool(decoder.get(), DE265_DECODER_PARAM_DISABLE_DEBLOCKING, 1);
        de265_set_parameter_bool(decoder.get(), DE265_DECODER_PARAM_DISABLE_SAO, 1);
    }
    de265_start_worker_threads(decoder.get(), std::clamp(QThread::idealThreadCount(), 1, 4));
    // The parameter sets go first because the picture's slices refer to them.
    if (!pushUnits(decoder.get(), primary->headers, 4) ||
        !pushUnits(decoder.get(), data, primary->lengthSize))
        return fail(QStringLiteral("its picture data is damaged"));
    data.clear();
    // Says that no more input follows, so that the decoder finishes the last picture instead of
    // waiting for more data.
    de265_flush_data(decoder.get());
    int more = 1;
    while (more) {
        more = 0;
        if (de265_decode(decoder.get(), &more) != DE265_OK) break;
        if (const de265_image* picture = de265_peek_next_picture(decoder.get())) {
            // Not a failure: the empty optional leaves *error untouched and passes the file on.
            if (de265_get_bits_per_pixel(picture, 0) != 8 ||
                (de265_get_chroma_format(picture) != de265_chroma_mono &&
                 de265_get_bits_per_pixel(picture, 1) != 8))
                return std::nullopt;  // more than 8 bits: libheif's
            const QSize coded(de265_get_image_width(picture, 0),
                              de265_get_image_height(picture, 0));
            if (coded != primary->size) return std::nullopt;  // cropped in the stream
            return reduced(picture, size);
        }
    }
    return fail(QStringLiteral("its picture could not be decoded"));
}

}  // namespace platform::photos
