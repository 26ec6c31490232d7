#pragma once
// Small catalogues for the media panels' tests, made with the model API.

#include "lumvik/model/Project.h"
#include "lumvik/store/AnimManagers.h"
#include "lumvik/store/MediaCatalogues.h"
#include "lumvik/store/StickerManager.h"

namespace lumvik::testing {

// A sticker layer's dictionary whose one content plays movie.
inline Dictionary stickerDictionary(const QString& movie) {
    auto layer = MediaInfo::initWithDictionary({});
    layer->mediaType = MediaType::sticker;
    layer->setContent(ContentType::video, movie);
    layer->setFilter(QStringLiteral("StickerBlackFilter"));  // drawn on black, as shipped
    return layer->toDictionary();
}

// count categories; category i holds i % 3 stickers named "s<i>_<k>.mp4".
inline StickerManager stickerCatalogue(int count) {
    StickerManager manager;
    for (int i = 0; i < count; ++i) {
        StickerCategory category;
        category.categoryTitle = QStringLiteral("catalogue %1").arg(i);
        for (int k = 0; k < i % 3; ++k)
            category.dictArray.append(
                stickerDictionary(QStringLiteral("s%1_%2.mp4").arg(i).arg(k)));
        manager.categoryArray.append(category);
    }
    return manager;
}

// One template per thumb: a sticker layer animated by filterName, previewed by thumb.
inline StickerAnimManager animationCatalogue(const QStringList& thumbs) {
    StickerAnimManager manager;
    StickerAnim category;
    category.category = QStringLiteral("anim");
    for (const QString& thumb : thumbs) {
        auto layer = MediaInfo::initWithDictionary({});
        layer->mediaType = MediaType::sticker;
        layer->thumb = thumb;
        layer->transInfo->duration = 2.5;
        layer->setFilter(QStringLiteral("StickerAnimRightFilter"));
        ProjectPtr preset = Project::initWithMediaLayerDictionary(layer->toDictionary());
        preset->ratioIndex = 1;
        category.templates.append(preset);
    }
    manager.categories.append(category);
    return manager;
}

inline BGManager backgroundCatalogue(const QList<QList<BGItem>>& categories) {
    BGManager manager;
    for (const QList<BGItem>& items : categories) {
        BGCategory category;
        category.bgArray = items;
        manager.categoryArray.append(category);
    }
    return manager;
}

}  // namespace lumvik::testing
