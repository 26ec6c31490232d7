/*
 * Makes the test data for the photo library: JPEG and HEIC pictures with chosen EXIF values, small
 * movies, and a whole folder tree of them. The pictures carry a white mark in the top left corner,
 * so a test can tell from a decoded picture how it was turned. Both picture writers take their
 * EXIF block from one builder. Movies come from ffmpeg and are kept in the build tree, where later
 * processes find them and copy them into their own trees. Failures are reported as an empty array
 * or string, false or null, which callers must check.
 */
#include "PhotoFixtures.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include "MediaClips.h"

namespace photofixtures {
namespace {

// Appends the value low byte first whatever the machine's own order is: 0x0112 becomes 12 01.
void put16(QByteArray& b, quint16 v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

void put32(QByteArray& b, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

// A little-endian TIFF block: IFD0 with the orientation and the EXIF pointer, the EXIF IFD with
// DateTimeOriginal.
QByteArray exifTiff(int orientation, const QString& date) {
    // The length is given because the block's mark ends in a null byte, which would otherwise be
    // lost. "II" announces little-endian numbers, so everything after it must go through put16 and
    // put32.
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    // Must match the entries written below, since both offsets are worked out from it before
    // anything is appended.
    const int ifd0Entries = (orientation ? 1 : 0) + (date.isEmpty() ? 0 : 1);
    // An IFD is a 2-byte count, 12 bytes an entry and a 4-byte link. With orientation and date
    // there are two entries: the EXIF IFD is at 8 + 2 + 24 + 4 = 38 and the date text at 38 + 2 +
    // 12 + 4 = 56.
    const quint32 exifIfdAt = 8 + 2 + 12 * ifd0Entries + 4;
    const quint32 dateAt = exifIfdAt + 2 + 12 + 4;
    put16(tiff, quint16(ifd0Entries));
    if (orientation) {
        put16(tiff, 0x0112);
        put16(tiff, 3);
        put32(tiff, 1);
        put16(tiff, quint16(orientation));
        // Fills the entry's 4-byte value field: a 16-bit value takes its first two bytes, and
        // without the padding all that follows would be two bytes off.
        put16(tiff, 0);
    }
    if (!date.isEmpty()) {
        put16(tiff, 0x8769);
        put16(tiff, 4);
        put32(tiff, 1);
        put32(tiff, exifIfdAt);
    }
    // Ends IFD0: no further IFD is linked. These four bytes are counted in exifIfdAt.
    put32(tiff, 0);
    if (!date.isEmpty()) {
        put16(tiff, 1);
        put16(tiff, 0x9003);
        put16(tiff, 2);
        // The 19 characters of "2021:03:05 10:00:00" and a closing null byte. The count is fixed,
        // so a date must be given in exactly this form.
        put32(tiff, 20);
        put32(tiff, dateAt);
        put32(tiff, 0);
        QByteArray text = date.toLatin1().left(19);
        text.append('\0');
        tiff.append(text);
    }
    return tiff;
}

using HeifPicture = std::unique_ptr<heif_image, void (*)(const heif_image*)>;

// image as libheif's RGB picture; null on failure.
HeifPicture heifPicture(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    heif_image* made = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &made).code)
        return HeifPicture(nullptr, heif_image_release);
    // Takes ownership at once, so that the picture is released if adding its plane fails.
    HeifPicture picture(made, heif_image_release);
    if (heif_image_add_plane(made, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code)
        return HeifPicture(nullptr, heif_image_release);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(made, heif_channel_interleaved, &stride);
    // Copied row by row because the two sides may pad their rows differently: a row 30 pixels wide
    // has 90 bytes, but QImage keeps 92 for it.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return picture;
}

}  // namespace

QByteArray jpegWithExif(const QImage& image, int orientation, const QString& dateTimeOriginal) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // With neither value given, the JPEG stays as Qt wrote it, without any EXIF block.
    if (!orientation && dateTimeOriginal.isEmpty()) return jpeg;
    const QByteArray tiff = exifTiff(orientation, dateTimeOriginal);
    QByteArray app1("\xFF\xE1", 2);
    // The length counts its own two bytes and the six of the Exif lead, but not the marker. A TIFF
    // block of 76 bytes gives 84, written high byte first, unlike the numbers inside the block.
    const int length = 2 + 6 + int(tiff.size());
    app1.append(char(length >> 8)).append(char(length & 0xFF));
    app1.append("Exif\0\0", 6).append(tiff);
    // The segment goes right behind the two bytes that start every JPEG, ahead of the segments Qt
    // wrote.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// The orientation is written to the EXIF block, containerOrientation to the HEIF container itself,
// so a test can set either or both. The result is empty if any step fails.
QByteArray heicWithExif(const QImage& image, int orientation, const QString& dateTimeOriginal,
                        const QImage& thumbnail, int containerOrientation) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_encoding_options* options = heif_encoding_options_alloc();
    heif_image_handle* handle = nullptr;
    heif_image_handle* thumbnailHandle = nullptr;
    QByteArray out;
    // Every way out goes through here, so each handle made so far is freed once. Since out is
    // filled only by the final write, an earlier exit returns it empty.
    const auto done = [&] {
        if (thumbnailHandle) heif_image_handle_release(thumbnailHandle);
        if (handle) heif_image_handle_release(handle);
        if (encoder) heif_encoder_release(encoder);
        heif_encoding_options_free(options);
        heif_context_free(context);
        return out;
    };
    if (!options ||
        heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code)
        return done();
    heif_encoder_set_lossy_quality(encoder, 90);
    if (containerOrientation) {
        // The option came with the options' fifth version: an older libheif cannot write it.
        if (options->version < 5) return done();
        options->image_orientation = heif_orientation(containerOrientation);
    }
    // The primary picture has to be encoded first: the thumbnail and the EXIF block are both
    // attached to its handle.
    const HeifPicture primary = heifPicture(image);
    if (!primary ||
        heif_context_encode_image(context, primary.get(), encoder, options, &handle).code)
        return done();
    if (!thumbnail.isNull()) {
        // libheif 1.15's heif_context_assign_thumbnail links the two pictures the wrong way round
        // (the primary becomes the thumbnail's); its encoder of thumbnails links them right.
        const HeifPicture small = heifPicture(thumbnail);
        // The edge of the square the thumbnail must fit in, at half its longer side. libheif makes
        // no thumbnail, and reports no error, for a picture that already fits, which is why the
        // handle is checked besides the code.
        const int side = std::max(thumbnail.width(), thumbnail.height()) / 2;
        if (!small ||
            heif_context_encode_thumbnail(context, small.get(), handle, encoder, options, side,
                                          &thumbnailHandle).code ||
            !thumbnailHandle)
            return done();
    }
    if (orientation || !dateTimeOriginal.isEmpty()) {
        const QByteArray exif = QByteArray("Exif\0\0", 6) + exifTiff(orientation, dateTimeOriginal);
        if (heif_context_add_exif_metadata(context, handle, exif.constData(), int(exif.size())).code)
            return done();
    }
    heif_writer writer{};
    writer.writer_api_version = 1;
    // libheif takes a plain C function, so the lambda captures nothing and gets the output array
    // through userdata.
    writer.write = [](heif_context*, const void* data, size_t size, void* userdata) {
        static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    // A write that fails half way may have appended some bytes already; they are dropped, so
    // callers see a whole file or nothing.
    if (heif_context_write(context, &writer, &out).code) out.clear();
    return done();
}

// The mark is a quarter of the width and of the height: 16x8 for a 64x32 picture. The field's
// colour must differ clearly from white for the corner to be found.
QImage markedPicture(QSize size, const QColor& field) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(field);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 4, size.height() / 4), Qt::white);
    return image;
}

