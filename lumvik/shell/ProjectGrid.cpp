#include "lumvik/shell/ProjectGrid.h"

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

// Where project goes back into projects: after the nearest project before it in order that is
// still listed (first when none is), or at index when order does not hold it.
qsizetype placeBack(const QList<ProjectPtr>& projects, const QList<ProjectPtr>& order,
                    const ProjectPtr& project, qsizetype index) {
    const qsizetype at = order.indexOf(project);
    if (at < 0) return std::min(index, projects.size());
    for (qsizetype before = at - 1; before >= 0; --before)
        if (const qsizetype listed = projects.indexOf(order[before]); listed >= 0)
            return listed + 1;
    return 0;
}

}  // namespace

qsizetype ProjectGrid::deleteProject(const ProjectPtr& project, Deleted done) {
    const qsizetype index = store_.projects.indexOf(project);
    if (index < 0) return -1;
    // Deletes whose lists fail together are told one after the other: the order before the first
    // of them puts each back in its place.
    if (deleting_->pending++ == 0) deleting_->order = store_.projects;
    store_.projects.removeAt(index);
    // The store outlives the grid, and its writer tells nothing once the store is gone.
    ProjectManager* store = &store_;
    store_.saveLater(nullptr, [store, deleting = deleting_, project, index, done = std::move(done)](
                                  bool written, const QString& error) {
        if (!written) {
            if (!store->projects.contains(project))
                store->projects.insert(placeBack(store->projects, deleting->order, project, index),
                                       project);
        } else if (!store->projects.contains(project)) {
            QString thumbnail;
            {
                std::lock_guard lock(project->mutex());
                project->deleteFiles();
                thumbnail = project->thumbImage;
            }
            // The thumbnail goes with its project, unless another saved project shows the same
            // file.
            bool shared = false;
            for (const ProjectPtr& other : store->projects)
                shared = shared || other->thumbImage == thumbnail;
            if (!thumbnail.isEmpty() && !shared) Global::removeDocumentMedia(thumbnail);
        }
        if (--deleting->pending == 0) deleting->order.clear();
        if (done) done(written, error);
    });
    return index;
}

}  // namespace lumvik
