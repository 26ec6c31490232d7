/*
 * Hands out projects from the shared catalogues. Both lookups check each level before they index
 * into it and answer null when a category or template is not there, so a caller must test the
 * result.
 */
#include "lumvik/editor/tools/ToolCatalogue.h"

#include "lumvik/store/SharedManager.h"

namespace lumvik {

ProjectPtr SharedToolCatalogue::firstTextTemplate() const {
    const auto& categories = SharedManager::shared().textAnim.categories;
    if (categories.isEmpty() || categories.first().templates.isEmpty()) return nullptr;
    const ProjectPtr& first = categories.first().templates.first();
    if (!first) return nullptr;
    // Through the dictionary form, so the catalogue's template is never changed.
    return Project::initWithDictionary(first->toDictionary());
}

ProjectPtr SharedToolCatalogue::templateProject(int category, int index) const {
    const auto& categories = SharedManager::shared().templates.categories;
    if (category < 0 || category >= categories.size()) return nullptr;
    // The category's whole list is made first, since index can only be checked against its size.
    const QList<ProjectPtr> projects = categories[category].makeProjects();
    if (index < 0 || index >= projects.size()) return nullptr;
    return projects[index];
}

}  // namespace lumvik
