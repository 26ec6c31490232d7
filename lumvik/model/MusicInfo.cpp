#include "lumvik/model/MusicInfo.h"

#include "lumvik/model/Global.h"
#include "lumvik/model/MediaFacts.h"

namespace lumvik {

std::shared_ptr<MusicInfo> MusicInfo::initWithDictionary(const Dictionary& map) {
    std::shared_ptr<MusicInfo> layer(new MusicInfo());
    layer->fromDictionary(map);
    return layer;
}

void MusicInfo::setSource(const QString& fileName) {
    if (auto facts = readMediaFacts(ContentType::video, Global::documentsPath(fileName)))
        assetDuration = facts->length;
    contentFile = fileName;
    title = fileName;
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
    BaseInfo::fromDictionary(map);
    mediaType = MediaType::music;
    volume = dictFloat(map, QStringLiteral("volume"), 1);
    title = dictString(map, QStringLiteral("title"), QString());
    contentFile = dictString(map, QStringLiteral("contentFile"), QString());
    assetDuration = dictDouble(map, QStringLiteral("assetDuration"), 10);
    trimStart = dictDouble(map, QStringLiteral("trimStart"), 0);
}

}  // namespace lumvik
