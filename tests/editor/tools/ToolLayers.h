/*
 * Each factory starts from an empty dictionary and sets what the tool rules read; none adds its
 * layer to a project, so a test that needs it there appends it.
 */
#pragma once
// Layers of each kind for the tools' tests, made with the model API.

#include "lumvik/model/Project.h"

namespace lumvik::testing {

inline MediaInfoPtr mediaLayer(MediaType kind, ContentType content, int contents = 1,
                               int maxContent = 1, const QString& file = QStringLiteral("a.png")) {
    auto layer = MediaInfo::initWithDictionary({});
    layer->mediaType = kind;
    layer->maxContent = maxContent;
    // Drops what the empty dictionary may have brought, so the number of contents is exactly the
    // one asked for, even 0.
    layer->contents.clear();
    for (int i = 0; i < contents; ++i) layer->addContent(content, file);
    layer->selContentInfo = layer->contents.isEmpty() ? nullptr : layer->contents.first();
    return layer;
}

inline MediaInfoPtr stickerLayer(const QString& effect = QString()) {
    auto layer = mediaLayer(MediaType::sticker, ContentType::video);
    // Without an effect name the sticker keeps no filter at all.
    layer->filterGroup.baseArray.clear();
    if (!effect.isEmpty()) layer->filterGroup.baseArray.append(FilterInfo::initWithName(effect));
    return layer;
}

inline TextInfoPtr textLayer() {
    return TextInfo::initWithDictionary({});
}

inline MusicInfoPtr musicLayer() {
    auto music = MusicInfo::initWithDictionary({});
    music->mediaType = MediaType::music;
    return music;
}

}  // namespace lumvik::testing
