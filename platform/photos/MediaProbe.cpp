#include "platform/photos/MediaProbe.h"

#include <QDir>
#include <QImageReader>
#include <QSet>

#include "platform/foundation/JpegHeader.h"
#include "platform/media/Asset.h"
#include "platform/photos/ContentKind.h"
#include "platform/photos/ExifReader.h"
#include "platform/photos/HeifImage.h"

namespace platform::photos {
namespace {

// Picture formats that cameras and phones write; the ones this machine cannot decode are
// reported rather than listed.
const QSet<QString>& knownImageSuffixes() {
    static const QSet<QString> suffixes{"jpg",  "jpeg", "png",  "gif",  "bmp", "webp",
                                        "tif",  "tiff", "heic", "heif", "avif", "jxl"};
    return suffixes;
}

// Picture formats that this machine's image readers can decode.
const QSet<QString>& imageSuffixes() {
    static const QSet<QString> suffixes = [] {
        QSet<QString> known = knownImageSuffixes();
        QSet<QString> readable;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            readable.insert(QString::fromLatin1(format).toLower());
        if (readable.contains("jpeg")) readable.insert("jpg");
        if (readable.contains("tiff")) readable.insert("tif");
        for (const char* heif : {"heic", "heif"})
            if (heifSuffixReadable(QLatin1String(heif))) readable.insert(QLatin1String(heif));
        return known.intersect(readable);
    }();
    return suffixes;
}

const QSet<QString>& videoSuffixes() {
    static const QSet<QString> suffixes{"mp4", "m4v", "mov", "mkv", "webm", "avi", "3gp"};
    return suffixes;
}

// Screenshots are kept in a folder of that name, or named after it by the desktop's tools.
bool looksLikeScreenshot(const QFileInfo& info) {
    return info.dir().dirName().compare(QLatin1String("Screenshots"), Qt::CaseInsensitive) == 0 ||
           info.fileName().startsWith(QLatin1String("Screenshot"), Qt::CaseInsensitive);
}

// Read as what the file holds, whatever its suffix says (a WebP saved as ".jpg").
bool probeImage(const QString& path, const QFileInfo& info, Asset& asset) {
    const ContentKind kind = contentKindOfFile(path);
    QSize stored;
    int orientation = 0;
    if (kind == ContentKind::jpeg) {
        if (const auto facts = readJpegExif(readJpegHead(path))) {
            stored = facts->storedSize;
            orientation = facts->orientation;
            asset.creationDate = facts->dateTimeOriginal;
        }
        if (!stored.isValid()) {
            // Past the first bytes, walked segment by segment: a decoder would scan a damaged
            // header through the whole file.
            const JpegHeader header = readJpegHeader(path);
            if (!header.problem.isEmpty()) return false;
            stored = header.size;
        }
    } else if (kind == ContentKind::heif) {
        if (!heifPicturesReadable()) return false;
        const auto facts = readHeifFacts(path);
        if (!facts) return false;
        stored = facts->upright;  // upright already
        asset.creationDate = facts->created;
    }
    if (!stored.isValid()) {
        const QByteArray format = qtImageFormat(kind);
        if (format.isEmpty()) return false;  // no picture reader here knows what it holds
        QImageReader reader(path, format);
        stored = reader.size();
        if (!stored.isValid()) return false;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) orientation = 6;
    }
    // Orientations 5 to 8 turn the picture a quarter: its upright sides swap.
    const QSize upright = orientation >= 5 ? stored.transposed() : stored;
    asset.pixelWidth = upright.width();
    asset.pixelHeight = upright.height();
    if (looksLikeScreenshot(info)) asset.mediaSubtypes |= MediaSubtype::photoScreenshot;
    return true;
}

bool probeVideo(const QString& path, Asset& asset) {
    const auto movie = media::Asset::make(path);
    if (!movie->error().isEmpty() || !movie->hasVideo()) return false;
    const QSizeF size = movie->tracksWithMediaType(media::MediaType::video).front()->displaySize();
    asset.pixelWidth = qRound(size.width());
    asset.pixelHeight = qRound(size.height());
    asset.duration = movie->duration().seconds();
    asset.creationDate = movie->creationDate();
    return true;
}

}  // namespace

MediaType mediaTypeForFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return MediaType::unknown;
    const QString suffix = fileName.mid(dot + 1).toLower();
    if (imageSuffixes().contains(suffix)) return MediaType::image;
    if (videoSuffixes().contains(suffix)) return MediaType::video;
    return MediaType::unknown;
}

QString unsupportedKind(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return {};
    const QString suffix = fileName.mid(dot + 1).toLower();
    if (!knownImageSuffixes().contains(suffix) || imageSuffixes().contains(suffix)) return {};
    return suffix.toUpper();
}

QDateTime fileTime(const QFileInfo& info) {
    return info.lastModified();
}

std::optional<Asset> probeMediaFile(const QString& canonicalPath, const QFileInfo& info) {
    Asset asset;
    asset.localIdentifier = canonicalPath;
    asset.mediaType = mediaTypeForFileName(info.fileName());
    asset.fileSize = info.size();
    asset.modificationDate = info.lastModified();
    bool read = false;
    if (asset.mediaType == MediaType::image)
        read = probeImage(canonicalPath, info, asset);
    else if (asset.mediaType == MediaType::video)
        read = probeVideo(canonicalPath, asset);
    if (!read) return std::nullopt;
    if (!asset.creationDate.isValid()) asset.creationDate = fileTime(info);
    return asset;
}

}  // namespace platform::photos
