/*
 * Turns the template catalogue's stored list into categories and, on request, a category's
 * dictionaries into projects. An entry whose "templates" is missing or not a list of dictionaries
 * gives no category, while a missing title or symbol reads as empty.
 */
#include "lumvik/store/TemplateManager.h"

#include "lumvik/store/CatalogueReading.h"
#include "lumvik/global/Global.h"

namespace lumvik {

std::optional<Category> Category::initWithDictionary(const Dictionary& entry) {
    std::optional<DictionaryList> templates = dictMapList(entry, QStringLiteral("templates"));
    if (!templates) return std::nullopt;
    Category result;
    result.category = dictString(entry, QStringLiteral("category"), QString());
    result.color = Global::colorFromHex(dictString(entry, QStringLiteral("color"), QString()));
    result.symbol = dictString(entry, QStringLiteral("symbol"), QString());
    result.dictArray = std::move(*templates);
    return result;
}

QList<ProjectPtr> Category::makeProjects() const {
    QList<ProjectPtr> projects;
    projects.reserve(dictArray.size());
    // initWithDictionary lets through only lists made wholly of dictionaries, so toMap() meets no
    // other type that it would turn into an empty map.
    for (const QVariant& form : dictArray)
        projects.append(Project::initWithDictionary(form.toMap()));
    return projects;
}

TemplateManager TemplateManager::initWithArray(const QVariant& value, QString* problem) {
    TemplateManager manager;
    manager.categories = readDictionaryEntries<Category>(value, problem);
    return manager;
}

}  // namespace lumvik
