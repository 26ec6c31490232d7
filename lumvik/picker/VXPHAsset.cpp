/*
 * Answers questions about one asset from its media type, its file name and the file on disk, whose
 * path is the asset's localIdentifier. The methods accept a placeholder without an asset: it
 * counts as a photo, has no name and gets size -1. The size methods call their closure before they
 * return, on the caller's thread.
 */
#include "lumvik/picker/VXPHAsset.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "platform/photos/PhotoLibrary.h"

namespace lumvik {

namespace MediaSubtype = platform::photos::MediaSubtype;
using platform::photos::MediaType;

VXPHAsset::AssetType VXPHAsset::assetType() const {
    if (!phAsset) return AssetType::photo;
    if (phAsset->hasSubtype(MediaSubtype::photoLive)) return AssetType::livePhoto;
    return phAsset->mediaType == MediaType::video ? AssetType::video : AssetType::photo;
}

// Compares case and all, so "PNG" or "jpeg" gives none; imageExtension lowers the case before it
// asks.
std::optional<VXPHAsset::ImageExtType> VXPHAsset::imageExtType(const QString& raw) {
    for (ImageExtType type :
         {ImageExtType::png, ImageExtType::jpg, ImageExtType::gif, ImageExtType::heic})
        if (rawValue(type) == raw) return type;
    return std::nullopt;
}

QString VXPHAsset::rawValue(ImageExtType type) {
    switch (type) {
        case ImageExtType::png:
            return QStringLiteral("png");
        case ImageExtType::jpg:
            return QStringLiteral("jpg");
        case ImageExtType::gif:
            return QStringLiteral("gif");
        case ImageExtType::heic:
            return QStringLiteral("heic");
    }
    return {};
}

std::optional<QString> VXPHAsset::MIMEType(const std::optional<QString>& url) {
    if (!url) return std::nullopt;
    const QString suffix = QFileInfo(*url).suffix();
    if (suffix.isEmpty()) return std::nullopt;
    static const QMimeDatabase database;
    // Only the extension is looked up, under a made-up file name, so the file need not exist and
    // its content is not read. Where several types match, the first is taken.
    const QList<QMimeType> types = database.mimeTypesForFileName(QStringLiteral("x.") + suffix);
    if (types.isEmpty()) return std::nullopt;
    return types.first().name();
}

std::optional<QString> VXPHAsset::firstResourceName() const {
    if (!phAsset) return std::nullopt;
    return phAsset->originalFilename();
}

VXPHAsset::ImageExtType VXPHAsset::imageExtension(ImageExtType fallback) const {
    const auto name = firstResourceName();
    if (!name) return fallback;
    // "IMG_1.HEIC" gives heic, while "a.jpeg" or a name without an extension gives fallback.
    return imageExtType(QFileInfo(*name).suffix().toLower()).value_or(fallback);
}

void VXPHAsset::imageFileSize(const std::function<void(qint64)>& completion) const {
    // Tests the media type and not assetType, so a live photo whose media type is not video gets
    // the size of its picture file.
    if (!phAsset || phAsset->mediaType == MediaType::video) return completion(-1);
    const QFileInfo info(phAsset->localIdentifier);
    completion(info.isFile() ? info.size() : -1);
}

void VXPHAsset::videoFileSize(const std::function<void(qint64)>& completion) const {
    // Goes by assetType, where the live mark is checked first, so an asset marked live gets -1
    // here whatever its media type.
    if (!phAsset || assetType() != AssetType::video) return completion(-1);
    const QFileInfo info(phAsset->localIdentifier);
    completion(info.isFile() ? info.size() : -1);
}

std::optional<VXPHAsset> VXPHAsset::fromLocalIdentifier(platform::photos::PhotoLibrary& library,
                                                        const QString& identifier) {
    const auto found = library.fetchAssetsWithLocalIdentifiers({identifier});
    // An identifier the library does not find gives none, not a placeholder.
    if (found.isEmpty()) return std::nullopt;
    return VXPHAsset(found.firstObject());
}

}  // namespace lumvik
