/*
 * Plain decisions behind the imports, with no state kept between calls beyond one constant table.
 * Document types become file-name patterns, a picked path's extension becomes a route or a kept
 * suffix, and a project's length with a seek time becomes a span. A span of that kind is then
 * written into a new media layer.
 */
#include "lumvik/editor/imports/ImportRules.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace lumvik {

namespace {

// The extensions behind each document type the pickers ask for.
const QHash<QString, QStringList>& extensionsByType() {
    static const QHash<QString, QStringList> table{
        {QStringLiteral("public.mp3"), {QStringLiteral("mp3")}},
        {QStringLiteral("public.mpeg-4"), {QStringLiteral("mp4")}},
        {QStringLiteral("public.movie"), {QStringLiteral("mov"), QStringLiteral("mp4")}},
        {QStringLiteral("public.truetype-ttf-font"), {QStringLiteral("ttf")}},
        {QStringLiteral("public.opentype-font"), {QStringLiteral("otf")}},
    };
    return table;
}

}  // namespace

QStringList musicDocumentTypes() {
    return {QStringLiteral("public.mp3"), QStringLiteral("public.mpeg-4"),
            QStringLiteral("public.movie")};
}

QStringList fontDocumentTypes() {
    return {QStringLiteral("public.truetype-ttf-font"), QStringLiteral("public.opentype-font")};
}

QStringList namePatterns(const QStringList& documentTypes) {
    QStringList patterns;
    for (const QString& type : documentTypes)
        for (const QString& extension : extensionsByType().value(type))
            for (const QString& pattern :
                 {QStringLiteral("*.") + extension, QStringLiteral("*.") + extension.toUpper()})
                if (!patterns.contains(pattern)) patterns << pattern;
    return patterns;
}

MusicRoute musicRoute(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("mp3")) return MusicRoute::copy;
    if (extension == QLatin1String("mp4") || extension == QLatin1String("mov"))
        return MusicRoute::extractSound;
    return MusicRoute::none;
}

QString fontExtension(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension.isEmpty() ? QStringLiteral(".ttf") : QStringLiteral(".") + extension;
}

ImportSpan importSpan(double total, double seekTime, double shortest) {
    // Written as a negated range test so that a NaN seekTime also falls back to the whole project.
    if (!(seekTime >= 0 && seekTime < total)) return {0, total};
    // A layer of a few hundredths of a second at the end would show on no frame.
    if (total - seekTime < shortest) {
        // With total 10 and shortest 5, a seek to 8 leaves 2, so the layer starts at 5 and lasts
        // 5. With total 3 the start is held at 0 and the layer lasts 3.
        const double atTime = std::max(0.0, total - shortest);
        return {atTime, total - atTime};
    }
    return {seekTime, total - seekTime};
}

double backgroundsLength(const Project& project) {
    double total = 0;
    // Entries must not be null. An empty array gives 0, and importSpan then returns a zero span.
    for (const MediaInfoPtr& background : project.bgArray) total += background->duration;
    return total;
}

VXPhotosPickerConfigure pickerConfigure() {
    VXPhotosPickerConfigure configure;
    configure.usedCameraButton = false;
    configure.allowedLivePhotos = false;
    configure.numberOfColumn = 4;
    configure.singleSelectedMode = true;
    return configure;
}

MediaInfoPtr makeMediaLayer(const QString& fileName, ContentType kind, ImportSpan span) {
    MediaInfoPtr layer = MediaInfo::initWithDictionary({});
    // The whole file is the used stretch: a movie plays from its start to its end.
    layer->setContent(kind, fileName)->loadAssetInfo();
    layer->mediaType = MediaType::sticker;
    layer->atTime = span.atTime;
    layer->duration = span.duration;
    layer->setFilter(QStringLiteral("StickerNormalFilter"));
    layer->transInfo->scale = 0.5;
    // The layer handed out is a second object, so whatever it should carry must be set before
    // toDictionary.
    return MediaInfo::initWithDictionary(layer->toDictionary());
}

}  // namespace lumvik