int markedCorner(const QImage& image) {
    return mediaclips::markedCorner(image);
}

bool setModified(const QString& path, const QDateTime& modified) {
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly alone would empty the file just to change its
    // time.
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(modified, QFileDevice::FileModificationTime);
}

bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    // Closed before the time is set, since buffered bytes written out later would set it back to
    // now. An invalid time leaves the file with the time of writing.
    file.close();
    return !modified.isValid() || setModified(path, modified);
}

bool makeMovie(const QString& path, const QString& creationTime, int rotate, double seconds) {
    QDir().mkpath(QFileInfo(path).path());
    // A turned movie takes two runs: the first encodes it plain, the second copies the streams and
    // adds the rotation.
    const QString plain = rotate ? path + ".plain.mov" : path;
    // The white box, 16x12 in a 64x48 frame, is the same top left quarter mark that the pictures
    // have.
    QStringList arguments{
        "-f",
        "lavfi",
        "-i",
        QStringLiteral("color=c=red:s=64x48:r=10:d=%1,drawbox=x=0:y=0:w=16:h=12:c=white:t=fill")
            .arg(seconds),
        "-f",
        "lavfi",
        "-i",
        QStringLiteral("sine=f=440:d=%1").arg(seconds),
        "-pix_fmt",
        "yuv420p",
        "-shortest"};
    // A WebM holds only its own codecs.
    if (path.endsWith(".webm"))
        arguments << "-c:v" << "libvpx" << "-c:a" << "libvorbis";
    else
        arguments << "-c:v" << "libx264" << "-c:a" << "aac";
    if (!creationTime.isEmpty())
        arguments << "-metadata"
                  << "creation_time=" + creationTime;
    if (!mediaclips::runFfmpeg(arguments << plain)) return false;
    if (!rotate) return true;
    QStringList copy{
        "-i", plain, "-c", "copy", "-metadata:s:v:0", QStringLiteral("rotate=%1").arg(rotate)};
    if (!creationTime.isEmpty())
        copy << "-metadata"
             << "creation_time=" + creationTime;
    const bool made = mediaclips::runFfmpeg(copy << path);
    // The plain movie is removed whether or not the copy succeeded.
    QFile::remove(plain);
    return made;
}

