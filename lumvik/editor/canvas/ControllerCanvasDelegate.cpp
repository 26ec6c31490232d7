#include "lumvik/editor/canvas/ControllerCanvasDelegate.h"

namespace lumvik {

void ControllerCanvasDelegate::showTextPanel(double height) {
    PanelRequest request;
    request.panel = panels::textEditView;
    request.height = height;
    request.layer = controller_.selectedLayer();
    controller_.showPanel(request);
}

void ControllerCanvasDelegate::closePanel() {
    controller_.showPanel(PanelRequest{});
}

void ControllerCanvasDelegate::deleteLayer(const BaseInfoPtr& layer) {
    controller_.deleteLayer(layer);
}

void ControllerCanvasDelegate::selectLayer(const BaseInfoPtr& layer) {
    // A layer picked on the canvas is already under the time shown, which stays.
    controller_.selectLayer(layer);
}

}  // namespace lumvik
