/*
 * Turns the sticker catalogue's stored list into categories: an entry whose "items" is missing or
 * not a list of dictionaries gives no category, while a missing or non-text title only reads as
 * empty.
 */
#include "lumvik/store/StickerManager.h"

#include "lumvik/store/CatalogueReading.h"

namespace lumvik {

std::optional<StickerCategory> StickerCategory::initWithDictionary(const Dictionary& entry) {
    std::optional<DictionaryList> items = dictMapList(entry, QStringLiteral("items"));
    if (!items) return std::nullopt;
    return StickerCategory{dictString(entry, QStringLiteral("category"), QString()),
                           std::move(*items)};
}

StickerManager StickerManager::initWithArray(const QVariant& value, QString* problem) {
    StickerManager manager;
    manager.categoryArray = readDictionaryEntries<StickerCategory>(value, problem);
    return manager;
}

}  // namespace lumvik
