#include "lumvik/editor/canvas/ControllerCanvasDelegate.h"

namespace lumvik {

// The panel hosting and the layer deletion come with the tool bar's part of the controller
// (showPanel, deleteLayer); until the editor has them, the canvas opens and closes no panel and
// its delete handle removes nothing.
void ControllerCanvasDelegate::showTextPanel(double) {}

void ControllerCanvasDelegate::closePanel() {}

void ControllerCanvasDelegate::deleteLayer(const BaseInfoPtr&) {}

void ControllerCanvasDelegate::selectLayer(const BaseInfoPtr& layer) {
    // The timeline's selection does what selecting a layer does (pause, timeline, canvas, tool
    // bar) and also moves the time into the layer; a layer picked on the canvas is already under
    // the time shown, which stays.
    const double time = controller_.seekTime();
    controller_.timelineItemSelected(layer, layer ? layer->contents.value(0) : nullptr);
    controller_.seekPreview(time);
}

}  // namespace lumvik