QByteArray movieWithoutIndex(const QByteArray& movie, bool killed) {
    qint64 mdat = -1;
    // Walks the top-level boxes, each a 4-byte length, high byte first, and a 4-byte type. With an
    // mdat at 40 and a moov at 5040, the result is the first 5040 bytes, and killed sets bytes 40
    // to 43 to zero.
    for (qint64 at = 0; at + 8 <= movie.size();) {
        const qint64 length = qFromBigEndian<quint32>(movie.constData() + at);
        const QByteArray type = movie.mid(at + 4, 4);
        if (type == "moov") {
            if (mdat < 0) return {};
            QByteArray cut = movie.left(at);
            if (killed) std::memset(cut.data() + mdat, 0, 4);
            return cut;
        }
        if (type == "mdat") mdat = at;
        // The length includes the 8 bytes of the box's head. A smaller value cannot be stepped
        // over, and a 0 would keep the loop at the same place for ever.
        if (length < 8) return {};
        at += length;
    }
    return {};
}

// A movie kept in the build tree for every test process; made under a temporary name and renamed,
// so processes that start together never read a half-made one.
QString sharedMovie(const QString& name, const QString& creationTime, int rotate) {
    const QString folder = QStringLiteral(PHOTO_FIXTURE_FOLDER);
    const QString path = folder + "/" + name;
    // The name alone decides whether a movie is made, so another creation time or rotation needs
    // another name.
    if (QFileInfo(path).isFile()) return path;
    QDir().mkpath(folder);
    // Gives a name like .fixture-clip.mp4.4711.mp4: the process number keeps processes apart, and
    // the suffix comes last because ffmpeg picks the container by it.
    const QString temporary = QStringLiteral("%1/.%2.%3.%4")
                                  .arg(folder, name)
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QFileInfo(name).suffix());
    if (!makeMovie(temporary, creationTime, rotate)) return {};
    if (!QFile::rename(temporary, path)) QFile::remove(temporary);  // another process was first
    return QFileInfo(path).isFile() ? path : QString();
}

