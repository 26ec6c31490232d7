/*
 * Turns the shipped music and background values into lists of categories with their items. Both
 * take the same path: the manager hands the value to the shared reader, each category reads its
 * item list through readItems, and only then its own texts. A bad item list costs that one
 * category, not the catalogue.
 */
#include "lumvik/store/MediaCatalogues.h"

#include "lumvik/store/CatalogueReading.h"

namespace lumvik {

namespace {

// Items of the required list under "items"; nullopt when it is not a list of dictionaries.
template <typename Item>
std::optional<QList<Item>> readItems(const Dictionary& entry) {
    const std::optional<DictionaryList> list = dictMapList(entry, QStringLiteral("items"));
    if (!list) return std::nullopt;
    QList<Item> items;
    items.reserve(list->size());
    // dictMapList has already established that the elements are dictionaries, so toMap loses
    // nothing here.
    for (const QVariant& item : *list) items.append(Item::initWithDictionary(item.toMap()));
    return items;
}

}  // namespace

MusicItem MusicItem::initWithDictionary(const Dictionary& entry) {
    return {dictString(entry, QStringLiteral("title"), QString()),
            dictString(entry, QStringLiteral("file"), QString())};
}

std::optional<MusicCategory> MusicCategory::initWithDictionary(const Dictionary& entry) {
    std::optional<QList<MusicItem>> items = readItems<MusicItem>(entry);
    // One item that is not a dictionary is enough to end here, and its whole category goes with
    // it.
    if (!items) return std::nullopt;
    return MusicCategory{dictString(entry, QStringLiteral("categoryName"), QString()),
                         dictString(entry, QStringLiteral("font"), QString()), std::move(*items)};
}

MusicManager MusicManager::initWithArray(const QVariant& value, QString* problem) {
    MusicManager manager;
    // Refused entries leave no gap: of three categories with the second refused, the third ends up
    // at index 1.
    manager.categoryArray = readDictionaryEntries<MusicCategory>(value, problem);
    return manager;
}

BGItem BGItem::initWithDictionary(const Dictionary& entry) {
    // Exactly "video": "Video" or no type at all is a photo.
    const bool video =
        dictString(entry, QStringLiteral("type"), QString()) == QLatin1String("video");
    // An unknown type never drops the item: "audio" also gives a photo, with its file name kept.
    return {video ? ContentType::video : ContentType::photo,
            dictString(entry, QStringLiteral("file"), QString())};
}

std::optional<BGCategory> BGCategory::initWithDictionary(const Dictionary& entry) {
    std::optional<QList<BGItem>> items = readItems<BGItem>(entry);
    if (!items) return std::nullopt;
    // The title's key differs from the music catalogue's "categoryName", so the two readers are
    // not interchangeable.
    return BGCategory{dictString(entry, QStringLiteral("categoryTitle"), QString()),
                      std::move(*items)};
}

BGManager BGManager::initWithArray(const QVariant& value, QString* problem) {
    BGManager manager;
    manager.categoryArray = readDictionaryEntries<BGCategory>(value, problem);
    return manager;
}

}  // namespace lumvik
