/*
 * Makes a folder of generated pictures, then times listing it and fetching its first thumbnails
 * through the program's own photo classes. The commands meet only on disk: the first writes under
 * Pictures, and the other two open the same folder through rootsOf() and share the cache folder
 * beneath it. So the making comes first, and a run without --fresh may find what an earlier one
 * left in the cache. Each command takes its options out of a copy of the arguments and checks what
 * remains.
 */
#include "bench/PhotosCommand.h"

#include <libheif/heif.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <optional>
#include <vector>

#include "bench/Command.h"
#include "platform/photos/ImageManager.h"
#include "platform/photos/PhotoLibrary.h"

namespace lumvik::bench {
namespace {

using namespace platform::photos;

constexpr int kPicturesPerFolder = 500;

// Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0. The peak covers the whole life of
// the process, not the timed part alone.
void printPeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    printFigure(QStringLiteral("peak-memory-mb"),
                QString::number(usage.ru_maxrss / 1024.0, 'f', 1));
}

// The value after flag in arguments (removed from them with it), or fallback.
std::optional<int> takeNumber(QStringList& arguments, const QString& flag, int fallback) {
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0) return fallback;
    bool ok = false;
    const int value = at + 1 < arguments.size() ? arguments[at + 1].toInt(&ok) : 0;
    // nullopt means a bad value, which the callers answer with their usage line, whereas a missing
    // flag gives the fallback. A flag in last place has no value, so ok stays false and it is
    // refused too.
    if (!ok || value <= 0) return std::nullopt;
    arguments.remove(at, 2);
    return value;
}

bool takeFlag(QStringList& arguments, const QString& flag) {
    return arguments.removeAll(flag) > 0;
}

// Writes picture as a HEIC file with a thumbnail of 320 pixels on the long side, as phone
// cameras store one, or without one as converters and editors write them; false when libheif
// has no HEVC encoder or the file cannot be written.
bool writeHeic(const QImage& picture, const QString& path, bool thumbnail) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    heif_image_handle* handle = nullptr;
    bool written = false;
    // The chain stops at the first libheif error (a nonzero code) and leaves the later pointers
    // null, which tells the releases at the end what exists.
    if (!heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code &&
        !heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                           heif_chroma_interleaved_RGB, &image)
             .code &&
        !heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code) {
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        // Copied row by row because the two buffers may pad their rows differently: at 161 pixels
        // a row holds 483 bytes, while a QImage line takes 484.
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y),
                        size_t(rgb.width()) * 3);
        // The fastest preset: the benchmark reads these files, it does not time their making.
        heif_encoder_set_parameter_string(encoder, "preset", "ultrafast");
        heif_encoder_set_lossy_quality(encoder, 80);
        // The order matters: the thumbnail is attached to the handle that encoding the picture
        // returned, and the file is written last so that it holds both.
        written = !heif_context_encode_image(context, image, encoder, nullptr, &handle).code &&
                  (!thumbnail || !heif_context_encode_thumbnail(context, image, handle, encoder,
                                                                nullptr, 320, nullptr)
                                      .code) &&
                  !heif_context_write_to_file(context, QFile::encodeName(path).constData()).code;
    }
    // Reached on success and failure alike; the context goes last, after the handle and encoder
    // obtained from it.
    if (handle) heif_image_handle_release(handle);
    if (image) heif_image_release(image);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    return written;
}

}  // namespace

LibraryRoots rootsOf(const QString& folder) {
    LibraryRoots roots;
    roots.pictures = {folder + QStringLiteral("/Pictures")};
    roots.videos = {folder + QStringLiteral("/Videos")};
    roots.cacheFolder = folder + QStringLiteral("/cache");
    return roots;
}

