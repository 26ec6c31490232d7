/*
 * Reads the sticker and text animation presets into titled categories. Both kinds go through
 * readPresets and differ only in the Project function that builds a preset from its layer. An
 * entry of the wrong shape becomes nullopt, which the shared reader skips and counts, so the other
 * categories still load.
 */
#include "lumvik/store/AnimManagers.h"

#include "lumvik/store/CatalogueReading.h"

namespace lumvik {

namespace {

struct Presets {
    QString category;
    QList<ProjectPtr> templates;
};

// The title and the preset projects of one category; make builds a project from one layer.
std::optional<Presets> readPresets(const Dictionary& entry,
                                   ProjectPtr (*make)(const Dictionary& layer)) {
    const auto title = entry.constFind(QStringLiteral("category"));
    // The type is compared exactly, so a number under "category" rejects the entry instead of
    // being converted to text.
    if (title == entry.constEnd() || title->typeId() != QMetaType::QString) return std::nullopt;
    const std::optional<DictionaryList> layers = dictMapList(entry, QStringLiteral("templates"));
    if (!layers) return std::nullopt;
    Presets presets{title->toString(), {}};
    presets.templates.reserve(layers->size());
    for (const QVariant& layer : *layers) {
        // make has to return a project, since the next line writes to it.
        ProjectPtr project = make(layer.toMap());
        project->ratioIndex = 1;
        presets.templates.append(std::move(project));
    }
    return presets;
}

}  // namespace

std::optional<StickerAnim> StickerAnim::initWithDictionary(const Dictionary& entry) {
    auto presets = readPresets(entry, &Project::initWithMediaLayerDictionary);
    if (!presets) return std::nullopt;
    // StickerAnim declares templates before category, the reverse of Presets, so the order of
    // these initialisers matters.
    return StickerAnim{std::move(presets->templates), std::move(presets->category)};
}

StickerAnimManager StickerAnimManager::initWithArray(const QVariant& value, QString* problem) {
    StickerAnimManager manager;
    manager.categories = readDictionaryEntries<StickerAnim>(value, problem);
    return manager;
}

std::optional<TextAnim> TextAnim::initWithDictionary(const Dictionary& entry) {
    auto presets = readPresets(entry, &Project::initWithTextLayerDictionary);
    if (!presets) return std::nullopt;
    return TextAnim{std::move(presets->templates), std::move(presets->category)};
}

TextAnimManager TextAnimManager::initWithArray(const QVariant& value, QString* problem) {
    TextAnimManager manager;
    manager.categories = readDictionaryEntries<TextAnim>(value, problem);
    return manager;
}

}  // namespace lumvik