platform::photos::LibraryRoots FixtureLibrary::roots() const {
    platform::photos::LibraryRoots roots;
    roots.pictures = {pictures()};
    roots.videos = {videos()};
    roots.cacheFolder = cache();
    // Both capture folders lie inside the roots above. makeFixtureLibrary does not create them.
    roots.captureFolder = pictures() + "/Lumvik";
    roots.videoCaptureFolder = videos() + "/Lumvik";
    return roots;
}

bool makeFixtureLibrary(FixtureLibrary& library) {
    const QDateTime past(QDate(2020, 1, 1), QTime(12, 0));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        markedPicture(QSize(40, 30)).save(&buffer, "PNG");
    }
    const auto jpeg = [](QSize size, int orientation, const QString& date) {
        return jpegWithExif(markedPicture(size), orientation, date);
    };
    // Failures are gathered with &=, which goes on to the next file, so one result speaks for the
    // whole tree.
    bool ok = true;
    ok &= writeFile(library.path("Pictures/Holiday/beach.jpg"),
                    jpeg({64, 48}, 1, "2021:03:02 10:00:00"), past);
    ok &= writeFile(library.path("Pictures/Holiday/turned.jpg"),
                    jpeg({64, 32}, 6, "2021:03:03 12:00:00"), past);
    // A PNG from here has no EXIF date, so the two copies get times of their own to be dated by.
    ok &= writeFile(library.path("Pictures/Holiday/map.png"), png,
                    QDateTime(QDate(2020, 6, 1), QTime(9, 0)));
    ok &= writeFile(library.path("Pictures/Screenshots/Screenshot 1.png"), png,
                    QDateTime(QDate(2021, 1, 10), QTime(8, 0)));
    // A folder without files, for checking that it makes no album.
    ok &= QDir().mkpath(library.path("Pictures/Empty"));
    // Orientation 0 writes a date but no orientation entry at all.
    ok &= writeFile(library.path("Pictures/Years/2019/old.jpg"),
                    jpeg({48, 48}, 0, "2019:07:04 18:30:00"), past);
    ok &= writeFile(library.path("Pictures/Years/2020/new.jpg"),
                    jpeg({48, 48}, 0, "2020:12:24 20:00:00"), past);
    // The movies are made once per build (ffmpeg takes about a second each) and copied.
    static const QString clip = sharedMovie("fixture-clip.mp4", "2022-05-01T08:00:00Z", 0);
    static const QString phone = sharedMovie("fixture-phone.mov", "2021-03-02T20:00:00Z", 90);
    // QFile::copy does not create folders, so this one must exist before phone.mov is copied into
    // it.
    ok &= QDir().mkpath(library.path("Videos/Phone"));
    ok &= !clip.isEmpty() && QFile::copy(clip, library.path("Videos/clip.mp4"));
    ok &= !phone.isEmpty() && QFile::copy(phone, library.path("Videos/Phone/phone.mov"));
    // Set on the copies, so their times do not depend on when the test runs.
    ok &= setModified(library.path("Videos/clip.mp4"), past);
    ok &= setModified(library.path("Videos/Phone/phone.mov"), past);
    return ok;
}

const FixtureLibrary* sharedFixtureLibrary() {
    // Lives as long as the process, and its folder goes with it at exit.
    static FixtureLibrary library;
    // Built on the first call only; if that fails, every later call returns null without trying
    // again. The tests in a process share this one tree, so they must not change its files.
    static const bool made = makeFixtureLibrary(library);
    return made ? &library : nullptr;
}

}  // namespace photofixtures