int runPhotosMake(const QStringList& given) {
    QStringList arguments = given;
    const std::optional<int> longSide = takeNumber(arguments, QStringLiteral("--long-side"), 160);
    const bool heic = takeFlag(arguments, QStringLiteral("--heic"));
    const bool noThumbnail = takeFlag(arguments, QStringLiteral("--no-thumbnail"));
    bool ok = false;
    // Stays 0 unless exactly a folder and a count remain, so a misspelt option is refused.
    const int count = arguments.size() == 2 ? arguments[1].toInt(&ok) : 0;
    if (!longSide || !ok || count <= 0 || (noThumbnail && !heic)) {
        printError(
            QStringLiteral("usage: lumvik-bench photos-make FOLDER N [--long-side L] [--heic "
                           "[--no-thumbnail]]"));
        return kExitUsage;
    }
    QElapsedTimer timer;
    timer.start();
    const QDir pictures(arguments[0] + QStringLiteral("/Pictures"));
    // Picture 0 is dated a day ago and each next one a minute earlier, so the lowest number has
    // the latest file time.
    const QDateTime newest = QDateTime::currentDateTime().addDays(-1);
    QImage picture(*longSide, *longSide * 3 / 4, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        // Pictures 0 to 499 go to Album 001, and 500 to 999 to Album 002.
        const QString folder =
            QStringLiteral("Album %1").arg(i / kPicturesPerFolder + 1, 3, 10, QLatin1Char('0'));
        pictures.mkpath(folder);
        // Each picture differs a little, so no two files are the same.
        picture.fill(QColor::fromHsv(i % 360, 160, 200));
        // At 160 pixels the white bar is 20 to 140 wide as i % 7 runs from 0 to 6. The temporary
        // painter ends with this statement, before the picture is saved.
        QPainter(&picture).fillRect(0, 0, (i % 7 + 1) * picture.width() / 8, picture.height() / 3,
                                    Qt::white);
        const QString path = pictures.filePath(QStringLiteral("%1/IMG_%2.%3")
                                                   .arg(folder)
                                                   .arg(i, 5, 10, QLatin1Char('0'))
                                                   .arg(heic ? "heic" : "jpg"));
        if (heic ? !writeHeic(picture, path, !noThumbnail) : !picture.save(path, "JPEG", 85)) {
            printError(QStringLiteral("lumvik-bench photos-make: cannot write %1").arg(path));
            return kExitFailed;
        }
        // The file time is set after writing, since saving would stamp it with the present.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(newest.addSecs(-60 * i), QFileDevice::FileModificationTime);
    }
    printFigure(QStringLiteral("pictures"), QString::number(count));
    printFigure(QStringLiteral("seconds"), QString::number(timer.elapsed() / 1000.0, 'f', 3));
    return kExitOk;
}

int runPhotosList(const QStringList& given) {
    QStringList arguments = given;
    const bool fresh = takeFlag(arguments, QStringLiteral("--fresh"));
    if (arguments.size() != 1) {
        printError(QStringLiteral("usage: lumvik-bench photos-list FOLDER [--fresh]"));
        return kExitUsage;
    }
    const LibraryRoots roots = rootsOf(arguments[0]);
    // Removed before the library is constructed, so the run starts without stored metadata.
    if (fresh) QFile::remove(roots.cacheFolder + QStringLiteral("/library.sqlite"));
    QElapsedTimer timer;
    timer.start();
    PhotoLibrary library(roots);
    library.setSettleInterval(0);
    FetchOptions newestFirst;
    newestFirst.sortDescriptors = {{QStringLiteral("creationDate"), false}};
    const auto all = library.fetchAssets(newestFirst);
    const auto albums =
        library.fetchAssetCollections(CollectionType::album, CollectionSubtype::any);
    const double seconds = timer.elapsed() / 1000.0;
    const ScanFigures figures = library.lastScanFigures();
    printFigure(QStringLiteral("assets"), QString::number(all.count()));
    printFigure(QStringLiteral("albums"), QString::number(albums.count()));
    printFigure(QStringLiteral("files-read"), QString::number(figures.filesRead));
    printFigure(QStringLiteral("from-cache"), QString::number(figures.fromCache));
    printFigure(QStringLiteral("seconds"), QString::number(seconds, 'f', 3));
    printPeakMemory();
    // An empty library counts as a failure, so a mistyped folder does not pass for a fast run.
    return all.count() > 0 ? kExitOk : kExitFailed;
}

