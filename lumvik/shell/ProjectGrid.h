#pragma once
// What the saved-projects grid shows and does, without a display: the saved list itself (no
// copy), and deleting one project with its files. GUI thread.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "lumvik/model/Project.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik {

class ProjectGrid {
  public:
    // The store must outlive the grid.
    explicit ProjectGrid(ProjectManager& store) : store_(store) {}

    const QList<ProjectPtr>& projects() const { return store_.projects; }

    using Deleted = std::function<void(bool deleted, const QString& error)>;
    // Deletes project, found in the saved list by identity: its entry goes at once and the list
    // is written (off the GUI thread); its media files and thumbnail image go only once a list
    // without it is on disk, since a list that still names it would bring it back without them.
    // When that write fails the project is listed again where it was (or last), its files kept.
    // done (if any) is then told, on the GUI thread, as ProjectManager::saveLater says it.
    // Returns the index it had, or -1 when it is no longer listed (nothing is then changed).
    qsizetype deleteProject(const ProjectPtr& project, Deleted done = {});

  private:
    struct Deleting {
        int pending = 0;          // deletes whose list is not yet written
        QList<ProjectPtr> order;  // the list before the first of them
    };
    ProjectManager& store_;
    std::shared_ptr<Deleting> deleting_ = std::make_shared<Deleting>();
};

}  // namespace lumvik
