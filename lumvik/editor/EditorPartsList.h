#pragma once
// The editor's parts (tool bar, timeline, canvas, panels) as one EditorParts: every call goes to
// each part in the order they were added. Parts are added once, before the editor loads. GUI
// thread.

#include <memory>
#include <vector>

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class EditorPartsList : public EditorParts {
  public:
    void add(std::shared_ptr<EditorParts> part);
    const std::vector<std::shared_ptr<EditorParts>>& parts() const { return parts_; }

    void attachProject(const ProjectPtr& project) override;
    void showTool(ToolType tool) override;
    void reloadTimeline() override;
    void timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr& content) override;
    void timelineDropSelection() override;
    void timelineScrollTo(double offsetX) override;
    void canvasSelect(const BaseInfoPtr& layer) override;
    void canvasDeselect() override;
    void layoutSelection() override;
    void canvasBeginTextEditing(const BaseInfoPtr& layer) override;
    void showBackgroundPanel(bool isAdd, double height) override;
    void openPhotoPicker(ToolType pickType) override;
    void showPanel(const PanelRequest& request) override;
    void reloadFonts() override;

  private:
    std::vector<std::shared_ptr<EditorParts>> parts_;
};

}  // namespace lumvik
