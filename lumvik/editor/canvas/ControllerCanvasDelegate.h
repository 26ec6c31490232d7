/*
 * Passes the canvas's requests on to one EditController and keeps no state of its own, so time and
 * playback are read afresh at each call.
 */
#pragma once
// The canvas overlay's delegate over the editor's controller. GUI thread.

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/canvas/EditViewDelegate.h"

namespace lumvik {

class ControllerCanvasDelegate : public EditViewDelegate {
  public:
    explicit ControllerCanvasDelegate(EditController& controller) : controller_(controller) {}

    double seekTime() const override { return controller_.seekTime(); }
    void pauseVideo() override { controller_.pauseVideo(); }
    bool isPlaying() const override { return controller_.isPlaying(); }
    void showTool(ToolType tool) override { controller_.canvasShowTool(tool); }
    // The request takes the controller's selected layer at the moment of the call, so the
    // selection must be set first.
    void showTextPanel(double height) override;
    void closePanel() override;
    void rebuildPlayer() override { controller_.rebuildPlayer(); }
    // The base gives this an empty body: without the override the code still compiles, but typed
    // words stop reaching the controller.
    void wordsChanged() override { controller_.canvasWordsChanged(); }
    void refreshPreview() override { controller_.refreshPreview(); }
    void commitHistory() override { controller_.commitHistory(); }
    void deleteLayer(const BaseInfoPtr& layer) override;
    void selectLayer(const BaseInfoPtr& layer) override;
    void dropTimelineSelection() override { controller_.canvasDropTimelineSelection(); }
    void selectionChanged(const BaseInfoPtr& layer) override {
        controller_.canvasSelectionChanged(layer);
    }

  private:
    // Not owned; the controller must outlive this delegate.
    EditController& controller_;
};

}  // namespace lumvik
