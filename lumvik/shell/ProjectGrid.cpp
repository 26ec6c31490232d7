#include "lumvik/shell/ProjectGrid.h"

#include "lumvik/global/Global.h"

namespace lumvik {

qsizetype ProjectGrid::deleteProject(const ProjectPtr& project) {
    const qsizetype index = store_.projects.indexOf(project);
    if (index < 0) return -1;
    QString thumbnail;
    {
        std::lock_guard lock(project->mutex());
        project->deleteFiles();
        thumbnail = project->thumbImage;
    }
    store_.projects.removeAt(index);
    // The thumbnail goes with its project, unless another saved project shows the same file.
    bool shared = false;
    for (const ProjectPtr& other : store_.projects)
        shared = shared || other->thumbImage == thumbnail;
    if (!thumbnail.isEmpty() && !shared) Global::removeDocumentMedia(thumbnail);
    store_.saveLater(nullptr);
    return index;
}

}  // namespace lumvik
