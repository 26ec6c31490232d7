#pragma once
// The editor's view of the saved-project list: the process-wide project store. GUI thread.

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik {

class ProjectListStore : public ProjectStore {
  public:
    explicit ProjectListStore(ProjectManager& manager) : manager_(manager) {}
    void append(const ProjectPtr& project) override;
    void remove(const ProjectPtr& project) override;
    void save(const ProjectPtr& project, Saved saved) override;
    void holdSave(const ProjectPtr& project) override;
    QSet<QString> filesNamedByOthers(const ProjectPtr& project) const override;

  private:
    ProjectManager& manager_;
};

}  // namespace lumvik