int runPhotosThumbs(const QStringList& given) {
    QStringList arguments = given;
    const bool fresh = takeFlag(arguments, QStringLiteral("--fresh"));
    const std::optional<int> cells = takeNumber(arguments, QStringLiteral("--cells"), 80);
    const std::optional<int> edge = takeNumber(arguments, QStringLiteral("--edge"), 180);
    QString sheet;
    // A --sheet in last place has no path and stays in the list, where after a folder it fails the
    // size check below.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--sheet"));
        at >= 0 && at + 1 < arguments.size()) {
        sheet = arguments[at + 1];
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1 || !cells || !edge) {
        printError(QStringLiteral(
            "usage: lumvik-bench photos-thumbs FOLDER [--cells N] [--edge PX] [--fresh]"));
        return kExitUsage;
    }
    const LibraryRoots roots = rootsOf(arguments[0]);
    const QString thumbnails = roots.cacheFolder + QStringLiteral("/thumbnails");
    if (fresh) QDir(thumbnails).removeRecursively();
    PhotoLibrary library(roots);
    library.setSettleInterval(0);
    FetchOptions firstScreen;
    firstScreen.sortDescriptors = {{QStringLiteral("creationDate"), false}};
    firstScreen.fetchLimit = *cells;
    const auto assets = library.fetchAssets(firstScreen);

    // Started after the fetch, so the image manager and its deliveries are timed but not the
    // listing.
    QElapsedTimer timer;
    timer.start();
    ImageManager manager(thumbnails);
    int delivered = 0;
    qint64 pixels = 0;
    std::vector<QImage> images(assets.count());
    // i is captured by value to name its slot, so deliveries may come in any order. The rest is
    // captured by reference, which holds because the wait below keeps these locals alive until as
    // many images as requests have arrived.
    for (int i = 0; i < assets.count(); ++i)
        manager.requestImage(assets.objectAt(i), QSize(*edge, *edge), ContentMode::aspectFill, {},
                             [&, i](const QImage& image, const ImageResultInfo&) {
                                 ++delivered;
                                 pixels += qint64(image.width()) * image.height();
                                 if (!sheet.isEmpty()) images[i] = image;
                             });
    // Blocks in the event loop between deliveries rather than spinning; with no assets it ends at
    // once.
    while (delivered < assets.count())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    printFigure(QStringLiteral("thumbnails"), QString::number(delivered));
    printFigure(QStringLiteral("mean-pixels"), QString::number(delivered ? pixels / delivered : 0));
    printFigure(QStringLiteral("seconds"), QString::number(timer.elapsed() / 1000.0, 'f', 3));
    printPeakMemory();
    if (!sheet.isEmpty()) {
        // The grid as the picker lays it out: 4 columns, square cells filled, 5 pixels apart.
        const int columns = 4, gap = 5;
        // Rounds up: 81 cells in 4 columns take 21 rows.
        const int rows = (int(images.size()) + columns - 1) / columns;
        // 80 cells of 180 pixels give 4 x 180 + 3 x 5 = 735 across and 20 x 180 + 19 x 5 = 3695
        // down.
        QImage out(columns * *edge + (columns - 1) * gap, rows * *edge + (rows - 1) * gap,
                   QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        for (size_t i = 0; i < images.size(); ++i) {
            const QRect cell(int(i % columns) * (*edge + gap), int(i / columns) * (*edge + gap),
                             *edge, *edge);
            const QImage& image = images[i];
            // A centred square: an image of 240 x 180 at an edge of 180 is read from x = 30. For
            // an image smaller than the edge the offset goes negative, and intersected() keeps to
            // real pixels, which drawImage stretches over the cell.
            const QRect source((image.width() - *edge) / 2, (image.height() - *edge) / 2, *edge,
                               *edge);
            painter.drawImage(cell, image, source.intersected(image.rect()));
        }
        painter.end();
        if (!out.save(sheet))
            printError(QStringLiteral("lumvik-bench photos-thumbs: cannot write %1").arg(sheet));
    }
    return delivered > 0 ? kExitOk : kExitFailed;
}

}  // namespace lumvik::bench
