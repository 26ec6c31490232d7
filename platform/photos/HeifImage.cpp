#include "platform/photos/HeifImage.h"

#include <libheif/heif.h>

#include <QFile>
#include <QFileInfo>
#include <QTransform>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/UnpooledImage.h"
#include "platform/photos/ExifReader.h"
#include "platform/photos/HevcReduced.h"

namespace platform::photos {
namespace {

// A picture with a longer side is refused before it is decoded (a hostile header could ask for
// any size); the largest phone cameras' 200 MP pictures are 16,320 wide.
constexpr int kMaxSide = 16384;

struct Context {
    Context() : context(heif_context_alloc()) {}
    ~Context() {
        if (handle) heif_image_handle_release(handle);
        heif_context_free(context);
    }
    // Opens the file and takes its primary picture; false with a reason in *error.
    bool open(const QString& path, QString* error) {
        heif_context_set_maximum_image_size_limit(context, kMaxSide);
        heif_error e =
            heif_context_read_from_file(context, QFile::encodeName(path).constData(), nullptr);
        if (e.code == heif_error_Ok) e = heif_context_get_primary_image_handle(context, &handle);
        if (e.code != heif_error_Ok) {
            if (error)
                *error = QStringLiteral("Cannot decode %1: %2")
                             .arg(QFileInfo(path).fileName(), QString::fromUtf8(e.message));
            return false;
        }
        return true;
    }
    heif_context* context;
    heif_image_handle* handle = nullptr;
};

ExifFacts exifOf(heif_image_handle* handle) {
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return {};
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 4 || size > 16 * 1024 * 1024) return {};
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(handle, id, data.data()).code != heif_error_Ok) return {};
    // The block starts with the offset of the TIFF header after its first four bytes.
    const auto byte = [&](int i) { return quint32(uchar(data[i])); };
    const quint32 offset = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (offset > size - 4) return {};
    return readTiffExif(QByteArrayView(data).sliced(4 + offset));
}

// Whether the file's item properties turn or mirror a picture: a box "irot" or "imir" in its
// top-level meta box, which comes before the picture data.
bool containerTurns(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(256 * 1024);
    const auto u32 = [&](qsizetype at) {
        return quint64(uchar(head[at])) << 24 | quint64(uchar(head[at + 1])) << 16 |
               quint64(uchar(head[at + 2])) << 8 | quint64(uchar(head[at + 3]));
    };
    for (qsizetype at = 0; at + 8 <= head.size();) {
        quint64 size = u32(at);
        const QByteArrayView type = QByteArrayView(head).sliced(at + 4, 4);
        if (size == 1 && at + 16 <= head.size()) size = u32(at + 8) << 32 | u32(at + 12);
        if (size < 8) return false;
        if (type == "meta") {
            const QByteArrayView meta = QByteArrayView(head).sliced(
                at, qsizetype(std::min<quint64>(size, head.size() - at)));
            return meta.indexOf("irot") >= 0 || meta.indexOf("imir") >= 0;
        }
        // A 64-bit size past what was read would overflow the walk and turn it back.
        if (size > quint64(head.size() - at)) return false;
        at += qsizetype(size);
    }
    return false;
}

using Handle = std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)>;

// The smallest thumbnail of primary at least `needed` (both as libheif turns them) that shows the
// same picture: its aspect within a pixel of the thumbnail's rounding, fewer pixels, and an alpha
// channel when the primary has one. Null when none does.
Handle thumbnailFor(heif_image_handle* primary, QSize needed) {
    Handle best(nullptr, heif_image_handle_release);
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0) return best;
    std::vector<heif_item_id> ids(size_t(count), 0);
    const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    ids.resize(size_t(std::clamp(listed, 0, count)));
    const qint64 width = heif_image_handle_get_width(primary);
    const qint64 height = heif_image_handle_get_height(primary);
    const int alpha = heif_image_handle_has_alpha_channel(primary);
    for (const heif_item_id id : ids) {
        heif_image_handle* found = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &found).code != heif_error_Ok) continue;
        Handle thumbnail(found, heif_image_handle_release);
        const qint64 w = heif_image_handle_get_width(found);
        const qint64 h = heif_image_handle_get_height(found);
        if (w >= needed.width() && h >= needed.height() && w * h < width * height &&
            std::abs(w * height - h * width) <= std::max(width, height) &&
            heif_image_handle_has_alpha_channel(found) == alpha &&
            (!best || w < heif_image_handle_get_width(best.get())))
            best = std::move(thumbnail);
    }
    return best;
}

// One picture of the file as libheif turns it by its container; null with a line in *error.
QImage decodeHandle(heif_image_handle* handle, const QString& path, QString* error) {
    heif_image* decoded = nullptr;
    const heif_error e = heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                                           heif_chroma_interleaved_RGBA, nullptr);
    if (e.code != heif_error_Ok) {
        if (error)
            *error = QStringLiteral("Cannot decode %1: %2")
                         .arg(QFileInfo(path).fileName(), QString::fromUtf8(e.message));
        return {};
    }
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> owned(decoded,
                                                                         heif_image_release);
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0) {
        if (error) *error = QStringLiteral("Cannot decode %1").arg(QFileInfo(path).fileName());
        return {};
    }
    QImage image = QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
    if (!heif_image_handle_has_alpha_channel(handle))
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return image;
}

