#pragma once
// The editor's calls to the canvas (EditorParts) answered by a CanvasModel: the project,
// selecting and deselecting, laying the frame out, beginning to type into a new text. GUI thread.

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/editor/canvas/CanvasModel.h"

namespace lumvik {

class CanvasParts : public EditorParts {
  public:
    void attachProject(const ProjectPtr& project) override { canvas().setProject(project); }
    void canvasSelect(const BaseInfoPtr& layer) override { canvas().select(layer); }
    void canvasDeselect() override { canvas().select(nullptr); }
    // The controller redraws the preview itself after this call.
    void layoutSelection() override { canvas().layoutSelection(false); }
    void canvasBeginTextEditing(const BaseInfoPtr& layer) override {
        canvas().beginTextEditing(layer);
    }

  protected:
    virtual CanvasModel& canvas() = 0;
};

}  // namespace lumvik
