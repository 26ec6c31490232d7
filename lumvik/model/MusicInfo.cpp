/*
 * Saves and restores a music layer and finds its sound file. The layer keeps the file's name;
 * assetPath looks the place up anew on each call, and asset builds on it. The shared layer fields
 * go through BaseInfo in both directions.
 */
#include "lumvik/model/MusicInfo.h"

#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFacts.h"

namespace lumvik {

std::shared_ptr<MusicInfo> MusicInfo::initWithDictionary(const Dictionary& map) {
    // The constructor is protected, which std::make_shared cannot reach, so the layer is made with
    // new.
    std::shared_ptr<MusicInfo> layer(new MusicInfo());
    layer->fromDictionary(map);
    return layer;
}

void MusicInfo::setSource(const QString& fileName) {
    assetDuration = videoFacts(Global::documentsPath(fileName)).length;
    contentFile = fileName;
    title = fileName;
}

platform::media::AssetPtr MusicInfo::asset() const {
    return platform::media::Asset::make(assetPath());
}

QString MusicInfo::assetPath() const {
    if (auto resource = Global::resourcePath(contentFile, {})) return *resource;
    return Global::documentsPath(contentFile);
}

Dictionary MusicInfo::toDictionary() const {
    const Dictionary own = {
        {QStringLiteral("volume"), textFromFloat(volume)},
        {QStringLiteral("title"), title},
        {QStringLiteral("contentFile"), contentFile},
        {QStringLiteral("assetDuration"), textFromDouble(assetDuration)},
        {QStringLiteral("trimStart"), textFromDouble(trimStart)},
    };
    return mergeDictionaries(own, BaseInfo::toDictionary());
}

void MusicInfo::fromDictionary(const Dictionary& map) {
    // Read as the music layer it always is: the kind decides how the contents are read, so a
    // map naming another kind would read differently from the form this layer writes.
    Dictionary asMusic = map;
    asMusic.insert(QStringLiteral("mediaType"), toString(MediaType::music));
    BaseInfo::fromDictionary(asMusic);
    // The layer's own fields come from the untouched map; a missing one gets the same default as
    // in a new layer, such as volume 1 or 10 seconds.
    volume = dictFloat(map, QStringLiteral("volume"), 1);
    title = dictString(map, QStringLiteral("title"), QString());
    contentFile = dictString(map, QStringLiteral("contentFile"), QString());
    assetDuration = dictDouble(map, QStringLiteral("assetDuration"), 10);
    trimStart = dictDouble(map, QStringLiteral("trimStart"), 0);
}

}  // namespace lumvik