// A picture turned upright by its EXIF orientation (0 or 1 to 8).
QImage turnedUpright(QImage image, int orientation) {
    if (orientation < 2) return image;
    // The EXIF orientations as a clockwise turn of the stored picture, then a mirror.
    const int turns[] = {0, 0, 0, 180, 0, 90, 90, 90, 270};
    if (turns[orientation] != 0) image = image.transformed(QTransform().rotate(turns[orientation]));
    if (orientation == 2 || orientation == 5) image = image.mirrored(true, false);
    if (orientation == 4 || orientation == 7) image = image.mirrored(false, true);
    return image;
}

// Whole decodes of primary pictures wait for their memory: a 48 MP photo holds hundreds of
// megabytes while it decodes, and a grid asking for a screen of them at once must not hold them
// all together. A decode larger than the whole budget runs alone.
class DecodeMemory {
  public:
    static constexpr qint64 kBudget = 384ll * 1024 * 1024;
    explicit DecodeMemory(qint64 bytes) : bytes_(std::min(bytes, kBudget)) {
        std::unique_lock lock(mutex());
        released().wait(lock, [&] { return used() + bytes_ <= kBudget; });
        used() += bytes_;
    }
    ~DecodeMemory() {
        {
            std::lock_guard lock(mutex());
            used() -= bytes_;
        }
        released().notify_all();
    }
    DecodeMemory(const DecodeMemory&) = delete;
    DecodeMemory& operator=(const DecodeMemory&) = delete;

  private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& released() {
        static std::condition_variable c;
        return c;
    }
    static qint64& used() {
        static qint64 bytes = 0;
        return bytes;
    }
    qint64 bytes_;
};

// What one HEIF file's primary picture needs of a request: its EXIF turn, its sizes as stored and
// upright, and the size to decode.
struct Request {
    int orientation = 0;
    bool quarter = false;
    QSize stored, upright, wanted;
};

Request requestFor(const Context& heif, const QString& path, QSize target, ContentMode mode) {
    Request r;
    r.orientation = exifOf(heif.handle).orientation;
    if (r.orientation >= 2 && containerTurns(path)) r.orientation = 1;
    // libheif's sizes are those of the pictures turned by the container only.
    r.quarter = r.orientation >= 5;
    r.stored =
        QSize(heif_image_handle_get_width(heif.handle), heif_image_handle_get_height(heif.handle));
    r.upright = r.quarter ? r.stored.transposed() : r.stored;
    r.wanted = decodeSize(r.upright, target, mode);
    return r;
}

// The picture from a thumbnail of the file at the size asked, upright; null when none will do.
QImage fromThumbnail(const Context& heif, const QString& path, const Request& r) {
    if (r.wanted == r.upright) return {};
    const Handle thumbnail =
        thumbnailFor(heif.handle, r.quarter ? r.wanted.transposed() : r.wanted);
    if (!thumbnail) return {};
    QImage image = decodeHandle(thumbnail.get(), path, nullptr);
    if (image.isNull()) return {};
    image = turnedUpright(std::move(image), r.orientation);
    if (image.size() != r.wanted)
        image = foundation::reducedUnpooled(image, r.wanted.width(), r.wanted.height());
    return image;
}

}  // namespace

bool heifPicturesReadable() {
    static const bool hevc = heif_have_decoder_for_format(heif_compression_HEVC);
    return hevc;
}

bool heifSuffixReadable(const QString& suffix) {
    return heifPicturesReadable() &&
           (suffix == QLatin1String("heic") || suffix == QLatin1String("heif"));
}

std::optional<HeifFacts> readHeifFacts(const QString& path) {
    Context heif;
    if (!heif.open(path, nullptr)) return std::nullopt;
    HeifFacts facts;
    facts.upright =
        QSize(heif_image_handle_get_width(heif.handle), heif_image_handle_get_height(heif.handle));
    if (facts.upright.isEmpty()) return std::nullopt;
    const ExifFacts exif = exifOf(heif.handle);
    facts.created = exif.dateTimeOriginal;
    if (exif.orientation >= 5 && !containerTurns(path)) facts.upright.transpose();
    return facts;
}

QImage decodeHeifFile(const QString& path, QSize target, ContentMode mode, QString* error) {
    Context heif;
    if (!heif.open(path, error)) return {};
    const Request r = requestFor(heif, path, target, mode);
    // A thumbnail that cannot be decoded leaves the primary picture to do.
    if (QImage image = fromThumbnail(heif, path, r); !image.isNull()) return image;
    QImage image;
    if (r.wanted != r.upright) {
        // Reduced straight from the coded planes when the file is of the plain kind.
        const QSize stored = r.quarter ? r.wanted.transposed() : r.wanted;
        const DecodeMemory memory(hevcReducedDecodeBytes(r.stored));
        if (auto reduced = decodeHevcReduced(path, stored, error)) {
            if (reduced->isNull()) return {};
            return turnedUpright(std::move(*reduced), r.orientation);
        }
    }
    {
        // libheif's planes, its RGBA picture and the copy of it made here.
        const qint64 pixels = qint64(r.stored.width()) * r.stored.height();
        const DecodeMemory memory(pixels * 3 / 2 + pixels * 8);
        image = decodeHandle(heif.handle, path, error);
    }
    if (image.isNull()) return {};
    image = turnedUpright(std::move(image), r.orientation);
    const QSize size = decodeSize(image.size(), target, mode);
    if (image.size() != size)
        image = foundation::reducedUnpooled(image, size.width(), size.height());
    return image;
}

QImage decodeHeifThumbnail(const QString& path, QSize target, ContentMode mode) {
    Context heif;
    if (!heif.open(path, nullptr)) return {};
    return fromThumbnail(heif, path, requestFor(heif, path, target, mode));
}

}  // namespace platform::photos
