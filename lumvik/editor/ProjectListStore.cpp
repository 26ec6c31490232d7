/*
 * Forwards the editor's list changes and saves to the project manager it was built on, and gathers
 * the file names that the other listed projects use.
 */
#include "lumvik/editor/ProjectListStore.h"

#include <mutex>

namespace lumvik {

void ProjectListStore::append(const ProjectPtr& project) {
    manager_.projects.append(project);
}

void ProjectListStore::remove(const ProjectPtr& project) {
    manager_.projects.removeOne(project);
}

void ProjectListStore::save(const ProjectPtr& project, Saved saved) {
    manager_.saveLater(project, std::move(saved));
}

void ProjectListStore::holdSave(const ProjectPtr& project) {
    manager_.holdSave(project);
}

QSet<QString> ProjectListStore::filesNamedByOthers(const ProjectPtr& project) const {
    QSet<QString> names;
    for (const ProjectPtr& other : manager_.projects) {
        if (other == project || !other) continue;
        // The lock lasts one pass of the loop, so this never holds two listed projects' locks at
        // once.
        std::lock_guard lock(other->mutex());
        names += other->namedFiles();
    }
    return names;
}

}  // namespace lumvik
