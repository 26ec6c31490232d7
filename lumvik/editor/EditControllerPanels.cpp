// The editor's panel hosting: which tool panel is open and how high the panel area is. The
// panel's widget is laid in by the part that hosts panels (EditorParts::showPanel).

#include "lumvik/editor/EditController.h"

namespace lumvik {

void EditController::showPanel(const PanelRequest& request) {
    shownPanel_ = request.panel;
    panelTool_.clear();
    panelHeight_ = request.isNone() ? 0 : request.height;
    parts().showPanel(request);
    emit panelChanged();
}

void EditController::showPanel(const QString& panel, double height) {
    PanelRequest request;
    request.panel = panel;
    request.height = height;
    showPanel(request);
}

bool EditController::togglePanel(const PanelRequest& request, const QString& tool) {
    if (!request.isNone() && request.panel == shownPanel_) {
        showPanel(PanelRequest{});
        return false;
    }
    showPanel(request);
    if (request.isNone()) return false;
    panelTool_ = tool;
    emit panelChanged();
    return true;
}

void EditController::closePanelArea() {
    if (shownPanel_ == panels::textEditView)
        closeTextPanel();
    else if (!shownPanel_.isEmpty())
        showPanel(PanelRequest{});
    if (photoPickerShown()) showPickerPanel(false);
}

}  // namespace lumvik
