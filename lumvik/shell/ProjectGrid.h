#pragma once
// What the saved-projects grid shows and does, without a display: the saved list itself (no
// copy), and deleting one project with its files. GUI thread.

#include <QList>

#include "lumvik/model/Project.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik {

class ProjectGrid {
  public:
    // The store must outlive the grid.
    explicit ProjectGrid(ProjectManager& store) : store_(store) {}

    const QList<ProjectPtr>& projects() const { return store_.projects; }

    // Deletes project, found in the saved list by identity: its media files, its thumbnail
    // image, its entry, then writes the list (off the GUI thread). Returns the index it had, or -1
    // when it is no longer listed (nothing is then changed).
    qsizetype deleteProject(const ProjectPtr& project);

  private:
    ProjectManager& store_;
};

}  // namespace lumvik
